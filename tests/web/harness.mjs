// Shared pieces of the browser tests: a static server for the built page on 127.0.0.1 and Debian's
// Chromium driven by playwright-core (never a downloaded browser).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, extname, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.wasm': 'application/wasm' };

// The built page the tests open: dist/web, or another build of it named by VK_WEB_DIR.
export const WEB_DIR = process.env.VK_WEB_DIR || new URL('../../dist/web/', import.meta.url).pathname;

// hook(req, res), when given, answers first: it returns true when it has answered the request.
export async function serve(dir, hook = null) {
  const server = createServer(async (req, res) => {
    if (hook && hook(req, res)) return;
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(dir, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(dir)) { res.writeHead(403); res.end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'content-type': TYPES[extname(file)] || 'application/octet-stream' });
      res.end(body);
    } catch { res.writeHead(404); res.end('not found'); }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  // Closing drops the connections a browser keeps open, so the server is really gone.
  const close = () => new Promise((ok) => { server.close(ok); server.closeAllConnections(); });
  return { url: `http://127.0.0.1:${server.address().port}/`, close };
}

// A copy of the built page in a new folder whose book.js carries a small made-up book of 445 pages,
// so the page viewer has pages to show. The caller removes the folder.
export function pageWithBook(prefix) {
  const dir = mkdtempSync(join(tmpdir(), prefix));
  cpSync(WEB_DIR, dir, { recursive: true });
  const pages = Array.from({ length: 445 }, (_, i) => ({ page: i + 1, text: `Page ${i + 1} of the test book.` }));
  writeFileSync(join(dir, 'book.js'), `window.vkBookPages = "${gzipSync(Buffer.from(JSON.stringify(pages))).toString('base64')}";\n`);
  return dir;
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'vk-chromium-'));
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', '--disable-quic'],
  });
  const close = async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); };
  return { browser, close };
}

// The page's Content-Security-Policy refuses string evaluation, and playwright-core 1.49 evaluates
// a waitForFunction predicate from a string on each retry: the tests' own contexts set the policy
// aside unless they ask for it (bypassCSP: false), and then wait with `until`.
// Opens the sheet and waits for the core to boot.
export async function openSheet(browser, url, opts = {}) {
  const context = await browser.newContext({ viewport: { width: 1440, height: 920 }, bypassCSP: true, ...opts });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(url);
  await page.waitForSelector('html[data-booted="1"]');
  return { context, page, errors };
}

// Without the platform's pickers the sheet downloads and uses a file chooser.
export const PLAIN = () => { delete window.showSaveFilePicker; delete window.showOpenFilePicker; };

// Opens the sheet in a context that accepts downloads, after `init` (a script run before the page's
// own), and waits past the boot's delayed toasts.
export async function sheetWithFiles(browser, url, init) {
  const context = await browser.newContext({ viewport: { width: 1440, height: 920 }, acceptDownloads: true, bypassCSP: true });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await page.waitForSelector('html[data-booted="1"]');
  await page.waitForTimeout(750);
  return { context, page, errors };
}

// Loads a file through the top bar's Load and the file chooser.
export async function loadThroughChooser(page, path) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#topbar [data-act="import"]')]);
  await chooser.setFiles(path);
}

// Waits until fn(arg), run in the page, is true; false after `timeout` ms. Each check is an
// evaluation of its own, so it works under the page's policy.
export async function until(page, fn, arg, timeout = 5000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await page.evaluate(fn, arg)) return true;
    if (Date.now() > end) return false;
    await new Promise((ok) => setTimeout(ok, 15));
  }
}

// Waits until the toast reads exactly `text` (and fails with what it read instead).
export async function toastIs(page, text) {
  if (!(await until(page, (t) => document.getElementById('toast').textContent === t, text)))
    throw new Error(`toast: ${await page.locator('#toast').textContent()} (wanted ${text})`);
}

// Puts axe-core into the page as the test's own evaluation: the page's Content-Security-Policy lets
// no script in that the page did not load itself, so a script element would be refused.
const AXE_SOURCE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
export async function withAxe(page) {
  if (!(await page.evaluate(() => !!window.axe))) await page.evaluate(AXE_SOURCE);
}
