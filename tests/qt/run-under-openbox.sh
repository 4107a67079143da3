#!/usr/bin/env bash
# Runs the window-manager tests of dorb-qt-tests on a virtual X screen with
# openbox managing the windows.
#   run-under-openbox.sh PATH/TO/dorb-qt-tests
#
# openbox names itself on the root window (_NET_SUPPORTING_WM_CHECK) at once,
# but it manages windows only after it has loaded its theme, which on a fresh
# machine means building the font cache first: a window mapped in between is
# never managed and never exposed. The sign that it manages windows is its
# client list on the root window, so the tests wait for that.
set -euo pipefail
tests=$1
exec xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  log=$(mktemp)
  openbox > "$log" 2>&1 &
  wm=$!
  trap "kill $wm 2> /dev/null; rm -f \"$log\"" EXIT
  ready=""
  # Up to 60 s: a first start on a busy machine with no font cache is slow.
  for i in $(seq 600); do
    if xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "^_NET_CLIENT_LIST(WINDOW)"; then
      ready=1
      break
    fi
    kill -0 $wm 2> /dev/null || break
    sleep 0.1
  done
  if [ -z "$ready" ]; then
    echo "openbox never began managing windows; what the root window holds:"
    xprop -root || true
    echo "openbox said:"
    cat "$log"
    exit 1
  fi
  DORB_WM_TEST=1 QT_QPA_PLATFORM=xcb "$0" --gtest_filter="WindowManager.*"
' "$tests"
