#!/usr/bin/env node
// The web build's performance figures, printed as a table (benchmarks, not tests):
//   node tools/web_bench.js [--pairs N]        (./dev web-bench sets up and runs it)
// - main-thread work per race frame in headless Chromium (each animation-frame callback timed in
//   the page), beside the desktop build's race frame under Xvfb (--bench --uncapped);
// - frames per second at the browser's own pace;
// - from the page's request to the first frame drawn, loopback server, cold cache (a new
//   browser context each time);
// - the script, module and data gzip-compressed;
// - headless frames per second under node beside the native headless build.
// Each pair runs the two sides one after the other; the table gives medians.
'use strict';
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const h = require('../tests/web/harness');

const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const pairs = Number(arg('--pairs', 5));
const webDir = arg('--web', process.env.TOLLIMERE_WEB_DIR || path.join(h.root, 'build-web'));
const binDir = arg('--bin', process.env.TOLLIMERE_BIN_DIR || path.join(h.root, 'build', 'bin'));
const raceFrames = [200, 1500]; // the bot's first run races from frame 116 to 1543 at this step
const median = (v) => { const s = [...v].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tollimere-web-bench-'));

// Times every animation-frame callback and notes the first that drew into WebGL.
function frameTimer() {
  const times = [];
  let drew = false, firstDrawn = null;
  for (const name of ['drawElements', 'drawArrays', 'drawElementsInstanced', 'drawArraysInstanced', 'drawRangeElements']) {
    const real = WebGL2RenderingContext.prototype[name];
    WebGL2RenderingContext.prototype[name] = function (...a) { drew = true; return real.apply(this, a); };
  }
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((ts) => {
    const t0 = performance.now();
    drew = false;
    cb(ts);
    const t1 = performance.now();
    times.push(t1 - t0);
    if (drew && firstDrawn === null) firstDrawn = t1;
  });
  window.__bench = () => ({ times, firstDrawn });
}

async function webRun(browser, server, flags, until) {
  const context = await h.desktopContext(browser, 768, 1024);
  await context.addInitScript(frameTimer);
  const { page, seen } = await h.watch(context);
  await page.goto(`${server.base}/index.html${h.query(flags)}`);
  await until(page, seen);
  // The page's own word on its first frame where it gives one, else the first callback that drew.
  const r = await page.evaluate(() => ({ ...window.__bench(), pageFirst: window.tollimere && window.tollimere.firstFrameMs }));
  if (typeof r.pageFirst === 'number') r.firstDrawn = r.pageFirst;
  await context.close();
  return r;
}

function nativeRace(i) {
  const out = execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', path.join(binDir, 'tollimere'),
    '--autoplay', '--uncapped', '--bench', '--dt', '0.0166667', '--seed', '1', '--width', '768', '--height', '1024',
    '--frames', String(raceFrames[1]), '--save-dir', path.join(work, `w${i}`)],
  { env: { ...process.env, LP_NUM_THREADS: '2', vblank_mode: '0' }, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const m = /state race: frames \d+ mean ([\d.]+) ms/.exec(out);
  return m ? Number(m[1]) : NaN;
}

function headlessFps(cmd, args, i, frames) {
  const t0 = process.hrtime.bigint();
  const r = spawnSync(cmd, [...args, '--headless', '--autoplay', '--frames', String(frames), '--seed', '1',
    '--save-dir', fs.mkdtempSync(path.join(work, `h${i}-`))], { stdio: 'ignore' });
  if (r.status !== 0) throw new Error(`${cmd} ${args.join(' ')} failed with ${r.status}`);
  return frames / (Number(process.hrtime.bigint() - t0) / 1e9);
}

(async () => {
  const chromiumPath = h.findChromium();
  if (!chromiumPath || !fs.existsSync(path.join(webDir, 'tollimere.wasm'))) {
    console.error('web_bench: needs chromium and a web build (./dev web)');
    process.exit(1);
  }
  const server = await h.startServer(path.join(binDir, 'tollimere-tool'), webDir, { maxRequests: 100000 });
  const browser = await h.launch(chromiumPath);
  const xvfb = spawnSync('sh', ['-c', 'command -v xvfb-run']).status === 0;
  const rows = [];
  try {
    const web = [], native = [], fps = [], first = [];
    for (let i = 0; i < pairs; ++i) {
      const r = await webRun(browser, server, { autoplay: true, seed: 1, dt: 0.0166667, frames: raceFrames[1] },
        async (page) => page.waitForFunction((n) => window.__bench().times.length >= n, raceFrames[1], { timeout: 180000, polling: 500 }));
      const race = r.times.slice(raceFrames[0], raceFrames[1]);
      web.push(race.reduce((a, b) => a + b, 0) / race.length);
      if (xvfb) native.push(nativeRace(i));
      // The browser's own pace: real time, the bot racing; frames over ten seconds of its race.
      // (The menu rests about two seconds; from six to sixteen the bot is racing.)
      const paced = await webRun(browser, server, { autoplay: true, seed: 1 }, async (page) => {
        await page.waitForTimeout(6000);
        const n0 = await page.evaluate(() => window.__bench().times.length);
        await page.waitForTimeout(10000);
        const n1 = await page.evaluate(() => window.__bench().times.length);
        fps.push((n1 - n0) / 10);
      });
      first.push(paced.firstDrawn);
      console.error(`pair ${i + 1}/${pairs}: race frame web ${web[i].toFixed(2)} ms, desktop ${native[i]?.toFixed(2)} ms; ` +
        `${fps[i].toFixed(1)} fps; first frame ${first[i].toFixed(0)} ms`);
    }
    const w = median(web), n = median(native);
    rows.push(['Chromium, main thread per race frame', `${w.toFixed(2)} ms vs desktop window ${n.toFixed(2)} ms`, `${(w / n).toFixed(2)}x`]);
    rows.push(['Chromium, frames per second at its own pace', `${median(fps).toFixed(1)} fps`, '']);
    rows.push(['Chromium, request to first frame drawn (cold)', `${median(first).toFixed(0)} ms`, '']);

    let total = 0;
    for (const f of ['tollimere.js', 'tollimere.wasm', 'tollimere.data', 'index.html']) {
      const file = path.join(webDir, f);
      if (!fs.existsSync(file)) continue;
      const raw = fs.statSync(file).size, gz = zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
      total += gz;
      rows.push([`size, ${f}`, `${(gz / 1e6).toFixed(2)} MB gzip (${(raw / 1e6).toFixed(2)} MB)`, '']);
    }
    rows.push(['size, all together', `${(total / 1e6).toFixed(2)} MB gzip`, '']);

    const frames = 30000, nodeFps = [], nativeFps = [];
    for (let i = 0; i < pairs; ++i) {
      nativeFps.push(headlessFps(path.join(binDir, 'tollimere'), [], i, frames));
      nodeFps.push(headlessFps('node', [path.join(webDir, 'tollimere.js')], i, frames));
    }
    rows.push(['headless under node', `${median(nodeFps).toFixed(0)} frames/s vs native ${median(nativeFps).toFixed(0)} frames/s`,
      `${(median(nodeFps) / median(nativeFps)).toFixed(2)}x`]);
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(work, { recursive: true, force: true });
  }
  const width = Math.max(...rows.map((r) => r[0].length));
  for (const [name, value, ratio] of rows) console.log(`${name.padEnd(width)}  ${value.padEnd(48)} ${ratio}`);
})().catch((e) => { console.error(`web_bench: ${e.message}`); process.exit(1); });
