// The news feed in the web build: the page on one loopback port fetches the index and a clip from
// the tool's news server on another (which allows that origin), keeps them in the save folder
// across a reload, and with no server to answer plays on with the defaults.
//
//   node --test tests/web/news_test.js      (TOLLIMERE_WEB_DIR, TOLLIMERE_BIN_DIR as for browser_test.js)
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness');
const { inMainMenu } = h;

const { webDir, binDir, outDir, tool, chromiumPath, missing } = h.env();

// A loopback port nobody listens on: one the system just handed out and took back.
const deadPort = () => new Promise((resolve, reject) => {
  const s = net.createServer();
  s.on('error', reject);
  s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
});

// The files the page's save folder holds in IndexedDB (IDBFS keeps one database per mount point).
const storedFiles = (page) => page.evaluate(async () => {
  const names = (await indexedDB.databases()).map((d) => d.name);
  const keys = [];
  for (const name of names) {
    const db = await new Promise((ok, fail) => { const r = indexedDB.open(name); r.onsuccess = () => ok(r.result); r.onerror = () => fail(r.error); });
    if (db.objectStoreNames.contains('FILE_DATA')) {
      const all = await new Promise((ok, fail) => {
        const r = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
        r.onsuccess = () => ok(r.result);
        r.onerror = () => fail(r.error);
      });
      keys.push(...all.map(String));
    }
    db.close();
  }
  return keys;
});
const named = (keys, file) => keys.some((k) => k.endsWith(`/${file}`));

