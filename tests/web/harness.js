// What the web build's browser tests and benchmark share: the project's own static server on a
// free loopback port, Debian's Chromium through playwright-core, and a page whose console lines
// (the game's log, and its trace when asked) are collected as they come.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '..', '..');

// The browser: --chromium, else TOLLIMERE_CHROMIUM, else chromium on PATH.
function findChromium(explicit) {
  const named = explicit || process.env.TOLLIMERE_CHROMIUM;
  if (named) return fs.existsSync(named) ? named : null;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  return null;
}

// "tollimere-tool web serve DIR --port 0" (or news serve), bounded in requests and seconds,
// stopped by stop().
function startServer(tool, dir, { seconds = 1800, maxRequests = 5000, kind = 'web' } = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(tool, [kind, 'serve', dir, '--port', '0', '--seconds', String(seconds),
      '--max-requests', String(maxRequests)], { stdio: ['ignore', 'pipe', 'inherit'] });
    const served = [];
    let base = null;
    readline.createInterface({ input: child.stdout }).on('line', (line) => {
      const m = /serving .* on (http:\/\/127\.0\.0\.1:\d+)$/.exec(line);
      if (m && !base) {
        base = m[1];
        resolve({ base, served, stop: () => { if (child.exitCode === null) child.kill('SIGTERM'); } });
      } else {
        served.push(line);
      }
    });
    child.on('error', reject);
    child.on('exit', (code) => { if (!base) reject(new Error(`${kind} serve exited with ${code} before listening`)); });
  });
}

// Chromium headless on SwiftShader's WebGL2, with nothing running besides the page; the sandbox
// is left out only where Chromium refuses it, as root.
async function launch(executablePath) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-default-apps', '--disable-extensions', '--no-first-run', '--no-default-browser-check',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // launch() gives the browser a fresh profile of its own, removed when it closes.
  return chromium.launch({ executablePath, headless: false, args });
}

const phoneAgent = (version) =>
  `Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/${version} Mobile Safari/537.36`;

// A phone: 390 x 844 CSS pixels at three device pixels each, touch, and a phone's user agent.
function phoneContext(browser) {
  return browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true, userAgent: phoneAgent(browser.version()) });
}

// A desktop window of the native build's size, one device pixel each.
function desktopContext(browser, width, height) {
  return browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1 });
}

// A page and what it says: log lines, trace frames (parsed), errors, failed requests.
async function watch(context) {
  const page = await context.newPage();
  const seen = { log: [], trace: [], errors: [], waiters: [] };
  const wake = () => {
    seen.waiters = seen.waiters.filter((w) => { const hit = w.test(); if (hit) w.resolve(hit); return !hit; });
  };
  page.on('console', (msg) => {
    const text = msg.text();
    if (text.startsWith('trace ')) {
      try { seen.trace.push(JSON.parse(text.slice(6))); } catch (e) { seen.errors.push(`unreadable trace line: ${text}`); }
    } else {
      seen.log.push(text);
      // The browser asks for /favicon.ico by itself; the page never does.
      const own = !(msg.location().url || '').endsWith('/favicon.ico');
      if (msg.type() === 'error' && own) seen.errors.push(`console error: ${text}`);
    }
    wake();
  });
  page.on('pageerror', (err) => { seen.errors.push(`page error: ${err.message}`); wake(); });
  page.on('requestfailed', (req) => seen.errors.push(`request failed: ${req.url()} ${req.failure()?.errorText}`));
  page.on('response', (res) => {
    if (res.status() >= 400 && !res.url().endsWith('/favicon.ico')) seen.errors.push(`HTTP ${res.status()}: ${res.url()}`);
  });
  // Resolves with the first truthy answer of test() over what has been seen, or fails after ms.
  seen.until = (what, test, ms = 180000) => new Promise((resolve, reject) => {
    const first = test();
    if (first) return resolve(first);
    const timer = setTimeout(() => {
      seen.waiters = seen.waiters.filter((w) => w.resolve !== done);
      const last = seen.trace.length ? JSON.stringify(seen.trace[seen.trace.length - 1]).slice(0, 400) : 'none';
      reject(new Error(`${what}: not seen within ${ms / 1000} s; last trace frame: ${last}; last log: ${seen.log.slice(-5).join(' | ')}; errors: ${seen.errors.join(' | ')}`));
    }, ms);
    const done = (v) => { clearTimeout(timer); resolve(v); };
    seen.waiters.push({ test, resolve: done });
  });
  seen.lastFrame = () => seen.trace[seen.trace.length - 1];
  return { page, seen };
}

