#!/usr/bin/env bash
# Runs a command inside the services the tests need: a private home and data
# folder, so that no test touches the user's own settings.
# Usage: scripts/with-test-session.sh COMMAND [ARGS...]
set -euo pipefail
session=$(mktemp -d /tmp/murmurine-test.XXXXXX)
trap 'rm -rf "$session"' EXIT
export HOME="$session/home" XDG_DATA_HOME="$session/data" XDG_CONFIG_HOME="$session/config"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
"$@"
