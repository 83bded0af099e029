// The page's loader, run before the module's script arrives (index.html loads it first): the
// address's one option becomes the program's argument (?size=WxH fixes the canvas; a module
// built for tests takes its automation options itself, web/automation.js), and the first screen's
// asset packs (assets.json, web/pack-assets.mjs) for the device's density are asked for at
// once the loading picture (shown at once, before the module exists) is in, so that they come
// while the module downloads and compiles, with the loading bar.
// The module's half of the page is web/page/*.js.
// What the loader starts and the page's half (web/page/*.js) goes on with, in one object: the
// address's options, the start-up frame, the density guessed, the loading picture, the pack
// index and the first packs asked for, the loading bar.
var hotdogStart = (function() {
  var params = new URLSearchParams(location.search);
  var fixed = !!params.get("size");

  // The window's size in device pixels: the frame the game lays itself out for at its start.
  function windowFrame() {
    var ratio = window.devicePixelRatio || 1;
    return [Math.max(1, Math.round(window.innerWidth * ratio)), Math.max(1, Math.round(window.innerHeight * ratio))];
  }
  // The game is played lying on its side; a fixed size (scripts, tests) is taken as it is.
  function upright() { return !fixed && window.innerHeight > window.innerWidth; }

  Module["arguments"] = Module["arguments"] || [];
  Module["hotdogFixedSize"] = fixed;
  var frame = null;
  if (fixed) {
    Module["arguments"].push("--size", params.get("size"));
  } else {
    // Held upright, the frame the game will start with once turned: the same window on its side.
    frame = windowFrame();
    if (frame[1] > frame[0]) frame.reverse();
    Module["arguments"].push("--size", frame[0] + "x" + frame[1]);
  }

  // The start-up frame's picture density as the game will choose it, by the rules the build
  // writes at the top of this file (hotdogDensityRules: the least design area, the densities and
  // how far above one a scale may lie): a guess made here so that the first screen's pictures
  // come while the module compiles. The module tells the real one (prepare), and a wrong guess
  // only costs the right pack afterwards.
  function guessDensity() {
    var rules = hotdogDensityRules;
    var size = fixed ? params.get("size").split("x").map(Number) : frame;
    var scale = Math.min(size[0] / rules.design[0], size[1] / rules.design[1]);
    for (var i = 0; i < rules.densities.length; ++i)
      if (scale <= rules.densities[i] + rules.tolerance) return rules.densities[i];
    return rules.densities[rules.densities.length - 1];
  }
  var guess = guessDensity();

  // The loading picture, apart from the packs (web/pack-assets.mjs --apart) and asked for first:
  // shown over the page until the game's first frame, so that the child sees it while the module
  // downloads and compiles; its bytes go into the file system for the game.
  function fetchLoading(density) {
    return fetch("loading-" + density + "x.jpg").then(function(r) { return r.ok ? r.arrayBuffer() : Promise.reject("HTTP " + r.status); })
      .then(function(buffer) { return {density: density, bytes: new Uint8Array(buffer)}; },
            function(e) { console.error("hotdog: cannot fetch the loading picture: " + e); return null; });
  }
  var loading = fetchLoading(guess);
  loading.then(function(loading) {
    var picture = document.getElementById("loading");
    if (!loading || !picture || (Module["hotdogPage"] && Module["hotdogPage"].firstFrameDrawn)) return;
    picture.onload = function() { console.log("#loading-shown ms=" + performance.now().toFixed(0)); };
    picture.src = URL.createObjectURL(new Blob([loading.bytes], {type: "image/jpeg"}));
    picture.style.display = "block";
  });

  // The pack index and the first screen's packs, asked for at once (beside the module's own
  // download); the fonts are handed to the browser as soon as the file system is there.
  var index = fetch("assets.json").then(function(r) { return r.ok ? r.json() : Promise.reject("HTTP " + r.status); });
  // The module and the first packs come once the loading picture is in (or has failed): the
  // picture first has the link to itself, so that the child sees it soonest.
  var pictureFirst = loading.then(function() {
    var script = document.createElement("script");
    script.async = true;
    script.src = "index.js";
    document.body.appendChild(script);
  });
  var early = Promise.all([index, pictureFirst]).then(function(ready) {
    var assets = Module["hotdogAssets"];
    return Promise.all([assets.fetchAll(ready[0], "start", 0, showProgress),
                        assets.fetchAll(ready[0], "start", guess, showProgress)]);
  });

  // The loading bar: done from 0 to 1.
  function showProgress(done) {
    var bar = document.getElementById("progress-bar");
    if (bar) bar.style.width = (Math.max(0, Math.min(1, done)) * 100).toFixed(1) + "%";
  }

  return {params: params, fixed: fixed, frame: frame, windowFrame: windowFrame, upright: upright, guess: guess,
          fetchLoading: fetchLoading, loading: loading, index: index, early: early, showProgress: showProgress};
})();

