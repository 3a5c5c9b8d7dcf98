// The browser build in Debian's chromium, driven as a player would: the page's own pointer on
// the canvas, at the places the game's nodes show (read through the page probe of ?debug).
//   SITE      the site folder (build-web/site)
//   PETNEST   the desktop game (build/petnest), for carrying a save across
//   OUT       where screenshots go (default: a temporary folder)
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { launchBrowser, serveSite, GamePage } = require('./support');

const site = process.env.SITE;
const petnest = process.env.PETNEST;
const out = process.env.OUT || fs.mkdtempSync(path.join(os.tmpdir(), 'petnest-web-'));
// A fixed clock and seed: the desktop game can then look at the same moment.
const clock = 1766580000;

let browser;
let server;
before(async () => {
  assert.ok(site && fs.existsSync(path.join(site, 'index.html')), 'SITE names no built site (make web builds it)');
  browser = await launchBrowser();
  server = await serveSite(site);
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('a first session is kept across a reload, a puzzle pays, and the save goes to the desktop', async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  const game = new GamePage(await context.newPage());
  await game.open(server.url + `/?debug&clock=${clock}&seed=3`);
  assert.equal(await game.storageUsable(), true);

  // The car's note on the first run, tapped away.
  await game.until('InitCarDialog/Panel/box/btn_go', 30);
  await game.page.waitForTimeout(1000);  // the dialog's opening
  await game.tap('InitCarDialog/Panel/box/btn_go');
  await game.untilHidden('InitCarDialog/Panel/box/btn_go', 5);
  // The first starter box, opened into nest 1: the pet follows the pointer, then sits there.
  await game.until('ctn/box_0/effect_box', 15);
  await game.until('ctn/box_1/effect_box', 15);
  await game.page.waitForTimeout(1500);  // the car drives on
  await game.tapAt(375, 1049);
  await game.until('piao_pet', 5);
  await game.page.waitForTimeout(1000);
  const saves = await game.saves();
  await game.tapAt(105, 904);
  await game.untilHidden('piao_pet', 5);
  assert.deepEqual(placedNests(await game.state()), [1]);
  await game.untilSaved(saves);
  await game.screenshot(path.join(out, 'web-placed.png'));

  // Reloaded: the same pet in the same nest, and no first-run note again.
  await game.page.reload();
  await game.waitStarted();
  await game.until('GameView', 30);
  assert.deepEqual(placedNests(await game.state()), [1]);
  assert.equal((await game.node('InitCarDialog/Panel/box/btn_go')).visible ?? false, false);

  // A puzzle to its reward: level 1006, answered on its own keys; claiming pays 15 diamonds.
  const diamonds = Number((await game.node('txt_zuan')).text);
  await game.event('open_naodong', 1006);
  await game.until('GK1006/keys/k3', 5);
  await game.page.waitForTimeout(1000);  // the dialog's opening
  for (const key of ['GK1006/keys/k3', 'GK1006/keys/k6', 'GK1006/btn_ok']) await game.tap(key);
  await game.until('TurntableItemDialog/Panel/box/btn_linqu', 5);
  await game.page.waitForTimeout(1000);  // the popup's list fills in
  await game.screenshot(path.join(out, 'web-puzzle.png'));
  await game.tap('TurntableItemDialog/Panel/box/btn_linqu');
  await game.untilHidden('NaodongDialog/Panel/box', 5);
  await game.untilText('txt_zuan', String(diamonds + 15), 5);

  // The export line, imported by the desktop game, reads as the same state.
  const { line, state } = await game.exportWithState();
  assert.ok(line.length > 100, 'an export line');
  if (petnest) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'petnest-web-import-'));
    fs.writeFileSync(path.join(folder, 'line.txt'), line + '\n');
    execFileSync(petnest, ['--data-dir', path.join(folder, 'data'), '--import-save', 'line.txt'],
      { cwd: folder, stdio: 'pipe' });
    // The desktop looks at the moment the browser wrote its last heartbeat: no time has passed.
    const heart = JSON.parse(state).time.heartTime;
    fs.writeFileSync(path.join(folder, 'look.txt'), 'state s.json\nquit\n');
    execFileSync(petnest, ['--script', 'look.txt', '--data-dir', path.join(folder, 'data'),
      '--clock', String(heart), '--seed', '3'], { cwd: folder, stdio: 'pipe' });
    assert.equal(fs.readFileSync(path.join(folder, 's.json'), 'utf8'), state);
    fs.rmSync(folder, { recursive: true, force: true });
  }
  await context.close();
});

