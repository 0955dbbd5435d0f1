# Shortcuts for the scripts that do the work.
.PHONY: build demo test bench install clean

build:
	scripts/ensure-deps build
	cmake --preset default
	cmake --build --preset default -j

demo:
	scripts/demo

test:
	scripts/test

bench:
	scripts/bench

install: build
	cmake --install build

clean:
	rm -rf build build-asan build-fuzz
