#!/usr/bin/env bash
# Start-up time to the first mapped window, and peak memory, of the program
# against the floor (bench/StartupFloor.cpp: a Qt window of one label), both
# measured from outside under one Xvfb: tools/xwindow.py starts a program,
# waits for the MapNotify of its window and asks it to close as a window
# manager would; /usr/bin/time -v gives the peak resident size. The two run
# turn about (floor first in odd rounds, the program first in even ones), so
# a machine that speeds up or slows down weighs on both alike; the figures
# are medians, and the ratios are the program's over the floor's.
#   bench/startup.sh [PROGRAM] [RUNS] [FLOOR]
# TQ_PIN=CPUS (say 0) runs both on those processors only (taskset).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$here/build/programs/tensorquadrantix}")
runs=${2:-17}
floor=$(realpath "${3:-$here/build/bench/startup_floor}")

# Runs itself again inside a fresh X server.
if [ -z "${TQ_IN_XVFB:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" env TQ_IN_XVFB=1 "$0" "$program" "$runs" "$floor"
fi

log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
export XDG_RUNTIME_DIR=$log/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
pin=()
[ -n "${TQ_PIN:-}" ] && pin=(taskset -c "$TQ_PIN")

one() {  # WHICH: one start of the program (app) or the floor, "ms kB"
  local title=$([ "$1" = app ] && echo 'Tensorquadrantix [by Quenvaril]' || echo 'Start-up floor')
  local binary=$([ "$1" = app ] && echo "$program" || echo "$floor")
  local ms
  ms=$("${pin[@]}" python3 "$here/tools/xwindow.py" startup "$title" /usr/bin/time -v -o "$log/time" "$binary")
  echo "$ms $(awk -F': ' '/Maximum resident/ {print $2}' "$log/time")"
}

one floor >/dev/null  # warm the file cache once
one app >/dev/null
for i in $(seq "$runs"); do
  if [ $((i % 2)) = 1 ]; then
    echo "floor $(one floor)"; echo "app $(one app)"
  else
    echo "app $(one app)"; echo "floor $(one floor)"
  fi
done | awk -v runs="$runs" '
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  $1 == "app" { a++; ams[a] = $2; akb[a] = $3 }
  $1 == "floor" { f++; fms[f] = $2; fkb[f] = $3 }
  END {
    for (i = 1; i <= runs; i++) { tr[i] = ams[i] / fms[i]; mr[i] = akb[i] / fkb[i] }
    t = median(tr, runs); m = median(mr, runs)
    am = median(ams, runs); fm = median(fms, runs); ak = median(akb, runs); fk = median(fkb, runs)
    printf "runs %d each, turn about; medians (min, max)\n", runs
    printf "  program: mapped %d ms (%d, %d), peak RSS %.1f MB\n", am, ams[1], ams[runs], ak / 1024
    printf "  floor:   mapped %d ms (%d, %d), peak RSS %.1f MB\n", fm, fms[1], fms[runs], fk / 1024
    printf "  program / floor: time to map %.2fx (round by round, median), memory %.2fx\n", t, m
  }'
