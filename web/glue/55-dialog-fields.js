// Two small page helpers the core asks for through attributes of its markup:
// - a button with data-fields="id id …" hands the core the values of those dialog fields (each under
//   its field's name; a check box as "true"/"false"), so one click can carry a whole small form;
// - an element marked data-scroll-here is scrolled smoothly to the middle of the view once drawn.
(function () {
  'use strict';
  if (typeof document === 'undefined') return; // loaded by a test runner, not a page

  // Runs before the sheet's own click handler reads the button's data-* values.
  document.addEventListener('click', function (e) {
    var el = e.target.closest && e.target.closest('[data-fields]');
    if (!el) return;
    el.getAttribute('data-fields').split(/\s+/).forEach(function (id) {
      var f = id && document.getElementById(id);
      if (!f || !f.name || !/^[a-z]+$/.test(f.name)) return;
      el.setAttribute('data-' + f.name, f.type === 'checkbox' ? String(f.checked) : f.value);
    });
  }, true);

  function scrollHere() {
    var el = document.querySelector('[data-scroll-here]');
    if (!el) return;
    el.removeAttribute('data-scroll-here');
    // After the sheet has put the scroll position back for this render.
    setTimeout(function () {
      if (el.isConnected) el.scrollIntoView({ behavior: 'smooth', block: 'center' });
    }, 50);
  }
  var page = document.getElementById('page');
  if (page) {
    new MutationObserver(scrollHere).observe(page, {
      childList: true, subtree: true, attributes: true, attributeFilter: ['data-scroll-here'],
    });
  }
})();
