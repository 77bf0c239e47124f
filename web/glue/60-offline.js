// Offline use of the web page: registers the cache worker (web/sw.js) and offers a newer deployment
// with a small bar at the bottom of the window. Does nothing where there are no cache workers, when
// the page was opened from a file, and inside the desktop program (its files are already local, and a
// cache would only serve stale copies of files an update has just replaced).
(function () {
  'use strict';
  if (typeof window === 'undefined' || typeof navigator === 'undefined') return;
  if (!('serviceWorker' in navigator) || location.protocol === 'file:' || window.vkDesktop) return;

  var sw = navigator.serviceWorker;
  var scope = location.pathname.slice(0, location.pathname.lastIndexOf('/') + 1);
  // Only a page that a worker already served reloads when another takes over: a first install
  // takes control of a page that is already current.
  var hadController = !!sw.controller;
  var reloading = false;
  var bar = null;

  function style(el, css) { for (var k in css) el.style[k] = css[k]; return el; }
  function button(text, css) {
    var b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    return style(b, Object.assign({ font: 'inherit', cursor: 'pointer', border: '0', borderRadius: '4px' }, css));
  }

  function offer(worker) {
    if (bar || !worker) return;
    bar = style(document.createElement('div'), {
      position: 'fixed', left: '50%', bottom: '22px', transform: 'translateX(-50%)', zIndex: '2147483647',
      width: 'max-content', maxWidth: 'min(92vw, 520px)', boxSizing: 'border-box', display: 'flex',
      alignItems: 'center', gap: '12px', padding: '10px 12px 10px 16px', background: '#111317', color: '#e9eef5',
      border: '1px solid #3ee8d8', borderRadius: '4px', font: '14px system-ui, -apple-system, "Segoe UI", sans-serif',
      boxShadow: '0 6px 24px rgba(0,0,0,.5)'
    });
    bar.id = 'vk-update';
    bar.setAttribute('role', 'status');
    var text = document.createElement('span');
    text.textContent = 'A new version of this sheet is ready.';
    var reload = button('Reload', { background: '#3ee8d8', color: '#06201d', padding: '6px 12px', fontWeight: '600' });
    reload.addEventListener('click', function () {
      hadController = true;
      worker.postMessage('SKIP_WAITING');
    });
    var dismiss = button('\u2715', { background: 'transparent', color: '#8b97a8', padding: '4px 6px' });
    dismiss.setAttribute('aria-label', 'Dismiss');
    dismiss.addEventListener('click', function () { bar.remove(); bar = null; });
    bar.appendChild(text);
    bar.appendChild(reload);
    bar.appendChild(dismiss);
    document.body.appendChild(bar);
  }

  sw.addEventListener('controllerchange', function () {
    if (!hadController || reloading) return;
    reloading = true;
    location.reload();
  });

  window.addEventListener('load', function () {
    sw.register('sw.js', { scope: scope }).then(function (reg) {
      if (reg.waiting && sw.controller) offer(reg.waiting);
      reg.addEventListener('updatefound', function () {
        var w = reg.installing;
        if (!w) return;
        w.addEventListener('statechange', function () {
          if (w.state === 'installed' && sw.controller) offer(w);
        });
      });
      var check = function () { reg.update().catch(function () { /* offline or unreachable: try later */ }); };
      setTimeout(check, 3000);
      document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'visible') check();
      });
    }, function (err) {
      console.warn('Offline use is unavailable: the cache worker could not be registered.', err);
    });
  });
})();
