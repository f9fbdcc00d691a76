// Home-screen install and offline play in a phone's Chromium: the manifest and its icons, the
// download's progress, the service worker, a start with the network gone, a new build taken on
// the next visit, and the page served from a folder of a site.
//
//   node --test tests/web/install_test.js      (./dev web-test sets everything up)
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness');
const { inMainMenu, racing, cPLAY, onPage } = h;

const { webDir, binDir, outDir, tool, chromiumPath, missing } = h.env('sw.js');

// The files the worker keeps, as the build stamped them into it, and the build's version.
function stamped(dir) {
  const text = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const version = /const VERSION = '([0-9a-f]+)';/.exec(text)[1];
  const files = [...text.matchAll(/^ {2}'([^']+)': '[0-9a-f]{64}',$/gm)].map((m) => m[1]);
  return { version, files };
}

// Width and height from a PNG's header.
function pngSize(file) {
  const b = fs.readFileSync(file);
  assert.equal(b.subarray(0, 8).toString('hex'), '89504e470d0a1a0a', `${file} is a PNG`);
  assert.equal(b.subarray(12, 16).toString('latin1'), 'IHDR');
  return `${b.readUInt32BE(16)}x${b.readUInt32BE(20)}`;
}

// What the page sees of its worker: active, controlling it, and the caches of this origin with
// how many entries each holds.
const workerState = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  const caches_ = {};
  for (const key of await caches.keys()) caches_[key] = (await (await caches.open(key)).keys()).length;
  return { active: registration && registration.active ? registration.active.state : null,
    scope: registration ? registration.scope : null,
    controlled: !!navigator.serviceWorker.controller, caches: caches_ };
});

// Polls until the worker of `scope` controls the page with one cache, of `version`, holding
// every file.
async function untilOffline(page, scope, { version, files }) {
  const want = `${scope} ${version}`;
  for (let i = 0; i < 600; ++i) {
    const s = await workerState(page);
    if (s.active === 'activated' && s.controlled && Object.keys(s.caches).join() === want &&
        s.caches[want] === files.length) return s;
    await page.waitForTimeout(100);
  }
  throw new Error(`the worker of build ${version} never held the whole build: ${JSON.stringify(await workerState(page))}`);
}

