// The page when the browser lacks what the game needs, or its saved record is
// damaged.
//   node bad_input_test.js WEB_BUILD_FOLDER CASE
// CASE: no-webgl2 | no-indexeddb | damaged-record
'use strict';
const assert = require('assert');
const { withBrowser, openPage, run } = require('./page.js');

const [folder, which] = process.argv.slice(2);
const query = 'vaultline.html?arg=--stats&arg=--quality&arg=low';

const cases = {
  // A readable message instead of a blank canvas, and the game not started.
  'no-webgl2': ['Browser.WithoutWebGl2SaysSoInsteadOfABlankPage', async ({ context, address }) => {
    const page = await openPage(context, address + query, {
      initScript: () => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
        };
      },
    });
    const problem = page.locator('#problem');
    await problem.waitFor({ state: 'visible', timeout: 10000 });
    assert.match(await problem.textContent(), /needs WebGL 2/);
    assert(!(await page.locator('#canvas').isVisible()), 'the canvas is still shown');
    await page.waitForTimeout(1000);
    assert(!page.lines.includes('first frame presented'), 'the game started without WebGL 2');
  }],

  // A private window: the game plays on with its progress in memory and says so.
  'no-indexeddb': ['Browser.WithoutIndexedDbPlaysOnAndSaysProgressIsNotKept', async ({ context, address }) => {
    const page = await openPage(context, address + query, {
      initScript: () => Object.defineProperty(window, 'indexedDB', { value: undefined }),
    });
    await page.waitForLine('first frame presented');
    const notice = page.locator('#notice');
    await notice.waitFor({ state: 'visible', timeout: 5000 });
    assert.match(await notice.textContent(), /progress lasts only until the page is closed/);
    // The first start's record is written (in memory) without an error.
    await page.waitForTimeout(1000);
    assert.deepStrictEqual(page.lines.filter((t) => /saved progress|page error/.test(t)), []);
  }],

  // Bytes that are no SQLite file where the record is: set aside as on the
  // desktop, and the fresh record that replaces it lasts over the next reload.
  'damaged-record': ['Browser.ADamagedSavedRecordIsSetAsideAndAFreshOneLasts', async ({ context, address }) => {
    const page = await openPage(context, address + query);
    await page.waitForLine('first frame presented');
    await page.waitForFunction(() => Module.vaultlineSaveIdle() && Module.FS.analyzePath('/save/progress.db').exists);
    await page.evaluate(() => {
      // The record and its write-ahead log: the log holds the latest pages.
      Module.FS.writeFile('/save/progress.db', 'SQLite format 3\0' + 'damaged '.repeat(600));
      for (const f of ['/save/progress.db-wal', '/save/progress.db-shm'])
        if (Module.FS.analyzePath(f).exists) Module.FS.unlink(f);
      Module.vaultlineSave();
    });
    await page.waitForFunction(() => Module.vaultlineSaveIdle());
    let from = page.lines.length;
    await page.reload();
    await page.waitForLine('first frame presented', 60000, from);
    const damaged = page.lines.slice(from).filter((t) => t.includes('saved progress:'));
    assert.strictEqual(damaged.length, 1, damaged.join('\n'));
    assert.match(damaged[0], /\/save\/progress\.db/);
    await page.waitForTimeout(1000);
    await page.waitForFunction(() => Module.vaultlineSaveIdle());
    from = page.lines.length;
    await page.reload();
    await page.waitForLine('first frame presented', 60000, from);
    await page.waitForTimeout(500);
    assert.deepStrictEqual(page.lines.slice(from).filter((t) => t.includes('saved progress:')), []);
  }],
};

const [name, body] = cases[which] || ['Browser.UnknownCase', async () => { throw new Error(`no case ${which}`); }];
run(name, () => withBrowser(folder, body));