// The asset packs: fetched for one density, their files written under /Resources. A pack
// that fails, or stalls (no bytes for kStallMs), is asked for again after a pause that grows
// with each try, for as long as it takes: a screen never opens with pictures missing, and the
// loading bar shows while the child waits for one.
Module["hotdogAssets"] = {
  complete: false,  // every pack of the density is in the file system (a script waits for it)
  received: 0,
  expected: 0,
  asked: {},    // "STAGE DENSITY" → the promise of its packs written
  written: {},  // "STAGE DENSITY" → true once they are
  kStallMs: 8000,
  kFirstPauseMs: 500,
  kLongestPauseMs: 16000,
  // The background's packs, fetched one at a time so that a pack the child waits for has the
  // link to itself: the packs of the screens ahead first, then the parts the game names (the
  // decoration screen's categories), then the rest (the sounds), each the next first; the pack
  // on its way, which gives the link up when a try of it fails (it is asked for again by itself).
  aheadQueues: [[], [], []],
  aheadPack: null,
  kScreens: 0,
  kParts: 1,

  // Fetches the packs of stage for density (density 0: those for every density) once,
  // reporting progress; resolves when their files are written.
  load: function(index, stage, density, progress) {
    var assets = this, key = stage + " " + density;
    if (!assets.asked[key]) {
      assets.asked[key] = assets.fetchAll(index, stage, density, progress).then(function(fetched) {
        assets.unpackAll(fetched);
        assets.written[key] = true;
      });
    }
    return assets.asked[key];
  },

  // Puts packs at the front of their rank's queue (kScreens, kParts), in their order; those
  // asked for already are left as they are.
  ahead: function(index, packs, rank) {
    var assets = this;
    var fresh = packs.filter(function(p) { return !assets.asked[p.stage + " " + p.density]; });
    var queues = assets.aheadQueues;
    queues[rank] = fresh.concat(queues[rank].filter(function(p) { return fresh.indexOf(p) < 0; }));
    assets.nextAhead(index);
  },

  // Puts packs at the end of the background's last queue.
  later: function(index, packs) {
    var assets = this, queue = assets.aheadQueues[2];
    packs.forEach(function(p) { if (!assets.asked[p.stage + " " + p.density] && queue.indexOf(p) < 0) queue.push(p); });
    assets.nextAhead(index);
  },

  aheadIdle: function() {
    return !this.aheadPack && this.aheadQueues.every(function(q) { return q.length === 0; });
  },

  nextAhead: function(index) {
    var assets = this;
    assets.index = index;
    if (assets.aheadPack) return;
    var pack = null;
    assets.aheadQueues.forEach(function(queue) {
      while (!pack && queue.length) {
        var p = queue.shift();
        if (!assets.asked[p.stage + " " + p.density]) pack = p;
      }
    });
    if (!pack) {
      Module["hotdogPage"].keepOfflineWhenIdle();
      return;
    }
    assets.aheadPack = pack;
    assets.load(index, pack.stage, pack.density).then(function() { assets.aheadDone(pack); });
  },

  // The background's pack is in, or a try of it failed: the next one's turn.
  aheadDone: function(pack) {
    if (this.aheadPack !== pack) return;
    this.aheadPack = null;
    this.nextAhead(this.index);
  },

  // The packs' bytes, fetched: [[pack, bytes]...].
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

  // One pack's bytes, read as they arrive into one buffer (pack.received counts them), asked
  // for again until they have all come.
  fetchPack: function(pack, progress) {
    var assets = this, tries = 0;
    function attempt() {
      var controller = new AbortController(), stall = 0, counted = 0;
      function watch() {
        clearTimeout(stall);
        stall = setTimeout(function() { controller.abort(); }, assets.kStallMs);
      }
      watch();
      pack.received = 0;
      return fetch(pack.file, {signal: controller.signal}).then(function(response) {
        if (!response.ok) return Promise.reject("HTTP " + response.status);
        var bytes = new Uint8Array(pack.bytes), reader = response.body.getReader();
        function more() {
          return reader.read().then(function(chunk) {
            if (chunk.done) return pack.received === pack.bytes ? bytes : Promise.reject(pack.received + " bytes of " + pack.bytes);
            if (pack.received + chunk.value.length > pack.bytes) return Promise.reject("more than " + pack.bytes + " bytes");
            watch();
            bytes.set(chunk.value, pack.received);
            pack.received += chunk.value.length;
            counted += chunk.value.length;
            assets.received += chunk.value.length;
            if (progress) progress(assets.received / assets.expected);
            return more();
          });
        }
        return more();
      }).finally(function() { clearTimeout(stall); }).catch(function(e) {
        // What came of a try that failed is counted again by the next.
        assets.received -= counted;
        var pause = Math.min(assets.kLongestPauseMs, assets.kFirstPauseMs * Math.pow(2, tries++));
        assets.aheadDone(pack);
        var why = controller.signal.aborted ? "no bytes for " + assets.kStallMs + " ms" : e;
        console.warn("hotdog: the pictures " + pack.file + " did not come (" + why + "); asked again in " + pause + " ms");
        return new Promise(function(resolve) { setTimeout(resolve, pause); }).then(attempt);
      });
    }
    return attempt();
  },

  // The loading picture's bytes at its path for its density (assets.json's apart).
  unpackLoading: function(index, loading) {
    var apart = loading && (index.apart || []).find(function(a) { return a.density === loading.density; });
    if (!apart) return;
    var path = "/Resources/" + apart.path;
    FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
    FS.writeFile(path, loading.bytes, {canOwn: true});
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

