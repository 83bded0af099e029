// The page's half of the browser build: what the game's web backends ask of the browser.
// Runs before the module starts, after the page's loader (web/loader.js: the options, the
// first packs asked for): the data folder is IndexedDB's; the first screen's packs are written
// into the file system before the game starts, each other screen's packs in the background
// while the child is on a screen that can open it, or at once when the game asks for pictures
// that are not in yet (a script waits for every pack; the game keeps a tap that would open a
// screen whose pictures are still coming, and the loading bar shows meanwhile); in portrait a
// picture asks to turn the device and the game starts once it lies on its side; the service
// worker keeps the game for offline starts; alerts, downloads and the end of the game are
// shown in the page. The engine's own half is engine/platform/web/engine-web.js.
var hotdogFonts = null, hotdogData = null;

Module["preRun"] = (Module["preRun"] || []).concat([function() {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  FS.mkdir("/album");
  FS.mkdir("/shots");
  // The saved pictures and favourites are needed when the game starts, not before main.
  hotdogData = new Promise(function(resolve) {
    FS.syncfs(true, function(err) {
      if (err) console.error("hotdog: the saved pictures cannot be loaded from the browser's storage: " + err);
      resolve();
    });
  });
  hotdogFonts = Promise.all([hotdogEarly, hotdogIndex, hotdogLoading]).then(function(ready) {
    ready[0].forEach(function(fetched) { Module["hotdogAssets"].unpackAll(fetched); });
    Module["hotdogAssets"].unpackLoading(ready[1], ready[2]);
    return Module["engineWeb"].prepare("/Resources");
  }, function(e) {
    console.error("hotdog: cannot fetch the list of pictures assets.json: " + e);
  });
  if (hotdogScriptUrl) {
    addRunDependency("hotdog-script");
    fetch(hotdogScriptUrl).then(function(r) { return r.ok ? r.text() : Promise.reject("HTTP " + r.status); })
      .then(function(text) { FS.writeFile("/script.txt", text); },
            function(e) { console.error("hotdog: cannot fetch the script " + hotdogScriptUrl + ": " + e); })
      .finally(function() { removeRunDependency("hotdog-script"); });
  }
}]);

