// The game's service worker: after the first visit the game starts without the network.
//
// DOES: keep every file of one version of the game in one cache named for that version: the
// page, module, manifest and icons fetched when the worker installs, the asset packs as the
// page fetches them through it and every pack of the page's density when the page names them
// in a message after its first frame (the page itself fetches a screen's packs only when that
// screen may open; their names carry their content's hash); answer the page from that cache
// first, the network only for what it lacks; when a new version is served (a new worker, as
// its version changes with any of those files), install it beside the old one, take over at
// once and delete every other version's cache, so an old cache never mixes with a new module.
// DOES NOT: fetch the packs of densities the device does not use, or touch other origins.
const kVersion = "@VERSION@";
const kCache = `hotdog-${kVersion}`;
const kCore = ["@CORE@"];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(kCache)
    .then(cache => cache.addAll(kCore.map(url => new Request(url, {cache: 'reload'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith('hotdog-') && n !== kCache).map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin || url.pathname.endsWith('/sw.js')) return;
  // The page's address may carry options (?size=…): the page is the same file.
  const navigation = request.mode === 'navigate';
  // Test scripts (?script=URL) are not the game's files.
  if (url.pathname.endsWith('/script.txt')) return;
  event.respondWith(caches.open(kCache).then(cache =>
    cache.match(request, {ignoreSearch: navigation}).then(kept => kept || fetch(request).then(response => {
      if (response.ok && response.type === 'basic' && !navigation) cache.put(request, response.clone());
      return response;
    }))));
});

// The page's {keep: [urls]}: the packs of its density, fetched into the cache (not into the
// page) if they are not there yet.
self.addEventListener('message', event => {
  const urls = event.data && Array.isArray(event.data.keep) ? event.data.keep : [];
  event.waitUntil(caches.open(kCache).then(cache => Promise.all(urls.map(url =>
    cache.match(url).then(kept => kept || cache.add(url).catch(e => console.warn(`hotdog: not kept: ${url}: ${e}`)))))));
});
