#!/usr/bin/env bash
# Runs a command on the current X display with a window manager in charge (openbox), as on a
# desktop: fullscreen requests, restored sizes and decorations are the window manager's work.
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# The window manager is ready once it answers for the screen.
for _ in $(seq 100); do
  wmctrl -m >/dev/null 2>&1 && break
  sleep 0.05
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
