#!/bin/sh
# The shared libraries that corvane loads itself: never ncurses or libm; with
# the static runtime none at all, and no loader: a static position-independent
# executable. Where libstdc++ is linked in, std::terminate's handler is the
# program's own: libstdc++'s, and the demangler it brings, are not there.
#   linked_libraries.sh PROGRAM RUNTIME(static|static-cxx|shared)
set -eu
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if [ "$2" != shared ]; then
  if nm "$1" | grep -q -e __cxa_demangle -e __verbose_terminate_handler; then
    echo "corvane holds libstdc++'s terminate handler and demangler"; exit 1
  fi
fi
if [ "$2" = static ]; then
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
