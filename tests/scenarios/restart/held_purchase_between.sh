# After the first run the store's state file cannot be read (its permissions taken away); after the
# second they are given back.
state="$1/store/state.json"
case "$2" in
  1) chmod 000 "$state" ;;
  2) chmod 600 "$state" ;;
esac
