#!/bin/sh
# Writes resources/PhoneticDict.txt from an English word list, with the spell checker's own
# Double Metaphone encoder (app/spelling/DoubleMetaphone.cpp), so the dictionary's codes are
# exactly those the program computes. Run it by hand after a change to the encoder or the list;
# the build never runs it.
#
# Usage: tools/make-phonetic-dict.sh [word list [output file]]
# Defaults: Debian's wamerican package and the resources folder of this source tree.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
words=${1:-/usr/share/dict/american-english}
out=${2:-$here/../resources/PhoneticDict.txt}

if [ ! -r "$words" ]; then
  echo "make-phonetic-dict: cannot read $words (install the wamerican package)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -fPIC -I"$here/../app/spelling" $(pkg-config --cflags Qt6Core) \
  "$here/make-phonetic-dict.cpp" "$here/../app/spelling/DoubleMetaphone.cpp" \
  -o "$work/make-phonetic-dict" $(pkg-config --libs Qt6Core)
"$work/make-phonetic-dict" "$words" "$out"
