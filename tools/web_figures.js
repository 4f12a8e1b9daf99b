#!/usr/bin/env node
// The browser build's figures, in one run:
//   - the page's download size: html + js + wasm + data, each gzipped (-9),
//     and apart from it the race music the page fetches when a race needs it;
//   - the time from the page's navigation to the menu's first presented frame
//     in headless Chromium (SwiftShader WebGL), median of RUNS loads;
//   - an autopilot race at 1280x720, low quality: the game's own frame
//     figures (median and 99th percentile) in headless Chromium, beside the
//     native build's under Xvfb (DISPLAY must name a running Xvfb).
//   node tools/web_figures.js [WEB_BUILD_FOLDER] [NATIVE_BINARY] [RUNS]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const { withBrowser, openPage } = require('../tests/browser/page.js');

const root = path.join(__dirname, '..');
const folder = process.argv[2] || path.join(root, 'build', 'web');
const native = process.argv[3] || path.join(root, 'build', 'release', 'vaultline');
const runs = Number(process.argv[4] || 5);
const race = ['--scene', '2', '--autopilot', '--seed', '3', '--frames', '1200', '--stats', '--quality', 'low'];

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const frameFigures = (text) => {
  const m = text.match(/frame median ([\d.]+) ms, 99th percentile ([\d.]+) ms/);
  return m ? { median: Number(m[1]), p99: Number(m[2]), line: text } : null;
};

(async () => {
  let total = 0;
  for (const f of ['vaultline.html', 'vaultline.js', 'vaultline.wasm', 'vaultline.data']) {
    const bytes = fs.readFileSync(path.join(folder, f));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    total += packed;
    console.log(`${f}: ${(bytes.length / 1e6).toFixed(2)} MB, gzipped ${(packed / 1e6).toFixed(2)} MB`);
  }
  console.log(`download, gzipped: ${(total / 1e6).toFixed(2)} MB`);
  // What the page fetches later, when a race of a place whose music it is starts.
  const later = path.join(folder, 'assets', 'sounds');
  const music = fs.existsSync(later) ? fs.readdirSync(later) : [];
  const laterBytes = music.reduce((n, f) => n + zlib.gzipSync(fs.readFileSync(path.join(later, f)), { level: 9 }).length, 0);
  console.log(`fetched when a race needs it: ${music.length} race music files, gzipped ${(laterBytes / 1e6).toFixed(2)} MB`);

  await withBrowser(folder, async ({ context, address }) => {
    const loads = [];
    for (let i = 0; i < runs; ++i) {
      const page = await openPage(context, `${address}vaultline.html?arg=--stats&arg=--quality&arg=low`, {
        initScript: () => {
          const log = console.log;
          console.log = (...a) => {
            if (a[0] === 'first frame presented') window.vaultlineMenuAt = performance.now();
            log(...a);
          };
        },
      });
      await page.waitForLine('first frame presented');
      loads.push(await page.evaluate(() => window.vaultlineMenuAt));
      await page.close();
    }
    console.log(`page load to the menu's first frame: median ${median(loads).toFixed(0)} ms ` +
                `(${loads.map((t) => t.toFixed(0)).join(', ')})`);

    const query = race.map((a) => `arg=${encodeURIComponent(a)}`).join('&');
    const page = await openPage(context, `${address}vaultline.html?${query}`);
    const web = frameFigures(await page.waitForLine(/frame median/, 600000));
    console.log(`browser race: frame median ${web.median} ms, p99 ${web.p99} ms\n  ${web.line}`);
  });

  const out = execFileSync(native, [...race, '--size', '1280x720'], {
    env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1', SDL_AUDIODRIVER: 'dummy' },
    encoding: 'utf8',
  });
  const own = frameFigures(out.split('\n').find((l) => l.includes('frame median')) || '');
  console.log(own ? `native race: frame median ${own.median} ms, p99 ${own.p99} ms\n  ${own.line}`
                  : `native race: no figures (${out.trim()})`);
  console.log(`load average: ${require('os').loadavg().map((l) => l.toFixed(1)).join(' ')}`);
  process.exit(0);  // a browser helper left open would keep node running
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