describe('the news feed in the web build', { skip: missing ? `skipped: ${missing}` : false }, () => {
  let pages, news, feed, browser;
  before(async () => {
    // The sample feed, as the native news tests build it: no base address, so the clips' addresses
    // are relative to the index and the feed works on whatever port it is served from.
    feed = fs.mkdtempSync(path.join(os.tmpdir(), 'tollimere-web-news-'));
    execFileSync(tool, ['news', 'build', path.join(h.root, 'content', 'news', 'news.json'), '-o', feed], { stdio: 'ignore' });
    news = await h.startServer(tool, feed, { kind: 'news', seconds: 600, maxRequests: 200 });
    pages = await h.startServer(tool, webDir);
    browser = await h.launch(chromiumPath);
  });
  after(async () => {
    if (browser) await browser.close();
    if (pages) pages.stop();
    if (news) news.stop();
    if (feed) fs.rmSync(feed, { recursive: true, force: true });
  });
  const open = async (context, server, extra = {}) => {
    const w = await h.watch(context);
    const flags = { trace: true, ...extra, set: [`news.server = "${server}"`, ...(extra.set || [])] };
    await w.page.goto(`${pages.base}/index.html${h.query(flags)}`);
    return w;
  };
  // A fetch of a server that is down makes the browser itself say so, in the console and as a
  // failed request; the game logs its own line without an error. Anything else is an error.
  const otherThan = (errors, base) => errors.filter((e) => !e.startsWith(`request failed: ${base}/`) &&
    e !== 'console error: Failed to load resource: net::ERR_CONNECTION_REFUSED');

  it('fetches the index and the clip from a server on another port, and keeps them over a reload', async () => {
    const context = await h.phoneContext(browser);
    const { page, seen } = await open(context, news.base);
    const fetched = await seen.until('the index read and the clip fetched', () => {
      const f = seen.lastFrame();
      return f && f.news && f.news.pData.pInfo && f.news.entries === 4 && f.news.pPrgCtrl === 'Ready' && f;
    }, 60000);
    assert.ok(seen.log.includes('NF: DownloadFile.OK'), 'the index download is said to be done');
    assert.ok(news.served.some((l) => / GET \/newsfeed\/newsinfo\.dat -> 200$/.test(l)), news.served.join('\n'));
    assert.ok(news.served.some((l) => / GET \/newsfeed\/videos\/\d+\.mp4 -> 200$/.test(l)), 'the clip is asked for');
    // The save folder goes to IndexedDB after each file is replaced; no partial file is left.
    let keys = [];
    for (let tries = 0; tries < 100 && !(named(keys, 'newsinfo.dat') && named(keys, 'newsdata.dat')); ++tries) {
      await page.waitForTimeout(100);
      keys = await storedFiles(page);
    }
    assert.ok(named(keys, 'newsinfo.dat'), `stored: ${keys.join(', ')}`);
    assert.ok(!keys.some((k) => k.endsWith('.part')), `stored: ${keys.join(', ')}`);
    assert.deepEqual(seen.errors, []);
    assert.ok(fetched.frame > 0);

    // Loaded again with the server gone: the index comes from the save folder.
    const gone = await deadPort();
    await page.close();
    const again = await open(context, `http://127.0.0.1:${gone}`);
    const first = await again.seen.until('the first frames after the reload', () => {
      const f = again.seen.lastFrame();
      return f && f.news && f;
    }, 60000);
    assert.equal(first.news.entries, 4, 'the index read from the save folder');
    assert.equal(first.news.pData.pInfo, true);
    await again.seen.until('the main menu at rest', () => inMainMenu(again.seen.lastFrame()));
    assert.deepEqual(otherThan(again.seen.errors, `http://127.0.0.1:${gone}`), []);
    await context.close();
  });

  it('plays on with the defaults when no server answers', async () => {
    const gone = `http://127.0.0.1:${await deadPort()}`;
    const context = await h.phoneContext(browser);
    const { seen } = await open(context, gone);
    await seen.until('the failed index download said', () => seen.log.find((l) => l.startsWith('NF: Error: cannot reach')), 60000);
    await seen.until('the main menu at rest', () => inMainMenu(seen.lastFrame()));
    const f = seen.lastFrame();
    assert.equal(f.news.pData.pInfo, false);
    assert.equal(f.news.entries, 0);
    assert.equal(f.news.pPrgCtrl, 'Ready');
    assert.deepEqual(otherThan(seen.errors, gone), []);
    assert.ok(!seen.log.some((l) => l.startsWith('ERROR')), seen.log.join('\n'));
    await context.close();
  });

  // A server of the test's own: under /hang/ nothing ever answers, /moved/X redirects to /X, and
  // /newsfeed/ is the feed.
  const awkward = async () => {
    const held = new Set();
    const server = http.createServer((req, res) => {
      held.add(res);
      if (req.url.startsWith('/hang/')) return; // the headers never come
      res.setHeader('Access-Control-Allow-Origin', '*');
      const file = path.join(feed, path.normalize(req.url));
      if (req.url.startsWith('/moved/')) res.writeHead(302, { Location: req.url.slice('/moved'.length) }).end();
      else if (req.url.startsWith('/newsfeed/') && fs.existsSync(file)) res.writeHead(200).end(fs.readFileSync(file));
      else res.writeHead(404).end();
    });
    await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
    return {
      base: `http://127.0.0.1:${server.address().port}`,
      stop: () => { for (const r of held) r.destroy(); server.close(); },
    };
  };

  it('ends a transfer at its connect deadline, and holds redirects to the rules', async () => {
    const other = await awkward();
    try {
      const cases = [
        { server: `${other.base}/hang`, set: ['net.connect_timeout = 1'],
          says: `NF: Error: no answer from ${other.base}/hang/newsfeed/newsinfo.dat within 1 s` },
        { server: `${other.base}/moved`, set: ['net.max_redirects = 0'],
          says: `NF: Error: refused redirect to "${other.base}/newsfeed/newsinfo.dat" (no redirects are followed)` },
        { server: `${other.base}/moved`, set: [], says: 'NF: DownloadFile.OK', entries: 4 },
      ];
      for (const c of cases) {
        const context = await h.phoneContext(browser);
        const { seen } = await open(context, c.server, { set: c.set });
        await seen.until(c.says, () => seen.log.includes(c.says), 60000);
        // The index read (or not) and the manager at rest.
        const f = await seen.until('the news manager ready', () => { const l = seen.lastFrame(); return l && l.news && l.news.pPrgCtrl === 'Ready' && l; });
        assert.equal(f.news.entries, c.entries || 0, c.says);
        assert.deepEqual(seen.errors.filter((e) => !e.endsWith('net::ERR_ABORTED')), [], c.says);
        await context.close();
      }
    } finally {
      other.stop();
    }
  });

  it('refuses an index larger than net.max_bytes and keeps nothing of it', async () => {
    const context = await h.phoneContext(browser);
    const { page, seen } = await open(context, news.base, { set: ['net.max_bytes = 64'] });
    const said = await seen.until('the refusal', () => seen.log.find((l) => l.includes('larger than the limit of 64 bytes')), 60000);
    assert.match(said, /^NF: Error: the answer is larger than the limit of 64 bytes$/);
    await seen.until('the main menu at rest', () => inMainMenu(seen.lastFrame()));
    assert.equal(seen.lastFrame().news.pData.pInfo, false);
    const keys = await storedFiles(page);
    assert.ok(!named(keys, 'newsinfo.dat') && !keys.some((k) => k.endsWith('.part')), `stored: ${keys.join(', ')}`);
    assert.deepEqual(seen.errors, []);
    await context.close();
  });
});
