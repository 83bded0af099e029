// The page's half of the browser build: what the game's web backends ask of the browser.
// Runs before the module starts: the address's options become the program's arguments
// (?size=WxH fixes the canvas, ?script=URL runs that automation script, ?test=1 passes shots
// to the console); the data folder is IndexedDB's; fonts and the data folder's pictures are
// made ready for the synchronous calls of the game; Web Audio waits for the first touch.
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
Module["preloadedImages"] = Module["preloadedImages"] || {};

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

// Every file under folder (recursively) whose name matches pattern.
function hotdogFiles(folder, pattern) {
  var found = [];
  FS.readdir(folder).forEach(function(name) {
    if (name === "." || name === "..") return;
    var path = folder + "/" + name;
    if (FS.isDir(FS.stat(path).mode)) found = found.concat(hotdogFiles(path, pattern));
    else if (pattern.test(name)) found.push(path);
  });
  return found;
}

Module["hotdogFontFamilies"] = {};

Module["hotdogPage"] = {
  started: 0,
  syncing: false,
  syncAgain: false,

  // The browser loads fonts and decodes pictures asynchronously; the game asks for them
  // synchronously, so all of it is done before the game starts.
  prepare: function() {
    var jobs = [];
    hotdogFiles("/Resources", /\.(ttf|otf)$/i).forEach(function(path, n) {
      var family = "hotdog-font-" + n;
      var face = new FontFace(family, FS.readFile(path).buffer);
      jobs.push(face.load().then(function(loaded) {
        document.fonts.add(loaded);
        Module["hotdogFontFamilies"][path] = family;
      }, function(e) { console.error("hotdog: the browser cannot load the font " + path + ": " + e); }));
    });
    hotdogFiles("/data", /^[^.].*\.(png|jpe?g)$/i).forEach(function(path) {
      var slash = path.lastIndexOf("/");
      jobs.push(new Promise(function(done) {
        FS.createPreloadedFile(path.substring(0, slash), path.substring(slash + 1), FS.readFile(path), true, true,
                               done, function() {
                                 console.error("hotdog: the browser cannot decode the saved picture " + path);
                                 done();
                               }, true);
      }));
    });
    Promise.all(jobs).then(function() {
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

// Web Audio: every sound file is decoded once by the browser; nothing sounds before the
// first touch, click or key, as browsers require.
Module["hotdogAudio"] = {
  ctx: null,
  decoding: {},
  decoded: {},
  voices: {},
  music: null,
  started: [],  // the sounds started so far, by path (for the tests)

  open: function() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return false;
    var audio = this;
    audio.ctx = new Context();
    var unlock = function() {
      audio.ctx.resume().then(function() { audio.startMusic(); });
      ["pointerdown", "touchstart", "mousedown", "keydown"].forEach(function(type) {
        window.removeEventListener(type, unlock, true);
      });
    };
    ["pointerdown", "touchstart", "mousedown", "keydown"].forEach(function(type) {
      window.addEventListener(type, unlock, true);
    });
    audio.decodeAll();  // in the background: the first plays of a sound may come before it is ready
    return true;
  },
  running: function() { return this.ctx && this.ctx.state === "running"; },
  decodeAll: function() {
    var audio = this;
    if (audio.ctx) hotdogFiles("/Resources", /\.(mp3|m4a|ogg|wav)$/i).forEach(function(p) { audio.load(p); });
  },
  load: function(path) {
    var audio = this;
    if (!audio.decoding[path]) {
      var bytes = FS.readFile(path);
      audio.decoding[path] = audio.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length))
        .then(function(buffer) { audio.decoded[path] = buffer; return buffer; },
              function(e) { console.error("hotdog: the browser cannot decode the sound " + path + ": " + e); return null; });
    }
    return audio.decoding[path];
  },
  source: function(buffer, loop, pitch, pan, gain) {
    var ctx = this.ctx, src = ctx.createBufferSource(), level = ctx.createGain();
    src.buffer = buffer;
    src.loop = loop;
    src.playbackRate.value = pitch > 0 ? pitch : 1;
    level.gain.value = gain;
    var last = level;
    if (pan && ctx.createStereoPanner) {
      var panner = ctx.createStereoPanner();
      panner.pan.value = Math.max(-1, Math.min(1, pan));
      level.connect(panner);
      last = panner;
    }
    src.connect(level);
    last.connect(ctx.destination);
    return src;
  },
  playEffect: function(id, path, loop, pitch, pan, gain) {
    if (!this.running()) return;  // muted until the first touch
    var buffer = this.decoded[path];
    if (!buffer) { this.load(path); return; }  // still being decoded: this one is skipped
    var audio = this, src = this.source(buffer, loop, pitch, pan, gain);
    audio.voices[id] = src;
    src.onended = function() { if (audio.voices[id] === src) delete audio.voices[id]; };
    src.start();
    audio.started.push(path);
  },
  stopEffect: function(id) {
    var src = this.voices[id];
    if (src) { delete this.voices[id]; try { src.stop(); } catch (e) {} }
  },
  stopAllEffects: function() { for (var id in this.voices) this.stopEffect(id); },
  playMusic: function(path, loop) {
    this.stopMusic();
    this.music = {path: path, loop: loop, offset: 0, paused: false, src: null, startedAt: 0};
    this.startMusic();
  },
  startMusic: function() {
    var audio = this, m = audio.music;
    if (!m || m.paused || m.src || !audio.running()) return;
    var buffer = audio.decoded[m.path];
    if (!buffer) { audio.load(m.path).then(function(b) { if (b) audio.startMusic(); }); return; }
    m.src = audio.source(buffer, m.loop, 1, 0, 1);
    var offset = buffer.duration > 0 ? m.offset % buffer.duration : 0;
    m.startedAt = audio.ctx.currentTime - offset;
    m.src.start(0, offset);
    audio.started.push(m.path);
  },
  pauseMusic: function() {
    var m = this.music;
    if (!m) return;
    m.paused = true;
    if (m.src) {
      m.offset = this.ctx.currentTime - m.startedAt;
      try { m.src.stop(); } catch (e) {}
      m.src = null;
    }
  },
  resumeMusic: function() {
    if (!this.music) return;
    this.music.paused = false;
    this.startMusic();
  },
  stopMusic: function() {
    var m = this.music;
    this.music = null;
    if (m && m.src) { try { m.src.stop(); } catch (e) {} }
  }
};
