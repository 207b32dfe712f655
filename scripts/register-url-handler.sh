#!/usr/bin/env bash
# Makes the murmurine program of a build folder the user's handler of
# murmurine:// links, so that the browser's sign-in answer reaches it without
# `cmake --install`: writes a .desktop file for it into the user's
# applications folder and registers it with xdg-mime.
# Usage: scripts/register-url-handler.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
program="$build/app/murmurine"
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }

applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$applications"
desktop="$applications/murmurine.desktop"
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
done <"$root/resources/murmurine.desktop" >"$desktop"
command -v update-desktop-database >/dev/null && update-desktop-database "$applications" || true
xdg-mime default murmurine.desktop x-scheme-handler/murmurine
echo "murmurine:// links now open $program"
