// The page's half of the browser build: what the game's web backends ask of the browser.
// Runs before the module starts: the address's options become the program's arguments
// (?size=WxH fixes the canvas, ?script=URL runs that automation script, ?test=1 passes shots
// to the console); the data folder is IndexedDB's; the assets come in packs (assets.json,
// web/pack-assets.mjs): the first screen's for the device's density before the game starts,
// with a progress bar, the rest in the background (a script waits for them, and the child's
// touches wait in the module); in portrait a picture asks to turn the device and the game
// starts once it lies on its side; the service worker keeps the game for offline starts;
// alerts, downloads and the end of the game are shown in the page. The engine's own half is
// engine/platform/web/engine-web.js.
var hotdogParams = new URLSearchParams(location.search);
var hotdogScriptUrl = hotdogParams.get("script");
var hotdogTesting = hotdogParams.get("test") === "1";
var hotdogFixed = !!hotdogParams.get("size");

// The window's size in device pixels: the frame the game lays itself out for at its start.
function hotdogWindowFrame() {
  var ratio = window.devicePixelRatio || 1;
  return [Math.max(1, Math.round(window.innerWidth * ratio)), Math.max(1, Math.round(window.innerHeight * ratio))];
}
// The game is played lying on its side; a fixed size (scripts, tests) is taken as it is.
function hotdogUpright() { return !hotdogFixed && window.innerHeight > window.innerWidth; }

Module["arguments"] = Module["arguments"] || [];
Module["hotdogFixedSize"] = hotdogFixed;
if (hotdogFixed) {
  Module["arguments"].push("--size", hotdogParams.get("size"));
} else {
  // Held upright, the frame the game will start with once turned: the same window on its side.
  var hotdogFrame = hotdogWindowFrame();
  if (hotdogFrame[1] > hotdogFrame[0]) hotdogFrame.reverse();
  Module["arguments"].push("--size", hotdogFrame[0] + "x" + hotdogFrame[1]);
}
if (hotdogScriptUrl) Module["arguments"].push("--script", "/script.txt");

// The start-up frame's picture density as the game will choose it (its design area is at
// least 960 x 640 points; the densest copy at or above frame pixels per point): a guess made
// here so that the first screen's pictures come while the module compiles. The module tells
// the real one (prepare), and a wrong guess only costs the right pack afterwards.
function hotdogGuessDensity() {
  var size = hotdogFixed ? hotdogParams.get("size").split("x").map(Number) : hotdogFrame;
  var scale = Math.min(size[0] / 960, size[1] / 640);
  return scale <= 1.01 ? 1 : scale <= 2.01 ? 2 : 3;
}
var hotdogGuess = hotdogGuessDensity();

