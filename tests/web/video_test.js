// The news tile in a phone's browser: the clip played by the page's <video> element and copied
// into the tile's texture, a clip the browser cannot decode, the news popup's picture, and the
// whole path from a news server on another port to the tile. Except on that path, the feed's
// files are put in the save folder before the game starts: the IndexedDB database the save
// folder is read from (as emscripten's IDBFS keeps it: one record per file, by its path), written
// in the page's preRun while the game waits for it.
//
//   node --test tests/web/video_test.js      (TOLLIMERE_WEB_DIR, TOLLIMERE_BIN_DIR as for browser_test.js)
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness');
const { inMainMenu } = h;

const { webDir, binDir, outDir, tool, chromiumPath, missing } = h.env();

const cSAVES = '/tollimere-save';
// The clip's colours, found nowhere else on the menu: where they are is where the tile shows it.
const cLOOK = { motif: 'orbits', top: '#f01890', bottom: '#c0107a', accent: '#20f0a0', seconds: 3, codec: 'h264' };
const isClipColour = 'r > 180 && g < 50 && b > 100 && b < 190';

// The feed the news server serves from `dir`: the tool's index and clip (H.264, which browsers
// play); and the files a game that has fetched both, and not shown the clip yet, keeps.
function buildFeed(dir) {
  fs.writeFileSync(path.join(dir, 'src.json'), JSON.stringify({ entries: [
    { id: 5, name: 'Clip Game', android: 'market://details?id=com.example.clip', video: cLOOK }] }));
  execFileSync(tool, ['news', 'build', path.join(dir, 'src.json'), '-o', dir], { stdio: 'ignore' });
  const feed = path.join(dir, 'newsfeed');
  return {
    'newsinfo.dat': fs.readFileSync(path.join(feed, 'newsinfo.dat')),
    'video.mp4': fs.readFileSync(path.join(feed, 'videos', '5.mp4')),
    // version 1, entry 0, index and video downloaded, not shown
    'newsdata.dat': Buffer.from([1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0]),
  };
}

// The clip with every byte of its media data replaced by noise: its boxes are whole, so only the
// browser's own decoder can find it does not play.
function garbled(clip) {
  const out = Buffer.from(clip);
  let seed = 12345;
  for (let at = 0; at + 8 <= out.length;) {
    const size = out.readUInt32BE(at), type = out.toString('latin1', at + 4, at + 8);
    if (type === 'mdat') {
      for (let i = at + 8; i < at + size; ++i) { seed = (seed * 1103515245 + 12345) >>> 0; out[i] = seed >>> 24; }
    }
    if (size < 8) break;
    at += size;
  }
  return out;
}

// Before the game's script runs: the save folder's records, the game's start held until they
// are written.
function seed(context, files) {
  const records = Object.fromEntries(Object.entries(files).map(([k, v]) => [k, v.toString('base64')]));
  return context.addInitScript(({ folder, records }) => {
    window.Module = window.Module || {};
    window.Module.preRun = [function () {
      addRunDependency('test-saves');
      const req = indexedDB.open(folder, 21);
      req.onupgradeneeded = () => req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
      req.onerror = () => console.error('test: cannot open the save folder database');
      req.onsuccess = () => {
        const db = req.result;
        const tx = db.transaction(['FILE_DATA'], 'readwrite');
        const now = new Date();
        for (const [name, b64] of Object.entries(records))
          tx.objectStore('FILE_DATA').put({ timestamp: now, mode: 0o100644, contents: Uint8Array.from(atob(b64), (c) => c.charCodeAt(0)) }, `${folder}/${name}`);
        tx.oncomplete = () => { db.close(); removeRunDependency('test-saves'); };
        tx.onerror = () => console.error('test: cannot write the save folder');
      };
    }];
  }, { folder: cSAVES, records });
}

