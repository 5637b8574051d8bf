# make deps   install the Debian packages the build and the tests need
# make run    build and start TAVO in the terminal on the sample data
# make test   build and run the whole suite, then again with ASan and UBSan
SHELL := /bin/bash
JOBS ?= $(shell nproc)
PACKAGES := g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libncurses-dev libsdl2-dev unifont libfreetype-dev fonts-liberation2 \
            xvfb xauth tmux locales
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: deps build build-asan run test clean

deps:
	@dpkg -s $(PACKAGES) >/dev/null 2>&1 || { \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $(PACKAGES); }

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS)

build-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTM_SANITIZE=ON -DTM_BENCH=OFF >/dev/null
	cmake --build build-asan -j $(JOBS)

# The sample data is copied once, so that what TAVO writes stays out of the source tree.
run: build
	@[ -d build/sample ] || cp -r data/sample build/sample
	cd build/sample && ../bin/tavo

test: build build-asan
	cd build && ctest --output-on-failure -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build build-asan
