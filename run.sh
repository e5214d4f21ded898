#!/usr/bin/env bash
# Installs what is missing, builds, and starts the main program from its program folder.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

program=build/install/Relva_2005
if [ ! -x "$program" ]; then
  echo "run.sh: the main program is not built yet in this edition." >&2
  exit 1
fi
exec "$program" "$@"
