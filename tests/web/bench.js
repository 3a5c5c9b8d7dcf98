// The browser build's figures, recorded as the bench programs record theirs (printed, and
// merged into PETNEST_BENCH_RESULTS, a flat object of figure name → number):
//   web.fps            frames the game runs per second on the main view, headless chromium
//   web.first_frame_s  page load to the main view shown (to a tenth of a second)
//   web.download_mb    what a first visit downloads, gzipped (wasm + data + js), in MB
//   web.update_ms, web.render_ms   the mean time of a frame's update and drawing
// Usage: SITE=build-web/site PETNEST_BENCH_RESULTS=build/bench/results.json node bench.js
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { launchBrowser, serveSite, GamePage } = require('./support');

function record(name, value) {
  console.log(name.padEnd(40) + ' ' + Number(value.toPrecision(6)));
  const file = process.env.PETNEST_BENCH_RESULTS || 'build/bench/results.json';
  let results = {};
  try {
    results = JSON.parse(fs.readFileSync(file, 'utf8'));
  } catch (e) {
    results = {};
  }
  results[name] = value;
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, JSON.stringify(results, null, 2) + '\n');
}

(async () => {
  const site = process.env.SITE;
  const files = JSON.parse(fs.readFileSync(path.join(site, 'files.json'), 'utf8'));
  const gzipped = Object.values(files).reduce((sum, f) => sum + f.gzip, 0);
  record('web.download_mb', gzipped / 1e6);

  const browser = await launchBrowser();
  const server = await serveSite(site);
  try {
    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
    const game = new GamePage(await context.newPage());
    await game.open(server.url + '/?debug');
    await game.until('GameView', 30);
    record('web.first_frame_s', await game.page.evaluate(() => performance.now() / 1000));
    // The first-run note away, then ten seconds of the main view.
    await game.until('InitCarDialog/Panel/box/btn_go', 30);
    await game.tap('InitCarDialog/Panel/box/btn_go');
    await game.page.waitForTimeout(2000);
    const read = () => game.page.evaluate(() => ({
      frames: Module._petnest_frames(), update: Module._petnest_update_ms(),
      render: Module._petnest_render_ms(), at: performance.now() }));
    const start = await read();
    await game.page.waitForTimeout(10000);
    const end = await read();
    const frames = end.frames - start.frames;
    record('web.fps', (frames * 1000) / (end.at - start.at));
    record('web.update_ms', (end.update - start.update) / frames);
    record('web.render_ms', (end.render - start.render) / frames);
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
