// The page's service worker: the whole build kept in a cache of its own, so that after one visit
// the game starts with no network at all. The build stamps this file (cmake/StampServiceWorker.cmake)
// with every file's SHA-256 and the build's version; a new build therefore is a new worker, which
// the browser installs beside the old one on the next visit.
//
//  - install: every file into the version's cache, each from the browser's HTTP cache when that
//    holds this build's bytes (the page has just downloaded them), else from the network; a file
//    whose hash is not this build's fails the install and the old build stays.
//  - The first install takes over at once. A later one waits until the running page says it has
//    all of its own files ("take-over"), so that no page ever gets files of two builds; it then
//    claims the open pages and deletes the older builds' caches, and the next visit runs it.
//  - fetch: the build's files (the page's address with any query, or the folder itself) come from
//    the cache; everything else (news, input scripts) goes to the network untouched.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;

// Several builds may live on one origin under different folders: each cache is named by its scope.
const PREFIX = `${self.registration.scope} `;
const CACHE = PREFIX + VERSION;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

async function checkedBody(name) {
  let answered = 'nothing';
  for (const cache of ['force-cache', 'no-store']) {
    const response = await fetch(name, { cache });
    if (!response.ok) {
      answered = `${response.status}`;
      continue;
    }
    const body = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) === FILES[name])
      return { body, type: response.headers.get('Content-Type') || 'application/octet-stream' };
    answered = 'other bytes';
  }
  throw new Error(`${name}: the server answered ${answered}, not build ${VERSION}'s file`);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      // One file at a time: a phone holds one of them in memory, not the whole build.
      for (const name of Object.keys(FILES)) {
        const { body, type } = await checkedBody(name);
        await cache.put(name, new Response(body, {
          headers: { 'Content-Type': type, 'Content-Length': String(body.byteLength) },
        }));
      }
    } catch (e) {
      await caches.delete(CACHE);
      throw e;
    }
    if (!self.registration.active) await self.skipWaiting();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  if (name === '' && request.mode === 'navigate') name = 'index.html';
  if (!Object.prototype.hasOwnProperty.call(FILES, name)) return;
  // A cache the browser dropped under storage pressure: the network, as without a worker.
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name)).then((hit) => hit || fetch(request)));
});
