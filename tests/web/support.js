// Shared by the browser tests and the browser figures: Debian's chromium through playwright-core
// (no browser of its own), a static server for the site on 127.0.0.1, and the game's page.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { chromium } = require('playwright-core');

const DESIGN_WIDTH = 750;
const DESIGN_HEIGHT = 1334;

async function launchBrowser() {
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--mute-audio', '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox refuses to start as root (CI runs as root); only then is it switched off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: '/usr/bin/chromium', args });
}

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.json': 'application/json', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// The site's files on an unused port of 127.0.0.1; `url` is its address.
function serveSite(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((request, answer) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      answer.writeHead(404).end();
      return;
    }
    answer.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(answer);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      server.url = `http://127.0.0.1:${server.address().port}`;
      resolve(server);
    });
  });
}

// The game in one page: its nodes through the page probe (?debug), pressed with the page's
// own mouse at the point of the canvas where the node shows.
class GamePage {
  constructor(page) {
    this.page = page;
    this.log = [];
    page.on('console', (m) => this.log.push(m.text()));
    page.on('pageerror', (e) => this.log.push('page error: ' + e.message));
  }

  async open(url) {
    await this.page.goto(url);
    await this.waitStarted();
  }

  async waitStarted(seconds = 90) {
    await this.page.waitForFunction(() => window.petnestPage && window.petnestPage.started, null,
      { timeout: seconds * 1000 });
  }

  call(name, type, argTypes, args) {
    return this.page.evaluate(([n, t, a, v]) => Module.ccall(n, t, a, v), [name, type, argTypes, args]);
  }

  async node(nodePath) {
    return JSON.parse(await this.call('petnest_probe_node', 'string', ['string'], [nodePath]));
  }

  async motion() {
    return JSON.parse(await this.call('petnest_probe_motion', 'string', [], []));
  }

  async state() {
    return JSON.parse(await this.call('petnest_state_dump', 'string', [], []));
  }

  async event(name, value) {
    assert(await this.call('petnest_probe_event', 'number', ['string', 'number', 'number'],
      [name, value, 1]), 'the page probe needs ?debug');
  }

  async exportWithState() {
    return this.page.evaluate(() => ({
      line: Module.ccall('petnest_export_line', 'string', [], []),
      state: Module.ccall('petnest_state_dump', 'string', [], []),
    }));
  }

  storageUsable() { return this.page.evaluate(() => window.petnestPage.storageUsable); }
  saves() { return this.page.evaluate(() => window.petnestPage.saves); }

  async untilSaved(before, seconds = 10) {
    await this.page.waitForFunction((n) => window.petnestPage.saves > n, before,
      { timeout: seconds * 1000 });
  }

  async poll(what, check, seconds) {
    const end = Date.now() + seconds * 1000;
    let last;
    for (;;) {
      last = await check();
      if (last.ok) return last;
      if (Date.now() > end) {
        if (process.env.OUT) await this.screenshot(require('node:path').join(process.env.OUT, 'web-failed.png'));
        throw new Error(`${what} did not happen in ${seconds} s (last: ${JSON.stringify(last)})\n` +
          this.log.slice(-15).join('\n'));
      }
      await this.page.waitForTimeout(100);
    }
  }

  until(nodePath, seconds) {
    return this.poll(`${nodePath} shown`, async () => {
      const n = await this.node(nodePath);
      return { ...n, ok: n.found && n.visible };
    }, seconds);
  }

  untilHidden(nodePath, seconds) {
    return this.poll(`${nodePath} hidden`, async () => {
      const n = await this.node(nodePath);
      return { ...n, ok: !n.found || !n.visible };
    }, seconds);
  }

  untilText(nodePath, text, seconds) {
    return this.poll(`${nodePath} reading "${text}"`, async () => {
      const n = await this.node(nodePath);
      return { ...n, ok: n.text === text };
    }, seconds);
  }

  // Design space (750 × 1334, origin top left) to the page: the picture fits the canvas,
  // centred, as the game letterboxes it.
  async pagePoint(x, y) {
    const box = await this.page.locator('#canvas').boundingBox();
    const scale = Math.min(box.width / DESIGN_WIDTH, box.height / DESIGN_HEIGHT);
    return {
      x: box.x + (box.width - DESIGN_WIDTH * scale) / 2 + x * scale,
      y: box.y + (box.height - DESIGN_HEIGHT * scale) / 2 + y * scale,
    };
  }

  async tapAt(x, y) {
    const p = await this.pagePoint(x, y);
    await this.page.mouse.move(p.x, p.y);
    await this.page.mouse.down();
    await this.page.waitForTimeout(70);  // two frames: a press, not a blur
    await this.page.mouse.up();
    await this.page.waitForTimeout(70);
  }

  async tap(nodePath) {
    const n = await this.until(nodePath, 5);
    await this.tapAt(n.x, n.y);
  }

  screenshot(file) { return this.page.screenshot({ path: file }); }
}

function assert(ok, message) {
  if (!ok) throw new Error(message);
}

module.exports = { launchBrowser, serveSite, GamePage };
