// The phone's services as the browser gives them: impacts through navigator.vibrate (recorded by
// the test in its place), the consent dialog brought by the browser's language, the network going
// away and coming back, and store links opened as the store's web page.
//
//   node --test tests/web/device_test.js      (./dev web-test runs it with the others)
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');
const { inMainMenu, racing, cPLAY, onPage } = h;

const { webDir, binDir, outDir, tool, chromiumPath, missing } = h.env();

// The save folder the page keeps in IndexedDB (IDBFS: one database named by the folder, one entry
// a file, keyed by its path).
const cSAVES = '/home/web_user/.local/share/tollimere';
async function savedFile(page, name) {
  return page.evaluate(async ({ folder, name }) => {
    const db = await new Promise((ok, fail) => {
      const r = indexedDB.open(folder);
      r.onsuccess = () => ok(r.result);
      r.onerror = () => fail(r.error);
    });
    try {
      if (!db.objectStoreNames.contains('FILE_DATA')) return null;
      const entry = await new Promise((ok, fail) => {
        const r = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(`${folder}/${name}`);
        r.onsuccess = () => ok(r.result);
        r.onerror = () => fail(r.error);
      });
      return entry ? Array.from(entry.contents) : null;
    } finally {
      db.close();
    }
  }, { folder: cSAVES, name });
}
// Replaces a file the page kept; only while no page of the game has the folder open.
async function keepFile(page, name, bytes) {
  await page.evaluate(async ({ folder, name, bytes }) => {
    const db = await new Promise((ok, fail) => {
      const r = indexedDB.open(folder);
      r.onsuccess = () => ok(r.result);
      r.onerror = () => fail(r.error);
    });
    try {
      await new Promise((ok, fail) => {
        const store = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
        const key = `${folder}/${name}`;
        const get = store.get(key);
        get.onsuccess = () => {
          const put = store.put({ ...get.result, timestamp: new Date(), contents: new Uint8Array(bytes) }, key);
          put.onsuccess = ok;
          put.onerror = () => fail(put.error);
        };
        get.onerror = () => fail(get.error);
      });
    } finally {
      db.close();
    }
  }, { folder: cSAVES, name, bytes });
}

// The first truthy answer of an asynchronous question, asked every 100 ms.
async function poll(what, ask, ms = 10000) {
  for (const end = Date.now() + ms; ; await new Promise((ok) => setTimeout(ok, 100))) {
    const answer = await ask();
    if (answer) return answer;
    if (Date.now() > end) throw new Error(`${what}: not within ${ms / 1000} s`);
  }
}

// An iPhone: the game's own impacts are an iPhone's (the Android game gives none). One device
// pixel a point: the software renderer draws the run's ten seconds in a third of the time.
const iphone = (browser) => browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 1,
  isMobile: true, hasTouch: true,
  userAgent: 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1' });

// navigator.vibrate replaced by a recorder of what the page asks.
const recordVibrations = (context) => context.addInitScript(() => {
  window.vibrations = [];
  Object.defineProperty(Navigator.prototype, 'vibrate', { configurable: true,
    value(pattern) { window.vibrations.push(pattern); return true; } });
});

const cOFFLINE = 'The browser is offline: the game plays on without its network';
// On the 768 x 1024 virtual screen (origin bottom-left): the consent box's Accept, the main menu's
// rate button.
const cACCEPT = { x: 242, y: 412 };
const cRATE = { x: 384, y: 175 };
const cVIBRATION_BYTE = 9; // profiles.dat: version (4), tutorial (1), language (4), vibration (1)

