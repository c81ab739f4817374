#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web page into build-web/web with the web preset (emscripten), configuring it the
# first time: the page's tests run in the default build, the page comes from this one.
# build_page.sh SOURCE_DIR
set -euo pipefail
cd "$1"
[[ -f build-web/build.ninja ]] || cmake --preset web >/dev/null
cmake --build --preset web --target web
