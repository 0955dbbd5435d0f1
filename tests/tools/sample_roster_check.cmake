# The sample roster tool run as a user runs it (under wine for the Windows
# build): it makes the folder and writes the roster, refuses to overwrite it
# without --force, and overwrites it with --force.
#   cmake -DTOOL=... -DEMULATOR=... -DROSTER=ROSTER. -P sample_roster_check.cmake
# in an empty working folder.
cmake_minimum_required(VERSION 3.25)

function(run_tool expected_status)
  execute_process(COMMAND ${EMULATOR} "${TOOL}" ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE stderr)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "${TOOL} ${ARGN}: status ${status}, expected ${expected_status}\n${stderr}")
  endif()
  set(stderr "${stderr}" PARENT_SCOPE)
endfunction()

function(expect_sample what)
  file(GLOB names RELATIVE "${CMAKE_CURRENT_BINARY_DIR}/try" "${CMAKE_CURRENT_BINARY_DIR}/try/*")
  if(NOT names STREQUAL "${ROSTER}")
    message(FATAL_ERROR "${what}: the folder holds '${names}', expected '${ROSTER}' alone")
  endif()
  file(SIZE "try/${ROSTER}" size)
  file(READ "try/${ROSTER}" first_name OFFSET 1 LIMIT 14)
  if(NOT size EQUAL 752 OR NOT first_name STREQUAL "Dana Whitcombe")
    message(FATAL_ERROR "${what}: ${size} bytes, record 0 named '${first_name}'")
  endif()
endfunction()

file(REMOVE_RECURSE try)
run_tool(0 try)
expect_sample("a new folder")

file(WRITE "try/${ROSTER}" "the user's own roster")
run_tool(1 try)
if(NOT stderr MATCHES "use --force to overwrite")
  message(FATAL_ERROR "the refusal does not say how to overwrite:\n${stderr}")
endif()
file(READ "try/${ROSTER}" kept)
if(NOT kept STREQUAL "the user's own roster")
  message(FATAL_ERROR "an existing roster was overwritten without --force")
endif()

run_tool(0 --force try)
expect_sample("--force")
file(REMOVE_RECURSE try)
