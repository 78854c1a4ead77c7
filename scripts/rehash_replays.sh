#!/usr/bin/env bash
# Gives every shipped replay (assets/replays/<world>.json) its state hashes anew, for a change that
# alters what a world holds (an object added to a scene, a field changed) but not how its run goes:
# first every replay must still clear its world with 10 of 10 essences (orvalen autoplay), then each is
# rehashed (its inputs unchanged; its companion <world>.state rewritten) and verified. Run from the
# repository root after a build:   scripts/rehash_replays.sh [build folder, default build/release]
set -uo pipefail
orvalen="${1:-build/release}/orvalen"
[ -x "$orvalen" ] || { echo "rehash: $orvalen not found (build first: cmake --build --preset release)"; exit 1; }
report=$("$orvalen" autoplay --assets assets)
status=$?
echo "$report"
# Every world's line must read "cleared ... essences 10/10".
short=$(echo "$report" | grep -v '^autoplay:' | grep -Ev '^[a-z]+ +cleared +progress +[0-9]+% +essences 10/10 ')
if [ $status -ne 0 ] || [ -n "$short" ]; then
  echo "rehash: a replay no longer clears its world with 10 of 10 essences; remake it (orvalen make-replay <world>) and look at why"
  exit 1
fi
for replay in assets/replays/*.json; do
  "$orvalen" make-replay --assets assets --rehash "$replay" || exit 1
  "$orvalen" --headless --assets assets --replay "$replay" --verify || exit 1
done
echo "rehash: every replay carries its new hashes; commit assets/replays/ with the change"
