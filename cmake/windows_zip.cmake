# The zip for Windows users: cpack --config build-windows/CPackConfig.cmake
# makes build-windows/corvane-<version>-windows-x86_64.zip, one folder of
# that name holding the two programs (stripped), the browser page
# corvane.html, the user's README and the copyright notice, the texts in
# Windows line endings. scripts/check-zip checks it.
install(TARGETS corvane RUNTIME DESTINATION .)
# The sample tool under the name the Linux package gives it.
install(PROGRAMS $<TARGET_FILE:make_sample_roster> DESTINATION . RENAME corvane-sample-roster.exe)
# install(PROGRAMS) is never stripped by itself: do what install(TARGETS) does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/corvane-sample-roster.exe\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")

configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt ${PROJECT_BINARY_DIR}/zip/README.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/zip/COPYRIGHT.txt
               @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/zip/README.txt ${PROJECT_BINARY_DIR}/zip/COPYRIGHT.txt DESTINATION .)
# The browser page beside the programs.
include(cmake/web_page.cmake)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "Corvane authors")
set(CPACK_PACKAGE_FILE_NAME corvane-${PROJECT_VERSION}-windows-x86_64)
# The zip lands in the build folder whatever folder cpack runs in (by
# itself it writes to the current one); cpack -B DIR puts it in DIR.
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
include(CPack)
