#!/usr/bin/env bash
# Renders the windows offscreen and writes their screenshots into docs/.
#   tools/screenshots.sh            (after ./test.sh, or it builds what it needs)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target relva_capturas_pantallas >/dev/null
mkdir -p docs
QT_QPA_PLATFORM=offscreen build/tools/relva_capturas_pantallas docs
