#!/usr/bin/env bash
# Plays one script (tests/scripts/NAME.txt) as run-script.sh does, on a fresh data folder with
# the clock at 1750000000 and seed 1, then decrypts both save files it left and compares them
# byte for byte with the texts kept beside this file (NAME.gamejm.json, NAME.timejm.json), which
# were written by the game before its state moved into the game context and its rules into one
# home. The same play must keep writing the same saves.
#   compare-saves.sh GAME NAME [--write]   (--write: record the texts instead of comparing)
set -uo pipefail
game=$1
name=$2
mode=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
scripts=$(dirname "$here")
assets=$(cd "$scripts/../../assets" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$scripts/$name.txt" "$work/"
cd "$work"
if ! "$game" --script "$name.txt" --data-dir "$work/data" --clock 1750000000 --seed 1 \
  >"$work/stdout" 2>"$work/stderr"; then
  echo "$name: the run failed"; cat "$work/stderr"; exit 1
fi

key=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["save_key"])' \
  "$assets/settings.json")
key_hex=$(printf '%-32s' "$key" | od -An -tx1 | tr -d ' \n')
iv_hex=$(printf '%s' "${key:0:16}" | od -An -tx1 | tr -d ' \n')

status=0
for file in gamejm timejm; do
  plain="$work/$file.txt"
  if ! openssl enc -d -aes-256-cbc -K "$key_hex" -iv "$iv_hex" -base64 -A \
    -in "$work/data/$file.json" -out "$plain"; then
    echo "$name: $file.json does not decrypt"; status=1; continue
  fi
  golden="$here/$name.$file.json"
  if [[ $mode == --write ]]; then
    cp "$plain" "$golden"
  elif ! cmp -s "$plain" "$golden"; then
    echo "$name: $file.json differs from $(basename "$golden"):"
    # The records are JSON texts inside JSON: one field a line shows where they part.
    pretty() { python3 -c 'import json, sys
for k, v in json.load(open(sys.argv[1])).items():
    try:
        v = json.loads(v) if isinstance(v, str) else v
    except ValueError:
        pass
    print(k, json.dumps(v, ensure_ascii=False, indent=1))' "$1"; }
    diff <(pretty "$golden") <(pretty "$plain") | head -40
    status=1
  fi
done
exit $status
