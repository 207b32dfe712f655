#!/usr/bin/env bash
# Runs a command inside the desktop services the tests use, all private to this
# run and stopped afterwards:
# - a fresh HOME and XDG folders, so no test touches the user's own settings;
# - a D-Bus session bus (dbus-run-session), so nothing outlives the run;
# - an X11 display (Xvfb) with a window manager (openbox) and a compositor;
# - an unlocked Secret Service keyring (gnome-keyring);
# - a PulseAudio server whose default source "virtmic" plays back whatever is
#   sent to the sink "virtspk" (paplay -d virtspk speech.wav). ALSA's default
#   device, and so PortAudio's default input, is PulseAudio's default source
#   (/etc/alsa/conf.d/99-pulse.conf of the pulseaudio package). The default
#   sink is another one, "speakers": the cues that application tests play go
#   there, never into the microphone of a test that records at the same time.
# Usage: scripts/with-test-session.sh COMMAND [ARGS...]
set -euo pipefail

if [ -z "${MURMURINE_TEST_SESSION_INNER:-}" ]; then
  session=$(mktemp -d /tmp/murmurine-test.XXXXXX)
  # Daemons of the session (PulseAudio, the keyring) may still be writing their
  # last files while they exit: retry the removal for a while, never failing
  # the run over it.
  trap 'for _ in $(seq 50); do rm -rf "$session" 2>/dev/null && break; sleep 0.2; done' EXIT
  export HOME="$session/home" XDG_DATA_HOME="$session/data" XDG_CONFIG_HOME="$session/config"
  export XDG_CACHE_HOME="$session/cache" XDG_RUNTIME_DIR="$session/runtime"
  mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  status=0
  MURMURINE_TEST_SESSION_INNER=1 dbus-run-session -- "$0" "$@" || status=$?
  exit $status
fi

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if pulseaudio --check 2>/dev/null; then
    pulseaudio --kill 2>/dev/null || true
    for _ in $(seq 50); do pulseaudio --check 2>/dev/null || break; sleep 0.1; done
  fi
}
trap cleanup EXIT

wait_until() {  # wait_until SECONDS COMMAND...: polls until the command succeeds
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || { echo "test session: timed out waiting for: $*" >&2; return 1; }
    sleep 0.1
  done
}

# Display: Xvfb picks a free number itself and writes it once it listens, so
# sessions started at the same moment never share a display.
display_file="$XDG_RUNTIME_DIR/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
pids+=($!)
wait_until 20 test -s "$display_file"
export DISPLAY=":$(cat "$display_file")"
wait_until 20 xdpyinfo
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
xcompmgr >/dev/null 2>&1 &
pids+=($!)

# Keyring: unlocked with a throwaway password, secrets component only.
keyring_password=$(head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n')
eval "$(printf %s "$keyring_password" | gnome-keyring-daemon --unlock --components=secrets)" || true
export GNOME_KEYRING_CONTROL
[ -n "${GNOME_KEYRING_PID:-}" ] && pids+=("$GNOME_KEYRING_PID")

# Virtual microphone.
pulseaudio --daemonize --exit-idle-time=-1 --system=false --disallow-exit >/dev/null 2>&1 || true
if wait_until 10 pactl info; then
  # Qt 6.4's audio output was seen playing into the first sink rather than
  # the default one: the speakers come first.
  pactl load-module module-null-sink sink_name=speakers >/dev/null
  pactl load-module module-null-sink sink_name=virtspk rate=16000 channels=1 >/dev/null
  pactl load-module module-remap-source master=virtspk.monitor source_name=virtmic >/dev/null
  pactl set-default-sink speakers
  pactl set-default-source virtmic
  # An idle null sink renders in 2-second blocks, so a microphone opened on its
  # monitor would hear nothing for up to 2 s. Steady silence at low latency
  # keeps it running like a real microphone; speech played later mixes in.
  # The same keeps the speakers' monitor, where the cue test listens, running.
  for sink in virtspk speakers; do
    pacat --playback --raw --format=s16le --rate=16000 --channels=1 --latency-msec=10 -d "$sink" /dev/zero &
    pids+=($!)
  done
  export MURMURINE_TEST_VIRTUAL_MIC=virtmic
else
  echo "test session: no PulseAudio; microphone tests will be skipped" >&2
fi

"$@"