test('bad page parameters are refused with a visible message and the game starts', async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  const game = new GamePage(await context.newPage());
  await game.open(server.url + '/?platform=Foo&server=javascript:alert(1)');
  const shown = await game.page.locator('#notices .notice').allTextContents();
  assert.equal(shown.length, 2, shown.join(' | '));
  assert.match(shown[0], /platform=Foo/);
  assert.match(shown[1], /server=javascript:alert\(1\)/);
  for (const line of shown) assert.match(line, /已使用默认设置/);
  for (const notice of await game.page.locator('#notices .notice').all()) {
    assert.ok(await notice.isVisible());
  }
  await game.screenshot(path.join(out, 'web-notices.png'));
  await context.close();
});

test('without browser storage the game plays and says once that progress is not kept', async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  // As in a private window that refuses IndexedDB.
  await context.addInitScript(() => {
    IDBFactory.prototype.open = function () { throw new DOMException('refused', 'SecurityError'); };
  });
  const game = new GamePage(await context.newPage());
  await game.open(server.url + '/');
  assert.equal(await game.storageUsable(), false);
  const shown = await game.page.locator('#notices .notice').allTextContents();
  assert.deepEqual(shown, ['浏览器存储不可用，游戏可以玩，但进度无法保存']);
  assert.ok(await game.page.locator('#notices .notice').isVisible());
  await context.close();
});

test('the motion puzzles read DeviceMotion where the browser has it, the keys otherwise', async () => {
  const cases = [
    // A phone lying tilted: half a g along x. SDL's sign (gravity as a reaction force) is the
    // game's turned round, as on the desktop's sensor.
    { motion: { x: 4.903325, y: 0, z: 8.5 }, device: true, x: -0.5 },
    { motion: null, device: false, x: 0 },  // a desktop browser: no readings
  ];
  for (const c of cases) {
    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
    if (c.motion) {
      await context.addInitScript((g) => {
        setInterval(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion',
          { accelerationIncludingGravity: g, interval: 16 })), 16);
      }, c.motion);
    }
    const game = new GamePage(await context.newPage());
    await game.open(server.url + '/?debug');
    await game.page.waitForTimeout(300);
    const read = await game.motion();
    assert.equal(read.device, c.device, JSON.stringify(read));
    assert.ok(Math.abs(read.x - c.x) < 1e-3, JSON.stringify(read));
    await context.close();
  }
});

test('a failed download shows a retry, and the retry loads the game', async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  const page = await context.newPage();
  // The data package is cut off half-way, once.
  let cut = true;
  await page.route('**/index.data*', async (route) => {
    if (!cut) return route.continue();
    cut = false;
    const whole = await route.fetch();
    const body = await whole.body();
    await route.fulfill({ status: 200, body: body.subarray(0, body.length >> 1) });
  });
  const game = new GamePage(page);
  await page.goto(server.url + '/');
  const retry = page.locator('#retry');
  await retry.waitFor({ state: 'visible', timeout: 60000 });
  assert.match(await page.locator('#loading-text').textContent(), /下载失败/);
  await game.screenshot(path.join(out, 'web-retry.png'));
  await retry.click();
  await game.waitStarted();
  await context.close();
});

// The nests that hold a pet, by id, in the state dump.
function placedNests(state) {
  return state.wo_key.filter((wo) => wo.saveGamePetVo).map((wo) => wo.id);
}
