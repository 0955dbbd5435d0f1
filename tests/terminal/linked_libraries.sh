#!/bin/sh
# The shared libraries that corvane loads itself: never ncurses or libm; with
# the static runtime only the C library and its loader.
#   linked_libraries.sh PROGRAM STATIC(ON|OFF)
set -eu
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || { echo "no NEEDED entries in $1"; exit 1; }
for lib in $needed; do
  case $lib in
    libncurses*|libtinfo*|libm.so*)
      [ "$lib" != "${lib#libtinfo}" ] && [ "$2" = OFF ] && continue
      echo "corvane loads $lib"; exit 1 ;;
    libc.so.*|ld-linux*) ;;
    *) [ "$2" = OFF ] || { echo "corvane loads $lib with the static runtime on"; exit 1; } ;;
  esac
done
echo "corvane loads: $(echo $needed)"
