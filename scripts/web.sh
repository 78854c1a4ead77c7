#!/usr/bin/env bash
# The web build, for ./play web and ./check web: makes the libraries' prefix when it is missing
# (scripts/web_prefix.sh), builds the game with the `web` preset into build/web/site, then
#   play    serves it on 127.0.0.1 (scripts/web_serve.py) to open in a browser
#   check   runs the browser test (tests/web/smoke.js) in Debian's Chromium, headless, as a phone
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:?usage: scripts/web.sh play|check [arguments]}
shift

prefix=$(scripts/web_prefix.sh | tail -n 1)
export ORVALEN_WEB_PREFIX=$prefix
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
site=build/web/site

case $mode in
  play)
    exec python3 scripts/web_serve.py "$site" "$@"
    ;;
  check)
    # puppeteer-core from npm, kept beside the libraries (outside the clone), pinned.
    puppeteer=24.43.1
    node_dir=$prefix/node
    if ! command -v npm >/dev/null 2>&1; then
      source scripts/deps.sh
      orvalen_packages=(npm)
      orvalen_install_deps
    fi
    if [ "$(node -p "require('$node_dir/node_modules/puppeteer-core/package.json').version" 2>/dev/null)" != "$puppeteer" ]; then
      mkdir -p "$node_dir"
      (cd "$node_dir" && npm install --no-audit --no-fund --silent "puppeteer-core@$puppeteer")
    fi
    NODE_PATH=$node_dir/node_modules exec node tests/web/smoke.js "$site" "$@"
    ;;
  *)
    echo "scripts/web.sh: unknown mode $mode (play or check)" >&2
    exit 2
    ;;
esac
