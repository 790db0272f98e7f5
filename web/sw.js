// Keeps the page's files for use offline: the first visit stores them, and
// every later one is served from the store, which a new version replaces.
const version = 'parabola-3';
const files = ['./', 'index.html', 'app.js', 'core.js', 'style.css', 'parabola.js', 'parabola.wasm', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key !== version).map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

// The network first, so that a new build shows at once; the store when offline.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request)
    .then((response) => {
      if (response.ok && new URL(event.request.url).origin === self.location.origin) {
        const copy = response.clone();
        caches.open(version).then((cache) => cache.put(event.request, copy));
      }
      return response;
    })
    .catch(() => caches.match(event.request, { ignoreSearch: true })));
});
