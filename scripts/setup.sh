#!/usr/bin/env bash
# Installs every system package the project needs to build, test and run.
# Idempotent: when everything is already present it only checks and returns.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  clang-format clang-tidy
  # Qt 6 Quick and the QML modules the UI uses
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-websockets-dev qt6-svg-dev
  qt6-shader-baker qt6-image-formats-plugins qt6-qpa-plugins
  qml6-module-qtquick qml6-module-qtquick-templates qml6-module-qtquick-window
  qml6-module-qtquick-shapes qml6-module-qtquick-layouts qml6-module-qtqml-workerscript
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qt5compat-graphicaleffects
  qml6-module-qtquick-controls qml6-module-qttest
  libqt6svg6 libgl-dev libxkbcommon-dev
  # device services: motion sensors, the fallback file dialog; a private D-Bus for tests
  qt6-sensors-dev qml6-module-qtquick-dialogs dbus-daemon
  # protocol, Python host, rich content
  libmsgpack-cxx-dev libpython3.11-dev python3 python3-msgpack python3-certifi python3-pytest
  libmd4c-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth openbox
  # benchmark only: bench/peers runs the same page in Tkinter and PyQt6 widgets beside mivo
  python3-tk python3-pyqt6
  # look
  fonts-roboto
)
# Icon fonts come from the npm registry. Node.js may come from another source that bundles npm,
# so ask for the command, not the package.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm packages (icon fonts; the reference color utilities for the seed-scheme fixture) go into the
# git-ignored third_party/npm/node_modules, pinned by the committed package-lock.json. Reinstalled
# only when the lock file is newer than the installed tree.
npm_dir=third_party/npm
if [ ! -f "$npm_dir/node_modules/.package-lock.json" ] ||
   [ "$npm_dir/package-lock.json" -nt "$npm_dir/node_modules/.package-lock.json" ]; then
  echo "setup: installing npm packages into $npm_dir"
  npm ci --prefix "$npm_dir" --no-audit --no-fund --loglevel=error
fi
