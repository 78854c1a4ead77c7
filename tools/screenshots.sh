#!/bin/sh
# Remakes the screenshots in docs/ that show the engine, the worlds and the menus, from a release build
# (`cmake --build --preset release`). Each run starts from a fresh data folder, as a first start would.
# Also each world's contact sheet, docs/worlds/<world>.png: its replay at 5, 25, 50, 75 and 95% of the
# course, the frames picked by the progress the run shows (so they follow the course when it changes).
#   tools/screenshots.sh [path to orvalen]
set -eu
cd "$(dirname "$0")/.."
game=${1:-build/release/orvalen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shot() {  # shot FILE FRAME ARGS...: one headless run that saves frame FRAME as FILE
  file=$1 frame=$2
  shift 2
  rm -rf "$work/data"
  if ! "$game" --headless --data-dir "$work/data" --screenshot "$file" --at "$frame" "$@" > "$work/log" 2>&1; then
    cat "$work/log" >&2
    exit 1
  fi
  echo "$file"
}

mkdir -p docs/worlds
for world in forest raincity graveyard library factory prison; do
  "$game" contact-sheet "$world" "docs/worlds/$world.png" || exit 1
done

shot docs/demo.png 90 --scene Demo --frames 90
shot docs/forest.png 600 --scene forest --frames 600
# The forest mid-run: the waterfall in the middle distance, the hero in shadow form over the long thorns
shot docs/forest-run.png 2330 --scene forest --replay assets/replays/forest.json --frames 2330
for world_frame in raincity:440 graveyard:2885 library:466 factory:453 prison:6130; do
  world=${world_frame%%:*} frame=${world_frame##*:}
  shot "docs/$world.png" "$frame" --scene "$world" --replay "assets/replays/$world.json" --frames "$frame"
done
# Grim's fight: the hero leaps his high slash wave
shot docs/graveyard-grim.png 5112 --scene graveyard --replay assets/replays/graveyard.json --frames 5112
# The witch's fight: the hero over her first set of water bullets.
shot docs/raincity-witch.png 5192 --scene raincity --replay assets/replays/raincity.json --frames 5192
# The mandrake's chase: the hero over its first seed, the mandrake running ahead.
shot docs/library-mandrake.png 5150 --scene library --replay assets/replays/library.json --frames 5150

# The ghost: the forest's clearing replay leaves its ghost; a second run jumps the first gap early,
# the ghost still on the ground below the hero. Both runs share one data folder.
rm -rf "$work/data"
"$game" --headless --data-dir "$work/data" --replay assets/replays/forest.json > "$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
printf 'load forest\nframes 29\npress jump\nframes 262\npress jump\nframes 40\n' > "$work/ghost.scn"
"$game" --headless --data-dir "$work/data" --scenario "$work/ghost.scn" --screenshot docs/forest-ghost.png --at 312 \
  > "$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
echo docs/forest-ghost.png
# WATCH after a death on the thorns: the moment of the hit, both contact boxes drawn.
printf 'load forest\nframes 30\npress jump\nframes 2\nset Orvalen Transform position.x 124\nseconds 5\nclick WatchButton\nseconds 9\n' \
  > "$work/watch.scn"
shot docs/forest-death-replay.png 845 --scenario "$work/watch.scn"

# The menus, after the first start's quick guide is closed; then a panel opened by its button.
menu() {  # menu NAME BUTTON SIZE
  {
    printf 'load Start\nframes 3\nclick CloseGuideButton\nframes 120\n'
    [ -n "$2" ] && printf 'click %s\n' "$2"
    printf 'frames 200\n'
  } > "$work/menu.scn"
  shot "docs/menu-$1-$3.png" 300 --scenario "$work/menu.scn" --size "$3"
}
for size in 1920x1080 2400x1080; do
  menu main "" "$size"
  menu worlds PlayButton "$size"
  menu settings SettingsButton "$size"
done
menu daily ShopButton 1920x1080
# The first start's quick guide: each action's keys and gamepad button beside its touch button.
printf 'load Start\nframes 60\n' > "$work/guide.scn"
shot docs/menu-guide-1920x1080.png 60 --scenario "$work/guide.scn"
# The shop a moment after a purchase: the shield count swells and "+8" rises beside it.
printf 'load Start\nframes 3\nclick CloseGuideButton\nframes 2\nclick ShopButton\nframes 2\nclick CloseDailyButton\nframes 2\nclick ShopButton\nframes 10\nclick ShieldPack8\nframes 14\n' \
  > "$work/shop.scn"
shot docs/menu-shop-1920x1080.png 33 --scenario "$work/shop.scn"
# Dead after the forest's first checkpoint: CONTINUE with its price, the hearts beside it; then the
# out-of-hearts dialog's shop, a pack of 8 hearts bought, over the game-over overlay.
died='load Start\nframes 3\nclick CloseGuideButton\nframes 2\nclick ShopButton\nframes 2\nclick CloseDailyButton\nframes 2\nclick PlayButton\nframes 2\nclick World_forest\nseconds 1\npress jump\nframes 2\nset Orvalen Transform position.x 168\nframes 60\nset Orvalen Transform position.x 210.5\nseconds 3\n'
printf "$died" > "$work/over.scn"
shot docs/game-over-continue-1920x1080.png 313 --scenario "$work/over.scn"
printf "${died}set PlayerData PlayerData heart 0\nclick ContinueButton\nframes 2\nclick ShopButton\nframes 30\nclick HeartPack8\nframes 14\n" > "$work/over.scn"
shot docs/shop-over-game-over.png 359 --scenario "$work/over.scn"
