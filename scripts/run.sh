#!/usr/bin/env bash
# Builds the app and runs it; arguments go to redvale (see docs/SCRIPTING.md).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target redvale >/dev/null
exec build/default/app/redvale "$@"
