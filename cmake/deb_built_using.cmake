# Run by CPack once it has made the Debian package (CPACK_POST_BUILD_SCRIPTS):
# adds the package's Built-Using field, which CPack cannot write. The field
# names the source package and version of every library archive linked into
# the programs (CPACK_CORVANE_STATIC_ARCHIVES), as Debian names statically
# linked code, for example "gcc-12 (= 12.2.0-14+deb12u1)"; dpkg is asked
# which package installed each archive and from which source. The package is
# then built again by dpkg-deb, which also checks the control file.
if(NOT CPACK_GENERATOR STREQUAL DEB OR NOT CPACK_CORVANE_STATIC_ARCHIVES)
  return()
endif()

set(sources)
foreach(archive IN LISTS CPACK_CORVANE_STATIC_ARCHIVES)
  execute_process(COMMAND dpkg-query --search ${archive}
                  OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "${archive} is in no Debian package: Built-Using cannot name its source")
  endif()
  # "libstdc++-12-dev:amd64: /usr/lib/gcc/x86_64-linux-gnu/12/libstdc++.a"
  string(REGEX REPLACE "^([^,:]+(:[a-z0-9-]+)?)[,:].*" "\\1" owner "${owner}")
  execute_process(COMMAND dpkg-query --show "--showformat=\${source:Package} (= \${source:Version})" ${owner}
                  OUTPUT_VARIABLE source COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND sources "${source}")
endforeach()
list(REMOVE_DUPLICATES sources)
list(SORT sources)
list(JOIN sources ", " built_using)

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/built-using)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${tree}/DEBIAN/control control)
  string(REGEX REPLACE "\n+$" "" control "${control}")
  file(WRITE ${tree}/DEBIAN/control "${control}\nBuilt-Using: ${built_using}\n")
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${deb}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
  message(STATUS "Built-Using: ${built_using}")
endforeach()
