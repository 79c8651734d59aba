#!/usr/bin/env bash
# How long a newcomer waits, from a fresh clone with the packages already
# installed and nothing built:
#   bench/build_times.sh run  [REV]   `make run` until the main window is mapped
#   bench/build_times.sh test [REV]   `CI=true make test` to its end
# REV (default HEAD) is cloned from this repository into a temporary folder,
# which goes afterwards. Compare two revisions by running them in turn, A B A B,
# on an otherwise quiet machine.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
what=${1:?run or test}
rev=${2:-HEAD}

work=$(mktemp -d)
cleanup() {
  [ -n "${make_pid:-}" ] && kill -- -"$make_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
git clone -q "$here" "$work/src"
git -C "$work/src" checkout -q "$rev"
cd "$work/src"

start=$(date +%s.%N)
case $what in
  run)
    # A display of its own, so that the window found is this build's.
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    set -m
    make run >"$work/make.log" 2>&1 &
    make_pid=$!
    set +m
    if ! timeout 3600 xdotool search --sync --onlyvisible --name '^Tensorquadrantix \[by' >/dev/null; then
      tail -20 "$work/make.log" >&2
      exit 1
    fi
    ;;
  test)
    CI=true make test >"$work/make.log" 2>&1 || { tail -40 "$work/make.log" >&2; exit 1; }
    ;;
  *) echo "run or test" >&2; exit 2 ;;
esac
end=$(date +%s.%N)
echo "$what $rev: $(echo "$end - $start" | bc) s"
