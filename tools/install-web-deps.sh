#!/usr/bin/env bash
# Installs what the browser build and its tests need, and only what is missing: emscripten and
# chromium from Debian, the font subsetter, the browser test's node packages (tests/web, from
# its package-lock; no browser download), then builds the libraries the game links into a
# cached prefix (tools/build-web-deps.sh). Prints the prefix on its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")

packages=(emscripten chromium python3-fonttools python3-brotli fonts-wqy-microhei
  fonts-noto-color-emoji nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev)
# Node may come with its own npm; Debian's is needed only when there is none.
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
run=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null 2>&1; then run=(sudo); else run=(false); fi
fi
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing missing packages: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${run[@]}" apt-get update -qq
  "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The libraries are built from Debian's source packages: add source entries for the package
# lists the machine already uses.
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding Debian source package entries" >&2
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] && sed 's/^Types: deb$/Types: deb-src/' "$f"
  done | "${run[@]}" tee /etc/apt/sources.list.d/petnest-web-src.sources >/dev/null
  "${run[@]}" apt-get update -qq
fi

# The browser test's driver: exactly the locked versions, and never a browser of its own.
if [[ ! -d "$root/tests/web/node_modules/playwright-core" ]]; then
  echo "Installing the browser test's node packages" >&2
  (cd "$root/tests/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
fi

"$here/build-web-deps.sh"