// The query string of the game's flags: {autoplay: true, seed: 1} -> "?autoplay&seed=1"; a list
// repeats its flag ({set: ['a = 1', 'b = 2']}).
function query(flags) {
  const parts = Object.entries(flags).flatMap(([k, v]) => (Array.isArray(v) ? v.map((x) => [k, x]) : [[k, v]]))
    .filter(([, v]) => v !== false && v !== undefined)
    .map(([k, v]) => (v === true ? k : `${k}=${encodeURIComponent(v)}`));
  return parts.length ? `?${parts.join('&')}` : '';
}

// Two PNG files compared in a blank page (the browser decodes them; no image library needed):
// the share of pixels with a channel more than `tolerance` levels apart, the share exactly
// equal, and the mean difference over every channel.
async function comparePictures(context, fileA, fileB, tolerance) {
  const page = await context.newPage();
  const url = (f) => `data:image/png;base64,${fs.readFileSync(f).toString('base64')}`;
  const result = await page.evaluate(async ({ a, b, tolerance }) => {
    const load = (src) => new Promise((ok, fail) => {
      const img = new Image();
      img.onload = () => ok(img);
      img.onerror = () => fail(new Error('undecodable picture'));
      img.src = src;
    });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    if (ia.width !== ib.width || ia.height !== ib.height)
      return { error: `sizes differ: ${ia.width}x${ia.height} and ${ib.width}x${ib.height}` };
    const pixels = (img) => {
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d', { willReadFrequently: true });
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const pa = pixels(ia), pb = pixels(ib);
    let differing = 0, equal = 0, sum = 0;
    for (let i = 0; i < pa.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(pa[i + c] - pb[i + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > tolerance) ++differing;
      if (worst === 0) ++equal;
    }
    const n = pa.length / 4;
    return { differing: differing / n, equal: equal / n, mean: sum / (3 * n), width: ia.width, height: ia.height };
  }, { a: url(fileA), b: url(fileB), tolerance });
  await page.close();
  return result;
}

// The game's own states, as its trace names them.
const inMainMenu = (f) => f && f.gm && f.gm.pPrgCtrl === 'MainMenu' && f.gm.pMainMenu === 'Idle';
const racing = (f) => f && f.engine && f.engine.pPrgCtrl === 'Process';
const level = (f) => f && f.stage && f.stage.pDisplay;
// Play's centre on the 768 x 1024 virtual screen (origin bottom-left), where the desktop
// build's bot taps it.
const cPLAY = { x: 384, y: 374 };

// A point of the virtual screen in the page's CSS pixels: the canvas letterboxes that screen.
async function onPage(page, point) {
  const r = await page.evaluate(() => {
    const c = document.querySelector('canvas');
    const b = c.getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  const s = Math.min(r.w / 768, r.h / 1024);
  return { x: r.x + (r.w - 768 * s) / 2 + point.x * s, y: r.y + (r.h - 1024 * s) / 2 + (1024 - point.y) * s };
}

// A finger put down, moved and lifted through the browser's own touch input, a step a frame.
async function drag(page, from, steps) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 0 }] : [] });
  await touch('touchStart', from);
  for (const p of steps) {
    await page.waitForTimeout(17);
    await touch('touchMove', p);
  }
  await page.waitForTimeout(17);
  await touch('touchEnd', null);
  await cdp.detach();
}

// Where the builds and the browser are, and why the browser tests skip when one is missing.
function env(marker = 'tollimere.wasm') {
  const webDir = process.env.TOLLIMERE_WEB_DIR || path.join(root, 'build-web');
  const binDir = process.env.TOLLIMERE_BIN_DIR || path.join(root, 'build', 'bin');
  const outDir = process.env.TOLLIMERE_WEB_OUT || path.join(root, 'build-web-test');
  const tool = path.join(binDir, 'tollimere-tool');
  const chromiumPath = findChromium();
  const missing = !fs.existsSync(path.join(webDir, marker)) ? `no web build in ${webDir} (./dev web)`
    : !chromiumPath ? 'no chromium on PATH (or TOLLIMERE_CHROMIUM)'
    : !fs.existsSync(tool) ? `no ${tool} (./dev build)` : '';
  return { webDir, binDir, outDir, tool, chromiumPath, missing };
}

module.exports = {
  root, env, findChromium, startServer, launch, phoneContext, desktopContext, watch, query, comparePictures,
  inMainMenu, racing, level, cPLAY, onPage, drag,
};
