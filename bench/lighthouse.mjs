// An outside audit of the built page: Lighthouse 12 (npm, pinned in package.json) with Debian's
// Chromium, on the page served compressed (Brotli, else gzip, with each file's own type) on
// 127.0.0.1, once with the desktop preset and once with the mobile one. Prints the four category
// scores, the key metrics and every audit that did not pass. It needs no network.
// Usage: node bench/lighthouse.mjs [web dir] [--preset desktop|mobile] [--json dir]   (after scripts/build)
//   --json dir: also writes each preset's full report there (lighthouse-<preset>.json).
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync, mkdirSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';

const args = process.argv.slice(2);
function option(name) {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : null;
}
const only = option('--preset');
const jsonDir = option('--json');
const dir = args[0] || new URL('../dist/web/', import.meta.url).pathname;
const presets = only ? [only] : ['desktop', 'mobile'];
for (const p of presets) if (p !== 'desktop' && p !== 'mobile') throw new Error(`unknown preset ${p}`);

// ---- the page, served as a host would: compressed, typed, revalidated on every visit ----
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.webp': 'image/webp' };
const packed = new Map(); // path -> { plain, br, gzip }
function filesOf(path) {
  if (!packed.has(path)) {
    const plain = readFileSync(path);
    packed.set(path, { plain, br: brotliCompressSync(plain, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }),
      gzip: gzipSync(plain, { level: 9 }) });
  }
  return packed.get(path);
}
const server = createServer((req, res) => {
  const rel = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  const path = join(dir, rel.endsWith('/') ? rel + 'index.html' : rel);
  if (!path.startsWith(dir) || !statSync(path, { throwIfNoEntry: false })?.isFile()) {
    res.writeHead(404, { 'content-type': 'text/plain' });
    res.end('not found');
    return;
  }
  const f = filesOf(path);
  const accepts = String(req.headers['accept-encoding'] || '');
  const [encoding, body] = /\bbr\b/.test(accepts) ? ['br', f.br] : /\bgzip\b/.test(accepts) ? ['gzip', f.gzip] : [null, f.plain];
  const headers = { 'content-type': TYPES[extname(path)] || 'application/octet-stream', 'cache-control': 'no-cache',
    'vary': 'Accept-Encoding', 'x-content-type-options': 'nosniff', 'content-length': body.length };
  if (encoding) headers['content-encoding'] = encoding;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
});
// Compressed before the audit starts, so that no answer waits for the compressor.
(function packAll(d) {
  for (const e of readdirSync(d, { withFileTypes: true }))
    if (e.isDirectory()) packAll(join(d, e.name));
    else filesOf(join(d, e.name));
})(dir);
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/`;

// ---- Debian's Chromium, a fresh profile for each preset, with a debugging port for Lighthouse ----
async function startChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'vk-lighthouse-'));
  const proc = spawn('/usr/bin/chromium', ['--headless=new', '--no-sandbox', '--remote-debugging-port=0',
    `--user-data-dir=${profile}`, '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic', 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
  const port = await new Promise((ok, no) => {
    let text = '';
    const timer = setTimeout(() => no(new Error(`Chromium gave no debugging port:\n${text}`)), 30000);
    proc.stderr.on('data', (d) => {
      text += d;
      const m = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(text);
      if (m) { clearTimeout(timer); ok(Number(m[1])); }
    });
    proc.on('exit', () => no(new Error(`Chromium ended:\n${text}`)));
  });
  const stop = async () => {
    const ended = new Promise((ok) => proc.once('exit', ok));
    proc.kill();
    await ended;
    rmSync(profile, { recursive: true, force: true });
  };
  return { port, stop };
}

const METRICS = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift',
  'speed-index', 'interactive'];

function report(preset, lhr) {
  const cats = Object.values(lhr.categories).map((c) => `${c.title} ${Math.round(c.score * 100)}`);
  console.log(`\n== ${preset}: ${cats.join(', ')}`);
  console.log('   ' + METRICS.map((id) => `${lhr.audits[id].title} ${lhr.audits[id].displayValue}`).join(', '));
  for (const c of Object.values(lhr.categories)) {
    const failing = c.auditRefs.map((r) => lhr.audits[r.id]).filter((a) =>
      a.score !== null && a.score < 1 && !METRICS.includes(a.id) &&
      (a.scoreDisplayMode === 'binary' || a.scoreDisplayMode === 'metricSavings' || a.scoreDisplayMode === 'numeric'));
    for (const a of failing)
      console.log(`   ${c.title}: ${a.id} (${a.title})${a.displayValue ? ': ' + a.displayValue : ''}`);
  }
  for (const w of lhr.runWarnings) console.log(`   warning: ${w}`);
}

try {
  for (const preset of presets) {
    const chrome = await startChromium();
    try {
      const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' },
        preset === 'desktop' ? desktopConfig : undefined);
      report(preset, result.lhr);
      if (jsonDir) {
        mkdirSync(jsonDir, { recursive: true });
        writeFileSync(join(jsonDir, `lighthouse-${preset}.json`), result.report);
      }
    } finally {
      await chrome.stop();
    }
  }
} finally {
  server.close();
  server.closeAllConnections();
}
