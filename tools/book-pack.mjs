// Packs the sourcebook pages for the page: checks the file with the core's own check (the built
// module, run under node), then writes book.js carrying the pages gzip-compressed as base64. Without
// a file the script carries none, and the sheet runs as without the data set.
// Usage: node book-pack.mjs <core.js> <out book.js> [pages.json]
import { createRequire } from 'node:module';
import { readFileSync, writeFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';

const [coreJs, out, pagesFile] = process.argv.slice(2);
const head = '// The sourcebook pages (gzip, base64), or null when this build carries none.\n';
if (!pagesFile) {
  writeFileSync(out, head + 'window.vkBookPages = null;\n');
  process.exit(0);
}
const require = createRequire(import.meta.url);
const core = await require(coreJs)();
let text;
try {
  if (statSync(pagesFile).size > 64 * 1024 * 1024) throw new Error('larger than 64 MB');
  text = readFileSync(pagesFile, 'utf8');
} catch (e) {
  console.error(`book pages: cannot read ${pagesFile}: ${e.message}`);
  process.exit(1);
}
const fault = core.bookFault(text);
if (fault) {
  console.error(`book pages: ${pagesFile}: ${fault}`);
  process.exit(1);
}
const packed = gzipSync(Buffer.from(text, 'utf8'), { level: 9 }).toString('base64');
writeFileSync(out, head + 'window.vkBookPages = "' + packed + '";\n');
console.log(`book pages: ${text.length} characters packed into ${packed.length} bytes`);
