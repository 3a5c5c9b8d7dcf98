#!/usr/bin/env bash
# Fails when a header outside src/core/config includes a table row header
# (core/config/<Table>Vo.h). A row header belongs in the files that read its rows: a header that
# includes one makes every file including that header rebuild when the table changes. Headers
# only declare the rows they point to (struct PetVo;). The few headers that must read rows
# themselves are listed here, each with its reason.
set -u
root=${1:-.}

allowed=(
  # The save tests', fuzzers' and save bench's fixtures, header-only: they build table rows.
  tests/save/SaveFixtures.h
  # The puzzle test scene, header-only: its helpers read the level rows.
  tests/minigames/puzzles/PuzzleScene.h
)

status=0
while IFS= read -r hit; do
  file=${hit%%:*}
  file=${file#"$root"/}
  [[ $file == src/core/config/* ]] && continue
  listed=0
  for ok in "${allowed[@]}"; do [[ $file == "$ok" ]] && listed=1; done
  ((listed)) && continue
  if ((status == 0)); then
    echo "headers that include a table row header (declare the row instead: struct PetVo;):"
  fi
  echo "  ${hit#"$root"/}"
  status=1
done < <(grep -rnE --include='*.h' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]core/config/[A-Za-z_]+Vo\.h[">]' \
  "$root/src" "$root/tests" "$root/bench")
exit $status
