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
    // Revalidated, not fetched again: the page's own copies of this version (ETags) cost no bytes.
    .then(cache => cache.addAll(kCore.map(url => new Request(url, {cache: 'no-cache'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith('hotdog-') && n !== kCache).map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own downloads of packs under way: the keep list below waits while there are any,
// so that what the child waits for has the link, and gives up a file the page asks for itself.
let pageDownloads = 0;
let keeping = null;  // {url, controller}: the keep list's download under way

self.addEventListener('fetch', event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin || url.pathname.endsWith('/sw.js')) return;
  // The page's address may carry options (?size=…): the page is the same file.
  const navigation = request.mode === 'navigate';
  // Test scripts (?script=URL) are not the game's files.
  if (url.pathname.endsWith('/script.txt')) return;
  const pack = url.pathname.includes('/packs/') || /\/loading-\dx\.jpg$/.test(url.pathname);
  event.respondWith(caches.open(kCache).then(cache =>
    cache.match(request, {ignoreSearch: navigation}).then(kept => {
      if (kept) return kept;
      if (!pack) return fetchAndKeep(cache, request, navigation);
      if (keeping && keeping.url === url.href) keeping.controller.abort();
      ++pageDownloads;
      // Counted until the whole file is in the cache (or the download failed).
      return fetchAndKeep(cache, request, false, () => { --pageDownloads; });
    })));
});

// The network's answer to request, a copy kept in the cache when it is whole; done() once the
// copy is written or the download has failed.
function fetchAndKeep(cache, request, navigation, done = () => {}) {
  return fetch(request).then(response => {
    if (response.ok && response.type === 'basic' && !navigation) cache.put(request, response.clone()).catch(() => {}).finally(done);
    else done();
    return response;
  }, e => {
    done();
    throw e;
  });
}

// The page's {keep: [urls]}: the packs of its density, fetched into the cache (not into the
// page) if they are not there yet: one at a time, in their order, while the page downloads none.
const toKeep = [];
let keepRunning = null;

async function keepAll() {
  const cache = await caches.open(kCache);
  while (toKeep.length) {
    while (pageDownloads > 0) await new Promise(resolve => setTimeout(resolve, 250));
    const url = new URL(toKeep.shift(), self.location.href).href;
    if (await cache.match(url)) continue;
    keeping = {url, controller: new AbortController()};
    try {
      const response = await fetch(url, {signal: keeping.controller.signal});
      if (response.ok) await cache.put(url, response);
    } catch (e) {
      if (!keeping.controller.signal.aborted) console.warn(`hotdog: not kept: ${url}: ${e}`);
    }
    keeping = null;
  }
  keepRunning = null;
}

self.addEventListener('message', event => {
  const urls = event.data && Array.isArray(event.data.keep) ? event.data.keep : [];
  toKeep.push(...urls);
  if (!keepRunning) keepRunning = keepAll();
  event.waitUntil(keepRunning);
});
