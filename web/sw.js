// The offline cache worker of the web page. One cache per build: installing caches the app shell,
// activating drops the caches of older builds. Page navigations go to the network first (asked while
// the worker itself starts, and falling back to the cache offline or after a timeout); everything
// else comes from the cache first. Only same-origin GET requests are handled. Character data never
// passes through here.
'use strict';

var PREFIX = 'velkar';
var VERSION = '@VK_BUILD@'; // written by the build: UTC year to minute
var CACHE = PREFIX + '-' + VERSION;
var SHELL = ['./', 'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png', 'icons/maskable-512.png',
  'app.js', 'core.wasm', 'book.js'];
var NAV_TIMEOUT_MS = 3500;

function sameOrigin(res) {
  return res.type === 'basic' && (!res.url || new URL(res.url).origin === self.location.origin);
}
// An answer fit to stand for its request later: successful, ours, and not reached by a redirect (a
// sign-in page that an access gate redirects to must never replace the sheet).
function keepable(res) {
  return !!res && res.ok && !res.redirected && sameOrigin(res);
}
function isWebPage(res) {
  return (res.headers.get('content-type') || '').toLowerCase().indexOf('text/html') >= 0;
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(SHELL.map(function (path) {
      var req = new Request(path, { cache: 'reload' });
      return fetch(req).then(function (res) {
        // The page itself is a web page; any other shell file answered with one is a host's error page.
        if (!keepable(res) || (path !== './' && isWebPage(res))) throw new Error('cannot cache ' + path);
        return cache.put(req, res);
      });
    }));
  }));
});

self.addEventListener('activate', function (event) {
  var preload = self.registration.navigationPreload
    ? self.registration.navigationPreload.enable().catch(function () { /* plain fetches then */ })
    : Promise.resolve();
  event.waitUntil(preload.then(function () { return caches.keys(); }).then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf(PREFIX + '-') === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'SKIP_WAITING') self.skipWaiting();
});

function withTimeout(promise, ms) {
  return new Promise(function (resolve, reject) {
    var timer = setTimeout(function () { reject(new Error('timeout')); }, ms);
    promise.then(function (v) { clearTimeout(timer); resolve(v); }, function (e) { clearTimeout(timer); reject(e); });
  });
}

function networkFirst(event) {
  var req = event.request;
  // The answer the browser already asked for while this worker started, when it did.
  var answer = Promise.resolve(event.preloadResponse).then(function (res) { return res || fetch(req); });
  return withTimeout(answer, NAV_TIMEOUT_MS).then(function (res) {
    if (keepable(res)) {
      var copy = res.clone();
      event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.put(req, copy); }));
    }
    return res;
  }, function () {
    return caches.open(CACHE).then(function (cache) {
      return cache.match(req).then(function (hit) { return hit || cache.match('./'); });
    }).then(function (hit) { return hit || Response.error(); });
  });
}

function cacheFirst(event) {
  var req = event.request;
  return caches.open(CACHE).then(function (cache) {
    return cache.match(req).then(function (hit) {
      if (hit) return hit;
      return fetch(req).then(function (res) {
        // A host may answer an unknown asset path with its error page and a success status.
        if (keepable(res) && !isWebPage(res)) event.waitUntil(cache.put(req, res.clone()));
        return res;
      });
    });
  });
}

self.addEventListener('fetch', function (event) {
  var req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(req.mode === 'navigate' ? networkFirst(event) : cacheFirst(event));
});
