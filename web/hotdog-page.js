// The page's half of the browser build: what the game's web backends ask of the browser.
// Runs before the module starts: the address's options become the program's arguments
// (?size=WxH fixes the canvas, ?script=URL runs that automation script, ?test=1 passes shots
// to the console); the data folder is IndexedDB's; alerts, downloads and the end of the game
// are shown in the page. The engine's own half is engine/platform/web/engine-web.js.
var hotdogParams = new URLSearchParams(location.search);
var hotdogScriptUrl = hotdogParams.get("script");
var hotdogTesting = hotdogParams.get("test") === "1";

Module["arguments"] = Module["arguments"] || [];
Module["hotdogFixedSize"] = !!hotdogParams.get("size");
if (hotdogParams.get("size")) {
  Module["arguments"].push("--size", hotdogParams.get("size"));
} else {
  // The window's size in device pixels: the start-up frame the game lays itself out for.
  var hotdogRatio = window.devicePixelRatio || 1;
  Module["arguments"].push("--size", Math.max(1, Math.round(window.innerWidth * hotdogRatio)) + "x" +
                                     Math.max(1, Math.round(window.innerHeight * hotdogRatio)));
}
if (hotdogScriptUrl) Module["arguments"].push("--script", "/script.txt");

Module["preRun"] = (Module["preRun"] || []).concat([function() {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  FS.mkdir("/album");
  FS.mkdir("/shots");
  addRunDependency("hotdog-data");
  FS.syncfs(true, function(err) {
    if (err) console.error("hotdog: the saved pictures cannot be loaded from the browser's storage: " + err);
    removeRunDependency("hotdog-data");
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

  // The engine gets the browser ready for the game's synchronous calls (fonts, the saved
  // pictures decoded), then the game starts.
  prepare: function() {
    Module["engineWeb"].prepare("/Resources", "/data").then(function() {
      var loading = document.getElementById("loading");
      if (loading) loading.remove();
      setInterval(function() { Module["hotdogPage"].persist(); }, 2000);
      document.addEventListener("visibilitychange", function() {
        if (document.hidden) Module["hotdogPage"].persist();
      });
      Module["hotdogPage"].started = performance.now();
      console.log("#started ms=" + performance.now().toFixed(0));
      try {
        Module["ccall"]("hotdog_web_start", null, [], []);
      } catch (e) {
        // The game ended itself during a script (see Module.quit); anything else is a fault.
        if (!e || e.name !== "ExitStatus") throw e;
      }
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
