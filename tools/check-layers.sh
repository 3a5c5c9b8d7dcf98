#!/usr/bin/env bash
# Fails when a layer includes a header it may not see.
# core, save and balance: no engine, SDL, curl, spdlog or interface headers; engine: no game
# headers; services: core and its own libraries only.
set -u
src=${1:-src}
status=0

check() {
  local layer=$1 pattern=$2
  local hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$src/$layer" 2>/dev/null)
  if [[ -n "$hits" ]]; then
    echo "layer '$layer' includes what it may not see:"
    echo "$hits"
    status=1
  fi
}

game_layers='core/|save/|app/|services/|game/|ui/|minigames/'
check core   'engine/|save/|app/|services/|game/|ui/|minigames/|SDL|curl/|spdlog/|box2d/|httplib'
check save   'engine/|app/|services/|game/|ui/|minigames/|SDL|curl/|spdlog/|box2d/|httplib'
check balance 'engine/|save/|app/|services/|game/|ui/|minigames/|SDL|curl/|spdlog/|box2d/|httplib'
check engine "$game_layers"
check services 'engine/|save/|app/|game/|ui/|minigames/|SDL|box2d/'
check ui     'app/|game/|minigames/'
check game   'app/|minigames/'
check minigames 'app/|game/'
exit $status
