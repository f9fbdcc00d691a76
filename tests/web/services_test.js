// The local game services in a phone's browser: a score posted through the services' screen is
// kept in the save folder's IndexedDB and shown again by the page loaded afresh.
//
//   node --test tests/web/services_test.js      (TOLLIMERE_WEB_DIR, TOLLIMERE_BIN_DIR as browser_test.js)
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

const { webDir, binDir, outDir, tool, chromiumPath, missing } = h.env();

// The bytes the browser keeps of a save file, by its name, whichever folder IDBFS stored it under.
const storedBytes = (page, name) => page.evaluate(async (name) => {
  const opened = (db) => new Promise((ok, fail) => {
    const req = indexedDB.open(db);
    req.onsuccess = () => ok(req.result);
    req.onerror = () => fail(req.error);
  });
  for (const { name: dbName } of await indexedDB.databases()) {
    const db = await opened(dbName);
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); continue; }
    const found = await new Promise((ok) => {
      const req = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      req.onsuccess = () => {
        const c = req.result;
        if (!c) return ok(null);
        if (String(c.key).endsWith(`/${name}`) && c.value.contents) return ok(Array.from(c.value.contents));
        c.continue();
      };
      req.onerror = () => ok(null);
    });
    db.close();
    if (found) return found;
  }
  return null;
}, name);

describe('the local game services in Chromium', { skip: missing ? `skipped: ${missing}` : false }, () => {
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

  const leaderboard = (seen) => {
    const f = seen.lastFrame();
    return f && f.services && f.services.find((s) => s.title === 'LEADERBOARD');
  };

  it('keeps a posted score in IndexedDB and shows it after a reload', async () => {
    const context = await h.phoneContext(browser);
    const { page, seen } = await h.watch(context);
    await page.goto(`${server.base}/index.html${h.query({ trace: true, show: 'services:best-score' })}`);
    const shown = await seen.until('the leaderboard with the posted score', () => {
      const board = leaderboard(seen);
      return board && board.rows.length > 0 && board;
    }, 120000);
    assert.equal(shown.rows.length, 1);
    const [who, score] = shown.rows[0];
    assert.match(who, /^1\. \S/);
    assert.equal(score, '0', 'a fresh profile\'s best');
    assert.ok(seen.log.some((l) => l.includes('Reported score successfully')), 'the store kept it');
    await page.screenshot({ path: path.join(outDir, 'phone_leaderboard.png') });
    // Stored by the browser once the save folder's sync has run: the file's own magic first.
    let bytes = null;
    for (let i = 0; i < 100 && !bytes; ++i) {
      bytes = await storedBytes(page, 'gameservices.db');
      if (!bytes) await page.waitForTimeout(50);
    }
    assert.ok(bytes, 'gameservices.db is in IndexedDB');
    assert.equal(String.fromCharCode(...bytes.slice(0, 4)), 'TGSV');
    await page.close();

    // Loaded afresh, only looking: the row comes from IndexedDB.
    const again = await h.watch(context);
    await again.page.goto(`${server.base}/index.html${h.query({ trace: true, show: 'services:leaderboard' })}`);
    const kept = await again.seen.until('the leaderboard after the reload', () => leaderboard(again.seen), 120000);
    assert.deepEqual(kept.rows, shown.rows, 'the reload shows the kept score');
    assert.ok(!again.seen.log.some((l) => l.includes('Reporting score')), 'nothing posted on the second visit');
    assert.deepEqual([...seen.errors, ...again.seen.errors], []);
    await context.close();
  });
});
