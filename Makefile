# Pipe Rocket: a thin layer over CMake. `make run` plays the game; `make test` runs every test.
# Each build flavour has a directory of its own, configured once and then rebuilt incrementally
# (CMake reconfigures by itself when a CMakeLists.txt changes or a source file is added).

SHELL := /bin/bash
.DEFAULT_GOAL := build
.DELETE_ON_ERROR:

NPROC := $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

# The game opens a window when there is a display to open it on. Without one nobody can tap, so
# the bot plays the ten levels headless and prints its table (options in ARGS replace the bot).
HEADLESS := $(if $(DISPLAY)$(WAYLAND_DISPLAY),,$(if $(ARGS),$(if $(filter --headless,$(ARGS)),,--headless),--headless --autoplay 10))

# Optimisation of the web build: -O1 keeps em++ and wasm-opt quick and still runs the tests fast.
# Like every option here it takes effect when the build directory is configured (after a clean).
WEB_OPT ?= -O1

# cmake --build runs its own make with -j: keep it out of this make's job server.
SUBMAKE := env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL
CTEST = ctest --test-dir $(1) --output-on-failure --no-tests=error -j $(NPROC)

# $(call configure,dir,cmake command and arguments): configure a build directory once.
define configure
	@test -f $(1)/Makefile || $(2) -S . -B $(1)
endef

.PHONY: all deps build test run test-asan test-web web serve test-browser bench fuzz replays soak clean

all: build

deps:
	@tools/deps.sh
	@tools/npm-deps.sh tests/browser

build: deps
	$(call configure,build,cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo)
	@$(SUBMAKE) cmake --build build -j $(NPROC)

test: build
	$(call CTEST,build)

run: build
	build/piperocket $(HEADLESS) $(ARGS)

# detect_leaks=1: LeakSanitizer works as root here; it refuses to run under a tracer (gdb, strace).
ASAN_CMAKE := cmake -DCMAKE_BUILD_TYPE=Debug -DPIPEROCKET_SANITIZE=ON -DPIPEROCKET_BENCH=OFF
test-asan: deps
	$(call configure,build-asan,$(ASAN_CMAKE))
	@$(SUBMAKE) ASAN_OPTIONS=detect_leaks=1 cmake --build build-asan -j $(NPROC)
	ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	$(call CTEST,build-asan)

# The soak: in the sanitizer build of test-asan (nothing more to compile after it), the bot plays
# SOAK_LEVELS levels headless for each of SOAK_SEEDS, the seeds at once, saving after each level
# (tools/soak.sh says what fails it). Not part of .ci/run: it takes about an hour (see the README).
SOAK_LEVELS ?= 1000
SOAK_SEEDS ?= 1 2 3
soak: deps
	$(call configure,build-asan,$(ASAN_CMAKE))
	@$(SUBMAKE) ASAN_OPTIONS=detect_leaks=1 cmake --build build-asan -j $(NPROC) --target piperocket
	tools/soak.sh build-asan/piperocket $(SOAK_LEVELS) $(SOAK_SEEDS)

# The web build: em++ with libc++, every test program run under node. emscripten's optimising
# steps are node scripts that look for their modules through NODE_PATH.
WEB_CONFIGURE := emcmake cmake -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=$(WEB_OPT) -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=$(WEB_OPT) -DNDEBUG" -DPIPEROCKET_BENCH=OFF
test-web: export NODE_PATH := /usr/share/nodejs
test-web: deps
	$(call configure,build-web,$(WEB_CONFIGURE))
	@$(SUBMAKE) cmake --build build-web -j $(NPROC)
	$(call CTEST,build-web)

# The game as a web page in build/web/ (index.html, the .js, the .wasm and the packed assets, the
# manifest, the icons the desktop game draws, the service worker for offline play): the objects of
# test-web's tree, linked for a browser (tools/web-page.sh puts the page together). `make serve` serves that folder, and only it,
# read-only on PORT for a phone on the same network; `make test-browser` plays it in headless
# chromium (tests/browser/).
PORT ?= 8080
web: export NODE_PATH := /usr/share/nodejs
web: build
	$(call configure,build-web,$(WEB_CONFIGURE))
	@test -f build-web/CMakeFiles/piperocket_web.dir/build.make || cmake build-web >/dev/null  # a tree from before it
	@$(SUBMAKE) cmake --build build-web -j $(NPROC) --target piperocket_web
	@tools/web-page.sh build-web build/piperocket build/web

serve: web
	python3 tools/serve.py build/web $(PORT)

# The desktop build gives the save tool that reads the page's save files back. The test's pictures
# go to SHOTS (SHOTS=docs/screenshots retakes the README's).
SHOTS ?= build/browser-screenshots
test-browser: web build
	node tests/browser/play.test.mjs build/web $(SHOTS) build/piperocket-save

# The recorded games that `make test` replays (tests/app/replays/): recorded again by the game as
# built now. Run it after a change that is meant to change how they play, and commit them.
replays: build
	tools/record-replays.sh build/piperocket

# Benchmarks are separate programs; each one runs in turn (pass options through ARGS).
bench: build
	@set -e; found=; for program in build/bench/bench_*; do \
	  [ -x "$$program" ] || continue; found=1; \
	  echo "== $$program"; "$$program" $(ARGS); \
	done; [ -n "$$found" ] || echo "bench: no benchmark programs under bench/ yet"

# Fuzzing the save file reader (fuzz/): clang with libFuzzer and AddressSanitizer, every library of
# the build instrumented. Runs FUZZ_SECONDS; new inputs go to build-fuzz/corpus/save, the seeds in
# fuzz/corpus/save are only read. A crash leaves its input in build-fuzz/ (crash-<hash>);
# `rm -rf build-fuzz` starts over.
FUZZ_SECONDS ?= 60
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer
fuzz: deps
	$(call configure,build-fuzz,CC=clang CXX=clang++ cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIPEROCKET_FUZZ=ON -DPIPEROCKET_BENCH=OFF "-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)" "-DCMAKE_C_FLAGS=$(FUZZ_FLAGS)")
	@$(SUBMAKE) cmake --build build-fuzz -j $(NPROC) --target fuzz_save
	@mkdir -p build-fuzz/corpus/save
	cd build-fuzz && ./fuzz/fuzz_save -max_total_time=$(FUZZ_SECONDS) -timeout=10 corpus/save ../fuzz/corpus/save $(ARGS)

clean:
	rm -rf build build-asan build-web build-fuzz
