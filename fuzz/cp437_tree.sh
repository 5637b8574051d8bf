#!/bin/bash
# Copies what the fuzz build compiles to DEST with the sources in CP437: clang has no execution
# character set but UTF-8, so the literals must already be CP437 bytes. A file that cannot be
# converted (the code page table itself, written in Unicode) is copied as it stands. Files
# whose content did not change keep their time, so the build stays incremental.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
dest=$1
cd "$src"
find CMakeLists.txt src tools fuzz -type f | while read -r f; do
  mkdir -p "$dest/$(dirname "$f")"
  tmp="$dest/$f.new"
  case "$f" in
    *.cpp|*.h) iconv -f UTF-8 -t CP437 "$f" >"$tmp" 2>/dev/null || cp "$f" "$tmp" ;;
    *) cp "$f" "$tmp" ;;
  esac
  if cmp -s "$tmp" "$dest/$f"; then rm "$tmp"; else mv "$tmp" "$dest/$f"; fi
done
# Files gone from the sources go from the copy too.
(cd "$dest" && find CMakeLists.txt src tools fuzz -type f) | while read -r f; do
  [ -e "$src/$f" ] || rm "$dest/$f"
done
