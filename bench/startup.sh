#!/usr/bin/env bash
# Start-up time to the first mapped window, and peak memory, measured from
# outside the program under Xvfb: start it, wait for its window with
# xdotool, ask it to close as a window manager would, read /usr/bin/time.
#   bench/startup.sh [PROGRAM] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/app/tensorquadrantix}
runs=${2:-10}
# Runs itself again inside a fresh X server.
if [ -z "${TQ_IN_XVFB:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" env TQ_IN_XVFB=1 "$0" "$program" "$runs"
fi

log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT

run_once() {
  local start end wid
  start=$(date +%s%N)
  /usr/bin/time -v -o "$log/time" "$program" 2>"$log/stderr" &
  local pid=$!
  # xdotool's own --sync polls only twice a second; poll every few ms instead.
  wid=""
  until [ -n "$wid" ]; do
    wid=$(xdotool search --onlyvisible --name '^Tensorquadrantix \[by Quenvaril\]$' 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] || sleep 0.002
  done
  end=$(date +%s%N)
  python3 "$here/tools/xclose.py" "$wid"
  wait "$pid"
  echo "$(( (end - start) / 1000000 )) $(awk -F': ' '/Maximum resident/ {print $2}' "$log/time")"
}

for i in $(seq "$runs"); do run_once; done | sort -n | awk '
  { ms[NR] = $1; kb[NR] = $2 }
  END {
    n = NR; median = (n % 2) ? ms[(n + 1) / 2] : (ms[n / 2] + ms[n / 2 + 1]) / 2
    max = 0; for (i = 1; i <= n; i++) if (kb[i] > max) max = kb[i]
    printf "runs %d: first window mapped in %d ms median (min %d, max %d); peak RSS %.1f MB\n", n, median, ms[1], ms[n], max / 1024
  }'
