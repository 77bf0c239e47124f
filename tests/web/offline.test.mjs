// The installable page over a real local HTTP server: the cache worker installs and the page opens
// with the server gone; a navigation that an access gate redirects is not cached; a web page given
// for a missing asset is not cached; a new build's worker is offered by the update bar and Reload
// switches to it. Each test serves its own copy of the built page so that it can change files.
import assert from 'node:assert/strict';
import { test, after, before } from 'node:test';
import { cpSync, mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, openSheet, WEB_DIR } from './harness.mjs';

let chrome;
const copies = [];
before(async () => { chrome = await launch(); });
after(async () => {
  await chrome.close();
  for (const d of copies) rmSync(d, { recursive: true, force: true });
});

function copyOfPage() {
  const dir = mkdtempSync(join(tmpdir(), 'vk-web-'));
  cpSync(WEB_DIR, dir, { recursive: true });
  copies.push(dir);
  return dir + '/';
}

// Waits until a worker controls the page and its cache holds the app shell.
async function controlled(page) {
  await page.evaluate(async () => {
    const sw = navigator.serviceWorker;
    await sw.ready;
    if (!sw.controller) await new Promise((ok) => sw.addEventListener('controllerchange', ok, { once: true }));
  });
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

// Whether the worker's cache holds the path, asked until it answers yes or two seconds pass (the
// worker stores an answer just after handing it to the page).
const cachedSoon = (page, path) => page.evaluate(async (p) => {
  for (let i = 0; i < 40; i++) {
    if (await caches.match(p)) return true;
    await new Promise((ok) => setTimeout(ok, 50));
  }
  return false;
}, path);

test('the page installs its worker, caches the app shell and opens with the server stopped', async () => {
  const dir = copyOfPage();
  const srv = await serve(dir);
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await controlled(page);
  const names = await cacheNames(page);
  assert.equal(names.length, 1);
  assert.match(names[0], /^velkar-\d{12}$/);
  assert.equal(names[0], 'velkar-' + /var VERSION = '(\d{12})'/.exec(readFileSync(join(dir, 'sw.js'), 'utf8'))[1]);
  const shell = await page.evaluate(async (n) => (await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname).sort(), names[0]);
  assert.deepEqual(shell, ['/', '/app.js', '/book.js', '/core.wasm', '/icons/icon-192.png', '/icons/icon-512.png',
    '/icons/maskable-512.png', '/manifest.webmanifest']);
  assert.deepEqual(errors, []);

  await srv.close();
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  assert.equal(await page.locator('#strip [data-act="tab"]').count(), 7, 'the sheet, from the cache');
  assert.equal(await page.locator('#vk-update').count(), 0);
  await context.close();
});

test('a page load through the worker is asked of the network while the worker starts', async () => {
  const preloaded = [];
  const srv = await serve(copyOfPage(), (req) => {
    if (req.url === '/') preloaded.push(req.headers['service-worker-navigation-preload'] || null);
    return false;
  });
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await controlled(page);
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  assert.deepEqual(preloaded, [null, null, 'true'], 'the first visit, the worker caching the page, then the reload');
  assert.deepEqual(errors, []);
  await context.close();
  await srv.close();
});

test('a server that never answers a page load is given up after the timeout, and the cached sheet opens', async () => {
  let hang = false;
  const held = [];
  const srv = await serve(copyOfPage(), (req) => {
    if (!hang || req.url !== '/') return false;
    held.push(req); // never answered
    return true;
  });
  const { page, context } = await openSheet(chrome.browser, srv.url);
  await controlled(page);
  hang = true;
  await page.goto(srv.url);
  await page.waitForSelector('html[data-booted="1"]');
  assert.equal(held.length, 1, 'the network was asked first');
  await context.close();
  await srv.close();
});

test('a navigation redirected to a sign-in page is shown but never cached as the sheet', async () => {
  let gate = false;
  const srv = await serve(copyOfPage(), (req, res) => {
    if (gate && req.url === '/') { res.writeHead(302, { location: '/signin.html' }); res.end(); return true; }
    if (req.url === '/signin.html') {
      res.writeHead(200, { 'content-type': 'text/html' });
      res.end('<!doctype html><title>Sign in</title><p>Sign in to continue</p>');
      return true;
    }
    return false;
  });
  const { page, context } = await openSheet(chrome.browser, srv.url);
  await controlled(page);
  gate = true;
  await page.goto(srv.url);
  assert.equal(await page.title(), 'Sign in', 'the answer is shown');
  const root = await page.evaluate(async () => (await (await caches.match('/')).text()).includes('src="app.js"'));
  assert.equal(root, true, 'the cached page is still the sheet');

  await srv.close();
  await page.goto(srv.url);
  await page.waitForSelector('html[data-booted="1"]');
  await context.close();
});

test('an asset path answered with a web page and status 200 is not cached; a real asset is', async () => {
  const dir = copyOfPage();
  const png = readFileSync(join(dir, 'icons/icon-192.png'));
  const srv = await serve(dir, (req, res) => {
    if (req.url === '/icons/missing.png') {
      res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
      res.end('<!doctype html><p>Page not found</p>');
      return true;
    }
    if (req.url === '/icons/extra.png') { res.writeHead(200, { 'content-type': 'image/png' }); res.end(png); return true; }
    return false;
  });
  const { page, context } = await openSheet(chrome.browser, srv.url);
  await controlled(page);
  const statuses = await page.evaluate(async () => [(await fetch('icons/missing.png')).status, (await fetch('icons/extra.png')).status]);
  assert.deepEqual(statuses, [200, 200]);
  assert.equal(await cachedSoon(page, 'icons/extra.png'), true);
  assert.equal(await page.evaluate(async () => !!(await caches.match('icons/missing.png'))), false);
  await context.close();
  await srv.close();
});

test('a new build is offered by the update bar; dismissed it comes back; Reload switches to it', async () => {
  const dir = copyOfPage();
  const srv = await serve(dir);
  const { page, context, errors } = await openSheet(chrome.browser, srv.url);
  await controlled(page);
  const [first] = await cacheNames(page);

  const sw = readFileSync(join(dir, 'sw.js'), 'utf8');
  writeFileSync(join(dir, 'sw.js'), sw.replace(/var VERSION = '\d{12}'/, "var VERSION = '209912312359'"));
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  const bar = page.locator('#vk-update');
  await bar.waitFor();
  assert.equal(await bar.locator('span').innerText(), 'A new version of this sheet is ready.');
  const look = await bar.evaluate((el) => {
    const s = getComputedStyle(el), b = el.querySelectorAll('button');
    return { bg: s.backgroundColor, ink: s.color, border: s.borderTopColor, bottom: s.bottom, radius: s.borderTopLeftRadius,
      size: s.fontSize, position: s.position, reload: [b[0].textContent, getComputedStyle(b[0]).backgroundColor, getComputedStyle(b[0]).color],
      dismiss: [b[1].textContent, b[1].getAttribute('aria-label'), getComputedStyle(b[1]).color] };
  });
  assert.deepEqual(look, { bg: 'rgb(17, 19, 23)', ink: 'rgb(233, 238, 245)', border: 'rgb(62, 232, 216)', bottom: '22px',
    radius: '4px', size: '14px', position: 'fixed', reload: ['Reload', 'rgb(62, 232, 216)', 'rgb(6, 32, 29)'],
    dismiss: ['✕', 'Dismiss', 'rgb(139, 151, 168)'] });
  assert.deepEqual(await cacheNames(page), [first, 'velkar-209912312359'].sort(), 'the old cache stays while the new worker waits');

  await page.getByRole('button', { name: 'Dismiss' }).click();
  assert.equal(await bar.count(), 0);
  await page.reload();
  await page.waitForSelector('html[data-booted="1"]');
  await bar.waitFor();

  await Promise.all([page.waitForEvent('load'), bar.getByText('Reload').click()]);
  await page.waitForSelector('html[data-booted="1"]');
  assert.deepEqual(await cacheNames(page), ['velkar-209912312359'], 'the old build\'s cache is gone');
  assert.equal(await bar.count(), 0);
  assert.deepEqual(errors, []);
  await context.close();
  await srv.close();
});

test('the worker is registered in a browser, never inside the desktop program', async () => {
  const srv = await serve(copyOfPage());
  for (const [desktop, calls] of [[false, 1], [true, 0]]) {
    const context = await chrome.browser.newContext();
    await context.addInitScript((inDesktop) => {
      if (inDesktop) window.webkit = { messageHandlers: { vkDesktop: { postMessage: () => Promise.resolve(null) } } };
      const register = navigator.serviceWorker.register.bind(navigator.serviceWorker);
      window.registerCalls = 0;
      navigator.serviceWorker.register = (...a) => { window.registerCalls++; return register(...a); };
    }, desktop);
    const page = await context.newPage();
    await page.goto(srv.url, { waitUntil: 'load' });
    await page.waitForSelector('html[data-booted="1"]');
    assert.equal(await page.evaluate(() => window.registerCalls), calls, desktop ? 'desktop' : 'browser');
    await context.close();
  }
  await srv.close();
});
