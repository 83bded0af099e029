// The engine's half of the page in the browser build, linked before the module (--pre-js).
//
// DOES: get the browser ready for the engine's synchronous calls before the game starts (the
// font files of the asset folder handed to the browser as font faces for ui/web); keep the
// writable folder in IndexedDB for storage/web (engineStore); play sound through Web Audio for
// audio/web.
// DOES NOT: fetch files, read the address or show anything (the game's page does), or decode
// pictures (render/web decodes them in the module when asked).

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

// The writable folder kept in IndexedDB for storage/web/FileStoreWeb: one record a file (its
// bytes in "files", its time and size in "entries", both written in one transaction), so that a
// commit is all of the changes or none of them. At the start only the entries are read: every
// file is there in the page's file system under its name and time, empty and "away", until the
// game brings it into reach (the gallery's cells, the large view), and it goes away again when
// the game lets it go. A commit finds what changed by comparing the folder with what it kept
// (the file's node, time and size), so every writer of the folder is seen; the game is told
// "kept" only once the transaction is complete, "not kept" when it is refused (full, evicted,
// failing), and what was not kept is tried again by the next commit.
Module["engineStore"] = {
  root: null,
  db: null,
  kept: {},      // name under root → {node, time, size} as IndexedDB holds it
  waiting: [],   // tickets of whenKept not yet taken by a commit
  committing: false,
  failures: 0,   // commits refused so far (for the tests)

  // Opens (or makes) the store and lays the folder's entries out under root; resolves when the
  // game can start (a store that cannot be opened is logged: the game runs, and nothing it keeps
  // is told kept).
  open: function(root) {
    var store = this;
    store.root = root.replace(/\/+$/, "");
    FS.mkdirTree(store.root);
    var started = performance.now();
    return store.connect().then(function(db) {
      if (!db) return;
      return (store.created ? store.takeOver(db) : Promise.resolve()).then(function() { return db; });
    }).then(function(db) {
      if (!db) return;
      store.openedMs = performance.now() - started;
      return store.request(db.transaction("entries").objectStore("entries").getAll()).then(function(entries) {
        store.placeAllAway(entries);
        store.listedMs = performance.now() - started;
        console.info("engine: " + entries.length + " saved files listed in " + store.listedMs.toFixed(0) + " ms");
      });
    }).catch(function(e) {
      console.error("engine: the saved files cannot be read from the browser's storage: " + e);
    });
  },

  // The database, opened once (again after the browser closed it); null when it cannot be.
  connect: function() {
    var store = this;
    if (store.db) return Promise.resolve(store.db);
    return new Promise(function(resolve) {
      var open;
      try { open = indexedDB.open("engine-files", 1); } catch (e) { console.error("engine: no IndexedDB: " + e); resolve(null); return; }
      open.onupgradeneeded = function(event) {
        var db = open.result;
        store.created = event.oldVersion === 0;
        if (!db.objectStoreNames.contains("files")) db.createObjectStore("files");
        if (!db.objectStoreNames.contains("entries")) db.createObjectStore("entries", {keyPath: "name"});
      };
      open.onsuccess = function() {
        var db = open.result;
        // Evicted or deleted under us: the next commit opens it again.
        db.onclose = function() { if (store.db === db) store.db = null; };
        db.onversionchange = function() { db.close(); if (store.db === db) store.db = null; };
        store.db = db;
        resolve(db);
      };
      open.onerror = function() { console.error("engine: the browser's storage cannot be opened: " + open.error); resolve(null); };
      open.onblocked = function() { console.error("engine: the browser's storage is held by another page"); };
    });
  },

  // The files an earlier build kept under root (Emscripten's IDBFS: a database named root, one
  // entry a path), copied into the new store in one transaction the first time it is made, so
  // that the favourites of a child who played before the update stay. The old database is left
  // as it was.
  takeOver: function(db) {
    var store = this, root = store.root;
    return new Promise(function(resolve) {
      var old;
      try { old = indexedDB.open(root); } catch (e) { resolve(); return; }
      // No such database: none is made.
      old.onupgradeneeded = function(event) { if (event.oldVersion === 0) old.transaction.abort(); };
      old.onerror = function(e) { e.preventDefault(); resolve(); };
      old.onsuccess = function() {
        var from = old.result, files = [];
        if (!from.objectStoreNames.contains("FILE_DATA")) { from.close(); resolve(); return; }
        var cursor = from.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
        cursor.onsuccess = function() {
          var c = cursor.result;
          if (c) {
            var v = c.value, name = store.nameOf(String(c.key));
            if (name && v && v.contents && FS.isFile(v.mode)) files.push([name, new Uint8Array(v.contents), +v.timestamp]);
            c.continue();
            return;
          }
          from.close();
          if (!files.length) { resolve(); return; }
          var tx = db.transaction(["files", "entries"], "readwrite");
          files.forEach(function(f) {
            tx.objectStore("files").put(f[1], f[0]);
            tx.objectStore("entries").put({name: f[0], time: f[2], size: f[1].length});
          });
          tx.oncomplete = function() { console.info("engine: " + files.length + " saved files taken over from the earlier store"); resolve(); };
          tx.onabort = function() { console.error("engine: the earlier store's files cannot be taken over: " + tx.error); resolve(); };
        };
        cursor.onerror = function() { from.close(); resolve(); };
      };
    });
  },

  request: function(r) {
    return new Promise(function(resolve, reject) {
      r.onsuccess = function() { resolve(r.result); };
      r.onerror = function() { reject(r.error); };
    });
  },

  path: function(name) { return this.root + "/" + name; },
  nameOf: function(path) {
    var prefix = this.root + "/";
    return path.indexOf(prefix) === 0 ? path.substring(prefix.length) : null;
  },

  // The entries' files, made straight in their folders (a look-up a folder, not a write a
  // file: a few thousand favourites are placed in a few milliseconds).
  placeAllAway: function(entries) {
    var store = this, folders = {};
    entries.forEach(function(e) {
      var path = store.path(e.name), slash = path.lastIndexOf("/"), folder = path.substring(0, slash);
      var parent = folders[folder];
      if (!parent) {
        FS.mkdirTree(folder);
        parent = folders[folder] = FS.lookupPath(folder).node;
      }
      var node;
      try { node = FS.lookupNode(parent, path.substring(slash + 1)); } catch (err) {
        node = parent.node_ops.mknod(parent, path.substring(slash + 1), 33188 /* a file, rw-r--r-- */, 0);
      }
      node.timestamp = e.time;
      node.engineAway = true;
      store.kept[e.name] = {node: node, time: e.time, size: e.size};
    });
  },

  // Every file under the folder node dir (named prefix under root): [name, node], away files
  // included. Walked through the nodes themselves, no path looked up: a commit of a folder of
  // thousands of favourites costs a millisecond or two.
  files: function(dir, prefix, into) {
    var store = this;
    into = into || [];
    var entries = dir && dir.contents;
    if (!entries) return into;
    Object.keys(entries).forEach(function(entry) {
      var node = entries[entry], name = prefix + entry;
      if (FS.isDir(node.mode)) store.files(node, name + "/", into);
      else if (FS.isFile(node.mode)) into.push([name, node]);
    });
    return into;
  },

  // What differs from what is kept: {put: [[name, node, time, bytes]], gone: [name]}.
  changes: function() {
    var store = this, seen = {}, put = [], gone = [];
    var root = null;
    try { root = FS.lookupPath(store.root).node; } catch (e) {}
    store.files(root, "").forEach(function(f) {
      var name = f[0], node = f[1], was = store.kept[name];
      seen[name] = true;
      if (node.engineAway && was && was.node === node && !node.usedBytes && node.timestamp === was.time) return;
      var size = node.usedBytes || 0;
      if (was && was.node === node && was.time === node.timestamp && was.size === size) return;
      var bytes = node.contents ? node.contents.slice(0, size) : new Uint8Array(0);
      put.push([name, node, node.timestamp, bytes]);
    });
    Object.keys(store.kept).forEach(function(name) { if (!seen[name]) gone.push(name); });
    return {put: put, gone: gone};
  },

  // Tells the module, for each ticket, whether its files are kept.
  answer: function(tickets, kept) {
    tickets.forEach(function(t) {
      if (typeof t === "function") t(kept);
      else Module["_engine_store_kept"](t, kept ? 1 : 0);
    });
  },

  // ticket: the module's number, or a function of the page's, called with kept.
  whenKept: function(ticket) {
    this.waiting.push(ticket);
    this.commitSoon();
  },

  // One commit at a time; the tickets asked for meanwhile wait for the next one, which sees
  // their files.
  commitSoon: function() {
    var store = this;
    if (store.committing) return;
    if (!store.waiting.length && !store.dirty) return;
    store.committing = true;
    var tickets = store.waiting;
    store.waiting = [];
    store.dirty = false;
    store.commit().then(function(kept) {
      store.committing = false;
      store.answer(tickets, kept);
      store.commitSoon();
    });
  },

  // Writes every change in one transaction; resolves true once it is complete.
  commit: function() {
    var store = this, change = store.changes();
    if (!change.put.length && !change.gone.length) return Promise.resolve(true);
    return store.connect().then(function(db) {
      if (!db) return false;
      return new Promise(function(resolve) {
        var tx;
        try {
          tx = db.transaction(["files", "entries"], "readwrite", {durability: "strict"});
          var files = tx.objectStore("files"), entries = tx.objectStore("entries");
          change.put.forEach(function(c) {
            files.put(c[3], c[0]);
            entries.put({name: c[0], time: c[2], size: c[3].length});
          });
          change.gone.forEach(function(name) { files.delete(name); entries.delete(name); });
        } catch (e) {
          store.refused(e);
          resolve(false);
          return;
        }
        tx.oncomplete = function() {
          change.put.forEach(function(c) { store.kept[c[0]] = {node: c[1], time: c[2], size: c[3].length}; });
          change.gone.forEach(function(name) { delete store.kept[name]; });
          resolve(true);
        };
        tx.onabort = function() { store.refused(tx.error); resolve(false); };
      });
    });
  },

  refused: function(error) {
    this.failures++;
    console.error("engine: the browser's storage refused the saved files: " + (error && (error.name + ": " + error.message) || error));
    // A store closed under us (evicted) is opened again by the next commit.
    if (error && error.name === "InvalidStateError") this.db = null;
  },

  // Keeps whatever changed (the timer and a hidden page call it): files the game did not ask
  // about, such as captures and thumbnails made by the gallery.
  keepAll: function(then) {
    if (then) this.waiting.push(then);
    this.dirty = true;
    this.commitSoon();
  },

  // Reads the away files among paths into the file system, then answers ticket.
  bring: function(ticket, paths) {
    var store = this, wanted = [];
    paths.forEach(function(p) {
      var name = store.nameOf(p), was = name && store.kept[name];
      if (was && was.node.engineAway) wanted.push([name, was.node]);
    });
    var done = function() { Module["_engine_store_in_reach"](ticket); };
    if (!wanted.length) { done(); return; }
    store.connect().then(function(db) {
      if (!db) return done();
      var files = db.transaction("files").objectStore("files");
      return Promise.all(wanted.map(function(w) {
        return store.request(files.get(w[0])).then(function(bytes) {
          // Written over or removed meanwhile: the game's own file stays.
          if (!w[1].engineAway || !bytes) return;
          w[1].contents = bytes;
          w[1].usedBytes = bytes.length;
          delete w[1].engineAway;
        });
      })).then(done, function(e) {
        console.error("engine: saved files cannot be read from the browser's storage: " + e);
        done();
      });
    });
  },

  // Lets the kept files among paths leave memory (they stay in IndexedDB).
  letGo: function(paths) {
    var store = this;
    paths.forEach(function(p) {
      var name = store.nameOf(p), was = name && store.kept[name];
      if (!was || was.node.engineAway) return;
      var node = was.node;
      if (was.time !== node.timestamp || was.size !== (node.usedBytes || 0)) return;  // not kept yet
      try { if (FS.lookupPath(p).node !== node) return; } catch (e) { return; }
      node.contents = new Uint8Array(0);
      node.usedBytes = 0;
      node.engineAway = true;
    });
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
