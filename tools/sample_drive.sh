#!/bin/sh
# sample_drive.sh tavo|mirk [COMMAND...]: runs TAVO or MIRK on the sample drive, the folder
# $SAMPLE_DRIVE (default build/sample) as drive C:. The folder is copied from data/sample
# once, so that what the programs write there stays, and it holds TAV_T: MIRK is given
# C:\TAV_T for its results on its command line, and TAVO, with its data root C:\, lists them
# under Übung / MIRK-Übung auswählen. COMMAND runs in place of build/bin/<program> (the tests
# run it through replay), in the drive's folder, so its paths must be absolute; MIRK's results
# folder is added to its arguments.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
program=$1
[ $# -gt 0 ] && shift
case $program in
  tavo|mirk) ;;
  *) echo "usage: sample_drive.sh tavo|mirk [COMMAND...]" >&2; exit 2 ;;
esac
drive=${SAMPLE_DRIVE:-$top/build/sample}
[ -d "$drive" ] || cp -r "$top/data/sample" "$drive"
mkdir -p "$drive/TAV_T"
[ $# -gt 0 ] || set -- "$top/build/bin/$program"
cd "$drive"
if [ "$program" = mirk ]; then exec "$@" 'C:\TAV_T'; fi
exec "$@"
