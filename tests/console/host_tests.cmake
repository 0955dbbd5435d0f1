# The ncurses host's pure parts: the glyph table and the key decoding.
add_executable(curses_host_tests
  ${CMAKE_CURRENT_LIST_DIR}/cp437_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/curses_host_test.cpp
)
target_link_libraries(curses_host_tests PRIVATE corvane_curses_host GTest::gtest_main)
gtest_discover_tests(curses_host_tests)
