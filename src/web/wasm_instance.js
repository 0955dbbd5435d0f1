// The module that the page's first script compiled (wasm_loader.js),
// instantiated with the imports of emscripten's script.
Module['instantiateWasm'] = (imports, receive) => {
  corvaneWasm.then((module) => WebAssembly.instantiate(module, imports)).then(
    (instance) => receive(instance),
    (e) => console.error('corvane: the WebAssembly could not be instantiated:', e));
  return {};
};
