#!/usr/bin/env bash
# The puzzle files a file manager meets, typed through xdg-mime from the program's MIME
# definitions alone, and the desktop entry as their default application.
# Called as: CheckMimeTypes.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
for tool in xdg-mime gio update-mime-database update-desktop-database; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/mime/packages" "$data/applications"
cp "$source_dir/packaging/wordloom-mime.xml" "$data/mime/packages/wordloom.xml"
cp "$source_dir/packaging/wordloom.desktop" "$data/applications/"
update-mime-database "$data/mime"
update-desktop-database "$data/applications" 2>/dev/null
# xdg-mime asks GIO, which reads the definitions, when it takes the desktop for GNOME.
export XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$data" XDG_DATA_DIRS="$data:/usr/share"
export XDG_CONFIG_HOME="$data/config"

fixtures="$source_dir/tests/interchange/data"
failed=0
while read -r file type; do
  found=$(xdg-mime query filetype "$fixtures/$file" 2>/dev/null)
  if [[ "$found" != "$type" ]]; then
    echo "$file: $found, not $type"
    failed=1
  fi
  default=$(xdg-mime query default "$type" 2>/dev/null)
  if [[ "$default" != "wordloom.desktop" ]]; then
    echo "$type opens with '$default', not Wordloom"
    failed=1
  fi
done <<'TYPES'
blocked15.puz application/x-crossword
freeform.ipuz application/x-ipuz
freeform.jpz application/x-jpz
circles-rebus.xd text/x-xd-crossword
TYPES
exit $failed
