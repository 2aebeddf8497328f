#!/usr/bin/env bash
# Builds the game and plays its main job headless.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tankgame
mkdir -p build/play-data
# Until the game can be played headless, run the demo scene.
exec build/app/tankgame run-scene assets/scenes/Demo.json --frames 120 --data build/play-data "$@"
