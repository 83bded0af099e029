// The asset packs as the game asks for them (PictureSupply): which packs a screen or a folder
// needs, whether they are in, the ones wanted soon, the loading bar while the child waits.
Object.assign(Module["hotdogPage"], {
  index: null,  // assets.json, once the first screen's packs are in
  density: 1,   // the density of the packs fetched

  // The packs of what the game asks about (PictureSupply): a screen's layer name, the packs
  // that must be in place before it opens (the index's needs; a screen it does not name needs
  // every pack); a folder ending in "/", every pack holding a file under it. Packs for every
  // density and for the page's only.
  unnamed: {},  // the screens assets.json names no packs for, told once each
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
    if (!stages && !page.unnamed[what]) {
      // The build's screen walk (web/screens.txt) never showed this screen.
      page.unnamed[what] = true;
      console.error("hotdog: assets.json names no packs for " + what + ": web/screens.txt does not walk to it, so it waits for every pack");
    }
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
      hotdogStart.showProgress(received / bytes);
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

  showProgress: function(done) { hotdogStart.showProgress(done); }
});
