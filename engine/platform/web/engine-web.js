// The engine's half of the page in the browser build, linked before the module (--pre-js).
//
// DOES: get the browser ready for the engine's synchronous calls before the game starts (the
// font files of the asset folder handed to the browser as font faces for ui/web); play sound
// through Web Audio for audio/web.
// DOES NOT: mount folders, fetch files, read the address or show anything (the game's page
// does), or decode pictures (render/web decodes them in the module when asked).

Module["engineFontFamilies"] = {};

// Every file under folder (recursively) whose name matches pattern.
function engineWebFiles(folder, pattern) {
  var found = [];
  FS.readdir(folder).forEach(function(name) {
    if (name === "." || name === "..") return;
    var path = folder + "/" + name;
    if (FS.isDir(FS.stat(path).mode)) found = found.concat(engineWebFiles(path, pattern));
    else if (pattern.test(name)) found.push(path);
  });
  return found;
}

Module["engineWeb"] = {
  // Resolves once every font under assetRoot is loaded (a file that fails is logged and left out).
  prepare: function(assetRoot) {
    var jobs = [];
    engineWebFiles(assetRoot, /\.(ttf|otf)$/i).forEach(function(path, n) {
      var family = "engine-font-" + n;
      var face = new FontFace(family, FS.readFile(path).buffer);
      jobs.push(face.load().then(function(loaded) {
        document.fonts.add(loaded);
        Module["engineFontFamilies"][path] = family;
      }, function(e) { console.error("engine: the browser cannot load the font " + path + ": " + e); }));
    });
    return Promise.all(jobs);
  }
};

// Web Audio for audio/web/WebAudioBackend: every sound file under the asset folder is decoded
// once by the browser; nothing sounds before the first touch, click or key, as browsers require.
Module["engineAudio"] = {
  ctx: null,
  decoding: {},
  decoded: {},
  voices: {},
  music: null,
  started: [],  // the sounds started so far, by path (for the tests)

  // The playing context is made at the first touch, click or key (it could not sound before,
  // and a context costs the browser an audio process of some 25 MB): the sounds are decoded
  // before that by an offline context, whose buffers any context plays.
  open: function(assetRoot) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return false;
    var audio = this;
    if (window.OfflineAudioContext) audio.decoder = new OfflineAudioContext(2, 1, 44100);
    var unlock = function() {
      if (!audio.ctx) audio.ctx = new Context();
      audio.ctx.resume().then(function() { audio.startMusic(); });
      audio.decodeAll(audio.root);
      ["pointerdown", "touchstart", "mousedown", "keydown"].forEach(function(type) {
        window.removeEventListener(type, unlock, true);
      });
    };
    ["pointerdown", "touchstart", "mousedown", "keydown"].forEach(function(type) {
      window.addEventListener(type, unlock, true);
    });
    audio.root = assetRoot;
    audio.decodeAll(assetRoot);  // in the background: the first plays of a sound may come before it is ready
    return true;
  },
  running: function() { return this.ctx && this.ctx.state === "running"; },
  // Decodes every sound file under folder not yet decoded (files may arrive after the start).
  decodeAll: function(folder) {
    var audio = this;
    folder = (folder || "").replace(/\/+$/, "");
    if ((audio.decoder || audio.ctx) && folder && FS.analyzePath(folder).exists) engineWebFiles(folder, /\.(mp3|m4a|ogg|wav)$/i).forEach(function(p) { audio.load(p); });
  },
  load: function(path) {
    var audio = this, decoder = audio.decoder || audio.ctx;
    if (!audio.decoding[path] && decoder && FS.analyzePath(path).exists) {
      var bytes = FS.readFile(path);
      audio.decoding[path] = decoder.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length))
        .then(function(buffer) { audio.decoded[path] = buffer; return buffer; },
              function(e) { console.error("engine: the browser cannot decode the sound " + path + ": " + e); return null; });
    }
    return audio.decoding[path] || Promise.resolve(null);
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
