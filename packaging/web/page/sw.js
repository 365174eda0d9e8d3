// Keeps every file of the bundle for offline play. The name changes with the bundle's
// contents, so a new build replaces the whole old copy at once.
'use strict';
const CACHE = 'gravity-diary-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  // The page itself is asked for with its query (the game's arguments): the same file.
  const key = url.pathname.endsWith('/') ? './' : event.request;
  event.respondWith(caches.open(CACHE)
    .then((c) => c.match(key, {ignoreSearch: true}))
    .then((hit) => hit || fetch(event.request)));
});
