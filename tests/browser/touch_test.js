// The page on a phone's touch screen, held upright: the game draws at the
// page's size in device pixels (a phone is narrower than the desktop window's
// smallest), a touch on PLAY that the browser takes back (touchcancel: the
// system took the gesture) presses nothing, PLAY tapped (once: a tap is one
// press, not a touch and a mouse click made up from it), the start control
// tapped, the race steered by a
// drag on the screen (the floating joystick), which moves the runner the way
// of the drag, until the finger comes up.
//   node touch_test.js WEB_BUILD_FOLDER
'use strict';
const assert = require('assert');
const { withBrowser, openPage, glErrors, run, step, traceArgs, runnerAt, runnerUntil } = require('./page.js');

const [folder] = process.argv.slice(2);
// A phone held upright: CSS pixels, three device pixels to one.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const play = { x: 195, y: 603 };
const startControl = { x: 195, y: 763 };

run('Browser.TouchPlaysTheMenuAndSteersTheRace', () => withBrowser(folder, async ({ context, address }) => {
  const page = await openPage(context, `${address}vaultline.html?arg=--stats&arg=--quality&arg=low&${traceArgs}`);
  const touch = await context.newCDPSession(page);
  const finger = (type, at) =>
    touch.send('Input.dispatchTouchEvent', { type, touchPoints: at ? [{ x: at.x, y: at.y, id: 1 }] : [] });
  step('the page loads');
  await page.waitForLine('first frame presented');
  const drawn = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; });
  assert.deepStrictEqual(drawn, [390 * 3, 844 * 3], 'the picture is drawn at the page\'s size in device pixels');
  await page.waitForTimeout(1500);  // the menu's windows slide in

  step('a touch on PLAY taken back by the browser');
  const from = page.lines.length;
  await finger('touchStart', play);
  await page.waitForTimeout(200);
  await finger('touchCancel');
  await page.waitForTimeout(1000);
  assert.deepStrictEqual(page.lines.slice(from).filter((t) => /^\d+$/.test(t)), [],
                         'a touch taken back pressed PLAY');

  step('PLAY tapped');
  await page.touchscreen.tap(play.x, play.y);
  assert.strictEqual(await page.waitForLine(/^\d+$/, 10000, from), '2', 'a tap on PLAY loads the first race');
  await page.waitForTimeout(1500);
  assert.deepStrictEqual(page.lines.slice(from).filter((t) => /^\d+$/.test(t)), ['2'], 'one tap, one press');

  step('the start control tapped');
  const atStart = await runnerAt(page);
  await page.touchscreen.tap(startControl.x, startControl.y);
  const running = await runnerUntil(page, (at) => at[2] > atStart[2] + 1, 'started');

  step('a drag to the right, then to the left');
  const origin = { x: 195, y: 500 };
  await finger('touchStart', origin);
  for (let dx = 20; dx <= 120; dx += 20) await finger('touchMove', { x: origin.x + dx, y: origin.y });
  const right = await runnerUntil(page, (at) => at[0] > running[0] + 2, 'steered right');
  for (const dx of [60, 0, -60, -120]) await finger('touchMove', { x: origin.x + dx, y: origin.y });
  const left = await runnerUntil(page, (at) => at[0] < right[0] - 2, 'steered left');
  await finger('touchEnd');
  // Still steering, the runner would cross 3.6 units in the half second (or
  // meet the left wall); let go, it slides at most as a push off a side wall
  // or a rival leaves it sliding (1.6 units a second, 0.8 in the half second).
  await page.waitForTimeout(300);
  const released = await runnerAt(page);
  await page.waitForTimeout(500);
  const later = await runnerAt(page);
  console.log(`runner x: ${running[0]} at the start, ${right[0]} steered right, ${left[0]} steered left, ` +
              `${released[0]} and ${later[0]} after the finger came up`);
  assert(released[0] - later[0] < 1.5,
         `the runner steers on after the finger came up: x ${released[0]} then ${later[0]}`);
  assert.deepStrictEqual(glErrors(page.lines), []);
}, phone));
