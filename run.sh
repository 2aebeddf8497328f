#!/usr/bin/env bash
# Builds the game and plays its main job headless.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tankgame
mkdir -p build/play-data
# Boot, consent and three levels played by the headless player; a second run goes on
# from the saved level. Extra arguments go to `tankgame play` (--levels N, --seed S, --trace FILE).
exec build/app/tankgame play --levels 3 --data build/play-data "$@"
