// The service worker, which keeps the game for offline starts: asked for after the first frame,
// and asked to keep every pack of the page's density once the page's own downloads are done.
Object.assign(Module["hotdogPage"], {
  // Asks the service worker to keep every pack of the page's density in its cache for offline
  // play: the worker fetches them into the cache, not into the page's memory (on the first
  // visit the page's own fetches came before the worker ran).
  keepOffline: function() {
    if (!this.index || !("serviceWorker" in navigator) || location.protocol === "file:") return;
    var density = this.density;
    var files = this.index.packs.filter(function(p) { return p.density === 0 || p.density === density; })
      .map(function(p) { return p.file; })
      .concat((this.index.apart || []).filter(function(a) { return a.density === density; }).map(function(a) { return a.file; }));
    navigator.serviceWorker.ready.then(function(registration) {
      if (registration.active) registration.active.postMessage({keep: files});
    });
  },

  // The service worker, which keeps the game for offline starts: asked for once the first frame
  // is up (a script's run: at its start), so that its own downloads come after the first
  // screen's. Every start asks for a new version (installed beside the running one, taken by the
  // next start); offline the question simply fails.
  registerWorker: function() {
    if (this.workerAsked || !("serviceWorker" in navigator) || location.protocol === "file:") return;
    this.workerAsked = true;
    navigator.serviceWorker.register("sw.js", {updateViaCache: "none"}).then(function(registration) {
      return registration.update();
    }).catch(function(e) {
      console.info("hotdog: no new copy for offline play: " + e);
    });
  },

  workerAsked: false,

  keptOffline: false,

  keepOfflineWhenIdle: function() {
    var assets = Module["hotdogAssets"];
    if (this.keptOffline || !this.firstFrameDrawn || this.aheadBurst || !assets.aheadIdle() || this.waitingFor.length) return;
    this.keptOffline = true;
    this.keepOffline();
  }
});