// Decoded in a blank page: for each screenshot, where each of `colours` shows (the box around
// its pixels, their count, and the mean red of the box's top and bottom tenths), and the share of
// pixels inside `box` (else the first shot's box of the first colour) that differ between
// consecutive shots by more than `tolerance` in a channel.
async function analyse(context, shots, { colours = { clip: isClipColour }, box = null, tolerance = 24 } = {}) {
  const page = await context.newPage();
  const result = await page.evaluate(async ({ urls, colours, box, tolerance }) => {
    const tests = Object.entries(colours).map(([name, test]) => [name, new Function('r', 'g', 'b', `return ${test};`)]);
    const pixels = async (src) => {
      const img = new Image();
      await new Promise((ok, fail) => { img.onload = ok; img.onerror = fail; img.src = src; });
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d', { willReadFrequently: true });
      g.drawImage(img, 0, 0);
      return { w: img.width, h: img.height, d: g.getImageData(0, 0, img.width, img.height).data };
    };
    const meanRed = ({ w, d }, b, y0, y1) => {
      let sum = 0;
      for (let y = y0; y < y1; ++y) for (let x = b.x; x < b.x + b.w; ++x) sum += d[(y * w + x) * 4];
      return sum / Math.max(1, (y1 - y0) * b.w);
    };
    const all = [];
    for (const u of urls) all.push(await pixels(u));
    const found = all.map((shot) => {
      const { w, h, d } = shot;
      return Object.fromEntries(tests.map(([name, test]) => {
        let x0 = w, y0 = h, x1 = -1, y1 = -1, n = 0;
        for (let y = 0; y < h; ++y)
          for (let x = 0; x < w; ++x) {
            const i = (y * w + x) * 4;
            if (!test(d[i], d[i + 1], d[i + 2])) continue;
            ++n;
            x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
          }
        if (!n) return [name, { count: 0, box: null }];
        const b = { x: x0, y: y0, w: x1 - x0 + 1, h: y1 - y0 + 1 }, tenth = Math.max(1, Math.floor(b.h / 10));
        return [name, { count: n, box: b, topRed: meanRed(shot, b, b.y, b.y + tenth), bottomRed: meanRed(shot, b, b.y + b.h - tenth, b.y + b.h) }];
      }));
    });
    const inside = box || found[0][tests[0][0]].box;
    const changed = [];
    for (let k = 1; k < all.length && inside; ++k) {
      const a = all[k - 1], b = all[k];
      let n = 0;
      for (let y = inside.y; y < inside.y + inside.h; ++y)
        for (let x = inside.x; x < inside.x + inside.w; ++x) {
          const i = (y * a.w + x) * 4;
          if (Math.max(Math.abs(a.d[i] - b.d[i]), Math.abs(a.d[i + 1] - b.d[i + 1]), Math.abs(a.d[i + 2] - b.d[i + 2])) > tolerance) ++n;
        }
      changed.push(n / (inside.w * inside.h));
    }
    return { found, box: inside, changed };
  }, { urls: shots.map((s) => `data:image/png;base64,${s.toString('base64')}`), colours, box, tolerance });
  await page.close();
  return result;
}

