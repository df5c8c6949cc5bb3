// Keeps the game playable without a network: every file of the build is cached under the build's
// name at install, and every request for one of them is answered from that cache. `make web`
// writes the build's name (a hash of its files) below, so a new build is a new worker: the browser
// installs it beside the old one, it takes over at once and deletes the old cache, and the next
// start of the game runs the new build. Progress is not here: it stays in IndexedDB.
'use strict';

const BUILD = '@BUILD@';
const CACHE = `piperocket-${BUILD}`;
const FILES = [
  './',
  'index.html',
  'piperocket.js',
  'piperocket.wasm',
  'piperocket.data',
  'manifest.webmanifest',
  'icon-192.png',
  'icon-512.png',
];

self.addEventListener('install', (event) => {
  // 'reload' skips the HTTP cache: the files must be this build's, not an older copy.
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('piperocket-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page itself is asked for by its folder's address or by name; both are the cached page.
    const cached = await cache.match(request, { ignoreSearch: true })
                   ?? (request.mode === 'navigate' ? await cache.match('index.html') : undefined);
    return cached ?? fetch(request);
  })());
});
