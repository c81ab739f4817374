# SPDX-License-Identifier: GPL-3.0-or-later
# Front end over CMakePresets.json; every target that builds first installs the missing
# Debian packages (scripts/install-deps.sh).
#   all            the same as build
#   deps           installs the packages of deps/debian-packages.txt that are missing
#   build          configures and builds the programs and the tests into build/
#   run            builds and starts the window, build/window/calidometer
#   lab            builds and starts calidometer-lab
#   test           workflow preset test: configures, builds and runs every test, the slow ones too
#   check          workflow preset check: the everyday run, every test but those labelled slow
#   test-sanitize  workflow preset sanitize: every test under ASan and UBSan, in build-sanitize/
#   bench          the benchmarks, in a Release build in build-bench/
#   web            the web page, build-web/web/, with the model as a WebAssembly module (emscripten)
#   web-serve      builds the web page and serves it on http://127.0.0.1:8000/ for trying it
#   package        the Debian package, build/calidometer_VERSION_amd64.deb
#   format         clang-format over the C++ sources
#   format-check   what CI checks first: clang-format (C++), shellcheck (shell), flake8 (Python)
#   tidy           clang-tidy with .clang-tidy's checks over the C++ sources of the build
#   clean          removes the build directories
JOBS ?= $(shell nproc)
SOURCES = $(shell git ls-files '*.cpp' '*.h')
# Patterns for run-clang-tidy: the tracked sources that build/compile_commands.json lists.
TIDY_SOURCES = $(shell git ls-files '*.cpp')
SHELL_SCRIPTS = $(shell git ls-files '*.sh') .ci/run
PYTHON_SCRIPTS = $(shell git ls-files '*.py')
# The workflows' build and test steps, and every cmake --build, take their parallelism from these.
export CMAKE_BUILD_PARALLEL_LEVEL := $(JOBS)
export CTEST_PARALLEL_LEVEL := $(JOBS)

.PHONY: all deps build run lab test check test-sanitize bench web web-serve package format format-check tidy clean

all: build

deps:
	@scripts/install-deps.sh

build/build.ninja: | deps
	cmake --preset default

build: deps build/build.ninja
	cmake --build --preset default

run: build
	build/window/calidometer

lab: build
	build/lab/calidometer-lab

test: deps
	cmake --workflow --preset test

check: deps
	cmake --workflow --preset check

test-sanitize: deps
	cmake --workflow --preset sanitize

build-bench/build.ninja: | deps
	cmake --preset bench

bench: deps build-bench/build.ninja build-web/build.ninja
	cmake --build --preset bench
	cmake --build --preset web
	build-bench/bench/calido_bench
	build-bench/bench/plot_bench
	bench/sim_reference.sh build-bench
	bench/lab_bench.sh build-bench
	node bench/web_bench.mjs build-bench/sim/calidometer-sim build-web/wasm/model.js

build-web/build.ninja: | deps
	cmake --preset web

web: deps build-web/build.ninja
	cmake --build --preset web

web-serve: web
	python3 -m http.server --bind 127.0.0.1 --directory build-web/web 8000

package: build
	cd build && cpack -G DEB

format:
	clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES) && echo "clang-format: all sources formatted"
	@shellcheck $(SHELL_SCRIPTS) && echo "shellcheck: all shell scripts clean"
	@flake8 $(PYTHON_SCRIPTS) && echo "flake8: all Python scripts clean"

# Not part of test or check: clang-tidy takes long over Qt's headers.
tidy: build
	run-clang-tidy -p build -quiet -j $(JOBS) $(TIDY_SOURCES)

clean:
	rm -rf build build-sanitize build-bench build-web
