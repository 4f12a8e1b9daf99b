// A place's race music that the page fetches when its race loads (it is not
// in the package): the race shows at once, the music comes down and is heard;
// when it cannot be fetched, the race plays on in silence and the page says
// why. The race is left at its start control, so no sound but the music plays.
// What is heard is what SDL's audio writes into the page's audio graph.
//   node music_test.js WEB_BUILD_FOLDER
'use strict';
const assert = require('assert');
const { withBrowser, openPage, run, step } = require('./page.js');

const [folder] = process.argv.slice(2);
const harbour = 'vaultline.html?arg=--stats&arg=--quality&arg=low&arg=--scene&arg=3';  // level 2, the harbour
const music = /assets\/sounds\/race_music_harbour\.ogg$/;

// Keeps the loudness (root mean square) of every buffer the page's audio
// processor fills, after the game's handler has filled it.
function listenToTheAudio() {
  window.vaultlineHeard = [];
  const own = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  Object.defineProperty(ScriptProcessorNode.prototype, 'onaudioprocess', {
    get() { return own.get.call(this); },
    set(handler) {
      own.set.call(this, (e) => {
        handler(e);
        const samples = e.outputBuffer.getChannelData(0);
        let sum = 0;
        for (const s of samples) sum += s * s;
        window.vaultlineHeard.push(Math.sqrt(sum / samples.length));
      });
    },
  });
}

const loudest = (page) => page.evaluate(() => Math.max(0, ...window.vaultlineHeard.slice(-40)));

run('Browser.APlacesRaceMusicIsFetchedWhenItsRaceLoadsAndHeard', () => withBrowser(folder, async ({ context, address }) => {
  step('the race with its music fetched');
  const asked = [];
  context.on('request', (r) => { if (music.test(r.url())) asked.push(r.url()); });
  const page = await openPage(context, address + harbour, { initScript: listenToTheAudio });
  await page.waitForLine('first frame presented');
  const response = await page.waitForResponse((r) => music.test(r.url()), { timeout: 30000 });
  assert.strictEqual(response.status(), 200);
  await page.mouse.move(10, 10);  // a browser's audio may wait for the page's first input
  await page.waitForTimeout(3000);
  assert(await loudest(page) > 0.01, `no music heard: ${await loudest(page)}`);
  assert.deepStrictEqual(page.lines.filter((t) => /audio clip|asset |page error/.test(t)), []);
  assert.strictEqual(asked.length, 1, 'the music is fetched once');
  await page.close();

  step('the race whose music cannot be fetched');
  await context.route(music, (route) => route.abort());
  const silent = await openPage(context, address + harbour, { initScript: listenToTheAudio });
  await silent.waitForLine('first frame presented');
  const said = await silent.waitForLine(/audio clip .*race_music_harbour\.ogg: it could not be fetched/, 30000);
  assert(said);
  await silent.waitForTimeout(2000);
  assert(await loudest(silent) < 0.001, `sound without its music: ${await loudest(silent)}`);
  const frames = await silent.evaluate(() => new Promise((done) => {
    let n = 0;
    const count = () => (++n < 30 ? requestAnimationFrame(count) : done(n));
    requestAnimationFrame(count);
  }));
  assert.strictEqual(frames, 30, 'the race does not go on');
}));
