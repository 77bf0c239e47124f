// The sourcebook pages, as this device has them: carried by the page (book.js, gzip in base64), or
// the player's own copy imported once and kept in the browser's IndexedDB (never in the character
// record). The core checks and searches them; this file only finds and keeps the text.
(function () {
  'use strict';
  if (typeof window === 'undefined') return;

  var DB = 'velkar-book', STORE = 'pages', KEY = 'imported';

  function openDb() {
    return new Promise(function (resolve, reject) {
      if (!window.indexedDB) { reject('This browser cannot keep data here.'); return; }
      var rq = window.indexedDB.open(DB, 1);
      rq.onupgradeneeded = function () { rq.result.createObjectStore(STORE); };
      rq.onsuccess = function () { resolve(rq.result); };
      rq.onerror = function () { reject(rq.error ? rq.error.message : 'The browser storage could not be opened.'); };
    });
  }
  function run(mode, work) {
    return openDb().then(function (db) {
      return new Promise(function (resolve, reject) {
        var tx = db.transaction(STORE, mode), out;
        var rq = work(tx.objectStore(STORE));
        rq.onsuccess = function () { out = rq.result; };
        tx.oncomplete = function () { db.close(); resolve(out); };
        tx.onabort = tx.onerror = function () {
          db.close();
          reject(tx.error ? tx.error.message : 'The browser storage refused the pages.');
        };
      });
    });
  }

  function unpack(base64) {
    var bin = atob(base64), bytes = new Uint8Array(bin.length);
    for (var i = 0; i < bin.length; i++) bytes[i] = bin.charCodeAt(i);
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).text();
  }

  // The pages this build carries (book.js, fetched only once the sheet is up: the first view never
  // needs them); null when it carries none or the file cannot be had.
  function builtIn() {
    if (window.vkBookPages !== undefined) return Promise.resolve(window.vkBookPages);
    return new Promise(function (resolve) {
      var s = document.createElement('script');
      s.src = 'book.js';
      s.onload = function () { resolve(window.vkBookPages || null); };
      s.onerror = function () { resolve(null); };
      document.head.appendChild(s);
    });
  }

  // The player's own copy, kept in this browser (never inside the desktop program).
  function imported(core) {
    if (window.vkDesktop || !window.indexedDB) return Promise.resolve(false);
    return run('readonly', function (s) { return s.get(KEY); }).then(function (text) {
      return typeof text === 'string' && core.setBook(text, 'imported') === '';
    });
  }

  window.vkBook = {
    // Hands the pages to the core once it is up; resolves true when the core took any.
    load: function (core) {
      return builtIn().then(function (pages) {
        if (pages) return unpack(pages).then(function (text) { return core.setBook(text, 'built-in') === ''; });
        return imported(core);
      });
    }
  };

  window.vkHost.handlers['book-keep'] = function (a) {
    return run('readwrite', function (s) { return s.put(String(a.text), KEY); }).then(function () { return ''; });
  };
  window.vkHost.handlers['book-forget'] = function () {
    return run('readwrite', function (s) { return s.delete(KEY); }).then(function () { return ''; });
  };
})();
