#!/bin/sh
# Writes resources/CombiningCodePoints.txt: every code point that joins the user-perceived
# character before it (the Unicode combining marks, general categories Mn, Mc and Me), one
# decimal number per line, each line ended by a carriage return, ascending.
#
# Usage: tools/make-combining-code-points.sh [UnicodeData.txt [output file]]
# Defaults: Debian's unicode-data package and the resources folder of this source tree.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
data=${1:-/usr/share/unicode/UnicodeData.txt}
out=${2:-$here/../resources/CombiningCodePoints.txt}

if [ ! -r "$data" ]; then
  echo "make-combining-code-points: cannot read $data (install the unicode-data package)" >&2
  exit 1
fi

# A range in UnicodeData.txt is two lines, "<..., First>" and "<..., Last>", with the same
# category; every code point between them belongs to it.
awk -F';' '
  # Plain awk has no hexadecimal reading of its own.
  function hex(s,    i, n) {
    n = 0
    for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1
    return n
  }
  $3 == "Mn" || $3 == "Mc" || $3 == "Me" {
    if ($2 ~ /, First>$/) { first = hex($1); next }
    if ($2 ~ /, Last>$/) { for (c = first; c <= hex($1); c++) printf "%d\r", c; next }
    printf "%d\r", hex($1)
  }
' "$data" > "$out.tmp"
mv "$out.tmp" "$out"
