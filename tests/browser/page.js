// What the browser tests share: the page served from the web build's folder,
// Debian's chromium (headless, WebGL 2 on SwiftShader) driven by
// playwright-core, the page's console kept, and a small PNG reader for the
// pixel checks on screenshots.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');
const { serve } = require('../../tools/serve_web.js');

// The browser: VAULTLINE_CHROMIUM, else chromium on PATH.
function chromiumPath() {
  if (process.env.VAULTLINE_CHROMIUM) return process.env.VAULTLINE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(dir, 'chromium');
    if (fs.existsSync(file)) return file;
  }
  throw new Error('no chromium on PATH (./setup installs it)');
}

const chromiumArgs = [
  '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--no-first-run',
  '--disable-sync', '--disable-quic', '--autoplay-policy=no-user-gesture-required',
];

// Runs `body(session)` with the page's folder served and a browser open (its
// context a 1280x720 desktop window unless `contextOptions` say otherwise);
// closes both whatever happens.
async function withBrowser(folder, body, contextOptions = { viewport: { width: 1280, height: 720 } }) {
  const server = await new Promise((resolve) => serve(folder, 0, (s, address) => resolve({ s, address })));
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs });
  try {
    const context = await browser.newContext(contextOptions);
    await body({ context, address: server.address, browser });
  } finally {
    // A browser that does not close within 10 s is left to the process's end.
    await Promise.race([browser.close(), new Promise((done) => setTimeout(done, 10000))]);
    server.s.close();
  }
}

// A page with its console lines kept (`lines`) and waited for (`waitForLine`).
async function openPage(context, url, { initScript } = {}) {
  const page = await context.newPage();
  if (initScript) await page.addInitScript(initScript);
  const lines = [];
  const waiters = [];
  const listen = (text) => {
    lines.push(text);
    for (const w of waiters.slice()) {
      if (w.test(text)) {
        waiters.splice(waiters.indexOf(w), 1);
        w.resolve(text);
      }
    }
  };
  page.on('console', (m) => listen(m.text()));
  page.on('pageerror', (e) => listen(`page error: ${e.message}`));
  page.lines = lines;
  // The first line from `from` on that passes `test` (a RegExp or a string it starts with).
  page.waitForLine = (pattern, timeoutMs = 60000, from = 0) => {
    const test = (t) => (pattern instanceof RegExp ? pattern.test(t) : t.startsWith(pattern));
    const seen = lines.slice(from).find(test);
    if (seen !== undefined) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const w = { test, resolve };
      waiters.push(w);
      setTimeout(() => {
        if (waiters.includes(w)) reject(new Error(`no console line ${pattern} in ${timeoutMs} ms; the page said:\n  ${lines.slice(-30).join('\n  ')}`));
      }, timeoutMs);
    });
  };
  await page.goto(url);
  return page;
}

// The page's arguments for a trace of the player's runner, and its last traced
// position ([x, y, z]: x to the runner's right, z along the course), null
// before a race (the line of the last physics step done).
const traceArgs = 'arg=--trace&arg=/runner.jsonl&arg=--trace-fields&arg=PlayerScript.position';
function runnerAt(page) {
  return page.evaluate(() => {
    const steps = FS.readFile('/runner.jsonl', { encoding: 'utf8' }).split('\n');
    return steps.length < 2 ? null : JSON.parse(steps[steps.length - 2])['PlayerScript.position'];
  });
}

// The traced runner once it passes `test` (tried for some 10 s); fails
// saying what the runner never did.
async function runnerUntil(page, test, what) {
  for (let tries = 0; tries < 200; ++tries) {
    const at = await runnerAt(page);
    if (at && test(at)) return at;
    await page.waitForTimeout(50);
  }
  throw new Error(`the runner never ${what}: at ${await runnerAt(page)}`);
}

// GL errors the page reported (WebGL's own warnings and the engine's).
function glErrors(lines) {
  return lines.filter((t) => /WebGL:|GL_INVALID|INVALID_(ENUM|VALUE|OPERATION)|GL error/i.test(t));
}

// A PNG (8-bit RGB or RGBA, not interlaced: what Chromium writes) as
// { width, height, pixel(x, y) -> [r, g, b] }.
function readPng(bytes) {
  assert.strictEqual(bytes.readUInt32BE(12), 0x49484452, 'not a PNG');
  const width = bytes.readUInt32BE(16), height = bytes.readUInt32BE(20);
  const depth = bytes[24], colour = bytes[25], interlace = bytes[28];
  assert(depth === 8 && (colour === 2 || colour === 6) && interlace === 0, 'unexpected PNG form');
  const channels = colour === 6 ? 4 : 3;
  const chunks = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    if (bytes.toString('ascii', at + 4, at + 8) === 'IDAT') chunks.push(bytes.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[y * stride + i - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? out[(y - 1) * stride + i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + i] = v & 255;
    }
  }
  return {
    width, height,
    pixel: (x, y) => [0, 1, 2].map((k) => out[y * stride + x * channels + k]),
  };
}

// How the pixels of a box { x, y, w, h } of a picture fall: distinct colours,
// near-white ones and strongly red ones.
function colours(png, box) {
  const distinct = new Set();
  let white = 0, red = 0;
  for (let y = box.y; y < box.y + box.h; ++y) {
    for (let x = box.x; x < box.x + box.w; ++x) {
      const [r, g, b] = png.pixel(x, y);
      distinct.add((r << 16) | (g << 8) | b);
      if (r > 215 && g > 215 && b > 215) ++white;
      if (r > 150 && g < 90 && b < 90) ++red;
    }
  }
  return { distinct: distinct.size, white, red };
}

// Runs one test body, prints one closing line, sets the exit code; a body
// that has not ended after `limitMs` fails, saying the last step it reached.
let lastStep = 'start';
function step(text) {
  lastStep = text;
  console.log(`step: ${text}`);
}

function run(name, body, limitMs = 600000) {
  const watchdog = setTimeout(() => {
    console.error(`no end after ${limitMs} ms; the last step was: ${lastStep}`);
    console.log(`${name}: 0 passed, 1 failed`);
    process.exit(1);
  }, limitMs);
  body().finally(() => clearTimeout(watchdog)).then(
    () => {
      console.log(`${name}: 1 passed, 0 failed`);
      // Ends here: a browser's helper process or a socket kept open must not
      // keep the test running.
      process.exit(0);
    },
    (error) => {
      console.error(error && error.stack ? error.stack : error);
      console.log(`${name}: 0 passed, 1 failed`);
      process.exit(1);
    });
}

module.exports = { withBrowser, openPage, traceArgs, runnerAt, runnerUntil, glErrors, readPng, colours, run, step };
