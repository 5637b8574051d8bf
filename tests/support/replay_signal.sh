#!/bin/sh
# replay REPLAY DEMO_SCRIPT: replay ended by a signal (TERM, and KILL, which nothing can catch)
# leaves no scratch program folder behind.
set -e
replay=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Screens nobody reads fill the pipe, so replay stands still in the middle of its run.
{ for i in $(seq 2000); do echo screen; echo "key Enter"; done; } >"$tmp/many.script"
mkfifo "$tmp/out"
exec 3<>"$tmp/out"
for sig in TERM KILL; do
  mkdir "$tmp/t"
  TMPDIR="$tmp/t" "$replay" --program demo "$tmp/many.script" >"$tmp/out" 2>/dev/null &
  pid=$!
  for i in $(seq 100); do [ -n "$(ls "$tmp/t")" ] && break; sleep 0.05; done
  [ -n "$(ls "$tmp/t")" ] || { echo "no scratch folder"; exit 1; }
  sleep 0.3
  kill -s $sig $pid
  wait $pid || true
  for i in $(seq 100); do [ -z "$(ls "$tmp/t")" ] && break; sleep 0.05; done
  [ -z "$(ls "$tmp/t")" ] || { echo "scratch folder left after $sig: $(ls "$tmp/t")"; exit 1; }
  rmdir "$tmp/t"
done
echo "scratch folder removed"