describe('the web build installed and offline', { skip: missing ? `skipped: ${missing}` : false }, () => {
  let browser;
  const servers = [], temps = [];
  before(async () => {
    fs.mkdirSync(outDir, { recursive: true });
    browser = await h.launch(chromiumPath);
  });
  after(async () => {
    if (browser) await browser.close();
    for (const s of servers) s.stop();
    for (const t of temps) fs.rmSync(t, { recursive: true, force: true });
  });
  const serve = async (dir) => {
    const s = await h.startServer(tool, dir, { seconds: 600, maxRequests: 2000 });
    servers.push(s);
    return s;
  };
  const boot = async (context, url) => {
    const w = await h.watch(context);
    await w.page.goto(url);
    await w.seen.until('the main menu at rest', () => inMainMenu(w.seen.lastFrame()));
    return w;
  };

  it('names its icons in a manifest, shows its download\'s progress, and registers its worker', async () => {
    const manifest = JSON.parse(fs.readFileSync(path.join(webDir, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, 'Tollimere');
    assert.equal(manifest.short_name, 'Tollimere');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'portrait');
    assert.equal(manifest.background_color, '#000000', 'the splash\'s black');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    // Relative, so that the game installs from whatever folder it is served.
    for (const key of ['start_url', 'scope', 'id']) assert.equal(manifest[key], './', key);
    const forms = new Set();
    for (const icon of manifest.icons) {
      assert.equal(pngSize(path.join(webDir, icon.src)), icon.sizes, icon.src);
      for (const purpose of icon.purpose.split(' ')) forms.add(`${icon.sizes} ${purpose}`);
    }
    for (const size of ['192x192', '512x512'])
      for (const purpose of ['any', 'maskable']) assert.ok(forms.has(`${size} ${purpose}`), `${size} ${purpose}`);

    const server = await serve(webDir);
    const context = await h.phoneContext(browser);
    const w = await h.watch(context);
    // A slow phone network (8 MB/s), and each step of the progress bar as the page draws it.
    const cdp = await context.newCDPSession(w.page);
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 8e6, uploadThroughput: 1e6 });
    await w.page.addInitScript(() => {
      window.progressSeen = [];
      new MutationObserver((changes) => {
        for (const c of changes) {
          const m = c.target.matches('#progress > div') && /scaleX\(([\d.e-]+)\)/.exec(c.target.style.transform);
          if (m) window.progressSeen.push(Number(m[1]));
        }
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ['style'] });
    });
    await w.page.goto(`${server.base}/index.html?trace`);
    await w.page.waitForFunction(() => window.progressSeen.some((v) => v > 0.3), null, { timeout: 60000 });
    await w.page.screenshot({ path: path.join(outDir, 'phone_loading.png') });
    await w.seen.until('the main menu at rest', () => inMainMenu(w.seen.lastFrame()));
    const progress = await w.page.evaluate(() => window.progressSeen);
    assert.ok(progress.length >= 3, `the bar moved in steps: ${progress}`);
    assert.deepEqual(progress, [...progress].sort((a, b) => a - b), 'the bar never goes back');
    assert.equal(progress[progress.length - 1], 1, 'the bar is full before the game starts');
    assert.equal(await w.page.$('#loading'), null, 'the loading screen gives way to the game');

    // The manifest as the browser reads it from the page, and the worker that keeps the build.
    const scope = `${server.base}/`;
    const fromPage = await w.page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const m = await (await fetch(link.href)).json();
      // Each icon drawn in a canvas: a maskable one fills its square, the plain one has round corners.
      const corners = [];
      for (const icon of m.icons) {
        const img = new Image();
        img.src = new URL(icon.src, link.href).href;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        corners.push({ purpose: icon.purpose, corner: g.getImageData(0, 0, 1, 1).data[3], middle: g.getImageData(img.width / 2, img.height / 2, 1, 1).data[3] });
      }
      return { name: m.name, corners };
    });
    assert.equal(fromPage.name, 'Tollimere');
    for (const c of fromPage.corners) {
      assert.equal(c.middle, 255, `${c.purpose}: opaque in the middle`);
      assert.equal(c.corner, c.purpose === 'maskable' ? 255 : 0, `${c.purpose}: its corner`);
    }
    const state = await untilOffline(w.page, scope, stamped(webDir));
    assert.equal(state.scope, scope);
    assert.deepEqual(w.seen.errors, []);
    await context.close();
  });

  it('starts with the network gone after one visit, and a run can be played', async () => {
    const server = await serve(webDir);
    const context = await h.phoneContext(browser);
    const first = await boot(context, `${server.base}/index.html?trace`);
    await untilOffline(first.page, `${server.base}/`, stamped(webDir));
    await first.page.close();
    // No network at all: the browser offline, and the server gone as well.
    server.stop();
    await context.setOffline(true);
    const { page, seen } = await boot(context, `${server.base}/index.html?trace&seed=1`);
    const play = await onPage(page, cPLAY);
    await page.touchscreen.tap(play.x, play.y);
    const start = await seen.until('a run under way after the tap', () => racing(seen.lastFrame()) && seen.lastFrame(), 20000);
    await seen.until('three seconds of the run', () => racing(seen.lastFrame()) && seen.lastFrame().frame >= start.frame + 180, 120000);
    await page.screenshot({ path: path.join(outDir, 'phone_offline_race.png') });
    assert.deepEqual(seen.errors, []);
    await context.close();
  });

  it('takes a new build on the next visit, served from a folder of a site', async () => {
    const site = fs.mkdtempSync(path.join(os.tmpdir(), 'tollimere-site-'));
    temps.push(site);
    const game = path.join(site, 'game');
    fs.mkdirSync(game);
    const before = stamped(webDir);
    for (const f of [...before.files, 'sw.js']) fs.copyFileSync(path.join(webDir, f), path.join(game, f));
    const server = await serve(site);
    const scope = `${server.base}/game/`;
    const context = await h.phoneContext(browser);
    const marker = (page) => page.evaluate(() => document.querySelector('meta[name=build]')?.content || null);

    const first = await boot(context, `${scope}index.html?trace`);
    await untilOffline(first.page, scope, before);
    await first.page.close();

    // The second build: another page, the worker stamped again as the build does.
    const page = path.join(game, 'index.html');
    fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<head>', '<head>\n<meta name="build" content="second">'));
    execFileSync('cmake', [`-DWEB_DIR=${game}`, '-P', path.join(h.root, 'cmake', 'StampServiceWorker.cmake')], { stdio: 'ignore' });
    const after = stamped(game);
    assert.notEqual(after.version, before.version, 'a changed file is a new version');

    // The folder itself, as the home screen's start address opens it: this visit still runs the
    // build it had (at once, from its cache), while the new one comes in and takes over...
    const second = await boot(context, `${scope}?trace`);
    assert.equal(await marker(second.page), null, 'the running visit keeps its own build');
    await untilOffline(second.page, scope, after);
    await second.page.close();
    // ... and the next visit runs the new one.
    const third = await boot(context, `${scope}?trace`);
    assert.equal(await marker(third.page), 'second', 'the next visit runs the new build');
    assert.deepEqual([...first.seen.errors, ...second.seen.errors, ...third.seen.errors], []);
    await context.close();
  });
});
