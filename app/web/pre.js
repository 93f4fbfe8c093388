// Set-up the game's page needs before the game starts: the saved data, kept by one tab at a time and
// written whole to the browser's storage; sound once the player first touches the page, silent while the
// page is hidden; the browser's back turned into the game's back key.

// The store's folder (XDG_DATA_HOME/gravenix) lives in memory while the game runs. Its image, every file
// of it, is written to IndexedDB in one transaction, so a reader never finds a database from one moment
// beside a write-ahead log from another. Only the tab holding the store lock writes: a second tab offers
// to take over, and the first then saves, lets go and stops saving.
var GravenixStore = (function () {
  "use strict";
  var DIR = "/persist";
  var DB_NAME = "gravenix", DB_STORE = "image", KEY = "current";
  var LOCK = "gravenix-store";
  var db = null;
  var owner = false, release = null;
  var saving = false, again = false, failing = false, failures = 0, told = false, retryTimer = 0;
  var channel = typeof BroadcastChannel !== "undefined" ? new BroadcastChannel(LOCK) : null;

  function openDb(done) {
    if (db) return done(null, db);
    var req;
    try {
      req = indexedDB.open(DB_NAME, 1);
    } catch (e) {
      return done(e);
    }
    req.onupgradeneeded = function () { req.result.createObjectStore(DB_STORE); };
    req.onsuccess = function () {
      db = req.result;
      // Cleared site data or another version closes the connection; the next save opens a new one and
      // writes everything held, so what was cleared comes back.
      db.onclose = function () {
        db = null;
        if (owner) save();
      };
      db.onversionchange = function () { db.close(); db = null; };
      done(null, db);
    };
    req.onerror = function (e) { e.preventDefault(); done(req.error || new Error("cannot open IndexedDB")); };
    req.onblocked = function () { done(new Error("IndexedDB is blocked by another tab")); };
  }

  function filesUnder(path, out) {
    FS.readdir(path).forEach(function (name) {
      if (name === "." || name === "..") return;
      var full = path + "/" + name;
      var mode = FS.stat(full).mode;
      if (FS.isDir(mode)) filesUnder(full, out);
      else if (FS.isFile(mode)) out.push({ path: full.slice(DIR.length + 1), data: FS.readFile(full) });
    });
    return out;
  }

  function writeFiles(files) {
    files.forEach(function (f) {
      var parts = f.path.split("/"), dir = DIR;
      for (var i = 0; i + 1 < parts.length; i++) {
        dir += "/" + parts[i];
        try { FS.mkdir(dir); } catch (e) { /* already there */ }
      }
      FS.writeFile(DIR + "/" + f.path, f.data);
    });
  }

  // What the builds before this one kept: IDBFS's database, one record per file.
  function readOldImage(done) {
    var req;
    try {
      req = indexedDB.open(DIR);
    } catch (e) {
      return done([]);
    }
    req.onupgradeneeded = function () { req.transaction.abort(); };
    req.onerror = function (e) { e.preventDefault(); done([]); };
    req.onsuccess = function () {
      var old = req.result, files = [];
      if (!old.objectStoreNames.contains("FILE_DATA")) { old.close(); return done([]); }
      var cursor = old.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA").openCursor();
      cursor.onsuccess = function () {
        var c = cursor.result;
        if (!c) { old.close(); return done(files); }
        var key = String(c.key), value = c.value;
        if (value && value.contents && key.indexOf(DIR + "/") === 0 && FS.isFile(value.mode))
          files.push({ path: key.slice(DIR.length + 1), data: new Uint8Array(value.contents) });
        c.continue();
      };
      cursor.onerror = function (e) { e.preventDefault(); old.close(); done(files); };
    };
  }

  function load(done) {
    openDb(function (err) {
      if (err) {
        console.warn("gravenix: saved data could not be read from the browser (" + err + "); starting afresh");
        cannotSave();
        return done();
      }
      var req;
      try {
        req = db.transaction(DB_STORE, "readonly").objectStore(DB_STORE).get(KEY);
      } catch (e) {
        console.warn("gravenix: saved data could not be read from the browser (" + e + "); starting afresh");
        return done();
      }
      req.onsuccess = function () {
        var image = req.result;
        if (image && Array.isArray(image.files)) {
          writeFiles(image.files);
          return done();
        }
        readOldImage(function (files) {
          if (files.length) console.log("gravenix: saved data carried over from the earlier storage format");
          writeFiles(files);
          done();
        });
      };
      req.onerror = function (e) {
        e.preventDefault();
        console.warn("gravenix: saved data could not be read from the browser (" + req.error + "); starting afresh");
        done();
      };
    });
  }

  function cannotSave() {
    if (told) return;
    told = true;
    if (window.gravenixNotice) gravenixNotice("This browser is not keeping your progress right now. Play on: it is saved as soon as the browser allows.");
  }

  function finished(err) {
    saving = false;
    if (err) {
      if (!failing) console.warn("gravenix: saving to the browser's storage failed (" + err + "); trying again");
      failing = true;
      db = null;
      cannotSave();
      // Soon at first (cleared data closes the connection a moment after it is opened again), then at
      // a pace that costs nothing while the browser refuses.
      clearTimeout(retryTimer);
      retryTimer = setTimeout(save, failures++ ? 3000 : 500);
    } else {
      if (failing) console.log("gravenix: saving to the browser's storage works again");
      failing = false;
      failures = 0;
      Module.gravenixSyncs = (Module.gravenixSyncs || 0) + 1;
    }
    Module.gravenixSyncing = false;
    var waiters = save.waiters || [];
    save.waiters = [];
    if (again) {
      again = false;
      save();
    }
    waiters.forEach(function (w) { w(); });
  }

  // Writes the folder's whole image; a save asked for during one runs once it ends, so the last write
  // always lands. `then` runs once this save (or the one it joined) is over.
  function save(then) {
    if (then) (save.waiters = save.waiters || []).push(then);
    if (!owner) { finishWaiters(); return; }
    if (saving) { again = true; return; }
    saving = true;
    Module.gravenixSyncing = true;
    var image;
    try {
      image = { version: 1, saved: Date.now(), files: filesUnder(DIR, []) };
    } catch (e) {
      return finished(e);
    }
    openDb(function (err) {
      if (err) return finished(err);
      try {
        var tx = db.transaction(DB_STORE, "readwrite");
        tx.objectStore(DB_STORE).put(image, KEY);
        tx.oncomplete = function () { finished(null); };
        tx.onabort = function () { finished(tx.error || new Error("the write was refused")); };
      } catch (e) {
        finished(e);
      }
    });
  }
  function finishWaiters() {
    var waiters = save.waiters || [];
    save.waiters = [];
    waiters.forEach(function (w) { w(); });
  }

  function askToKeep() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted().then(function (kept) {
      if (kept) return console.log("gravenix: the browser keeps the game's storage (asked before)");
      return navigator.storage.persist().then(function (granted) {
        console.log("gravenix: asked the browser to keep the game's storage: " +
                    (granted ? "granted" : "refused; it may clear it when space runs low"));
      });
    }).catch(function (e) { console.log("gravenix: could not ask to keep the game's storage (" + e + ")"); });
  }

  var elsewhere = document.getElementById("elsewhere");
  function showElsewhere(text, onPlay) {
    document.getElementById("elsewhere-text").textContent = text;
    document.getElementById("play-here").onclick = onPlay;
    elsewhere.hidden = false;
  }

  // Holds the lock until another tab asks for it (or takes it).
  function hold(lock, started) {
    owner = true;
    elsewhere.hidden = true;
    return new Promise(function (resolve) {
      release = resolve;
      started();
    });
  }

  function letGo(text) {
    if (!owner) return;
    owner = false;
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "running") ctx.suspend();
    showElsewhere(text, function () {
      sessionStorage.setItem("gravenix-take-over", "1");
      location.reload();
    });
  }

  if (channel) {
    channel.onmessage = function (e) {
      if (!e.data || e.data.type !== "take-over" || !owner) return;
      save(function () {
        letGo("Gravenix is now open in another tab.");
        if (release) release();
        release = null;
      });
    };
  }

  // Asks the holder to save and let go; one that does not answer (a frozen tab) loses the lock anyway.
  // Whichever of the two requests is granted first starts the game; the other, granted later, lets go at once.
  function takeOver(started) {
    var got = false;
    function once(lock) {
      if (got) return null;
      got = true;
      return hold(lock, started);
    }
    navigator.locks.request(LOCK, once).catch(function () { letGo("Gravenix is now open in another tab."); });
    if (channel) channel.postMessage({ type: "take-over" });
    setTimeout(function () {
      if (!got) navigator.locks.request(LOCK, { steal: true }, once).catch(function () {
        letGo("Gravenix is now open in another tab.");
      });
    }, 3000);
  }

  function start(started) {
    if (!navigator.locks) {
      owner = true;
      return started();
    }
    if (sessionStorage.getItem("gravenix-take-over")) {
      sessionStorage.removeItem("gravenix-take-over");
      return takeOver(started);
    }
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (!lock) return "busy";
      return hold(lock, started);
    }).then(function (result) {
      if (result !== "busy") return;
      document.getElementById("loading").hidden = true;
      showElsewhere("Gravenix is open in another tab.", function () {
        elsewhere.hidden = true;
        document.getElementById("loading").hidden = false;
        takeOver(started);
      });
    }).catch(function () { letGo("Gravenix is now open in another tab."); });
  }

  return {
    dir: DIR,
    start: start,
    load: load,
    save: save,
    askToKeep: askToKeep,
    isOwner: function () { return owner; },
  };
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(GravenixStore.dir);
  ENV.XDG_DATA_HOME = GravenixStore.dir;
  addRunDependency("gravenix-saved-data");
  GravenixStore.start(function () {
    GravenixStore.load(function () {
      removeRunDependency("gravenix-saved-data");
      GravenixStore.askToKeep();
    });
  });
});
// The store asks for this after each frame that wrote (engine/store/BrowserStore.cpp).
Module.gravenixSave = function () { GravenixStore.save(); };

