# Debian's hardening for the programs that are installed:
#
#   corvane_harden(TARGET... [STATIC_PIE TARGET...])
#
# hardens each TARGET and the project's static libraries it is made of,
# which hold nearly all of its code, with what dpkg-buildflags gives a
# package with hardening=+all, and with the two flags that Debian 13's dpkg
# adds to them (stackclash, branch):
#
#   -D_FORTIFY_SOURCE=2          copies and formatted output into a buffer of
#                                known size checked (optimised builds only:
#                                glibc needs -O for it)
#   -fstack-protector-strong     a canary in every frame that holds an array
#                                or has a local's address taken
#   -Werror=format-security      no printf-like call with a format that is
#                                not a literal and no arguments
#   -fstack-clash-protection     a frame larger than a page probed page by page
#   -fcf-protection              indirect-branch targets marked (endbr64); the
#                                program is marked for IBT and the shadow
#                                stack only where every object linked is,
#                                which Debian 12's C start files are not
#   -Wl,-z,relro -Wl,-z,now      every symbol bound at the start, then the
#                                relocated data and the GOT made read-only
#   PIE                          -fPIE and -pie, which Debian's GCC does anyway
#
# STATIC_PIE names the targets linked with -static-pie: position-independent
# already, and a -pie after -static-pie would link them dynamically again.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

set(corvane_hardening_compile_flags)
# -Werror=format-security is only taken with -Wformat on (GCC warns that it
# is ignored otherwise, and the check would fail): checked with it, and
# given with it, as dpkg-buildflags gives them.
set(CMAKE_REQUIRED_FLAGS -Wformat)
foreach(flag -fstack-protector-strong -Werror=format-security -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "CORVANE_CXX_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    list(APPEND corvane_hardening_compile_flags ${flag})
  endif()
endforeach()
unset(CMAKE_REQUIRED_FLAGS)
if(CORVANE_CXX_HAS_Werror_format_security)
  list(PREPEND corvane_hardening_compile_flags -Wformat)
endif()
check_linker_flag(CXX "LINKER:-z,relro,-z,now" CORVANE_LINKER_HAS_RELRO_NOW)

# The project's own static libraries that TARGET links, directly or through
# others, into OUT.
function(corvane_own_libraries target out)
  set(found ${${out}})
  get_target_property(libraries ${target} LINK_LIBRARIES)
  foreach(library IN LISTS libraries)
    if(NOT TARGET ${library} OR library IN_LIST found)
      continue()
    endif()
    get_target_property(imported ${library} IMPORTED)
    get_target_property(type ${library} TYPE)
    if(imported OR NOT type STREQUAL STATIC_LIBRARY)
      continue()
    endif()
    list(APPEND found ${library})
    corvane_own_libraries(${library} found)
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(corvane_harden)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "STATIC_PIE")
  set(compiled)
  foreach(program IN LISTS arg_UNPARSED_ARGUMENTS arg_STATIC_PIE)
    list(APPEND compiled ${program})
    corvane_own_libraries(${program} compiled)
  endforeach()
  list(REMOVE_DUPLICATES compiled)
  foreach(target IN LISTS compiled)
    target_compile_options(${target} PRIVATE
      ${corvane_hardening_compile_flags} -fPIE
      # Undefined first: a toolchain may define it already, at another level.
      $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
  endforeach()
  foreach(program IN LISTS arg_UNPARSED_ARGUMENTS arg_STATIC_PIE)
    if(CORVANE_LINKER_HAS_RELRO_NOW)
      target_link_options(${program} PRIVATE LINKER:-z,relro,-z,now)
    endif()
  endforeach()
  foreach(program IN LISTS arg_UNPARSED_ARGUMENTS)
    target_link_options(${program} PRIVATE -pie)
  endforeach()
endfunction()
