# corvane.html in what is shipped: the Debian package and `make install`
# put it in share/corvane/, the Windows zip beside corvane.exe. The page is
# the web build's (src/web); CORVANE_PAGE says where it comes from:
#   a path   that corvane.html, made by a web build already (the test command
#            builds the web preset once and passes its page to the others);
#   build    made here by a web build of this source tree inside this build
#            folder (web-page/), with Debian's emscripten: what the package,
#            release and windows presets do by themselves where it is
#            installed;
#   none     no page shipped.
# By default the builds that make what is shipped (those without the tests,
# and the Windows build, which makes the zip) build it where emscripten is
# installed; without emscripten they ship no page, and say so.
set(emscripten_toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT CORVANE_TESTS OR WIN32)
  if(EXISTS ${emscripten_toolchain})
    set(page_default build)
  else()
    set(page_default none)
    message(WARNING "corvane.html is not shipped: Debian's emscripten is not installed (apt-get install emscripten), "
                    "or pass -DCORVANE_PAGE=PATH-TO/corvane.html")
  endif()
else()
  set(page_default none)
endif()
set(CORVANE_PAGE ${page_default} CACHE STRING
    "corvane.html to ship: a path to a built page, build (with emscripten, here), or none")

if(CORVANE_PAGE STREQUAL none)
  return()
elseif(CORVANE_PAGE STREQUAL build)
  include(ExternalProject)
  set(corvane_page_file ${PROJECT_BINARY_DIR}/web-page/corvane.html)
  # Built every time, so that a change to the sources reaches the page; the
  # web build itself does only what changed.
  ExternalProject_Add(corvane_web_page
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${PROJECT_BINARY_DIR}/web-page
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${emscripten_toolchain} -DCMAKE_BUILD_TYPE=MinSizeRel -DCORVANE_TESTS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target corvane_page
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
