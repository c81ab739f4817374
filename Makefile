# SPDX-License-Identifier: GPL-3.0-or-later
# Front end for the two set-up commands, `make run` and `make test`, over CMakePresets.json.
JOBS ?= $(shell nproc)
SOURCES = $(shell git ls-files '*.cpp' '*.h')

.PHONY: all deps build run lab test check test-sanitize bench package format format-check clean

all: build

deps:
	@scripts/install-deps.sh

build/build.ninja: | deps
	cmake --preset default

build: deps build/build.ninja
	cmake --build --preset default -j $(JOBS)

run: build
	build/window/calidometer

lab: build
	build/lab/calidometer-lab

# Everything, the slow end-to-end, input fuzz and package tests included.
test: build
	ctest --preset default -j $(JOBS)

# The everyday command: everything but the tests labelled slow.
check: build
	ctest --preset check -j $(JOBS)

build-sanitize/build.ninja: | deps
	cmake --preset sanitize

test-sanitize: deps build-sanitize/build.ninja
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

build-bench/build.ninja: | deps
	cmake --preset bench

bench: deps build-bench/build.ninja
	cmake --build --preset bench -j $(JOBS)
	build-bench/bench/calido_bench
	build-bench/bench/plot_bench
	bench/sim_reference.sh build-bench
	bench/lab_bench.sh build-bench

package: build
	cd build && cpack -G DEB

format:
	clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES) && echo "clang-format: all sources formatted"

clean:
	rm -rf build build-sanitize build-bench
