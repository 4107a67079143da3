# A private PulseAudio server with one null sink, never the user's: sourced
# by the sound tests and scripts/check-pacing.
#   private_pulse_start DIR SINK   starts it with its runtime directory in
#       DIR/run and its home in DIR/home (both made here), the null sink SINK
#       (48 kHz, mono) as its default, and returns once it answers; sets
#       PRIVATE_PULSE_PID and PRIVATE_PULSE_SERVER (for PULSE_SERVER=).
#       Fails, with the server's log on stderr, when it never answers.
#   private_pulse_stop             stops it and waits for it to end.
# Clients reach it with PULSE_SERVER="$PRIVATE_PULSE_SERVER", or with
# XDG_RUNTIME_DIR=DIR/run. The caller checks that pulseaudio and pactl are
# installed.

private_pulse_start() {
    local dir="$1" sink="$2"
    mkdir -m 700 -p "$dir/run" "$dir/home"
    PRIVATE_PULSE_SERVER="unix:$dir/run/pulse/native"
    XDG_RUNTIME_DIR="$dir/run" HOME="$dir/home" \
        pulseaudio --daemonize=no --system=false --exit-idle-time=-1 -n \
        --load="module-null-sink sink_name=$sink rate=48000 channels=1" \
        --load="module-native-protocol-unix" --log-target=file:"$dir/pulse.log" &
    PRIVATE_PULSE_PID=$!
    # Waits for it to answer (a slow machine under load may take seconds),
    # and gives up at once if it has ended.
    local i
    for i in $(seq 300); do
        PULSE_SERVER="$PRIVATE_PULSE_SERVER" pactl info > /dev/null 2>&1 && break
        kill -0 "$PRIVATE_PULSE_PID" 2> /dev/null || break
        sleep 0.1
    done
    if ! PULSE_SERVER="$PRIVATE_PULSE_SERVER" pactl set-default-sink "$sink" 2> /dev/null; then
        echo "private PulseAudio server never answered:" >&2
        cat "$dir/pulse.log" >&2 2> /dev/null || true
        private_pulse_stop
        return 1
    fi
}

private_pulse_stop() {
    [ -n "${PRIVATE_PULSE_PID:-}" ] || return 0
    kill "$PRIVATE_PULSE_PID" 2> /dev/null || true
    wait "$PRIVATE_PULSE_PID" 2> /dev/null || true
    PRIVATE_PULSE_PID=""
}
