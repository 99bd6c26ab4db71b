#!/usr/bin/env bash
# Builds the art generator and repaints the launcher's pictures in resources/art/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build_dir" --target artgen --parallel "$(nproc)"
QT_QPA_PLATFORM=offscreen "$build_dir/tools/artgen/artgen" \
    "$root/resources/fonts/TAHOMABD.TTF" "$root/resources/art"
