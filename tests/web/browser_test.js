// The web build in a real browser: Debian's Chromium, headless on SwiftShader's WebGL2, in a
// phone's shape and with a phone's touch, served by the project's own server on loopback. The
// game is watched through its console: its log, and each frame's trace line when asked.
//
//   node --test tests/web/browser_test.js      (./dev web-test sets everything up and runs every *_test.js)
//
// TOLLIMERE_WEB_DIR (build-web), TOLLIMERE_BIN_DIR (build/bin: the tool and the desktop game) and
// TOLLIMERE_CHROMIUM (else chromium on PATH) say where things are; pictures land in
// TOLLIMERE_WEB_OUT (build-web-test).
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');
const { inMainMenu, racing, level, cPLAY, onPage, drag } = h;

const { webDir, binDir, outDir, tool, chromiumPath, missing } = h.env();

describe('the web build in Chromium', { skip: missing ? `skipped: ${missing}` : false }, () => {
  let server, browser;
  before(async () => {
    fs.mkdirSync(outDir, { recursive: true });
    server = await h.startServer(path.join(binDir, 'tollimere-tool'), webDir);
    browser = await h.launch(chromiumPath);
  });
  after(async () => {
    if (browser) await browser.close();
    if (server) server.stop();
  });
  const open = async (context, flags) => {
    const w = await h.watch(context);
    await w.page.goto(`${server.base}/index.html${h.query(flags)}`);
    return w;
  };

  it('boots to the main menu with no console error', async () => {
    const context = await h.phoneContext(browser);
    const { page, seen } = await open(context, { trace: true });
    await seen.until('the main menu at rest', () => inMainMenu(seen.lastFrame()));
    await page.screenshot({ path: path.join(outDir, 'phone_menu.png') });
    assert.deepEqual(seen.errors, []);
    assert.equal(seen.lastFrame().device.platform, 'android', 'a phone\'s browser takes the phone\'s paths');
    await context.close();
  });

  it('starts a run on a touch tap on Play, and steers by touch drags', async () => {
    const context = await h.phoneContext(browser);
    const { page, seen } = await open(context, { trace: true, seed: 1 });
    await seen.until('the main menu at rest', () => inMainMenu(seen.lastFrame()));
    const play = await onPage(page, cPLAY);
    await page.touchscreen.tap(play.x, play.y);
    await seen.until('a run under way after the tap', () => racing(seen.lastFrame()), 20000);
    await page.waitForTimeout(500);
    // Right, then left: the heading follows each way (at most 25 degrees).
    const mid = await onPage(page, { x: 384, y: 300 });
    const heading = () => seen.lastFrame().player.heading;
    const right = [], left = [];
    for (let i = 1; i <= 24; ++i) right.push({ x: mid.x + i * 4, y: mid.y });
    for (let i = 1; i <= 24; ++i) left.push({ x: mid.x - i * 4, y: mid.y });
    let most = 0;
    const watchHeading = setInterval(() => { const v = heading(); if (Math.abs(v) > Math.abs(most)) most = v; }, 5);
    await drag(page, mid, right);
    const rightMost = most;
    most = 0;
    await page.waitForTimeout(800);
    await drag(page, mid, left);
    clearInterval(watchHeading);
    assert.ok(rightMost > 5, `a drag to the right turns right: heading reached ${rightMost}`);
    assert.ok(most < -5, `a drag to the left turns left: heading reached ${most}`);
    await page.screenshot({ path: path.join(outDir, 'phone_race.png') });
    assert.deepEqual(seen.errors, []);
    await context.close();
  });

  it('plays a run by itself to its end, the level goes up, and a reload keeps it', async () => {
    const context = await h.phoneContext(browser);
    const { page, seen } = await open(context, { autoplay: true, seed: 1, dt: 0.0166667, trace: true });
    await seen.until('the first main menu', () => inMainMenu(seen.lastFrame()));
    const first = level(seen.lastFrame());
    // Bounds, not speed goals: SwiftShader draws a phone's three pixels a point slowly.
    const ended = await seen.until('the run\'s end', () => seen.trace.find((f) => f.engine && ['Victory', 'Defeat'].includes(f.engine.endState)), 900000);
    await seen.until('the main menu after the run', () => inMainMenu(seen.lastFrame()) && seen.lastFrame().frame > ended.frame, 300000);
    const next = level(seen.lastFrame());
    assert.equal(ended.engine.endState, 'Victory', 'the bot wins the first course');
    assert.equal(next, first + 1, `the level goes up from ${first}`);
    // The save is in IndexedDB: the page loaded again, without the bot, starts from there.
    const again = await h.watch(context);
    await page.close();
    await again.page.goto(`${server.base}/index.html?trace`);
    await again.seen.until('the main menu after the reload', () => inMainMenu(again.seen.lastFrame()));
    assert.equal(level(again.seen.lastFrame()), next, 'the reload keeps the level');
    assert.deepEqual([...seen.errors, ...again.seen.errors], []);
    await context.close();
  });

  // The same frames of the bot's game, the desktop build in a window under Xvfb and the web build
  // in a desktop-shaped page of the same size, within the picture test's tolerance: a pixel
  // differs when a channel is more than 40 levels off; at most 1.5% may, and the mean over every
  // channel stays under 4 levels. Both draw the same pixels one for one (device scale 1).
  const shots = [{ name: 'main_menu', frame: 108 }, { name: 'race_chain', frame: 900 }, { name: 'outcome', frame: 1640 }];
  const cWIDTH = 270, cHEIGHT = 360, cTOLERANCE = 40, cMAX_DIFFERING = 0.015, cMAX_MEAN = 4.0;
  const native = path.join(binDir, 'tollimere');
  const xvfb = (() => { try { execFileSync('sh', ['-c', 'command -v xvfb-run']); return true; } catch { return false; } })();
  it('draws fixed frames as the desktop build does', { skip: !xvfb || !fs.existsSync(native) ? 'skipped: no desktop build or xvfb-run' : false }, async () => {
    const save = fs.mkdtempSync(path.join(outDir, 'save-'));
    execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', native, '--autoplay', '--dt', '0.0166667',
      '--seed', '1', '--width', String(cWIDTH), '--height', String(cHEIGHT), '--save-dir', save,
      '--frames', String(shots[shots.length - 1].frame + 1), '--screenshot', path.join(outDir, 'desktop.png'),
      '--at-frame', ...shots.map((s) => String(s.frame))], { stdio: 'ignore' });
    fs.rmSync(save, { recursive: true, force: true });
    const results = await Promise.all(shots.map(async (s) => {
      const context = await h.desktopContext(browser, cWIDTH, cHEIGHT);
      // --at-frame N counts from 0: the run's last frame of N + 1 is the one the desktop took.
      const { page, seen } = await open(context, { autoplay: true, seed: 1, dt: 0.0166667, frames: s.frame + 1, trace: true });
      await seen.until(`frame ${s.frame}`, () => seen.lastFrame() && seen.lastFrame().frame > s.frame, 900000);
      await page.waitForTimeout(300); // the last frame presented
      const web = path.join(outDir, `web_${s.name}.png`);
      await page.locator('canvas').screenshot({ path: web });
      const r = await h.comparePictures(context, web, path.join(outDir, `desktop_${s.frame}.png`), cTOLERANCE);
      await context.close();
      return { ...s, ...r, errors: seen.errors };
    }));
    for (const r of results)
      console.log(`# ${r.name} (frame ${r.frame}): ${(100 * r.equal).toFixed(1)}% equal, ${(100 * r.differing).toFixed(2)}% beyond ${cTOLERANCE} levels, mean ${r.mean?.toFixed(2)}`);
    for (const r of results) {
      assert.equal(r.error, undefined, r.error);
      assert.ok(r.differing <= cMAX_DIFFERING && r.mean <= cMAX_MEAN, `${r.name}: compare ${outDir}/web_${r.name}.png with desktop_${r.frame}.png`);
      assert.deepEqual(r.errors, []);
    }
  });
});
