#!/usr/bin/env bash
# The core in the real RetroArch under Xvfb: with a fixed seed and
# --max-frames N --max-frames-ss, RetroArch's screenshot (taken from the
# core's own frame, not the scaled window) equals dorb-sim's frame N, and not
# the frame before it. Skipped (77) without retroarch, xvfb-run or python3.
# Usage: retroarch.sh CORE.so DORB-SIM
set -euo pipefail
core=$1 sim=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in retroarch xvfb-run python3; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=200
cat > "$work/retroarch.cfg" <<CFG
video_driver = "gl"
video_gpu_screenshot = "false"
video_vsync = "false"
video_fullscreen = "false"
audio_driver = "null"
audio_enable = "false"
menu_driver = "null"
config_save_on_exit = "false"
pause_nonactive = "false"
input_autodetect_enable = "false"
core_options_path = "$work/options.cfg"
savefile_directory = "$work/saves"
savestate_directory = "$work/states"
screenshot_directory = "$work"
content_history_path = "$work/history.lpl"
CFG
echo 'dorb_seed = "7"' > "$work/options.cfg"
HOME="$work" XDG_RUNTIME_DIR="$work" timeout 120 xvfb-run -a -s "-screen 0 640x480x24" \
  retroarch --config "$work/retroarch.cfg" -L "$core" \
  --max-frames $frames --max-frames-ss --max-frames-ss-path "$work/shot.png" > "$work/log" 2>&1 || {
  cat "$work/log"; echo "retroarch failed"; exit 1; }
[ -s "$work/shot.png" ] || { cat "$work/log"; echo "no screenshot"; exit 1; }
"$sim" --seed 7 --frames $frames --png "$work/sim" --png-frames $((frames - 1)),$frames
python3 "$here/png_equal.py" "$work/shot.png" "$work/sim/frame-$(printf %05d $frames).png"
if python3 "$here/png_equal.py" "$work/shot.png" "$work/sim/frame-$(printf %05d $((frames - 1))).png" >/dev/null; then
  echo "the screenshot equals frame $((frames - 1)) too: the comparison tells nothing"; exit 1
fi
echo "RetroArch's frame $frames equals dorb-sim's"
