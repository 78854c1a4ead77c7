#!/bin/sh
# One restart test: runs of the headless game one after another on one data folder.
#   run.sh <orvalen> <data folder> <folder of the scenarios> <name>
# The data folder is emptied, then filled from <name>_data/ when there is one (a prepared folder). The
# runs are <name>_first_run.scn, <name>_second_run.scn and, when it exists, <name>_third_run.scn; after
# run n, <name>_between.sh is called (when it exists) with the data folder and n, to do what a player
# or the system does between two starts (remove a file, take away a permission).
# As root, the runs go without the right to read past file permissions, as a player's game would.
set -eu
orvalen=$1 data=$2 dir=$3 name=$4
rm -rf "$data"
mkdir -p "$data"
if [ -d "$dir/${name}_data" ]; then cp -R "$dir/${name}_data/." "$data/"; fi
run() {
  if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null 2>&1; then
    setpriv --bounding-set=-dac_override,-dac_read_search "$orvalen" --headless --scenario "$1" --data-dir "$data"
  else
    "$orvalen" --headless --scenario "$1" --data-dir "$data"
  fi
}
n=0
for run_name in first second third; do
  scenario="$dir/${name}_${run_name}_run.scn"
  [ -f "$scenario" ] || break
  run "$scenario"
  n=$((n + 1))
  if [ -f "$dir/${name}_between.sh" ]; then sh "$dir/${name}_between.sh" "$data" "$n"; fi
done
