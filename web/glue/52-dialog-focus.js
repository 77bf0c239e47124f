// Keeps the keyboard inside the open dialog: Tab from its last control goes round to its first, and
// Shift+Tab from its first to its last (a modal dialog alone would let the focus leave the page).
(function () {
  'use strict';
  if (typeof document === 'undefined') return; // loaded by a test runner, not a page

  var FOCUSABLE = 'button, [href], input, select, textarea, summary, [tabindex]';
  function stops(dlg) {
    var all = dlg.querySelectorAll(FOCUSABLE), out = [];
    for (var i = 0; i < all.length; i++) {
      var el = all[i];
      if (el.disabled || el.tabIndex < 0 || el.hidden || el.closest('[inert]')) continue;
      var box = el.getBoundingClientRect();
      if (box.width > 0 || box.height > 0) out.push(el);
    }
    return out;
  }

  document.addEventListener('keydown', function (e) {
    if (e.key !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey) return;
    var dlg = document.getElementById('dlg');
    if (!dlg || !dlg.open) return;
    var list = stops(dlg);
    if (!list.length) return;
    var first = list[0], last = list[list.length - 1], at = document.activeElement;
    var inside = dlg.contains(at);
    if (e.shiftKey ? (!inside || at === first) : (!inside || at === last)) {
      e.preventDefault();
      (e.shiftKey ? last : first).focus();
    }
  });
})();
