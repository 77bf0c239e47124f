// Put at the head of the core's loader (emcc --pre-js). Under Node (the build's sourcebook check,
// the parity test) the core's .wasm is read from beside the loader: Node's fetch cannot read files.
if (typeof process == 'object' && process.versions && process.versions.node && !Module['wasmBinary']) {
  Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'core.wasm'));
}