// The pack index and the first screen's packs, asked for at once (beside the module's own
// download); the fonts are handed to the browser as soon as the file system is there.
var hotdogIndex = fetch("assets.json").then(function(r) { return r.ok ? r.json() : Promise.reject("HTTP " + r.status); });
var hotdogEarly = hotdogIndex.then(function(index) {
  var assets = Module["hotdogAssets"], progress = function(done) { Module["hotdogPage"].showProgress(done); };
  return Promise.all([assets.fetchAll(index, "start", 0, progress), assets.fetchAll(index, "start", hotdogGuess, progress)]);
});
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
  hotdogFonts = hotdogEarly.then(function(early) {
    early.forEach(function(fetched) { Module["hotdogAssets"].unpackAll(fetched); });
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

// The asset packs: fetched for one density, their files written under /Resources.
Module["hotdogAssets"] = {
  complete: false,  // every pack of the density is in the file system
  received: 0,
  expected: 0,

  // Fetches the packs of stage for density (density 0: those for every density), reporting
  // progress; resolves when their files are written.
  load: function(index, stage, density, progress) {
    var assets = this;
    return assets.fetchAll(index, stage, density, progress).then(function(fetched) { assets.unpackAll(fetched); });
  },

  // The packs' bytes, fetched: [[pack, bytes]...] (bytes undefined for a pack that failed).
  fetchAll: function(index, stage, density, progress) {
    var packs = index.packs.filter(function(p) { return p.stage === stage && p.density === density; });
    var assets = this;
    assets.expected += packs.reduce(function(sum, p) { return sum + p.bytes; }, 0);
    return Promise.all(packs.map(function(pack) {
      return assets.fetchPack(pack, progress).then(function(bytes) { return [pack, bytes]; });
    }));
  },

  unpackAll: function(fetched) {
    var assets = this;
    fetched.forEach(function(f) { assets.unpack(f[0], f[1]); });
  },

  // One pack's bytes. With progress, read as they arrive into one buffer; without (the
  // background), taken whole, which leaves no chunks behind for the collector.
  fetchPack: function(pack, progress) {
    var assets = this;
    return fetch(pack.file).then(function(response) {
      if (!response.ok) return Promise.reject("HTTP " + response.status);
      if (!progress) {
        return response.arrayBuffer().then(function(buffer) {
          if (buffer.byteLength !== pack.bytes) return Promise.reject(buffer.byteLength + " bytes of " + pack.bytes);
          assets.received += pack.bytes;
          return new Uint8Array(buffer);
        });
      }
      var bytes = new Uint8Array(pack.bytes), at = 0, reader = response.body.getReader();
      function more() {
        return reader.read().then(function(chunk) {
          if (chunk.done) return at === pack.bytes ? bytes : Promise.reject(at + " bytes of " + pack.bytes);
          if (at + chunk.value.length > pack.bytes) return Promise.reject("more than " + pack.bytes + " bytes");
          bytes.set(chunk.value, at);
          at += chunk.value.length;
          assets.received += chunk.value.length;
          progress(assets.received / assets.expected);
          return more();
        });
      }
      return more();
    }).catch(function(e) {
      console.error("hotdog: cannot fetch the pictures " + pack.file + ": " + e);
    });
  },

  unpack: function(pack, bytes) {
    if (!bytes) return;
    pack.files.forEach(function(entry) {
      var path = "/Resources/" + entry[0], slash = path.lastIndexOf("/");
      FS.mkdirTree(path.substring(0, slash));
      // The file keeps a view of the pack's bytes (canOwn): no copy of megabytes of pictures.
      FS.writeFile(path, bytes.subarray(entry[1], entry[1] + entry[2]), {canOwn: true});
    });
  }
};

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
      return (density === hotdogGuess ? Promise.resolve() : assets.load(index, "start", density, progress)).then(function() {
        var rest = Promise.all([assets.load(index, "rest", 0), assets.load(index, "rest", density)]).then(function() {
          assets.complete = true;
          page.keepOffline(index, density);
          // The sounds came with the rest.
          Module["engineAudio"].decodeAll("/Resources");
        });
        return hotdogScriptUrl ? rest : null;
      });
    }).catch(function(e) {
      console.error("hotdog: cannot fetch the list of pictures assets.json: " + e);
      assets.complete = true;
    }).then(function() {
      var bar = document.getElementById("progress");
      if (bar) bar.remove();
      return page.whenLyingDown();
    }).then(function() { page.start(); });
  },

  start: function() {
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

  // Asks the service worker to keep the packs of this density (on the first visit they came
  // before it ran).
  keepOffline: function(index, density) {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    var files = index.packs.filter(function(p) { return p.density === 0 || p.density === density; })
      .map(function(p) { return p.file; });
    navigator.serviceWorker.ready.then(function(registration) {
      if (registration.active) registration.active.postMessage({keep: files});
    });
  },

  // The loading bar: done from 0 to 1.
  showProgress: function(done) {
    var bar = document.getElementById("progress-bar");
    if (bar) bar.style.width = (Math.max(0, Math.min(1, done)) * 100).toFixed(1) + "%";
  },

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
  firstFrame: function() { console.log("#first-frame ms=" + performance.now().toFixed(0)); },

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

// The page as an app on a child's tablet: the service worker keeps it for offline starts, the
// browser is asked not to evict the favourites and settings, and a touch device's first tap
// makes the game cover the screen (the browser allows that only during a tap).
(function() {
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    // Every start asks for a new version (installed beside the running one, taken by the next
    // start); offline the question simply fails.
    navigator.serviceWorker.register("sw.js", {updateViaCache: "none"}).then(function(registration) {
      return registration.update();
    }).catch(function(e) {
      console.info("hotdog: no new copy for offline play: " + e);
    });
  }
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
