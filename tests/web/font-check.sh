#!/usr/bin/env bash
# The font subsetter fails the build on a text whose glyph no shipped font has, naming the
# character and where it is used; with the game's own texts it writes both fonts.
set -euo pipefail
subsetter=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/src"
printf 'const char* kText = "\xee\x80\x80";\n' >"$dir/src/Missing.cpp"  # U+E000, private use
if /usr/bin/python3 "$subsetter" --out "$dir/out" --texts "$dir/src" 2>"$dir/err"; then
  echo "a missing glyph passed"; exit 1
fi
grep -q 'U+E000.*Missing.cpp:1' "$dir/err" || { echo "no line names the glyph:"; cat "$dir/err"; exit 1; }
printf 'const char* kText = "小窝🐱";\n' >"$dir/src/Missing.cpp"
/usr/bin/python3 "$subsetter" --out "$dir/out" --texts "$dir/src" >/dev/null
test -s "$dir/out/text.ttf" && test -s "$dir/out/emoji.ttf"
echo "font check: ok"
