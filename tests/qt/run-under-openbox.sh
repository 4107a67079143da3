#!/usr/bin/env bash
# Runs the window-manager tests of dorb-qt-tests on a virtual X screen with
# openbox managing the windows.
#   run-under-openbox.sh PATH/TO/dorb-qt-tests
set -euo pipefail
tests=$1
exec xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  # openbox announces itself on the root window once it manages windows
  for i in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  DORB_WM_TEST=1 QT_QPA_PLATFORM=xcb "$0" --gtest_filter="WindowManager.*"
  status=$?
  kill $wm
  exit $status
' "$tests"
