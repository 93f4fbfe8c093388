// Set-up the game's page needs before the game starts: saved data from the browser's storage, and sound
// once the player first touches the page.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The store lives in the data folder (XDG_DATA_HOME/gravenix); IndexedDB is mounted over it and read
  // before main() runs, so the game opens what the last visit saved. The game syncs back after writes.
  var dir = "/persist";
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  ENV.XDG_DATA_HOME = dir;
  addRunDependency("gravenix-saved-data");
  FS.syncfs(true, function (err) {
    if (err) console.warn("gravenix: saved data could not be read from the browser (" + err + "); starting afresh");
    removeRunDependency("gravenix-saved-data");
  });
  // The game syncs after each frame that wrote; a page being hidden (a phone's app switch, a closing
  // tab) may not see another frame, so it syncs then too.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") FS.syncfs(false, function () {});
  });
});

// Browsers keep sound off until a gesture they count as the user's: a tap ends with touchend or pointerup,
// not touchstart, so those are heard too. Listening stops once the sound runs.
(function () {
  var events = ["pointerup", "touchend", "mousedown", "keydown", "click"];
  function resume() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return;
    if (ctx.state === "running") {
      events.forEach(function (e) { window.removeEventListener(e, resume, true); });
      return;
    }
    ctx.resume().then(resume, function () {});
  }
  events.forEach(function (e) { window.addEventListener(e, resume, true); });
})();
