#!/bin/sh
# Writes framework/EmojiPresentation.h: the code points Unicode draws as emoji unless asked for
# text (the Emoji_Presentation property), as ascending ranges with neighbours merged. The page
# drawing gives such a character the colour emoji face; a character that shows as text by
# default (a heart, a digit, the copyright sign) keeps its font unless the emoji presentation
# selector follows it.
#
# Usage: tools/make-emoji-presentation.sh [emoji-data.txt [output file]]
# Defaults: Debian's unicode-data package and the pdf folder of this source tree.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
data=${1:-/usr/share/unicode/emoji/emoji-data.txt}
out=${2:-$here/../framework/EmojiPresentation.h}

if [ ! -r "$data" ]; then
  echo "make-emoji-presentation: cannot read $data (install the unicode-data package)" >&2
  exit 1
fi

version=$(sed -n 's/^# Used with Emoji Version \([0-9.]*\).*/\1/p' "$data")

# emoji-data.txt writes a range as "FIRST..LAST ; Property # comment".
awk -v version="$version" '
  function hex(s,    i, n) {
    n = 0
    for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1
    return n
  }
  $0 !~ /^#/ && NF >= 2 {
    split($0, fields, /[;#]/)
    property = fields[2]
    gsub(/ /, "", property)
    if (property != "Emoji_Presentation") next
    range = fields[1]
    gsub(/ /, "", range)
    split(range, ends, /\.\./)
    last = (ends[2] == "") ? ends[1] : ends[2]
    for (c = hex(ends[1]); c <= hex(last); c++) shown[c] = 1
  }
  END {
    print "#pragma once"
    print "// Written by tools/make-emoji-presentation.sh from Unicode'"'"'s emoji-data.txt (Emoji " version "):"
    print "// the code points whose default presentation is emoji, as ascending, disjoint ranges of"
    print "// first and last code point. Run the script again rather than edit the table."
    print "#include <utility>"
    print ""
    print "inline constexpr std::pair<char32_t, char32_t> kEmojiPresentation[] = {"
    line = "   "
    for (c = 0; c <= 1114111; c++) {
      if (!(c in shown) || (c - 1) in shown) continue
      last = c
      while ((last + 1) in shown) last++
      entry = sprintf(" {0x%X, 0x%X},", c, last)
      if (length(line) + length(entry) > 100) { print line; line = "   " }
      line = line entry
    }
    if (line != "   ") print line
    print "};"
  }
' "$data" > "$out.tmp"
mv "$out.tmp" "$out"
