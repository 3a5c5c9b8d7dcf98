#!/usr/bin/env bash
# docs/balance.{txt,csv} and the summary in docs/balance.md are what the balance run gives for
# the days and seed docs/balance.md documents ("## Summary (seed N, D days)"). A rule or table
# change that moves the economy fails here until the docs are regenerated.
set -euo pipefail
game=$1
docs=$2
[[ -x $game ]] || { echo "FAIL: no game binary at $game"; exit 1; }
heading=$(grep -m1 '^## Summary (seed [0-9]*, [0-9]* days)' "$docs/balance.md") ||
  { echo "FAIL: $docs/balance.md has no \"## Summary (seed N, D days)\" heading"; exit 1; }
seed=$(sed -E 's/.*seed ([0-9]+),.*/\1/' <<<"$heading")
days=$(sed -E 's/.*, ([0-9]+) days.*/\1/' <<<"$heading")
regenerate="tools/balance $days $seed (then copy docs/balance.txt into the summary of docs/balance.md)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$game" --simulate "$days" --seed "$seed" --simulate-out "$work/balance" \
  >"$work/out" 2>&1; then
  echo "FAIL: $game --simulate $days --seed $seed failed:"
  cat "$work/out"
  exit 1
fi

status=0
for ext in txt csv; do
  if ! diff -u "$docs/balance.$ext" "$work/balance.$ext" >"$work/diff.$ext"; then
    echo "FAIL: docs/balance.$ext is stale (--simulate $days --seed $seed gives another result)"
    head -n 40 "$work/diff.$ext"
    status=1
  fi
done
# The summary block of balance.md: the fenced lines after the heading.
awk '/^## Summary \(seed/ {s = 1; next} s && /^```/ {if (in_block) exit; in_block = 1; next}
     in_block {print}' "$docs/balance.md" >"$work/md-summary"
if ! diff -u "$work/md-summary" "$work/balance.txt" >"$work/diff.md"; then
  echo "FAIL: the summary in docs/balance.md differs from the balance run"
  head -n 40 "$work/diff.md"
  status=1
fi
if ((status)); then
  echo "Regenerate with: $regenerate"
  exit 1
fi
echo "docs/balance matches --simulate $days --seed $seed"
