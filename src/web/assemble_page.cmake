# cmake -DSHELL=... -DSCRIPT=... -DWASM=... -DOUTPUT=... -P assemble_page.cmake
# The page in one file: the shell with the WebAssembly as base64 text and
# the script (emscripten's, with page.js after it) put in.
file(READ ${SHELL} page)
file(READ ${SCRIPT} script)
execute_process(COMMAND base64 -w0 ${WASM} OUTPUT_VARIABLE wasm RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "base64 could not read ${WASM}")
endif()
string(FIND "${script}" "</script" inside)
if(NOT inside EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} holds </script, which would end the page's script")
endif()
string(REPLACE "{{{ WASM }}}" "${wasm}" page "${page}")
string(REPLACE "{{{ SCRIPT }}}" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
