// The page's half of the browser build, one file a job (web/page/*.js, joined into the module in
// this order: start, store, packs, turn, frames, worker, alerts, touch, end), on what the
// loader began (web/loader.js: hotdogStart, the first packs, and Module.hotdogAssets). The
// engine's own half is engine/platform/web/engine-web.js.
//
// This file: the page's start: the game's set-up before main (the folders, the store opened
// once this page holds the game, the fonts, a test script), the first screen's packs for the
// density, the game started once the device lies on its side.
Module["hotdogPage"] = {
  started: 0,
  fonts: null,  // the fonts handed to the browser, once the start packs are in
  data: null,   // the saved store, open once this page holds the game

  // The first screen's packs for the density, the fonts, then the game (a script waits for
  // the rest too; held upright, the game waits to be turned).
  prepare: function(density) {
    var page = this, assets = Module["hotdogAssets"];
    var progress = function(done) { page.showProgress(done); };
    Promise.all([hotdogStart.index, page.fonts, page.data]).then(function(ready) {
      var index = ready[0];
      // A wrong guess: the start packs and the loading picture of the real density.
      var right = density === hotdogStart.guess ? Promise.resolve() : Promise.all([
        assets.load(index, "start", density, progress),
        hotdogStart.fetchLoading(density).then(function(loading) { assets.unpackLoading(index, loading); })]);
      return right.then(function() {
        page.index = index;
        page.density = density;
        // The sounds (the first screen's pack for every density; nothing sounds before the
        // first touch) come in the background after the packs of the screens ahead.
        var sounds = index.packs.filter(function(p) { return p.stage === index.first && p.density === 0; });
        page.whenWritten(sounds, function() { Module["engineAudio"].decodeAll("/Resources"); });
        if (!Module["hotdogScriptUrl"]) return assets.later(index, sounds);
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
    if (Module["hotdogScriptUrl"]) this.registerWorker();
    this.keepSoon();
    Module["hotdogPage"].started = performance.now();
    console.log("#started ms=" + performance.now().toFixed(0));
    var frame = hotdogStart.fixed ? [0, 0] : hotdogStart.windowFrame();
    try {
      Module["ccall"]("hotdog_web_start", null, ["number", "number"], frame);
    } catch (e) {
      // The game ended itself during a script (see Module.quit); anything else is a fault.
      if (!e || e.name !== "ExitStatus") throw e;
    }
  }
};

Module["preRun"] = (Module["preRun"] || []).concat([function() {
  FS.mkdir("/album");
  FS.mkdir("/shots");
  // One game per origin: the saved store is read once this page holds the game, so that a page
  // waiting for another sees all that the other kept.
  Module["hotdogPage"].data = Module["hotdogPage"].holdTheGame().then(function() {
    return Module["engineStore"].open("/data");
  });
  Module["hotdogPage"].fonts = Promise.all([hotdogStart.early, hotdogStart.index, hotdogStart.loading]).then(function(ready) {
    ready[0].forEach(function(fetched) { Module["hotdogAssets"].unpackAll(fetched); });
    Module["hotdogAssets"].unpackLoading(ready[1], ready[2]);
    return Module["engineWeb"].prepare("/Resources");
  }, function(e) {
    console.error("hotdog: cannot fetch the list of pictures assets.json: " + e);
  });
  if (Module["hotdogScriptUrl"]) {
    addRunDependency("hotdog-script");
    fetch(Module["hotdogScriptUrl"]).then(function(r) { return r.ok ? r.text() : Promise.reject("HTTP " + r.status); })
      .then(function(text) { FS.writeFile("/script.txt", text); },
            function(e) { console.error("hotdog: cannot fetch the script " + Module["hotdogScriptUrl"] + ": " + e); })
      .finally(function() { removeRunDependency("hotdog-script"); });
  }
}]);
