# The device loses its local file: the next start has only the cloud copy to go by.
[ "$2" = 1 ] && rm "$1/playerdata.dat"
exit 0
