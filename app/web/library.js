// JavaScript library functions that SDL's browser code calls by name; Emscripten's own SDL port pulls
// them in the same way, and a build from Debian's SDL sources has to ask for them itself.
mergeInto(LibraryManager.library, {
  gravenix_sdl_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  gravenix_sdl_needs: function () {},
});
