// The Host the core talks to, over the browser: the local store, the confirmation box, the toast,
// downloads, printing, dates, and the asynchronous requests (answered back into the core by id).
(function () {
  'use strict';
  if (typeof window === 'undefined') return;

  var utf8 = new TextDecoder('utf-8');
  var toastTimer = 0;
  function showToast(message) {
    var el = document.getElementById('toast');
    if (!el) return;
    el.textContent = message;
    el.classList.add('show');
    clearTimeout(toastTimer);
    toastTimer = setTimeout(function () { el.classList.remove('show'); }, 3200);
  }

  function clearSheet() {
    window.removeEventListener('afterprint', clearSheet);
    document.documentElement.classList.remove('printing-sheet');
    var box = document.getElementById('print-sheet');
    if (box) box.replaceChildren();
  }

  window.vkHost = {
    storeGet: function (key) {
      try { return window.localStorage.getItem(key); } catch (e) { return null; }
    },
    // value: UTF-8 bytes in a view of the core's memory, valid only during this call.
    storeSetBytes: function (key, bytes) { return window.vkHost.storeSet(key, utf8.decode(bytes)); },
    storeSet: function (key, value) {
      try { window.localStorage.setItem(key, value); return true; } catch (e) { return false; }
    },
    storeRemove: function (key) {
      try { window.localStorage.removeItem(key); } catch (e) { /* nothing to undo */ }
    },
    confirm: function (question) { return window.confirm(question); },
    toast: function (message, delayMs) {
      if (delayMs > 0) setTimeout(function () { showToast(message); }, delayMs);
      else showToast(message);
    },
    download: function (fileName, text) {
      var url = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
      var a = document.createElement('a');
      a.href = url;
      a.download = fileName;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 1000);
    },
    // The current page: a whole-character sheet left from a print that never said afterprint goes first.
    print: function () { clearSheet(); window.print(); },
    // The whole character: the core's paper sheet printed in place of the page, then taken away.
    printSheet: function (html) {
      var box = document.getElementById('print-sheet');
      if (!box) return;
      clearSheet();
      var tpl = document.createElement('template');
      tpl.innerHTML = html;
      box.replaceChildren(tpl.content);
      document.documentElement.classList.add('printing-sheet');
      window.addEventListener('afterprint', clearSheet);
      window.print();
    },
    // Requests are served by handlers that other glue files register under vkHost.handlers[kind];
    // each answers with vkHost.answer(id, ok, text).
    handlers: {},
    request: function (id, kind, argsJson) {
      var h = window.vkHost.handlers[kind];
      var args = JSON.parse(argsJson);
      if (!h) { window.vkHost.answer(id, false, 'Not available here.'); return; }
      Promise.resolve().then(function () { return h(args); }).then(
        function (text) { window.vkHost.answer(id, true, text == null ? '' : String(text)); },
        function (err) { window.vkHost.answer(id, false, String(err && err.message ? err.message : err)); });
    },
    answer: function () { /* replaced by the sheet once the core is up */ },
    localDateTime: function (ms) { return new Date(ms).toLocaleString(); },
    nowMs: function () { return Date.now(); },
    fileMode: function () {
      if (window.vkDesktop) return 'desktop';
      if (typeof window.showSaveFilePicker === 'function') return 'handles';
      return 'plain';
    }
  };
})();
