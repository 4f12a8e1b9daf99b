// The page with a game controller. Headless Chromium has none, so the page
// gets one through the Gamepad API as a browser gives it: a "standard"
// layout pad in navigator.getGamepads() and the window's gamepadconnected and
// gamepaddisconnected events. The d-pad, the left stick and A drive the menu
// (the focus goes from PLAY to LEVELS, then up the level list as the stick
// first tilts: a first push is not taken for the stick at rest), A presses the
// race's start control, the left stick steers; pulled out with the stick
// held, the pad lets go (the runner keeps its line, the keys still steer),
// and plugged in again it steers again.
//   node gamepad_test.js WEB_BUILD_FOLDER
'use strict';
const assert = require('assert');
const { withBrowser, openPage, glErrors, run, step, traceArgs, runnerAt, runnerUntil } = require('./page.js');

const [folder] = process.argv.slice(2);

// Runs in the page before its scripts: window.testPad plugs, unplugs and
// moves the pad (the standard layout: buttons 0 A, 12-15 d-pad up, down,
// left, right; axes 0 and 1 the left stick, down positive).
function gamepadInThePage() {
  const gamepad = {
    id: 'Test pad (STANDARD GAMEPAD Vendor: 045e Product: 028e)', index: 0, connected: false,
    mapping: 'standard', axes: [0, 0, 0, 0], buttons: [], timestamp: 0,
  };
  const rest = () => {
    gamepad.axes.fill(0);
    gamepad.buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  };
  rest();
  const changed = () => { gamepad.timestamp = performance.now(); };
  const announce = (type) => {
    const e = new Event(type);
    Object.defineProperty(e, 'gamepad', { value: gamepad });
    window.dispatchEvent(e);
  };
  // A pad pulled out leaves its place empty, as browsers do.
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true, value: () => [gamepad.connected ? gamepad : null, null, null, null],
  });
  window.testPad = {
    plug() { rest(); gamepad.connected = true; changed(); announce('gamepadconnected'); },
    unplug() { gamepad.connected = false; changed(); announce('gamepaddisconnected'); },
    button(i, down) { gamepad.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 }; changed(); },
    axis(i, value) { gamepad.axes[i] = value; changed(); },
  };
}
const A = 0, down = 13, right = 15, stickX = 0, stickY = 1;

run('Browser.AGamepadDrivesTheMenuSteersAndMayBePulledOut', () => withBrowser(folder, async ({ context, address }) => {
  const page = await openPage(context, `${address}vaultline.html?arg=--stats&arg=--quality&arg=low&${traceArgs}`,
                              { initScript: gamepadInThePage });
  const pad = (what, ...args) => page.evaluate(([w, a]) => window.testPad[w](...a), [what, args]);
  const press = async (button) => {
    await pad('button', button, true);
    await page.waitForTimeout(150);
    await pad('button', button, false);
    await page.waitForTimeout(250);
  };
  const tilt = async (axis, value) => {
    await pad('axis', axis, value);
    await page.waitForTimeout(250);
  };
  const runner = (test, what) => runnerUntil(page, test, what);
  step('the page loads');
  await page.waitForLine('first frame presented');
  await page.waitForTimeout(1500);  // the menu's windows slide in

  step('the menu by the pad');
  await pad('plug');
  await page.waitForTimeout(300);
  let from = page.lines.length;
  await press(down);  // PLAY to CHARACTERS
  await press(right);  // to LEVELS
  await press(A);  // the level list, at the level to play
  await page.waitForTimeout(800);
  await tilt(stickY, -0.9);  // a step up the list, made as the stick tilts
  await press(A);
  await tilt(stickY, 0);
  await page.waitForLine('levels: racing level 0', 10000, from);
  assert.deepStrictEqual(page.lines.slice(from).filter((t) => /^\d+$/.test(t)), [],
                         'A pressed PLAY, not the control the d-pad and the stick went to');

  step('the start control by A');
  await page.waitForTimeout(2500);
  const atStart = await runnerAt(page);
  await press(A);
  const running = await runner((at) => at[2] > atStart[2] + 1, 'started');

  step('the left stick steers');
  await pad('axis', stickX, 1);
  const steeredRight = await runner((at) => at[0] > running[0] + 2, 'steered right');
  await pad('axis', stickX, -1);
  const steeringLeft = await runner((at) => at[0] < steeredRight[0] - 1, 'steered left');

  step('the pad pulled out with the stick held');
  await pad('unplug');
  await page.waitForTimeout(1500);
  const unplugged = await runnerAt(page);
  // Still steering, it would have reached the left wall (x -4.5).
  assert(unplugged[0] > steeringLeft[0] - 3,
         `the stick of a pad pulled out still steers: x ${steeringLeft[0]} then ${unplugged[0]}`);
  assert(unplugged[2] > running[2] + 5, `the race stopped: ${unplugged}`);
  await page.keyboard.down('ArrowRight');
  await runner((at) => at[0] > unplugged[0] + 1, 'steered right by the keys after the pad went');
  await page.keyboard.up('ArrowRight');

  step('the pad plugged in again');
  await pad('plug');
  await page.waitForTimeout(300);
  const replugged = await runnerAt(page);
  await pad('axis', stickX, -1);
  await runner((at) => at[0] < replugged[0] - 2, 'steered left by the pad plugged in again');
  console.log(`runner x: ${running[0]} at the start, ${steeredRight[0]} steered right, ` +
              `${steeringLeft[0]} steering left when pulled out, ${unplugged[0]} 1.5 s later`);
  assert.deepStrictEqual(page.lines.filter((t) => t.startsWith('page error')), []);
  assert.deepStrictEqual(glErrors(page.lines), []);
}));
