# corvane.html in what is shipped: the Debian package and `make install`
# put it in share/corvane/, the Windows zip beside corvane.exe. The page is
# the web build's (src/web); CORVANE_PAGE says where it comes from:
#   a path   that corvane.html, made by a web build elsewhere;
#   build    made here by a web build of this source tree inside this build
#            folder (web-page/), with Debian's emscripten;
#   none     no page shipped (the default).
# The presets that make what is shipped (release, package, windows) say
# build; without emscripten they warn and ship no page.
set(CORVANE_PAGE none CACHE STRING
    "corvane.html to ship: a path to a built page, build (with emscripten, here), or none")
set(emscripten_toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(CORVANE_PAGE STREQUAL build AND NOT EXISTS ${emscripten_toolchain})
  message(WARNING "corvane.html is not shipped: Debian's emscripten is not installed (apt-get install emscripten); "
                  "or pass -DCORVANE_PAGE=PATH-TO/corvane.html")
  return()
endif()

if(CORVANE_PAGE STREQUAL none)
  return()
elseif(CORVANE_PAGE STREQUAL build)
  include(ExternalProject)
  set(corvane_page_file ${PROJECT_BINARY_DIR}/web-page/corvane.html)
  # Built every time, so that a change to the sources reaches the page; the
  # web build itself does only what changed. Its default build command
  # shares the outer build's jobs (`cmake --build` inside make would not).
  ExternalProject_Add(corvane_web_page
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${PROJECT_BINARY_DIR}/web-page
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${emscripten_toolchain} -DCMAKE_BUILD_TYPE=MinSizeRel -DCORVANE_TESTS=OFF
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${corvane_page_file}
    INSTALL_COMMAND "")
else()
  get_filename_component(corvane_page_file ${CORVANE_PAGE} ABSOLUTE)
endif()

if(WIN32)
  install(FILES ${corvane_page_file} DESTINATION .)
else()
  install(FILES ${corvane_page_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/corvane)
endif()
