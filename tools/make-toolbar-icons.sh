#!/bin/sh
# Paints the document window's toolbar pictures (resources/*_img.png, TrimImage.png,
# light_bulb.png) and the mask editor's tool pictures and cursors with
# tools/make-toolbar-icons.cpp. Run it by hand after changing a drawing; the build never runs it.
#
# Usage: tools/make-toolbar-icons.sh [output folder]
# Default: the resources folder of this source tree.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../resources}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -fPIC $(pkg-config --cflags Qt6Gui) "$here/make-toolbar-icons.cpp" \
  -o "$work/make-toolbar-icons" $(pkg-config --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/make-toolbar-icons" "$out"
