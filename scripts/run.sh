#!/usr/bin/env bash
# Sets Murmurine up on Debian 12 and starts it: installs the packages, builds,
# makes the build's program the handler of murmurine:// links and runs it
# against the service. With --local-server the project's reference server on
# 127.0.0.1 stands in for the service and for Google's sign-in: it is started
# here and stopped when the program ends, so everything works offline.
# Usage: scripts/run.sh [--local-server] [--port N] [--build-dir DIR] [-- program arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
local_server=false
port=8787
while [ $# -gt 0 ]; do
  case "$1" in
    --local-server) local_server=true ;;
    --port) port=${2:?--port needs a number}; shift ;;
    --build-dir) build=${2:?--build-dir needs a folder}; shift ;;
    --) shift; break ;;
    *) echo "usage: scripts/run.sh [--local-server] [--port N] [--build-dir DIR] [-- program arguments...]" >&2
       exit 2 ;;
  esac
  shift
done

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$build"
"$root/scripts/register-url-handler.sh" "$build"

if $local_server; then
  "$build/tools/reference-server/murmurine-reference-server" --port "$port" &
  server=$!
  trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    kill -0 "$server" 2>/dev/null || { echo "the reference server did not start" >&2; exit 1; }
    sleep 0.1
  done
  base="http://127.0.0.1:$port"
  export MURMURINE_API_BASE_URL="$base" MURMURINE_DEFAULT_API_BASE_URL="$base" MURMURINE_ANALYTICS_HOST="$base"
  export MURMURINE_GOOGLE_AUTH_ENDPOINT="$base/o/oauth2/v2/auth"
  export MURMURINE_GOOGLE_CLIENT_ID="${MURMURINE_GOOGLE_CLIENT_ID:-murmurine-local}"
fi

# Not exec: the reference server is stopped when the program ends.
"$build/app/murmurine" "$@"
