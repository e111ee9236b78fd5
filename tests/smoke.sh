#!/usr/bin/env bash
# Starts the built program as a user would and checks that its main window comes up:
# on the offscreen platform it must start and keep running; on a virtual X display its
# window titled TORVEX must appear.
set -u
program="$1"

QT_QPA_PLATFORM=offscreen "$program" &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"; echo "torvex exited on the offscreen platform with status $?"; exit 1
fi
kill "$pid"; wait "$pid" 2>/dev/null

if ! command -v xvfb-run >/dev/null || ! command -v xwininfo >/dev/null; then
  echo "xvfb-run or xwininfo missing"; exit 1
fi
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" & pid=$!
  for i in $(seq 1 50); do
    if xwininfo -root -tree 2>/dev/null | grep -Eq "\"TORVEX\".* 457x[0-9]{3}"; then
      geometry=$(xwininfo -root -tree | grep -E "\"TORVEX\".* 457x" | head -n 1)
      echo "main window up: $geometry"
      kill $pid; exit 0
    fi
    sleep 0.2
  done
  echo "no window titled TORVEX appeared"; kill $pid; exit 1' _ "$program"
