#!/usr/bin/env bash
# Fails when a view in the game or mini-game folders asks the save store for a save itself
# (saveData, save…Data, writeTimeData, flush) instead of marking what it changed: the checked
# operations of GameManager mark their records, and a view that changes the state itself calls
# markChanged. The store writes what is marked by the next frame.
set -u
src=${1:-src}
hits=$(grep -rnE "\b(save[A-Za-z]*Data|saveData|writeTimeData|flushNow)[[:space:]]*\(|localManager[^;]*(->|\.)flush[[:space:]]*\(" \
  "$src/game" "$src/minigames" --include='*.cpp' --include='*.h' |
  grep -vE '^[^:]+:[0-9]+:[[:space:]]*//')
if [[ -n $hits ]]; then
  echo "views that ask for a save themselves (mark the change with markChanged instead):"
  echo "$hits"
  exit 1
fi
