// Starts the core, applies the view it draws to the page (keeping focus, caret, scroll and open
// cards) and forwards clicks, keys and edits to it. No rules and no character data live here.
(function () {
  'use strict';
  if (typeof document === 'undefined') return; // loaded by a test runner, not a page

  var core = null;
  var last = {};      // the last markup applied per region
  var dlgSeq = -1;
  var root = document.documentElement;
  var $ = function (id) { return document.getElementById(id); };

  // ---- morphing: patch the live DOM toward new markup instead of replacing it ----
  function sameNode(a, b) {
    if (a.nodeType !== b.nodeType || a.nodeName !== b.nodeName) return false;
    if (a.nodeType !== 1) return true;
    var ka = a.getAttribute('data-panel') || a.getAttribute('data-key') || a.id;
    var kb = b.getAttribute('data-panel') || b.getAttribute('data-key') || b.id;
    return ka === kb;
  }
  function syncAttrs(a, b) {
    var i, at;
    for (i = a.attributes.length - 1; i >= 0; i--) {
      at = a.attributes[i].name;
      if ((at === 'src' || at === 'data-shown') && a.hasAttribute('data-pic')) continue; // kept by showPictures
      if (!b.hasAttribute(at)) a.removeAttribute(at);
    }
    for (i = 0; i < b.attributes.length; i++) {
      at = b.attributes[i];
      if (a.getAttribute(at.name) !== at.value) a.setAttribute(at.name, at.value);
    }
  }
  function morphNode(a, b) {
    if (a.nodeType !== 1) {
      if (a.nodeValue !== b.nodeValue) a.nodeValue = b.nodeValue;
      return;
    }
    syncAttrs(a, b);
    var tag = a.nodeName;
    if (tag === 'TEXTAREA') {
      if (a.value !== b.value) a.value = b.value;
      return;
    }
    morphChildren(a, b);
    if (tag === 'INPUT') {
      if (a.type === 'checkbox' || a.type === 'radio') a.checked = b.hasAttribute('checked');
      else if (a.value !== (b.getAttribute('value') || '')) a.value = b.getAttribute('value') || '';
    } else if (tag === 'SELECT') {
      var sel = b.querySelector('option[selected]');
      var v = sel ? sel.getAttribute('value') : (a.options[0] ? a.options[0].value : '');
      if (a.value !== v) a.value = v;
    }
  }
  // A panel or keyed part the core sent as a stub (data-same) is kept as the page has it: the
  // element holding that very drawing (data-h, never reused), wherever it stood before this morph,
  // even when the node around it was taken apart (a banner drawn in before the page moves every
  // node after it). When the page lacks that drawing it asks for a complete view.
  function Resync() {}
  var drawn = null; // data-h -> the element that held that drawing when the morph began
  function drawingsIn(el) {
    var map = {}, all = el.querySelectorAll('[data-h]');
    for (var i = 0; i < all.length; i++) map[all[i].getAttribute('data-h')] = all[i];
    return map;
  }
  function held(from, t) {
    var h = t.getAttribute('data-h'), keep = drawn && drawn[h];
    if (!keep || keep.getAttribute('data-h') !== h || keep.hasAttribute('data-same') || !sameNode(keep, t) ||
        keep.contains(from)) throw new Resync();
    return keep;
  }
  function keepPanel(from, f, t) {
    var keep = held(from, t);
    if (keep !== f) from.insertBefore(keep, f);
    return keep;
  }
  // A node the page did not have goes in whole, with each stub inside it replaced by what it names.
  function adopt(from, f, t) {
    if (t.nodeType !== 1) return t;
    var stubs = t.querySelectorAll('[data-same]');
    for (var i = 0; i < stubs.length; i++) {
      var keep = held(from, stubs[i]);
      if (keep === f) throw new Resync();
      stubs[i].parentNode.replaceChild(keep, stubs[i]);
    }
    return t;
  }
  function morphChildren(from, to) {
    var f = from.firstChild, t = to.firstChild, next;
    while (t) {
      next = t.nextSibling;
      if (t.nodeType === 1 && t.hasAttribute('data-same')) {
        f = keepPanel(from, f, t).nextSibling;
      } else if (!f) {
        from.appendChild(adopt(from, f, t));
      } else if (sameNode(f, t)) {
        morphNode(f, t);
        f = f.nextSibling;
      } else {
        // A keyed node further on moves here; otherwise the new node takes this place.
        var key = t.nodeType === 1 && (t.getAttribute('data-panel') || t.getAttribute('data-key'));
        var match = null;
        if (key) for (var s = f.nextSibling; s; s = s.nextSibling)
          if (s.nodeType === 1 && sameNode(s, t)) { match = s; break; }
        if (match) {
          from.insertBefore(match, f);
          morphNode(match, t);
        } else {
          from.insertBefore(adopt(from, f, t), f);
        }
      }
      t = next;
    }
    while (f) { next = f.nextSibling; from.removeChild(f); f = next; }
  }
  function morph(el, html) {
    var tpl = document.createElement('template');
    tpl.innerHTML = html;
    drawn = drawingsIn(el);
    try {
      morphChildren(el, tpl.content);
    } finally {
      drawn = null;
    }
  }

  // ---- stored pictures ----
  // The markup names a stored picture by a short key; the picture itself is fetched from the core and
  // decoded once per key, then reused for every render until the stored text changes.
  var pictures = {}; // name -> { key, url }: the one decoded form kept per stored picture
  function pictureURL(name, key) {
    var held = pictures[name];
    if (held && held.key === key) return held.url;
    if (held && held.url.indexOf('blob:') === 0) URL.revokeObjectURL(held.url);
    var text = core.picture(name);
    var url = text;
    // Only a raster picture becomes a Blob: a Blob address shares the page's origin, so an SVG one
    // opened in its own tab would run the file's script with the sheet's storage. Any other picture
    // stays a data: address, which has no origin of its own.
    var m = /^data:(image\/(?:png|jpeg|gif|webp|avif|bmp));base64,/i.exec(text);
    if (m) {
      try {
        var bin = atob(text.slice(m[0].length));
        var bytes = new Uint8Array(bin.length);
        for (var i = 0; i < bin.length; i++) bytes[i] = bin.charCodeAt(i);
        url = URL.createObjectURL(new Blob([bytes], { type: m[1] }));
      } catch (e) { url = text; } // not base64 after all: the stored text is the source
    }
    pictures[name] = { key: key, url: url };
    return url;
  }
  function showPictures(scope) {
    var imgs = scope.querySelectorAll('img[data-pic]');
    for (var i = 0; i < imgs.length; i++) {
      var img = imgs[i], key = img.getAttribute('data-pic-key');
      if (img.getAttribute('data-shown') === key) continue;
      img.src = pictureURL(img.getAttribute('data-pic'), key);
      img.setAttribute('data-shown', key);
    }
  }

  // ---- applying a view ----
  // Sizes every growing text area under the scopes with one layout: all heights are reset first,
  // then all read, then all written.
  function growAll(scopes) {
    var list = [], i, h = [];
    for (i = 0; i < scopes.length; i++) list.push.apply(list, scopes[i].querySelectorAll('textarea.grow'));
    for (i = 0; i < list.length; i++) list[i].style.height = 'auto';
    for (i = 0; i < list.length; i++) h.push(list[i].scrollHeight);
    for (i = 0; i < list.length; i++) list[i].style.height = (h[i] + 2) + 'px';
  }
  function grow(t) {
    t.style.height = 'auto';
    t.style.height = (t.scrollHeight + 2) + 'px';
  }
  // A property of the root is written only when its value changes: each write makes the browser
  // work out the style of the whole page again.
  var rootProps = {};
  function setRootProp(name, value) {
    if (rootProps[name] === value) return;
    rootProps[name] = value;
    root.style.setProperty(name, value);
  }
  function publishTopbar() {
    var bar = $('topbar');
    if (bar) setRootProp('--topbar-h', bar.offsetHeight + 'px');
  }
  var lightsQueued = false;
  function scrollLights() {
    lightsQueued = false;
    var page = document.scrollingElement || root;
    var h = page.scrollHeight, wh = window.innerHeight;
    var sp = Math.min(1, Math.max(0, page.scrollTop / Math.max(1, h - wh)));
    var sv = Math.min(1, wh / Math.max(1, h));
    setRootProp('--sp', sp.toFixed(4));
    setRootProp('--sv', sv.toFixed(4));
  }
  function queueLights() {
    if (lightsQueued) return;
    lightsQueued = true;
    requestAnimationFrame(scrollLights);
  }

  var changed = [];
  function region(id, html) {
    if (html === undefined || last[id] === html) return; // left out: drawn as last sent
    last[id] = null;
    morph($(id), html);
    last[id] = html;
    showPictures($(id));
    changed.push($(id));
  }

  // A long file name in the pill is cut short on screen and shown whole in its tooltip; a pill that
  // changes the bar's height (Save writing a file name) publishes the new height at once.
  function applyPill(p) {
    var pill = $('pill');
    if (pill.textContent !== p.text) {
      pill.textContent = p.text;
      pill.title = p.text;
      publishTopbar();
    }
    $('pill').setAttribute('data-kind', p.kind);
  }

  // A change reaches the local store once the page has shown it (or on the core's next call, if
  // that comes first); leaving or hiding the page writes it at once.
  var storeQueued = false;
  function storeSoon() {
    if (storeQueued) return;
    storeQueued = true;
    requestAnimationFrame(function () { setTimeout(storeNow, 0); });
    setTimeout(storeNow, 250); // a hidden page draws no frames
  }
  function storeNow() {
    storeQueued = false;
    if (core) show(core.storeNow());
  }

  function apply(text) {
    storeSoon();
    show(text);
  }

  function show(text) {
    if (!text) return;
    var v = JSON.parse(text);
    if (v.page === undefined) { // only the save-state pill changed
      if (v.pill) applyPill(v.pill);
      return;
    }
    var openCards = [];
    var cards = document.querySelectorAll('details[data-card][open]');
    for (var i = 0; i < cards.length; i++) openCards.push(cards[i].getAttribute('data-card'));
    var scrollY = knownScrollY; // reading the live value would lay the changed page out at once

    try {
      region('strip', v.strip);
      region('rail', v.rail);
      region('page', v.page);
    } catch (e) {
      if (!(e instanceof Resync)) throw e;
      show(core.resync());
      return;
    }
    $('brand-name').textContent = v.brand;
    applyDialog(v.dlg);
    applyPill(v.pill);
    $('btn-undo').disabled = !v.undo;
    $('btn-saveas').hidden = !v.files.saveAs;
    $('btn-save').title = v.files.saveTip;
    root.setAttribute('data-text', v.root.text);
    root.setAttribute('data-bg', v.root.bg);

    for (i = 0; i < openCards.length; i++) {
      var c = document.querySelector('details[data-card="' + CSS.escape(openCards[i]) + '"]');
      if (c) c.open = true;
    }
    // A card the sheet draws open is open after every render, as when the whole page was drawn;
    // one the player folded inside a part sent as unchanged would otherwise stay folded.
    var folded = document.querySelectorAll('details[data-open]:not([open])');
    for (i = 0; i < folded.length; i++) folded[i].open = true;
    if (v.focusPage) {
      $('page').focus({ preventScroll: true });
      window.scrollTo(0, 0);
      scrollY = 0;
    }
    afterRender(scrollY);
  }

  // What needs the new layout runs once, just before the next paint, so a click never waits for
  // a forced layout: text areas sized, the scroll position kept, --topbar-h and the lights updated.
  var afterQueued = false, keepY = 0;
  function afterRender(y) {
    keepY = y;
    if (afterQueued) return;
    afterQueued = true;
    requestAnimationFrame(function () {
      afterQueued = false;
      var scopes = changed;
      changed = [];
      growAll(scopes);
      if (window.scrollY !== keepY) window.scrollTo(0, keepY);
      knownScrollY = window.scrollY;
      // Every measure is read before any property is written, so the layout is worked out once.
      var bar = $('topbar'), barH = bar ? bar.offsetHeight : 0;
      scrollLights();
      if (bar) setRootProp('--topbar-h', barH + 'px');
    });
  }

  function applyDialog(d) {
    var dlg = $('dlg');
    if (d.seq === dlgSeq) return;
    dlgSeq = d.seq;
    if (!d.open) {
      if (dlg.open) dlg.close();
      return;
    }
    $('dlg-title').textContent = d.title;
    var wasOpen = dlg.open;
    morph($('dlg-body'), d.body);
    if (!wasOpen) dlg.showModal();
    if (!wasOpen || d.top) {
      $('dlg-body').scrollTop = 0;
      // A field the dialog asks to start in (the roll prompt's) gets the focus, its text selected,
      // once the dialog has settled.
      var first = $('dlg-body').querySelector('[data-focus]');
      if (first) setTimeout(function () {
        if (!first.isConnected) return;
        first.focus();
        if (first.select) first.select();
      }, 30);
    }
    changed.push($('dlg-body'));
  }

  // ---- events ----
  // Text handed to the core is well-formed: a lone surrogate (pasted from a broken source) becomes
  // U+FFFD. The conversion to the core's UTF-8 would otherwise fuse it with the next character, and
  // the core's JSON reader refuses it in a click's arguments.
  function wellFormed(s) {
    s = String(s);
    if (s.toWellFormed) return s.toWellFormed();
    var out = '', c, d;
    for (var i = 0; i < s.length; i++) {
      c = s.charCodeAt(i);
      d = s.charCodeAt(i + 1);
      if (c >= 0xd800 && c <= 0xdbff && d >= 0xdc00 && d <= 0xdfff) {
        out += s.charAt(i) + s.charAt(i + 1);
        i++;
      } else {
        out += c >= 0xd800 && c <= 0xdfff ? '\ufffd' : s.charAt(i);
      }
    }
    return out;
  }

  // A button's arguments: its data-* values; data-from names a field whose text goes as "value",
  // and data-from-{name} one whose text goes as {name} (a dialog with several choices).
  function argsOf(el) {
    var a = {}, f;
    for (var k in el.dataset) {
      if (k === 'act' || k === 'from') continue;
      if (k.length > 4 && k.indexOf('from') === 0 && /[A-Z]/.test(k.charAt(4))) {
        f = $(el.dataset[k]);
        a[k.charAt(4).toLowerCase() + k.slice(5)] = f ? wellFormed(f.value) : '';
      } else {
        a[k] = wellFormed(el.dataset[k]);
      }
    }
    if (el.dataset.from) {
      f = $(el.dataset.from);
      a.value = f ? wellFormed(f.value) : '';
    }
    return a;
  }
  // While another tab edits (48-tab-lock.js), only the page strip acts: it writes nothing.
  function watching() { return !!(window.vkTabLock && window.vkTabLock.watching()); }
  function act(el) {
    var name = el.getAttribute('data-act');
    if (watching() && name !== 'tab') return;
    var args = argsOf(el);
    if (name === 'panel-toggle') {
      var panel = el.closest('.panel');
      var opening = !panel.classList.contains('open');
      panel.classList.toggle('open', opening);
      el.setAttribute('aria-expanded', opening ? 'true' : 'false');
      args.opening = opening ? 'true' : 'false';
    }
    apply(core.click(name, JSON.stringify(args)));
    // After a chip's ✕ the focus goes to the chip that took its place, or to the list's field.
    if (name === 'chip-del') {
      var next = document.querySelector('[data-act="chip-del"][data-key="' + CSS.escape(args.key || '') + '"][data-i="' +
        CSS.escape(args.i || '') + '"]') || $('chip-' + (args.key || ''));
      if (next) next.focus();
    }
  }

  document.addEventListener('click', function (e) {
    var dlg = $('dlg');
    if (e.target === dlg) { // the dimmed backdrop outside the box
      apply(core.click('dlg-close', '{}'));
      return;
    }
    var el = e.target.closest('[data-act]');
    // A click on a panel header away from its controls folds the panel, as its title does.
    if (!el && !e.target.closest('button, a, input, select, textarea, label')) {
      var hd = e.target.closest('.phd');
      if (hd) el = hd.querySelector('[data-act="panel-toggle"]');
    }
    if (!el || el.disabled) return;
    e.preventDefault();
    act(el);
  });

  function isEntry(el) {
    if (!el) return false;
    if (el.nodeName === 'TEXTAREA') return true;
    if (el.nodeName !== 'INPUT') return false;
    return ['button', 'submit', 'reset', 'file', 'range', 'color', 'radio'].indexOf(el.type) < 0;
  }

  document.addEventListener('keydown', function (e) {
    var t = e.target;
    if ((e.key === 'Enter' || e.key === ' ') && t.getAttribute && t.hasAttribute('data-act') &&
        t.nodeName !== 'BUTTON' && t.tabIndex >= 0 && !isEntry(t)) {
      e.preventDefault();
      act(t);
      return;
    }
    // Enter in a chip list's field adds the entry, as its Add button does; the field keeps the focus.
    if (e.key === 'Enter' && !e.isComposing && t.nodeName === 'INPUT' && t.id && t.closest('.chip-add')) {
      var by = t.closest('.chip-add').querySelector('[data-act="chip-add"]');
      if (by && !by.disabled) {
        e.preventDefault();
        act(by);
        var field = $(t.id);
        if (field) field.focus();
        return;
      }
    }
    if ((e.ctrlKey || e.metaKey) && !e.shiftKey && !e.altKey && (e.key === 'z' || e.key === 'Z')) {
      if (isEntry(document.activeElement) || watching()) return; // the field's own undo
      e.preventDefault();
      apply(core.click('undo', '{}'));
    }
  });

  $('dlg').addEventListener('cancel', function (e) { // Escape
    e.preventDefault();
    apply(core.click('dlg-close', '{}'));
  });

  function kindOf(el) {
    if (el.type === 'checkbox') return 'check';
    if (el.nodeName === 'SELECT') return 'select';
    if (el.type === 'number') return 'number';
    return 'text';
  }
  function valueOf(el) { return el.type === 'checkbox' ? String(el.checked) : wellFormed(el.value); }

  var searchTimer = 0;
  document.addEventListener('input', function (e) {
    var el = e.target;
    if (el.nodeName === 'TEXTAREA' && el.classList.contains('grow')) grow(el);
    var q = el.getAttribute && el.getAttribute('data-query');
    if (q) {
      core.setQuery(q, wellFormed(el.value));
      clearTimeout(searchTimer);
      if (el.nodeName === 'SELECT') { apply(core.view()); return; } // a filter draws at once
      searchTimer = setTimeout(function () {
        var active = document.activeElement;
        var caret = active && active.getAttribute('data-query') ? [active.getAttribute('data-query'), active.selectionStart, active.selectionEnd] : null;
        apply(core.view());
        if (caret) {
          var back = document.querySelector('[data-query="' + caret[0] + '"]');
          if (back) { back.focus(); back.setSelectionRange(caret[1], caret[2]); }
        }
      }, 220);
      return;
    }
    var path = el.getAttribute && el.getAttribute('data-bind');
    if (!path || watching()) return;
    var kind = kindOf(el);
    if (kind === 'check' || kind === 'select') return; // its change event follows at once and draws
    var out = core.input(path, kind, valueOf(el), false);
    apply(out); // the pill alone while typing
  });

  document.addEventListener('change', function (e) {
    var el = e.target;
    var change = el.getAttribute && el.getAttribute('data-change');
    if (change && watching()) return;
    if (change) { // a choice that carries an action instead of a record path
      var a = argsOf(el);
      delete a.change;
      a.value = wellFormed(el.value);
      apply(core.click(change, JSON.stringify(a)));
      return;
    }
    var path = el.getAttribute && el.getAttribute('data-bind');
    if (!path || watching()) return;
    apply(core.input(path, kindOf(el), valueOf(el), true));
  });

  window.addEventListener('resize', function () { publishTopbar(); queueLights(); });
  var knownScrollY = window.scrollY;
  window.addEventListener('scroll', function () { knownScrollY = window.scrollY; queueLights(); }, { passive: true });
  // The page grows or shrinks without a render too (pictures and fonts arriving): the lights follow.
  if (window.ResizeObserver) {
    var grows = new ResizeObserver(queueLights);
    grows.observe($('page'));
    grows.observe($('rail'));
  }
  window.addEventListener('beforeunload', function (e) {
    storeNow();
    if (core && core.confirmLeave()) { e.preventDefault(); e.returnValue = ''; }
  });
  window.addEventListener('pagehide', storeNow);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') storeNow();
  });

  // Another tab of the sheet took the edit lock, or this one got it (48-tab-lock.js). Either way the
  // sheet shows the stored record and drops its undo steps: a watching tab's would be stale, and a
  // tab that takes over must never write back an older record.
  function tabRole(role) {
    if (!core) return;
    if (role === 'watch') storeNow(); // what this tab changed last reaches the store first
    core.setReadOnly(role === 'watch');
    apply(core.reloadStored());
  }
  window.addEventListener('storage', function (e) {
    if (core && watching() && (e.key === 'vk_cadrex_v3' || e.key === null)) apply(core.reloadStored());
  });

  function start() {
    var ready = VkCore();
    var lock = window.vkTabLock ? window.vkTabLock.begin() : Promise.resolve(true);
    // The browser reads the whole local store on its first use: that happens here, while the core
    // is still compiling, rather than inside the core's first read.
    try { void window.localStorage.length; } catch (e) { /* the core finds out for itself */ }
    Promise.all([ready, lock]).then(function (got) {
      var mod = got[0];
      core = mod;
      window.vkCore = mod; // for the browser tests
      window.vkHost.answer = function (id, ok, text) { apply(core.answer(id, ok, text)); };
      core.setReadOnly(!!(window.vkTabLock && window.vkTabLock.watching()));
      apply(core.boot());
      if (window.vkTabLock) window.vkTabLock.onChange(tabRole);
      // A file the desktop program was asked to open is loaded as Load loads one. The program calls
      // vkOpenedFile again when it is asked to open another while the sheet is up.
      if (window.vkDesktop) {
        window.vkOpenedFile = function () {
          window.vkDesktop.openedFile().then(function (path) {
            if (path) apply(core.click('open-file', JSON.stringify({ path: path })));
          }, function (e) { console.warn('No opened file:', e); });
        };
        window.vkOpenedFile();
      }
      root.setAttribute('data-booted', '1');
      window.vkBook.load(core).then(function (took) {
        if (took) apply(core.view());
        root.setAttribute('data-book', took ? '1' : '0');
      }, function (e) {
        console.warn('Sourcebook pages not loaded:', e);
        root.setAttribute('data-book', '0');
      });
    });
  }
  // A page the cache worker serves has the core on this device: it starts at once. Otherwise the
  // frame is painted first, and then the core is downloaded, compiled and started (a page that is
  // not drawn, a tab in the background, starts it after a moment instead).
  var started = false;
  function startOnce() {
    if (started) return;
    started = true;
    start();
  }
  if (navigator.serviceWorker && navigator.serviceWorker.controller) {
    startOnce();
  } else {
    requestAnimationFrame(function () { setTimeout(startOnce, 0); });
    setTimeout(startOnce, 100);
  }
})();
