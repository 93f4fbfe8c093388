// Starts the game's page: downloads the code and the first data pack under one progress bar, compiles the
// code while it arrives, then runs gravenix.js and brings the second pack after it; keeps the page installable and working offline (sw.js) and the
// canvas true to its pixels through rotations.
(function () {
  "use strict";
  var fill = document.getElementById("fill");
  var loading = document.getElementById("loading");
  var MORE = "gravenix-more.data";
  // The bar counts the first pack and the code; the second pack only while the game waits for it.
  var received = {}, counting = ["gravenix.wasm", "gravenix.data"];

  function showProgress() {
    var got = 0, total = 0;
    counting.forEach(function (name) {
      got += received[name] || 0;
      total += GRAVENIX_FILES[name] || 0;
    });
    var pct = total ? Math.min(100, Math.floor(got * 100 / total)) : 0;
    fill.style.width = pct + "%";
    document.getElementById("status").textContent = "Loading… " + pct + " %";
  }

  // The body as it arrives, counted in the bytes the game gets (a compressed response counts its
  // decoded bytes, which is what the raw sizes measure).
  // From the offline copy (a later start) the files are on the device: the response goes on as it is,
  // so the browser can reuse the code it compiled from it last time, which a counted copy would not let it.
  var local = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
  function counted(name) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ": HTTP " + response.status);
      if (local) {
        received[name] = GRAVENIX_FILES[name] || 0;
        showProgress();
        return response;
      }
      if (!response.body || typeof TransformStream === "undefined") {
        return response.arrayBuffer().then(function (buf) {
          received[name] = buf.byteLength;
          showProgress();
          return new Response(buf, { headers: response.headers });
        });
      }
      received[name] = 0;
      var stream = response.body.pipeThrough(new TransformStream({
        transform: function (chunk, controller) {
          received[name] += chunk.byteLength;
          showProgress();
          controller.enqueue(chunk);
        },
      }));
      return new Response(stream, { headers: response.headers });
    });
  }

  // Compiled as it downloads, before gravenix.js asks for it.
  var compiled = counted("gravenix.wasm").then(function (response) {
    if (WebAssembly.compileStreaming && /application\/wasm/.test(response.headers.get("Content-Type") || ""))
      return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(function (buf) { return WebAssembly.compile(buf); });
  });
  Module.instantiateWasm = function (imports, done) {
    compiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) { done(instance, module); });
    }).catch(function (err) {
      console.error("gravenix: the game's code could not start: " + err);
      Module.setStatus("The game could not start; reload the page to try again.");
    });
    return {};
  };

  // The data packs are handed over whole; gravenix.js runs once the first is here, so it never fetches it
  // again, and the second pack's script finds its pack here too.
  var packs = {};
  Module.getPreloadedPackage = function (name) {
    var base = name.replace(/^.*\//, "");
    var buf = packs[base] || null;
    delete packs[base];  // read once: the copy in the game's file system is the one kept
    return buf;
  };
  function script(src, then, failed) {
    var el = document.createElement("script");
    el.src = src;
    if (then) el.onload = then;
    if (failed) el.onerror = function () { el.remove(); failed(); };
    document.body.appendChild(el);
  }
  var firstPack = counted("gravenix.data").then(function (response) { return response.arrayBuffer(); }).then(function (buf) {
    packs["gravenix.data"] = buf;
    script("gravenix.js");
  });
  firstPack.catch(function (err) {
    console.error("gravenix: the game's data could not be downloaded: " + err);
    Module.setStatus("The game could not be downloaded; check the connection and reload the page.");
  });

  // The second pack: what the first screens never open (the music, the CJK face, the editor, scenes a
  // press opens). Fetched as soon as the first pack and the code are in, so it does not slow them, and
  // put in the game's file system once the game runs; the engine waits for its files until then
  // (engine/core/LateFiles.h) and asks for the bar (gravenixNeedLate) when a screen needs one.
  var late = Module.gravenixLate = { files: GRAVENIX_LATE, arrived: false, needed: false };
  var moreBytes = null, got = false, started = false, mounting = false, fetching = false, retryIn = 2000, retryTimer = 0;
  // A phone's network comes and goes: a failed download is tried again, sooner when the browser says it
  // is back online, until it lands.
  function fetchMore() {
    if (fetching || got) return;
    fetching = true;
    clearTimeout(retryTimer);
    counted(MORE).then(function (response) { return response.arrayBuffer(); }).then(function (buf) {
      fetching = false;
      // The page and the pack are one build's: a pack of another build (a server updated since the page
      // came) would put wrong bytes under the right names, so it is left out and the page asks for a reload.
      if (buf.byteLength !== GRAVENIX_FILES[MORE]) {
        console.error("gravenix: " + MORE + " is not this page's build; reload the page");
        if (late.needed) Module.setStatus("A new version of the game is out; reload the page to play it.");
        return;
      }
      got = true;
      moreBytes = buf;
      mountLate();
    }).catch(function (err) {
      fetching = false;
      console.log("gravenix: the rest of the game is not here yet (" + err + "); trying again");
      retryTimer = setTimeout(fetchMore, retryIn);
      retryIn = Math.min(retryIn * 2, 30000);
    });
  }
  window.addEventListener("online", fetchMore);
  Promise.all([compiled, firstPack]).then(fetchMore);
  function mountLate() {
    if (!moreBytes || !started || mounting) return;
    mounting = true;
    packs[MORE] = moreBytes;
    script("gravenix-more.js", function () {
      moreBytes = null;
      late.arrived = true;
      late.arrivedMs = performance.now();
      if (Module._gravenix_late_arrived) Module._gravenix_late_arrived();
      console.log("gravenix: the rest of the game arrived");
      // Drawn once with the files before the bar goes.
      if (late.needed) requestAnimationFrame(function () { requestAnimationFrame(uncover); });
      keepOffline();
    }, function () {
      mounting = false;
      setTimeout(mountLate, 2000);
    });
  }
  Module.gravenixNeedLate = function () {
    if (late.arrived || late.needed) return;
    late.needed = true;
    counting = [MORE];
    showProgress();
    loading.hidden = false;
    loading.classList.remove("done");
  };
  function uncover() {
    loading.classList.add("done");
    setTimeout(function () { if (loading.classList.contains("done")) loading.hidden = true; }, 400);
  }

  // Installed or not, the build is kept for offline starts; a new build takes over on the next start
  // (sw.js). Registered once the game runs: on a first visit its copy would otherwise share the
  // connection with the download the player waits for, and it is taken from the browser's cache then.
  var offline = false;
  function keepOffline() {
    if (offline || !("serviceWorker" in navigator) || !window.isSecureContext) return;
    offline = true;
    navigator.serviceWorker.register("sw.js").catch(function (err) {
      console.log("gravenix: offline start unavailable (" + err + ")");
    });
  }

  // The loading screen stays until the game has drawn its first frame (and, when that frame needed a file
  // of the second pack, such as the CJK face of a player's Japanese, until that pack is in), then fades.
  // The offline copy is made once both packs are here: on a first visit it would otherwise download the
  // second pack a second time beside the first.
  (function waitFirstFrame() {
    if (Module.firstFrameMs) {
      started = true;
      if (!late.needed) uncover();
      mountLate();
      return;
    }
    requestAnimationFrame(waitFirstFrame);
  })();

  // A phone held sideways gets a clear request to turn it; a desktop window or a tablet keeps the game
  // beside black bars.
  var touch = navigator.maxTouchPoints > 0 || (window.matchMedia && matchMedia("(pointer: coarse)").matches);
  if (touch) document.body.classList.add("phone");
  function checkTurn() {
    var sideways = touch && window.innerWidth > window.innerHeight && window.innerHeight < 600;
    document.getElementById("turn").hidden = !sideways;
  }
  window.addEventListener("resize", checkTurn);
  checkTurn();

  // The game sets the canvas's pixel buffer on every resize; its size on the page follows here, so the
  // picture is never stretched, cut off or left a strip after the phone turns, whatever the pixel ratio.
  var canvas = Module.canvas;
  function fitCanvasCss() {
    var ratio = window.devicePixelRatio || 1;
    var w = canvas.width / ratio + "px", h = canvas.height / ratio + "px";
    if (canvas.style.width !== w) canvas.style.width = w;
    if (canvas.style.height !== h) canvas.style.height = h;
  }
  new MutationObserver(fitCanvasCss).observe(canvas, { attributes: true, attributeFilter: ["width", "height", "style"] });

  // One short message over the game, the way its own toasts look.
  var noticeTimer = 0;
  window.gravenixNotice = function (text) {
    var el = document.getElementById("notice");
    el.textContent = text;
    el.classList.remove("gone");
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { el.classList.add("gone"); }, 5000);
  };
})();
