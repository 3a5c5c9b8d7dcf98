#!/usr/bin/env bash
# Fails when a view in the game or mini-game folders changes the player's wealth or holdings
# (gold, diamonds, tickets, stamina, food, pen places, nest locks, a pet's place, a nest's pet,
# a pet's traits) itself, or grants a reward by hand, instead of going through the checked
# operations of GameManager (spendGold, buyWo, placePet, mergePets, grantRewards, …).
set -u
src=${1:-src}
fields='gold|zuan|travelNum|tlNum|petFoodNumAry|petLanAry|isJiesuo|gamePetVo|skillMap'
# A pet's place is its `pos` set to a place (GamePetVo::kPen, kNest or their numbers); other
# things called pos (a dialog's opening place) are not holdings.
place='(\.|->)pos[[:space:]]*=[[:space:]]*(GamePetVo::|[01];)'
grants='addGold|addZuan|addTravel|addSkinNum|BuyGift|CreateGamePetVo|CreateGamePetVoByT|DelPet'
writes=$(grep -rnE "(\.|->)($fields)(\[[^]]*\])?[[:space:]]*([-+*/]?=[^=]|\+\+|--)|(\.|->)gamePetVo(\.|->)reset\(|$place" \
  "$src/game" "$src/minigames" --include='*.cpp' --include='*.h' |
  grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' |
  # A nest record made for a nest the save does not know yet starts locked.
  grep -vE 'game/board/Wo\.cpp:[0-9]+:[[:space:]]*record->isJiesuo = "NO";' |
  # Mending a loaded save: a nest's pet that the pet list lost is listed again (Chongwuwo).
  grep -vE 'game/board/Chongwuwo\.cpp:[0-9]+:[[:space:]]*(listed->pos = GamePetVo::kNest;|nest->gamePetVo = listed;)')
grants_hits=$(grep -rnE "(\.|->)($grants)\(" "$src/game" "$src/minigames" --include='*.cpp' |
  grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' |
  # Opening a pet box makes its pet (Box).
  grep -vE 'game/board/Box\.cpp:[0-9]+:.*CreateGamePetVo')
hits=$(printf '%s\n%s\n' "$writes" "$grants_hits" | sed '/^$/d')
if [[ -n $hits ]]; then
  echo "views that change wealth or holdings themselves (use GameManager's checked operations):"
  echo "$hits"
  exit 1
fi
