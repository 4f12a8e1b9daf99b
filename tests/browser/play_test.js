// The page played as a player would: the menu, PLAY pressed with a real click,
// the race started and steered with keys, the results; then a reload keeps
// what the race earned. Pixel checks: the picture is not blank and the
// interface text is white, not red (WebGL 2 has no texture swizzle); the page
// logs no GL errors.
//   node play_test.js WEB_BUILD_FOLDER [SCREENSHOT_FOLDER]
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { withBrowser, openPage, glErrors, readPng, colours, run, step } = require('./page.js');

const [folder, shots = path.join(process.argv[2] || '.', 'browser-shots')] = process.argv.slice(2);
const playButton = { x: 800, y: 270, w: 320, h: 80 };  // at 1280x720
const goldCounter = { x: 1150, y: 25, w: 80, h: 50 };

function differingPixels(a, b, box) {
  let n = 0;
  for (let y = box.y; y < box.y + box.h; ++y)
    for (let x = box.x; x < box.x + box.w; ++x)
      if (a.pixel(x, y).some((v, k) => Math.abs(v - b.pixel(x, y)[k]) > 40)) ++n;
  return n;
}

async function screenshot(page, name) {
  const bytes = await page.screenshot();
  fs.mkdirSync(shots, { recursive: true });
  fs.writeFileSync(path.join(shots, name), bytes);
  return readPng(bytes);
}

run('Browser.PlaysMenuRaceResultsAndKeepsProgressOverAReload', () => withBrowser(folder, async ({ context, address }) => {
  const page = await openPage(context, `${address}vaultline.html?arg=--stats&arg=--quality&arg=low`);
  step('the page loads');
  await page.waitForLine('first frame presented');
  await page.waitForTimeout(1500);  // the menu's windows slide in
  const menu = await screenshot(page, 'menu.png');
  const whole = colours(menu, { x: 0, y: 0, w: menu.width, h: menu.height });
  assert(whole.distinct > 300, `a blank picture: ${whole.distinct} colours`);
  const label = colours(menu, playButton);
  assert(label.white > 300, `no white text on PLAY (${label.white} white pixels)`);
  assert.strictEqual(label.red, 0, 'red pixels on PLAY: the text is not drawn as white');

  step('PLAY');
  let from = page.lines.length;
  await page.mouse.click(playButton.x + playButton.w / 2, playButton.y + playButton.h / 2);
  assert.strictEqual(await page.waitForLine(/^\d+$/, 10000, from), '2', 'PLAY loads the first race');
  await page.waitForTimeout(1500);
  await page.keyboard.press('Enter');  // the start control
  for (const key of ['ArrowLeft', 'ArrowRight', 'ArrowRight', 'ArrowLeft']) {
    await page.keyboard.down(key);
    await page.waitForTimeout(250);
    await page.keyboard.up(key);
    await page.waitForTimeout(400);
  }
  await page.waitForTimeout(3000);
  const race = await screenshot(page, 'race.png');
  assert(differingPixels(menu, race, { x: 0, y: 0, w: 1280, h: 720 }) > 100000, 'the race looks like the menu');
  step('the race');
  const finished = await page.waitForLine('race finished:', 480000, from);
  const results = await page.waitForLine('results:', 60000, from);
  await page.waitForTimeout(500);
  await screenshot(page, 'results.png');
  const [, place, reward] = results.match(/place (\d+) reward (\d+)/).map(Number);
  assert(reward > 0, results);
  assert(finished.includes(`place ${place} of`), `${finished} / ${results}`);
  await page.waitForFunction(() => Module.vaultlineSaveIdle(), null, { timeout: 10000 });

  step('the reload');
  from = page.lines.length;
  await page.reload();
  await page.waitForLine('first frame presented', 60000, from);
  await page.waitForTimeout(1500);
  const again = await screenshot(page, 'menu_after_reload.png');
  assert(differingPixels(menu, again, goldCounter) > 20, 'the gold counter shows 0 again after the reload');
  from = page.lines.length;
  await page.mouse.click(playButton.x + playButton.w / 2, playButton.y + playButton.h / 2);
  const level = await page.waitForLine(/^\d+$/, 10000, from);
  assert.strictEqual(level, place === 1 ? '3' : '2', 'the level reached is kept over the reload');
  assert.deepStrictEqual(glErrors(page.lines), []);
}), 840000);
