// The WebAssembly comes in the page as base64 text, in the element before
// this script: text the HTML parser passes over faster than a string in the
// script, decoded and handed to the browser to compile at the script's start.
Module['instantiateWasm'] = (imports, receive) => {
  const text = atob(document.getElementById('corvane-wasm').textContent);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  WebAssembly.instantiate(bytes, imports).then((result) => receive(result.instance));
  return {};
};
