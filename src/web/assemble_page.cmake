# cmake -DSHELL=... -DLOADER=... -DSCRIPT=... -DWASM=... -DGZIP=... -DOUTPUT=... -P assemble_page.cmake
# The page in one file: the shell with the WebAssembly, gzipped, as base64
# text, the script that decodes and compiles it, and the program's script
# (emscripten's, with page.js after it) put in.
file(READ ${SHELL} page)
file(READ ${LOADER} loader)
file(READ ${SCRIPT} script)
execute_process(COMMAND ${GZIP} -9 -n -c ${WASM} COMMAND base64 -w0
                OUTPUT_VARIABLE wasm RESULTS_VARIABLE results)
foreach(result IN LISTS results)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip and base64 could not encode ${WASM}")
  endif()
endforeach()
foreach(part loader script)
  string(FIND "${${part}}" "</script" inside)
  if(NOT inside EQUAL -1)
    message(FATAL_ERROR "the ${part} holds </script, which would end the page's script")
  endif()
endforeach()
string(REPLACE "{{{ WASM }}}" "${wasm}" page "${page}")
string(REPLACE "{{{ LOADER }}}" "${loader}" page "${page}")
string(REPLACE "{{{ SCRIPT }}}" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
