#!/usr/bin/env bash
# Installs the Debian packages the web build needs (the compiler, its JS optimizer's parser, a browser
# for the tests) beside what the native build needs. Safe to run again: installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh emscripten node-acorn nodejs chromium
