// One tab edits at a time. The tab that holds the browser's lock "vk_cadrex_edit" (Web Locks) edits;
// every other tab of the sheet watches: it shows what the editing tab stores (the storage event) and
// lets nothing through that writes, under a banner with "Edit here". Edit here asks the editing tab
// to write what waits and stop (BroadcastChannel), waits until this tab's store holds that record,
// then takes the lock over (steal); the tab that lost it watches at once. A tab that closes or
// crashes frees the lock, and a watching tab waiting for it takes it then. The desktop program has
// one window and no lock; a browser without Web Locks lets every tab edit, as before.
(function () {
  'use strict';
  if (typeof window === 'undefined' || window.vkDesktop) return;
  var locks = navigator.locks;
  if (!locks || typeof locks.request !== 'function') return;

  var NAME = 'vk_cadrex_edit';
  var LIVE = 'vk_cadrex_v3';
  var chan = typeof BroadcastChannel === 'function' ? new BroadcastChannel('vk_cadrex_tabs') : null;
  var role = '';          // 'edit' or 'watch'
  var release = null;     // lets go of the held lock
  var waiting = null;     // the queued request of a watching tab (an AbortController)
  var taking = false;     // Edit here is under way
  var listener = null;    // the sheet's: called with the new role
  var onStart = null;     // called when a queued request is granted during the start
  var $ = function (id) { return document.getElementById(id); };

  function banner(on) {
    var el = $('tab-lock');
    if (el) el.hidden = !on;
    document.documentElement.toggleAttribute('data-readonly', on);
    ['rail', 'page', 'dlg'].forEach(function (id) { var r = $(id); if (r) r.inert = on; });
  }

  function become(next) {
    if (role === next) return;
    role = next;
    banner(next === 'watch');
    if (listener) listener(next);
  }

  // Asks for the lock; decided(true|false) when the request is answered (at once with ifAvailable).
  function ask(opts, decided) {
    var granted = false;
    locks.request(NAME, opts, function (lock) {
      if (!lock) { if (decided) decided(false); return null; }
      granted = true;
      waiting = null;
      taking = false;
      become('edit');
      if (decided) decided(true);
      if (onStart) onStart();
      return new Promise(function (done) { release = done; });
    }).then(function () {
      // Let go (see yieldTo): wait for the lock again.
      if (granted) { release = null; become('watch'); queue(); }
    }, function () {
      // Taken by another tab (steal), or a queued request called off.
      if (granted) { release = null; become('watch'); queue(); }
    });
  }

  function queue() {
    if (waiting || role === 'edit') return;
    waiting = new AbortController();
    ask({ signal: waiting.signal });
  }

  // Another tab asks to edit: write what waits, stop writing, tell it what the store now holds.
  function yieldTo() {
    if (role !== 'edit') return;
    become('watch'); // the sheet writes its waiting change first
    var text = null;
    try { text = window.localStorage.getItem(LIVE); } catch (e) { /* the taker reads its own store */ }
    if (chan) chan.postMessage({ t: 'yielded', live: text });
    // A taker that never steals (closed meanwhile): let go, so a waiting tab can edit.
    var held = release;
    setTimeout(function () { if (release && release === held) release(); }, 3000);
  }

  function take() {
    if (role !== 'watch' || taking) return;
    taking = true;
    if (waiting) { waiting.abort(); waiting = null; }
    var stolen = false;
    function steal() {
      if (stolen) return;
      stolen = true;
      ask({ steal: true });
    }
    // Steals once this tab's store holds what the editing tab wrote last (the browser hands a write
    // to other tabs on its own time), or after a while when no tab answers (it hangs or is gone).
    function when(live, tries) {
      var mine = null;
      try { mine = window.localStorage.getItem(LIVE); } catch (e) { /* steal anyway */ }
      if (live == null || mine === live || tries <= 0) steal();
      else setTimeout(function () { when(live, tries - 1); }, 20);
    }
    if (chan) {
      chan.onmessage = function (e) {
        var m = e.data || {};
        if (m.t === 'yielded' && taking) when(m.live, 50);
        else if (m.t === 'take') yieldTo();
      };
      chan.postMessage({ t: 'take' });
    }
    setTimeout(steal, 1500);
  }

  if (chan) chan.onmessage = function (e) { if ((e.data || {}).t === 'take') yieldTo(); };

  document.addEventListener('click', function (e) {
    if (e.target && e.target.id === 'tab-take') { e.preventDefault(); take(); }
  });

  window.vkTabLock = {
    // Resolves true when this tab edits, false when another one does (this one then watches).
    begin: function () {
      return new Promise(function (done) {
        var settled = false;
        function settle() {
          if (settled) return;
          settled = true;
          onStart = null;
          if (role !== 'edit') become('watch');
          done(role === 'edit');
        }
        ask({ ifAvailable: true }, function (got) {
          if (got) { settle(); return; }
          // The page this one replaces (a reload) lets go of the lock a moment later: wait briefly.
          onStart = settle;
          queue();
          setTimeout(settle, 400);
        });
      });
    },
    watching: function () { return role === 'watch'; },
    // fn(role) runs on every change of role after the start: 'edit' or 'watch'.
    onChange: function (fn) { listener = fn; }
  };
})();
