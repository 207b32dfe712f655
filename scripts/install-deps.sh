#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Murmurine needs.
# Idempotent: packages already present are left alone. Runs as root or through sudo.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git clang-format
  # engine
  libcurl4-openssl-dev nlohmann-json3-dev libexpected-dev libavcodec-dev libavformat-dev libavutil-dev libswresample-dev
  portaudio19-dev libasound2-dev libpulse-dev libkissfft-dev libonnx-dev libprotobuf-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libssl-dev
  # audio test environment: virtual microphone and speech
  pulseaudio pulseaudio-utils libasound2-plugins espeak-ng sox ffmpeg
  # application (libsodium: update signatures)
  libsodium-dev
  # (libqt6svg6: the plugins that draw the SVG icons)
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools qt6-multimedia-dev
  libqt6svg6 qt6-qpa-plugins libgl1-mesa-dev libgl1-mesa-dri libglx-mesa0 libxkbcommon-dev
  libxkbcommon-x11-dev libxcb-xkb-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-window
  qml6-module-qtquick-templates qml6-module-qtqml-workerscript qml6-module-qtquick-shapes
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qttest
  fonts-material-design-icons-iconfont fonts-dejavu-core
  # X11 and desktop services
  libx11-dev libxi-dev libxtst-dev libxext-dev libxdamage-dev libatspi2.0-dev libsecret-1-dev libsecret-tools
  # (x11-xkb-utils and xkb-data: setxkbmap and the layouts that tests switch to; the terminals that
  # dictation pastes into as installed)
  xvfb openbox xcompmgr xdotool x11-utils x11-xkb-utils xkb-data xclip xterm rxvt-unicode lxterminal at-spi2-core dbus gnome-keyring
  # the browser for the sign-in, and the murmurine:// handler of a build-tree run
  xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