describe('the phone\'s services in Chromium', { skip: missing ? `skipped: ${missing}` : false }, () => {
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

  it('a hazard hit asks for an impact with vibration on, and none with it off', async () => {
    const context = await iphone(browser);
    await recordVibrations(context);
    // Tapped into a seeded run, the skier runs straight into a hazard some ten seconds later;
    // the hit knocks a swimmer off the chain, which the trace shows whatever the vibration.
    const hit = async () => {
      const w = await open(context, { trace: true, seed: 1, dt: 0.0166667 });
      await w.seen.until('the main menu at rest', () => inMainMenu(w.seen.lastFrame()));
      const play = await onPage(w.page, cPLAY);
      await w.page.touchscreen.tap(play.x, play.y);
      const frame = await w.seen.until('a swimmer knocked off', () => w.seen.trace.find((f) => racing(f) &&
        f.player && f.player.swimmers.includes('Fall')), 120000);
      const felt = w.seen.trace.filter((f) => racing(f)).flatMap((f) => f.haptics || []);
      const asked = await w.page.evaluate(() => window.vibrations);
      return { ...w, frame, felt, asked };
    };
    const on = await hit();
    assert.deepEqual(on.frame.haptics, ['light'], 'the hit is a light impact');
    assert.ok(on.asked.includes(14), `a light impact is a short pulse: asked ${JSON.stringify(on.asked)}`);

    // The player's vibration off, kept in the profile as the game keeps it.
    await on.page.goto(`${server.base}/tollimere.js`); // off the game, on the same site
    const profile = await savedFile(on.page, 'profiles.dat');
    assert.equal(profile[cVIBRATION_BYTE], 1, 'vibration is on in a new profile');
    await keepFile(on.page, 'profiles.dat', profile.map((b, i) => (i === cVIBRATION_BYTE ? 0 : b)));
    await on.page.close();
    const off = await hit();
    const z = (w) => w.frame.player.position[2];
    assert.ok(Math.abs(z(off) - z(on)) < 1, `the same hazard hit: at ${z(off)}, before at ${z(on)}`);
    assert.deepEqual(off.felt, [], 'no impact with vibration off');
    assert.deepEqual(off.asked, [], 'nothing asked of navigator.vibrate');
    assert.deepEqual([...on.seen.errors, ...off.seen.errors], []);
    await context.close();
  });

  it('a German browser brings the consent dialog; a tap answers it, and a reload asks no more', async () => {
    const context = await h.phoneContext(browser);
    // Only navigator.language says German: navigator.languages, which the C library's LANG
    // follows, stays as it was.
    await context.addInitScript(() => Object.defineProperty(Navigator.prototype, 'language',
      { configurable: true, get: () => 'de-DE' }));
    const first = await open(context, { trace: true });
    const shown = await first.seen.until('the consent dialog', () => {
      const f = first.seen.lastFrame();
      return f && f.popups && f.popups.length > 0 && f;
    }, 120000);
    assert.deepEqual([shown.device.language, shown.device.country, shown.device.europe], ['de', 'DE', true]);
    assert.ok(first.seen.log.includes('mShouldShowConsentDialog: TRUE'), 'the dialog is due in the consent zone');
    await first.page.waitForTimeout(1000); // the box springs in
    await first.page.screenshot({ path: path.join(outDir, 'phone_consent.png') });
    const accept = await onPage(first.page, cACCEPT);
    await first.page.touchscreen.tap(accept.x, accept.y);
    await first.seen.until('the answer', () => first.seen.log.includes('ConsentFormListener - onConsentFormClosed, consentStatus - PERSONALIZED'), 20000);
    await first.seen.until('the banner', () => ((first.seen.lastFrame().ads || {}).onScreen || []).includes('banner'), 60000);
    await poll('the answer kept in IndexedDB', () => savedFile(first.page, 'consent.dat'));
    await first.page.screenshot({ path: path.join(outDir, 'phone_banner.png') });

    const again = await h.watch(context);
    await first.page.close();
    await again.page.goto(`${server.base}/index.html?trace`);
    await again.seen.until('the answer read back', () => again.seen.log.includes('mShouldShowConsentDialog: FALSE'), 120000);
    await again.seen.until('the banner', () => ((again.seen.lastFrame().ads || {}).onScreen || []).includes('banner'), 60000);
    assert.ok(again.seen.trace.every((f) => !f.popups || f.popups.length === 0), 'no dialog the second time');
    assert.deepEqual([...first.seen.errors, ...again.seen.errors], []);
    await context.close();
  });

  it('the network going away and coming back is the game\'s answer at once', async () => {
    const context = await h.phoneContext(browser);
    const { page, seen } = await open(context, { trace: true });
    await seen.until('the main menu', () => inMainMenu(seen.lastFrame()));
    const online = await page.evaluate(() => navigator.onLine);
    await context.setOffline(true);
    await seen.until('offline in the log', () => seen.log.includes(cOFFLINE), 10000);
    await seen.until('offline in the trace', () => seen.lastFrame().device.connected === false, 10000);
    await context.setOffline(false);
    await seen.until('the machine\'s own answer again', () => seen.lastFrame().device.connected === online, 10000);
    if (online) assert.ok(seen.log.includes('The browser is online again'));
    assert.deepEqual(seen.errors, []);
    await context.close();
  });

  it('the rate button opens the store\'s web page in a new tab', async () => {
    const context = await h.phoneContext(browser);
    await context.addInitScript(() => {
      window.opened = [];
      window.open = (...args) => { window.opened.push(args); return null; };
    });
    const { page, seen } = await open(context, { trace: true });
    await seen.until('the main menu', () => inMainMenu(seen.lastFrame()));
    await page.waitForTimeout(500);
    const rate = await onPage(page, cRATE);
    await page.touchscreen.tap(rate.x, rate.y);
    const opened = await poll('an address opened', () => page.evaluate(() => window.opened.length && window.opened));
    assert.deepEqual(opened, [['https://play.google.com/store/apps/details?id=com.tollimere.game', '_blank', 'noopener']],
      'a phone\'s browser has no store app: the market address becomes the store\'s web page');
    assert.deepEqual(seen.errors, []);
    await context.close();
  });
});
