#!/bin/sh
# replay REPLAY SCRIPT: a scripted first start of TAVO writes its parameter file into a
# scratch program folder, not beside replay; --program-dir names the folder that gets it.
set -e
replay=$1 script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$replay" "$dir/replay"
mkdir "$dir/data" "$dir/data2" "$dir/chosen"
cd "$dir/data"
"$dir/replay" --program tavo "$script" | tail -1 | grep -qx 'exit 1'
[ ! -e "$dir/TAVO.INI" ] || { echo "TAVO.INI written beside replay"; exit 1; }
# A fresh drive C: again, so that the second first start asks the same questions.
cd "$dir/data2"
"$dir/replay" --program tavo --program-dir "$dir/chosen" "$script" | tail -1 | grep -qx 'exit 1'
[ -s "$dir/chosen/TAVO.INI" ] || { echo "no TAVO.INI in the folder asked for"; exit 1; }
echo "program folder kept"
