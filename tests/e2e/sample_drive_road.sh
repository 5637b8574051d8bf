#!/bin/sh
# sample_drive_road.sh REPLAY SAMPLE_DRIVE_SH: the road of `make run-mirk` and `make run` on a
# fresh sample drive. MIRK, started as sample_drive.sh starts it, saves a session of the test
# list; TAVO on the same drive (first start, data root C:\) then lists it under
# Übung / MIRK-Übung auswählen, with no step in between.
set -e
replay=$1 launcher=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SAMPLE_DRIVE="$dir/sample"
mkdir "$dir/tavo"

cat >"$dir/mirk.script" <<'KEYS'
# A new exercise of the test list for Lena Schmidt, one word answered, <beenden>, ENDE.
key Enter
key Enter Enter
key End Enter
key n
key Enter
key Ctrl-Y
type Lena
key Enter
key Ctrl-Y
type Schmidt
key Enter
key Ctrl-Y 1 Enter n n w
key Enter Enter
read
key Space
answer
key Space
key Space
key Esc b
key n
key Enter Right Right Right Enter
KEYS
cat >"$dir/tavo.script" <<'KEYS'
# The first start: data root C:\, TAV_D and NOTIZ_D created; then Übung / MIRK-Übung auswählen.
key Enter
key Enter Alt-O Alt-O Enter Alt-O Enter
key Enter Right Right Down Enter
screen
KEYS

mirk=$("$launcher" mirk "$replay" --program mirk "$dir/mirk.script" --)
echo "$mirk" | tail -1 | grep -qx 'exit 0' || { echo "$mirk"; echo "MIRK did not end"; exit 1; }
[ -s "$SAMPLE_DRIVE/TAV_T/TST999_9.FC" ] || { ls -R "$SAMPLE_DRIVE"; echo "no result file in TAV_T"; exit 1; }

tavo=$("$launcher" tavo "$replay" --program tavo --program-dir "$dir/tavo" "$dir/tavo.script")
echo "$tavo" | grep -q 'Pfad: <C:\\TAV_T\\..>' || { echo "$tavo"; echo "TAVO did not look in C:\\TAV_T"; exit 1; }
echo "$tavo" | grep -q 'Schmidt L  9 tst' || { echo "$tavo"; echo "the session is not listed"; exit 1; }
echo "MIRK's session listed in TAVO"
