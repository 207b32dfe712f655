#!/usr/bin/env bash
# Makes the murmurine program of a build folder the user's handler of
# murmurine:// links, so that the browser's sign-in answer reaches it without
# `cmake --install`: writes its desktop entry into the user's applications
# folder and the session bus's service file for it, and registers the entry
# with xdg-mime. Launchers that speak D-Bus (gio, and xdg-open in a desktop
# session) then hand a link to the running program over the bus, starting it
# through the service file when it is not running, so the link never shows
# on a command line.
# Usage: scripts/register-url-handler.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
program="$build/app/murmurine"
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }

name=com.murmurine.Murmurine
data="${XDG_DATA_HOME:-$HOME/.local/share}"
applications="$data/applications"
services="$data/dbus-1/services"
mkdir -p "$applications" "$services"
desktop="$applications/$name.desktop"
# The installed file with the program's full path. A path with a character
# the desktop entry format reserves is quoted as the format asks (a backslash
# before " ` $ and \ inside the quotes, each such backslash doubled by the
# format's string rules); any other stays bare, since xdg-open's generic mode
# runs the first word of the line as it stands.
case "$program" in
  *[[:space:]\"\'\\\>\<~\|\&\;\$\*\?#\(\)\`]*)
    exec_path="\"$(printf '%s' "$program" | sed -e 's/\\/\\\\\\\\/g' -e 's/["`$]/\\\\&/g')\"" ;;
  *) exec_path=$program ;;
esac
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in
    Exec=*) printf 'Exec=%s %%u\n' "$exec_path" ;;
    *) printf '%s\n' "$line" ;;
  esac
done <"$root/resources/$name.desktop" >"$desktop"
# The bus splits the service's Exec line like a shell: the path goes in
# single quotes, each quote in it closed, escaped and reopened.
service_exec="'$(printf '%s' "$program" | sed -e "s/'/'\\\\''/g")'"
sed -e "s|@MURMURINE_SERVICE_EXEC@|$(printf '%s' "$service_exec" | sed -e 's/[\\&|]/\\&/g')|" \
  "$root/resources/$name.service.in" >"$services/$name.service"
# An entry an earlier version of this script wrote would still offer the
# handler that takes links on its command line.
if grep -qx 'MimeType=x-scheme-handler/murmurine;' "$applications/murmurine.desktop" 2>/dev/null; then
  rm -f "$applications/murmurine.desktop"
fi
command -v update-desktop-database >/dev/null && update-desktop-database "$applications" || true
xdg-mime default "$name.desktop" x-scheme-handler/murmurine
echo "murmurine:// links now open $program"
