// Starts the game's page: downloads the code and the data under one progress bar, compiles the code while
// it arrives, then runs gravenix.js; keeps the page installable and working offline (sw.js) and the
// canvas true to its pixels through rotations.
(function () {
  "use strict";
  var fill = document.getElementById("fill");
  var loading = document.getElementById("loading");
  var total = 0, received = {};
  Object.keys(GRAVENIX_FILES).forEach(function (name) { total += GRAVENIX_FILES[name]; });

  function showProgress() {
    var got = 0;
    Object.keys(received).forEach(function (name) { got += received[name]; });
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

  // The data pack is handed over whole; gravenix.js runs once it is here, so it never fetches it again.
  var pack = null;
  Module.getPreloadedPackage = function (name) {
    var buf = pack;
    pack = null;  // read once: the copy in the game's file system is the one kept
    return /gravenix\.data$/.test(name) ? buf : null;
  };
  counted("gravenix.data").then(function (response) { return response.arrayBuffer(); }).then(function (buf) {
    pack = buf;
    var script = document.createElement("script");
    script.src = "gravenix.js";
    document.body.appendChild(script);
  }).catch(function (err) {
    console.error("gravenix: the game's data could not be downloaded: " + err);
    Module.setStatus("The game could not be downloaded; check the connection and reload the page.");
  });

  // Installed or not, the build is kept for offline starts; a new build takes over on the next start
  // (sw.js). Registered once the game runs: on a first visit its copy would otherwise share the
  // connection with the download the player waits for, and it is taken from the browser's cache then.
  function keepOffline() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js").catch(function (err) {
      console.log("gravenix: offline start unavailable (" + err + ")");
    });
  }

  // The loading screen stays until the game has drawn its first frame, then fades.
  (function waitFirstFrame() {
    if (Module.firstFrameMs) {
      loading.classList.add("done");
      setTimeout(function () { loading.hidden = true; }, 400);
      keepOffline();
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