Module["hotdogPage"] = {
  started: 0,
  syncing: false,
  syncAgain: false,

  // The first screen's packs for the density, the fonts, then the game (a script waits for
  // the rest too; held upright, the game waits to be turned).
  prepare: function(density) {
    var page = this, assets = Module["hotdogAssets"];
    var progress = function(done) { page.showProgress(done); };
    Promise.all([hotdogIndex, hotdogFonts, hotdogData]).then(function(ready) {
      var index = ready[0];
      // A wrong guess: the start packs and the loading picture of the real density.
      var right = density === hotdogGuess ? Promise.resolve() : Promise.all([
        assets.load(index, "start", density, progress),
        hotdogFetchLoading(density).then(function(loading) { assets.unpackLoading(index, loading); })]);
      return right.then(function() {
        page.index = index;
        page.density = density;
        // The sounds (the first screen's pack for every density; nothing sounds before the
        // first touch) come in the background after the packs of the screens ahead.
        var sounds = index.packs.filter(function(p) { return p.stage === index.first && p.density === 0; });
        page.whenWritten(sounds, function() { Module["engineAudio"].decodeAll("/Resources"); });
        if (!hotdogScriptUrl) return assets.later(index, sounds);
        // A script goes through the screens without waiting: every pack first.
        return page.loadAll();
      });
    }).catch(function(e) {
      console.error("hotdog: cannot fetch the list of pictures assets.json: " + e);
      assets.complete = true;
    }).then(function() {
      var bar = document.getElementById("progress");
      if (bar) bar.style.display = "none";
      return page.whenLyingDown();
    }).then(function() { page.start(); });
  },

  start: function() {
    if (hotdogScriptUrl) this.registerWorker();
    setInterval(function() { Module["hotdogPage"].persist(); }, 2000);
    document.addEventListener("visibilitychange", function() {
      if (document.hidden) Module["hotdogPage"].persist();
    });
    Module["hotdogPage"].started = performance.now();
    console.log("#started ms=" + performance.now().toFixed(0));
    var frame = hotdogFixed ? [0, 0] : hotdogWindowFrame();
    try {
      Module["ccall"]("hotdog_web_start", null, ["number", "number"], frame);
    } catch (e) {
      // The game ended itself during a script (see Module.quit); anything else is a fault.
      if (!e || e.name !== "ExitStatus") throw e;
    }
  },

  index: null,  // assets.json, once the first screen's packs are in
  density: 1,   // the density of the packs fetched

  // The packs of what the game asks about (PictureSupply): a screen's layer name, the packs
  // that must be in place before it opens (the index's needs; a screen it does not name needs
  // every pack); a folder ending in "/", every pack holding a file under it. Packs for every
  // density and for the page's only.
  packsOf: function(what) {
    var page = this, index = page.index;
    var mine = function(p) { return p.stage !== "start" && (p.density === 0 || p.density === page.density); };
    if (what.charAt(what.length - 1) === "/") {
      return index.packs.filter(function(p) {
        // A denser copy's path starts with its density's folder ("2x/icons/…").
        return mine(p) && p.files.some(function(f) { return f[0].replace(/^[23]x\//, "").lastIndexOf(what, 0) === 0; });
      });
    }
    var stages = index.needs && index.needs[what];
    return index.packs.filter(function(p) { return mine(p) && (!stages || stages.indexOf(p.stage) >= 0); });
  },

  // True once every pack of what is written. Otherwise those missing are asked for at once,
  // beside the background's, and the loading bar shows until they are in: the child waits.
  picturesReady: function(what) {
    var page = this, assets = Module["hotdogAssets"];
    if (!page.index) return assets.complete;  // no index (logged): nothing will come
    var missing = page.packsOf(what).filter(function(p) { return !assets.written[p.stage + " " + p.density]; });
    missing.forEach(function(p) {
      assets.load(page.index, p.stage, p.density);
      if (page.waitingFor.indexOf(p) < 0) page.waitingFor.push(p);
    });
    if (missing.length) page.showWaiting();
    return missing.length === 0;
  },

  // What the game will ask for soon (PictureSupply's ahead: parts of a screen): its packs go
  // to the front of the background's parts, the calls of one frame in their order.
  picturesAhead: function(what) { this.packsAhead(what, Module["hotdogAssets"].kParts); },

  packsAhead: function(what, rank) {
    var page = this;
    if (!page.index) return;
    var bursts = page.aheadBursts || (page.aheadBursts = {});
    if (!bursts[rank]) {
      bursts[rank] = [];
      page.aheadBurst = true;
      Promise.resolve().then(function() {
        var packs = bursts[rank];
        delete bursts[rank];
        page.aheadBurst = Object.keys(bursts).length > 0;
        Module["hotdogAssets"].ahead(page.index, packs, rank);
      });
    }
    page.packsOf(what).forEach(function(p) { if (bursts[rank].indexOf(p) < 0) bursts[rank].push(p); });
  },
  aheadBurst: false,
  aheadBursts: null,

  // A screen is shown: the packs of the screens it can open come ahead, before any part.
  screen: "",  // the running screen's layer (the tests and benchmarks read it)
  screenShown: function(screen, next) {
    var page = this;
    page.screen = screen;
    (next ? next.split(" ") : []).forEach(function(name) { page.packsAhead(name, Module["hotdogAssets"].kScreens); });
  },

  // The packs the child is waiting for, and the loading bar over the game while there are any.
  waitingFor: [],
  showWaiting: function() {
    var page = this, assets = Module["hotdogAssets"];
    if (page.waitingShown) return;
    page.waitingShown = true;
    var box = document.getElementById("progress");
    if (box) box.style.display = "block";
    (function update() {
      page.waitingFor = page.waitingFor.filter(function(p) { return !assets.written[p.stage + " " + p.density]; });
      if (!page.waitingFor.length) {
        page.waitingShown = false;
        if (box) box.style.display = "none";
        page.keepOfflineWhenIdle();
        return;
      }
      var bytes = 0, received = 0;
      page.waitingFor.forEach(function(p) { bytes += p.bytes; received += p.received || 0; });
      hotdogShowProgress(received / bytes);
      setTimeout(update, 100);
    })();
  },
  waitingShown: false,

  // Calls then once every pack of packs is written.
  whenWritten: function(packs, then) {
    var assets = Module["hotdogAssets"];
    (function check() {
      if (packs.every(function(p) { return assets.written[p.stage + " " + p.density]; })) then();
      else setTimeout(check, 200);
    })();
  },

  // Every pack of the page's density; resolves once they are all written.
  loadAll: function() {
    var page = this, assets = Module["hotdogAssets"], index = page.index;
    return Promise.all(index.packs.filter(function(p) { return p.stage !== "start"; }).map(function(p) {
      return p.density === 0 || p.density === page.density ? assets.load(index, p.stage, p.density) : null;
    })).then(function() { assets.complete = true; });
  },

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

  showProgress: function(done) { hotdogShowProgress(done); },

  // Shows the turn picture while the device is held upright; resolves once it lies on its side.
  whenLyingDown: function() {
    var turn = document.getElementById("turn");
    return new Promise(function(resolve) {
      function check() {
        var upright = hotdogUpright();
        if (turn) turn.style.display = upright ? "flex" : "none";
        // Fetched only by a device that is held upright.
        if (turn && upright && !turn.firstElementChild.src) turn.firstElementChild.src = "icons/turn.png";
        if (!upright && resolve) {
          var go = resolve;
          resolve = null;
          go();
        }
      }
      window.addEventListener("resize", check);
      window.addEventListener("orientationchange", check);
      check();
    });
  },

  // What the game's frames cost in the page (milliseconds of our own work, not the browser's
  // compositing): frames, total, the slowest.
  frames: {count: 0, totalMs: 0, maxMs: 0},
  frameCost: function(ms) {
    this.frames.count++;
    this.frames.totalMs += ms;
    if (ms > this.frames.maxMs) this.frames.maxMs = ms;
  },

  // Milliseconds from the address being opened to the first frame of the home screen drawn.
  // The worker is asked to keep the packs once the page's own first downloads are done (see
  // hotdogAssets.nextAhead), so that its fetches delay neither.
  firstFrame: function() {
    console.log("#first-frame ms=" + performance.now().toFixed(0));
    this.firstFrameDrawn = true;
    var picture = document.getElementById("loading");
    if (picture) picture.remove();
    this.registerWorker();
    this.keepOfflineWhenIdle();
  },
  firstFrameDrawn: false,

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
  },

  showAlert: function(text, link) {
    var box = document.getElementById("message"), body = document.getElementById("message-text");
    body.textContent = text;
    if (link) {
      var a = document.createElement("a");
      a.href = link;
      a.target = "_blank";
      a.rel = "noopener";
      a.textContent = link;
      body.appendChild(document.createElement("br"));
      body.appendChild(a);
    }
    box.style.display = "block";
    document.getElementById("message-ok").onclick = function() { box.style.display = "none"; };
  },

  hostCall: function(name) {
    if (name !== "showMoreGame") return;
    var meta = document.querySelector('meta[name="hotdog-more-games"]');
    if (meta && meta.content) this.showAlert("More games:", meta.content);
  },

  // An album copy: the browser's download of a JPEG file.
  offerDownload: function(path) {
    if (!FS.analyzePath(path).exists) return;
    var blob = new Blob([FS.readFile(path)], {type: "image/jpeg"});
    var a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = "hot dog " + path.substring(path.lastIndexOf("/") + 1);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(a.href); }, 10000);
    console.info("hotdog: album copy offered as a download: " + a.download);
  },

  // Tests read shots from the console: "#shot NAME BASE64".
  shotWritten: function(path) {
    if (!hotdogTesting) return;
    var bytes = FS.readFile(path), text = "";
    for (var i = 0; i < bytes.length; i += 32768) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
    console.log("#shot " + path.substring(path.lastIndexOf("/") + 1) + " " + btoa(text));
  },

  // Writes the data folder to IndexedDB (captures, favourites); one write at a time.
  persist: function(then) {
    var page = this;
    if (page.syncing) {
      page.syncAgain = true;
      if (then) setTimeout(function() { page.persist(then); }, 50);
      return;
    }
    page.syncing = true;
    FS.syncfs(false, function(err) {
      page.syncing = false;
      if (err) console.error("hotdog: the pictures cannot be saved in the browser's storage: " + err);
      if (page.syncAgain) {
        page.syncAgain = false;
        page.persist();
      }
      if (then) then();
    });
  },

  // The end of a script, or of the game (its exit question answered yes): the data folder is
  // written to IndexedDB first, then "#end STATUS ms=…" tells the tests.
  scriptEnded: function(status) {
    var ms = this.started ? performance.now() - this.started : 0;
    this.persist(function() { console.log("#end " + status + " ms=" + ms.toFixed(0)); });
  },

  gameEnded: function(status) {
    // The runtime also "quits" when main returns, before the game has started: not an end.
    if (!this.started || this.ended) return;
    this.ended = true;
    this.scriptEnded(status);
    this.showAlert("Bye! Reload the page to play again.");
  }
};

// The game ends its process when the child answers yes to the exit question; in the page the
// module stops there (the runtime's quit), and the page says goodbye.
Module["quit"] = function(status, toThrow) {
  Module["hotdogPage"].gameEnded(status);
  throw toThrow;
};

// The page as an app on a child's tablet: the browser is asked not to evict the favourites and settings, and a touch device's first tap
// makes the game cover the screen (the browser allows that only during a tap).
(function() {
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function(kept) {
      console.info("hotdog: storage " + (kept ? "kept" : "may be evicted by the browser"));
    });
  }
  function coverScreen(e) {
    if (e.pointerType !== "touch") return;
    document.removeEventListener("pointerup", coverScreen, true);
    var root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({navigationUI: "hide"}).catch(function() {});
  }
  document.addEventListener("pointerup", coverScreen, true);
  // No page scroll, pull-to-refresh or pinch zoom from touches anywhere on the page.
  document.addEventListener("touchmove", function(e) { if (e.cancelable) e.preventDefault(); }, {passive: false});
  document.addEventListener("gesturestart", function(e) { e.preventDefault(); });
})();
