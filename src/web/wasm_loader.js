// The page's first script: the WebAssembly, gzipped and as base64 text in
// the element before it, decoded, inflated by the browser's own
// DecompressionStream and compiled as it inflates, while the parser goes on
// to the program's script. `corvaneWasm` is the compiled module's promise;
// the program's script instantiates it (wasm_instance.js). A browser
// without DecompressionStream gets a rejected promise and says why in its
// console; the start view stays as it is.
var corvaneWasm = (async () => {
  const text = document.getElementById('corvane-wasm').textContent;
  let gzipped;
  if (Uint8Array.fromBase64) {
    gzipped = Uint8Array.fromBase64(text);
  } else {
    const bytes = atob(text);
    gzipped = new Uint8Array(bytes.length);
    for (let i = 0; i < bytes.length; ++i) gzipped[i] = bytes.charCodeAt(i);
  }
  // A Response over the bytes in memory: its body is a stream that no
  // request stands behind.
  const wasm = new Response(gzipped).body.pipeThrough(new DecompressionStream('gzip'));
  const compiled = WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(new Response(wasm, { headers: { 'Content-Type': 'application/wasm' } }))
    : new Response(wasm).arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  return compiled;
})();
corvaneWasm.catch((e) => console.error('corvane: the WebAssembly could not be compiled:', e));
