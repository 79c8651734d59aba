#!/usr/bin/env bash
# Start-up time to the first mapped window, and peak memory, measured from
# outside the program under Xvfb: tools/xwindow.py starts it, waits for the
# MapNotify of its main window, asks it to close as a window manager would;
# /usr/bin/time -v gives the peak resident size.
#   bench/startup.sh [PROGRAM] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$here/build/programs/tensorquadrantix}")
runs=${2:-15}

# Runs itself again inside a fresh X server.
if [ -z "${TQ_IN_XVFB:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" env TQ_IN_XVFB=1 "$0" "$program" "$runs"
fi

log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
export XDG_RUNTIME_DIR=$log/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

python3 "$here/tools/xwindow.py" startup 'Tensorquadrantix [by Quenvaril]' \
  /usr/bin/time -v -o "$log/time" "$program" >/dev/null  # warm the file cache once
for i in $(seq "$runs"); do
  ms=$(python3 "$here/tools/xwindow.py" startup 'Tensorquadrantix [by Quenvaril]' \
         /usr/bin/time -v -o "$log/time" "$program")
  echo "$ms $(awk -F': ' '/Maximum resident/ {print $2}' "$log/time")"
done | sort -n | awk '
  { ms[NR] = $1; kb[NR] = $2 }
  END {
    n = NR; median = (n % 2) ? ms[(n + 1) / 2] : (ms[n / 2] + ms[n / 2 + 1]) / 2
    max = 0; for (i = 1; i <= n; i++) if (kb[i] > max) max = kb[i]
    printf "runs %d: main window mapped %d ms after start (median; min %d, max %d); peak RSS %.1f MB\n",
           n, median, ms[1], ms[n], max / 1024
  }'
