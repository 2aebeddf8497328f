#!/usr/bin/env bash
# Builds the game and plays its main job headless.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tankgame
mkdir -p build/play-data
# Three sniper levels from the sniper loader, then boot, consent and three tank levels
# played by the headless player; a second run goes on from the saved levels. Extra
# arguments go to the tank run of `tankgame play` (--levels N, --seed S, --trace FILE).
build/app/tankgame play --mode sniper --levels 3 --data build/play-data
exec build/app/tankgame play --levels 3 --data build/play-data "$@"
