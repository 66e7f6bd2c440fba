# A private Xvfb display for the window tests and the idle benchmark. start_private_display WORK
# SIZE starts the server on a display it chooses (its number written into WORK/display), sets
# `server` to its process id for the caller's cleanup to end, and exports DISPLAY.
start_private_display() {
  local work=$1 size=$2
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 2>/dev/null &
  server=$!
  exec 3>&-
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
}
