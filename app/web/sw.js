// Keeps one build of the game for starts without a network: every file of it in one cache named after
// the build, served before the network. A new build installs beside it and is used from the next start,
// once no page of the old one is open, so a page never mixes files of two builds.
"use strict";
var BUILD = {/*GRAVENIX_BUILD*/};
var CACHE = "gravenix-" + BUILD.version;
var scope = new URL(self.registration.scope);

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Checked with the server, so the files are this build's and not an older copy kept by the browser;
    // the copies the page has just downloaded answer that check without a second download.
    return cache.addAll(BUILD.files.map(function (f) { return new Request(f, { cache: "no-cache" }); }));
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf("gravenix-") === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }));
});

self.addEventListener("fetch", function (event) {
  var req = event.request;
  if (req.method !== "GET") return;
  var url = new URL(req.url);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return;  // the promotion's server
  var path = url.pathname.slice(scope.pathname.length) || "index.html";
  if (req.mode === "navigate") path = "index.html";
  if (BUILD.files.indexOf(path) < 0) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(path).then(function (hit) { return hit || fetch(req); });
  }));
});
