#!/usr/bin/env bash
# scripts/check-layers against faults planted in a copy of the sources: each
# planted include (upward, sideways into a layer not stood on, climbing out
# with "..", closing a circle of units) and each circle of layers in the
# build's list is refused with a line naming it; the sources as they are and
# a planted downward include pass.
#
#   tests/layers/check_layers.sh ROOT      ROOT holds scripts/, CMakeLists.txt and src/
set -euo pipefail
root="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# One case: a fresh copy, one line appended to one file (or a sed script run
# over CMakeLists.txt), then the check's exit status and output.
run_case() {
    local name="$1" file="$2" plant="$3" want_status="$4" want="$5"
    local tree="$work/$name"
    mkdir -p "$tree"
    cp "$root/CMakeLists.txt" "$tree/"
    cp -r "$root/src" "$tree/"
    if [ "$file" = CMakeLists.txt ]; then
        sed -i "$plant" "$tree/CMakeLists.txt"
    elif [ -n "$file" ]; then
        printf '%s\n' "$plant" >> "$tree/src/$file"
    fi
    local status=0 out
    out="$(python3 "$root/scripts/check-layers" "$tree" 2>&1)" || status=$?
    if [ "$status" != "$want_status" ] || ! grep -Eq -- "$want" <<< "$out"; then
        echo "FAIL $name: exit $status (want $want_status), output:"
        echo "$out" | sed 's/^/    /'
        echo "    wanted a line matching: $want"
        failures=$((failures + 1))
    else
        echo "ok   $name: $(grep -E -- "$want" <<< "$out" | head -1)"
    fi
}

# name | file under src/ | line planted | exit status | a line the output must hold
run_case as-it-is "" "" 0 'every include points down, no circles'
run_case downward render/render.h '#include "state/game.h"' 0 'every include points down, no circles'
run_case upward-header state/game.h '#include "render/render.h"' 1 \
    '^src/state/game.h:[0-9]+: the state layer includes "render/render.h", a layer above it \(render\)$'
run_case upward-source state/helpers.cpp '#include "host/session/session.h"' 1 \
    '^src/state/helpers.cpp:[0-9]+: the state layer includes "host/session/session.h", a layer above it \(host/session\)$'
run_case host-folder-up host/input/pads.h '#include "host/settings/settings.h"' 1 \
    '^src/host/input/pads.h:[0-9]+: the host/input layer includes "host/settings/settings.h", a layer above it \(host/settings\)$'
run_case bottom-up base/bitmap.h '#include "subgames/subgames.h"' 1 \
    '^src/base/bitmap.h:[0-9]+: the base layer includes "subgames/subgames.h", a layer above it \(subgames\)$'
run_case sideways assets/canvas.h '#include "state/game.h"' 1 \
    '^src/assets/canvas.h:[0-9]+: the assets layer includes "state/game.h", a layer it does not stand on \(state\)$'
run_case climbing-up state/helpers.cpp '#include "../render/render.h"' 1 \
    '^src/state/helpers.cpp:[0-9]+: the state layer includes "../render/render.h", a layer above it \(render\)$'
run_case climbing-down host/screens/calm.cpp '#include "../../state/game.h"' 1 \
    '^src/host/screens/calm.cpp:[0-9]+: "../../state/game.h" climbs out of the folder; name it by its folder$'
run_case unit-circle host/runs/session_runs.cpp '#include "host/session/session.h"' 1 \
    '^a circle of includes: (host/session/session -> host/runs/session_runs -> host/session/session|host/runs/session_runs -> host/session/session -> host/runs/session_runs)$'
run_case layer-circle CMakeLists.txt 's/^dorb_layer(state ABOVE base)$/dorb_layer(state ABOVE base game)/' 1 \
    '^CMakeLists.txt: the layer state stands on itself$'
run_case unknown-layer CMakeLists.txt 's/^dorb_layer(museum ABOVE state)$/dorb_layer(museum ABOVE state gallery)/' 1 \
    '^CMakeLists.txt: the layer museum stands on gallery, which is not a layer$'

[ "$failures" = 0 ] || { echo "$failures case(s) failed"; exit 1; }
