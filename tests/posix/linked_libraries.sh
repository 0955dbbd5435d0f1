#!/bin/sh
# The shared libraries that corvane loads itself: never ncurses or libm; with
# the static runtime none at all, and no loader: a static position-independent
# executable.
#   linked_libraries.sh PROGRAM STATIC(ON|OFF)
set -eu
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if [ "$2" = ON ]; then
  [ -z "$needed" ] || { echo "corvane loads $(echo $needed) with the static runtime on"; exit 1; }
  ! readelf -l "$1" | grep -q INTERP || { echo "corvane names a loader with the static runtime on"; exit 1; }
  readelf -h "$1" | grep -q 'DYN' || { echo "corvane is not position-independent"; exit 1; }
  echo "corvane loads no shared library"
  exit 0
fi
[ -n "$needed" ] || { echo "no NEEDED entries in $1"; exit 1; }
for lib in $needed; do
  case $lib in
    libncurses*|libm.so*) echo "corvane loads $lib"; exit 1 ;;
  esac
done
echo "corvane loads: $(echo $needed)"