// A page being hidden (a phone's app switch, a closing tab) may never run another frame: the store is
// flushed and saved then, and the sound stops until the page is shown again.
(function () {
  var wasPlaying = false;
  function hidden() {
    if (Module.calledRun && Module._gravenix_store_flush) Module._gravenix_store_flush();
    GravenixStore.save();
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "running") {
      wasPlaying = true;
      ctx.suspend();
    }
  }
  function shown() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (wasPlaying && ctx && GravenixStore.isOwner()) ctx.resume();
    wasPlaying = false;
  }
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") hidden();
    else shown();
  });
  window.addEventListener("pagehide", hidden);
})();

// Browsers keep sound off until a gesture they count as the user's: a tap ends with touchend or pointerup,
// not touchstart, so those are heard too. Listening stops once the sound runs.
(function () {
  var events = ["pointerup", "touchend", "mousedown", "keydown", "click"];
  function resume() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx || document.visibilityState === "hidden" || !GravenixStore.isOwner()) return;
    if (ctx.state === "running") {
      events.forEach(function (e) { window.removeEventListener(e, resume, true); });
      return;
    }
    ctx.resume().then(resume, function () {});
  }
  events.forEach(function (e) { window.addEventListener(e, resume, true); });
})();

// The system back (a phone's back gesture) would leave the page: one history entry is kept above the
// page while the game runs, and going back from it presses the game's back key instead, which closes
// the top dialog or leaves a level. Only the game's own exit lets the page go (Module.gravenixClosed).
(function () {
  var armed = false;
  function arm() {
    if (armed || !Module.calledRun) return;
    armed = true;
    history.pushState({ gravenix: true }, "");
  }
  // Entries added with a user's gesture are the ones a browser's back stops at.
  ["pointerup", "keydown"].forEach(function (e) { window.addEventListener(e, arm, true); });
  window.addEventListener("popstate", function () {
    if (!armed) return;
    armed = false;
    if (Module.gravenixLeaving) return;
    if (Module._gravenix_back_key) {
      Module._gravenix_back_key(1);
      requestAnimationFrame(function () { requestAnimationFrame(function () { Module._gravenix_back_key(0); }); });
    }
    arm();
  });
  Module.gravenixClosed = function () {
    Module.gravenixLeaving = true;
    if (armed) history.go(-2);
    else history.back();
  };
})();
