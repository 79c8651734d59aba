#!/usr/bin/env bash
# The real window under valgrind's memcheck, in Xvfb: start, Update, drag X'
# round Mohr's circle, save the first diagram as PNG through the save box,
# close as a window manager does. Fails on any memory error valgrind finds
# and on any leak that is definitely lost; what the system's libraries do by
# themselves is named in valgrind.supp beside this script. Slow (minutes):
# run it after a change to how the window owns or frees its parts.
#   memcheck_session.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
pid=
xvfb=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
# An X server of its own on a display number it picks itself (-displayfd),
# so other X servers starting at the same moment cannot take it; it never
# resets (-noreset), so a look by xdotool that ends just as the program
# connects cannot leave the program with no display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Qt's regular expressions otherwise compile to machine code at run time,
# which memcheck cannot follow.
export QT_ENABLE_REGEXP_JIT=0
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/valgrind.log" ] && head -n 400 "$work/valgrind.log" >&2
  exit 1
}

cd "$work"
# --child-silent-after-fork: libdbus forks to start a session bus for the
# accessibility bridge, and that copy of the process would report the
# memory of the threads it does not have as lost.
valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
  --show-leak-kinds=definite --errors-for-leak-kinds=definite --child-silent-after-fork=yes \
  --suppressions="$here/valgrind.supp" --num-callers=30 --gen-suppressions=all \
  --log-file="$work/valgrind.log" "$program" &
pid=$!

wait_until() {  # SECONDS COMMAND...: polls the command until it holds
  local limit=$1 start=$SECONDS
  shift
  until "$@"; do
    [ $((SECONDS - start)) -lt "$limit" ] || return 1
    kill -0 "$pid" 2>/dev/null || fail "the program ended early"
    sleep 0.5
  done
}
window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
shown() { [ -n "$(window_of "$1")" ]; }

# Under memcheck everything runs some fifty times slower than natively.
wait_until 300 shown '^Tensorquadrantix \[by Quenvaril\]$' || fail "no main window"
wid=$(window_of '^Tensorquadrantix \[by Quenvaril\]$')
sleep 5  # the first paint
eval "$(xdotool getwindowgeometry --shell "$wid")"
menu=$((HEIGHT - 388))  # the menu bar above the 388 px of the client area

snapshot() { import -window "$wid" "$work/$1.png"; }
changed() {  # NAME LEFT TOP WIDTH HEIGHT: that part of the window differs from NAME.png's
  import -window "$wid" "$work/now.png"
  local geometry="$4x$5+$2+$(($3 + menu))"
  convert "$work/$1.png" -crop "$geometry" "$work/a.png"
  convert "$work/now.png" -crop "$geometry" "$work/b.png"
  [ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1)" != 0 ]
}

# An update with a new shear stress: the Mohr's circle diagram changes.
snapshot before-update
xdotool mousemove --window "$wid" 179 $((menu + 303)) click 1; sleep 2  # edt3
xdotool key ctrl+a; xdotool type --delay 50 "20"
xdotool mousemove --window "$wid" 114 $((menu + 347)) click 1           # Update
wait_until 120 changed before-update 480 10 230 210 || fail "Update left Mohr's circle as it was"

# X' dragged half way round the circle: the angle box changes.
snapshot before-drag
xdotool mousemove --window "$wid" 555 $((menu + 80)) mousedown 1; sleep 2
for point in "590 74" "621 96" "632 122" "619 163"; do
  set -- $point
  xdotool mousemove --window "$wid" "$1" $((menu + $2)); sleep 2
done
xdotool mouseup 1
wait_until 120 changed before-drag 139 316 80 20 || fail "the drag left the angle box as it was"

# The first diagram's menu, its second item "Save Image As...", and the
# save box: a PNG file appears.
xdotool mousemove --window "$wid" 100 $((menu + 100)) click 3; sleep 5
xdotool key Down Down Return
wait_until 120 shown '^Save As$' || fail "no save box"
sleep 5
xdotool type --delay 50 "$work/diagram"
xdotool key Return
wait_until 120 test -s "$work/diagram.png" || fail "no image saved"

python3 "$here/../../tools/xwindow.py" close "$wid"
status=0
wait "$pid" || status=$?
pid=
grep -E "ERROR SUMMARY|definitely lost" "$work/valgrind.log" || true
[ "$status" -ne 99 ] || fail "memcheck found errors or definite leaks"
[ "$status" -eq 0 ] || fail "exit status $status"
echo "memcheck: no errors, no definite leaks"