describe('the news video and picture in a phone\'s browser', { skip: missing ? `skipped: ${missing}` : false }, () => {
  let server, news, browser, feed, feedDir;
  before(async () => {
    fs.mkdirSync(outDir, { recursive: true });
    feedDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tollimere-web-video-'));
    feed = buildFeed(feedDir);
    server = await h.startServer(tool, webDir);
    news = await h.startServer(tool, feedDir, { kind: 'news', seconds: 600, maxRequests: 100 });
    browser = await h.launch(chromiumPath);
  });
  after(async () => {
    if (browser) await browser.close();
    if (server) server.stop();
    if (news) news.stop();
    if (feedDir) fs.rmSync(feedDir, { recursive: true, force: true });
  });
  // With the feed on disk already nothing is fetched: the server named is one nobody answers at.
  const open = async (files, flags = {}, newsServer = 'http://127.0.0.1:9') => {
    const context = await h.phoneContext(browser);
    if (files) await seed(context, files);
    const w = await h.watch(context);
    const set = newsServer ? { set: `news.server = "${newsServer}"` } : {};
    await w.page.goto(`${server.base}/index.html${h.query({ trace: true, 'save-dir': cSAVES, ...set, ...flags })}`);
    return { context, ...w };
  };
  // Two screenshots a second apart: the clip's box in the first, and how much of it changed.
  const twoShots = async (context, page, name) => {
    const a = await page.screenshot({ path: path.join(outDir, `${name}_a.png`) });
    await page.waitForTimeout(1000);
    const b = await page.screenshot({ path: path.join(outDir, `${name}_b.png`) });
    const r = await analyse(context, [a, b]);
    const clip = r.found[0].clip;
    console.log(`# ${name}: the clip at ${JSON.stringify(r.box)}, ${clip.count} pixels, red ${clip.topRed?.toFixed(0)} at its top and ${clip.bottomRed?.toFixed(0)} at its bottom; ${(100 * r.changed[0]).toFixed(1)}% of it changed in a second`);
    assert.ok(r.box, 'the clip\'s colours are on the screen');
    assert.ok(r.box.w < 400 && r.box.h < 400, `the clip is on the tile, not the whole screen: ${JSON.stringify(r.box)}`);
    // The clip's sky is brighter than its ground (#f01890 over #c0107a): the picture is upright.
    assert.ok(clip.topRed > clip.bottomRed + 20, `the clip is upright: red ${clip.topRed} at the top, ${clip.bottomRed} at the bottom`);
    assert.ok(r.changed[0] > 0.02, `the tile's picture moves: ${(100 * r.changed[0]).toFixed(2)}% of it changed`);
    return r.box;
  };
  const tile = (seen) => seen.lastFrame() && seen.lastFrame().newsTile;
  const videoWarnings = (seen) => seen.log.filter((l) => l.startsWith('WARNING: VideoPlayer: '));
  let tileBox = null;

  it('shows the clip in the tile: two screenshots a second apart differ inside it', async () => {
    const { context, page, seen } = await open(feed);
    await seen.until('the clip on the tile', () => inMainMenu(seen.lastFrame()) && tile(seen) && tile(seen).videoFrames > 2, 120000);
    tileBox = await twoShots(context, page, 'phone_news_tile');
    assert.equal(tile(seen).videoOnScreen, true);
    assert.equal(tile(seen).caption, 'Clip Game');
    assert.deepEqual(videoWarnings(seen), []);
    assert.deepEqual(seen.errors, []);
    await context.close();
  });

  it('a clip the browser cannot decode is one warning and a blank tile, with no console error', async () => {
    const { context, page, seen } = await open({ ...feed, 'video.mp4': garbled(feed['video.mp4']) });
    await seen.until('the warning', () => videoWarnings(seen).length > 0, 60000);
    await seen.until('the main menu', () => inMainMenu(seen.lastFrame()));
    await page.waitForTimeout(500);
    const shot = await page.screenshot({ path: path.join(outDir, 'phone_news_tile_broken.png') });
    const r = await analyse(context, [shot], { box: tileBox });
    console.log(`# ${videoWarnings(seen)[0]}`);
    assert.match(videoWarnings(seen)[0], /^WARNING: VideoPlayer: cannot play .*video\.mp4: /);
    assert.equal(videoWarnings(seen).length, 1, videoWarnings(seen).join('\n'));
    assert.equal(r.found[0].clip.count, 0, 'no picture of the clip anywhere');
    assert.equal(tile(seen).videoFrames, 0);
    assert.equal(tile(seen).videoOnScreen, false);
    assert.deepEqual(seen.errors, []);
    await context.close();
  });

  it('shows the news popup\'s picture, decoded by stb_image in the page', async () => {
    // A JPEG the browser itself encodes: the clip's colours, so the same search finds it.
    const context = await h.phoneContext(browser);
    const maker = await context.newPage();
    const jpeg = Buffer.from(await maker.evaluate(() => {
      const c = document.createElement('canvas');
      c.width = 320;
      c.height = 240;
      const g = c.getContext('2d');
      g.fillStyle = '#f01890';
      g.fillRect(0, 0, 320, 240);
      g.fillStyle = '#20f0a0';
      g.fillRect(0, 0, 100, 80); // the top left: the picture must show upright
      return c.toDataURL('image/jpeg', 0.9).split(',')[1];
    }), 'base64');
    await context.close();
    // No news server: nothing but the picture shows the clip's colours.
    const { context: shown, page, seen } = await open({ 'newsfeed.jpg': jpeg }, { show: 'popup:newsfeed' }, null);
    // The popup comes after the menu's own entrance and then springs in: look until it is still.
    await seen.until('the popup', () => seen.lastFrame() && (seen.lastFrame().popups || []).length > 0, 120000);
    const colours = { clip: isClipColour, accent: 'g > 200 && r < 80 && b > 120 && b < 200' };
    let r;
    for (let tries = 0; tries < 30; ++tries) {
      await page.waitForTimeout(500);
      const shot = await page.screenshot({ path: path.join(outDir, 'phone_news_picture.png') });
      r = await analyse(shown, [shot], { colours });
      if (r.found[0].clip.count > 1000 && r.found[0].accent.count > 1000) break;
    }
    const { clip: pink, accent: green } = r.found[0];
    assert.deepEqual(seen.log.filter((l) => l.includes('mApplyProfilePicture')), []);
    assert.ok(pink.count > 1000 && green.count > 1000, `the picture is on the popup: ${pink.count} and ${green.count} of its pixels`);
    assert.ok(green.box.x <= pink.box.x + 4 && green.box.y <= pink.box.y + 4, `upright: ${JSON.stringify(r.found[0])}`);
    assert.deepEqual(seen.errors, []);
    await shown.close();
  });

  it('plays the clip fetched from a news server on another port', async () => {
    const { context, page, seen } = await open(null, {}, news.base);
    await seen.until('the clip on the tile', () => inMainMenu(seen.lastFrame()) && tile(seen) && tile(seen).videoFrames > 2, 120000);
    assert.ok(news.served.some((l) => / GET \/newsfeed\/videos\/5\.mp4 -> 200$/.test(l)), news.served.join('\n'));
    await twoShots(context, page, 'phone_news_served');
    assert.equal(tile(seen).caption, 'Clip Game');
    assert.deepEqual(videoWarnings(seen), []);
    assert.deepEqual(seen.errors, []);
    await context.close();
  });
});
