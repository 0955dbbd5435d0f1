# Shortcuts for the scripts that do the work. Every target works on a fresh
# Debian once make itself is there (apt-get install make): each first checks
# the Debian packages it needs and, if some are missing, prints the apt-get
# line to run as root and stops.
#
#   make build     Release build of the editor and the sample tool (build-release/)
#   make install   installs them stripped, with the manual pages, under PREFIX
#   make deb       build-package/corvane_<version>_<arch>.deb, checked: a Release
#                  build with the shared libc6 and libtinfo6, the C++ runtime linked in
#   make web       the browser page, build-web/corvane.html
#   make demo      the editor on a sample roster in build/demo/
#   make test      every test (scripts/test)
#   make bench     the benchmarks (scripts/bench)
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: build web demo test bench install deb clean

build:
	bash scripts/ensure-deps build
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

web:
	bash scripts/ensure-deps web
	cmake --preset web -DCORVANE_TESTS=OFF
	cmake --build --preset web -j $(JOBS)

install: build
	cmake --install build-release --strip --prefix "$(PREFIX)"

deb:
	JOBS=$(JOBS) bash scripts/package build-package

demo:
	bash scripts/demo

test:
	bash scripts/test

bench:
	bash scripts/bench

clean:
	rm -rf build build-asan build-fuzz build-release build-package build-windows build-web build-bench-package
