#!/bin/sh
# Writes resources/CombiningCodePoints.txt: every code point that joins the user-perceived
# character before it, one decimal number per line, each line ended by a carriage return,
# ascending.
#
# Unicode's grapheme cluster rules keep a character with the one before it when its
# Grapheme_Cluster_Break is Extend (the nonspacing and enclosing marks, the zero-width
# non-joiner, the emoji skin-tone modifiers, the tag characters of subdivision flags) or
# SpacingMark (vowel signs such as Thai SARA AM and Lao AM, which are letters by category).
# The combining marks by general category (Mn, Mc, Me) are listed as well: the few spacing
# marks the rules leave out (Myanmar and Tai Tham tall vowel signs) still belong to their
# letter in a grid cell, as they always have here. The zero-width joiner needs no entry: a
# cluster binds it and the character after it on its own. Prepend (a sign that joins the
# character after it) cannot be said in this file and is left out.
#
# Usage: tools/make-combining-code-points.sh [Unicode data folder [output file]]
# Defaults: Debian's unicode-data package and the resources folder of this source tree.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
folder=${1:-/usr/share/unicode}
out=${2:-$here/../resources/CombiningCodePoints.txt}
data=$folder/UnicodeData.txt
breaks=$folder/auxiliary/GraphemeBreakProperty.txt

for file in "$data" "$breaks"; do
  if [ ! -r "$file" ]; then
    echo "make-combining-code-points: cannot read $file (install the unicode-data package)" >&2
    exit 1
  fi
done

# A range in UnicodeData.txt is two lines, "<..., First>" and "<..., Last>", with the same
# category; GraphemeBreakProperty.txt writes a range as "FIRST..LAST". Every code point of a
# range is printed.
awk -F';' '
  # Plain awk has no hexadecimal reading of its own.
  function hex(s,    i, n) {
    n = 0
    for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1
    return n
  }
  FILENAME == ARGV[1] && ($3 == "Mn" || $3 == "Mc" || $3 == "Me") {
    if ($2 ~ /, First>$/) { first = hex($1); next }
    if ($2 ~ /, Last>$/) { for (c = first; c <= hex($1); c++) joins[c] = 1; next }
    joins[hex($1)] = 1
  }
  FILENAME == ARGV[2] && $0 !~ /^#/ && NF >= 2 {
    property = $2
    sub(/#.*/, "", property)
    gsub(/ /, "", property)
    if (property != "Extend" && property != "SpacingMark") next
    range = $1
    gsub(/ /, "", range)
    split(range, ends, /\.\./)
    last = (ends[2] == "") ? ends[1] : ends[2]
    for (c = hex(ends[1]); c <= hex(last); c++) joins[c] = 1
  }
  END {
    for (c = 0; c <= 1114111; c++) if (c in joins) printf "%d\r", c
  }
' "$data" "$breaks" > "$out.tmp"
mv "$out.tmp" "$out"
