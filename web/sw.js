// The offline copy of the browser build. Each build's files are kept in a
// cache named after the build; a page is served wholly from the cache of the
// worker that controls it, so old and new files never mix. A new build's
// worker fills its own cache in the background and takes over once no page
// of the old build is open; it then deletes the old caches.
'use strict';

const kBuild = '@BUILD@';
const kCache = `dorb-tumbo-${kBuild}`;
const kFiles = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('dorb-tumbo-') && name !== kCache).map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself whatever its query (?seed=, ?step=) or fragment (#run=).
  const options = request.mode === 'navigate' ? { ignoreSearch: true } : {};
  event.respondWith(caches.open(kCache).then((cache) => cache.match(request.mode === 'navigate' ? './' : request, options))
    .then((kept) => kept || fetch(request)));
});
