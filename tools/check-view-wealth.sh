#!/usr/bin/env bash
# Fails when a view in the game or mini-game folders writes the player's wealth or holdings
# (gold, diamonds, tickets, stamina, food, pen places, nest locks) itself instead of going
# through the checked operations of GameManager (spendGold, spendZuan, buyWo, …).
set -u
src=${1:-src}
fields='gold|zuan|travelNum|tlNum|petFoodNumAry|petLanAry|isJiesuo'
hits=$(grep -rnE "(\.|->)($fields)(\[[^]]*\])?[[:space:]]*([-+*/]?=[^=]|\+\+|--)" \
  "$src/game" "$src/minigames" --include='*.cpp' --include='*.h' |
  grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' |
  # A nest record made for a nest the save does not know yet starts locked.
  grep -vE 'game/board/Wo\.cpp:[0-9]+:[[:space:]]*record->isJiesuo = "NO";')
if [[ -n $hits ]]; then
  echo "views that change wealth or holdings themselves (use GameManager's checked operations):"
  echo "$hits"
  exit 1
fi
