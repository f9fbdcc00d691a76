// Under node, the program's files are found beside the script, whatever folder node runs in, and
// the wasm is read from its file (node's fetch takes no file paths).
if (typeof process === 'object' && typeof window === 'undefined' && typeof __filename === 'string') {
  var Module = {
    locateFile: name => require('path').join(__dirname, name),
    wasmBinary: require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm')),
  };
}
