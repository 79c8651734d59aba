#!/usr/bin/env bash
# The program in a real X window, as a user meets it: start it under Xvfb,
# wait for its window, check its size, a diagram's pixels and that no
# image-format plugin was loaded to show it, use it (Update,
# the About box, a report through the real save box), close it with a window
# manager's close request, and expect exit status 0 and nothing on stderr.
# Under a window manager (openbox or fluxbox): the window maximised through
# the manager keeps its controls in place and stretches its status bar.
# Every step waits for what it expects, not for a fixed time, and for at
# most 20 s by the clock however slow each look is; each step is logged, so
# a failure or a time-out shows how far the session came.
#   real_window_test.sh PROGRAM SCALE [WINDOW_MANAGER]
set -euo pipefail
program=$(realpath "$1")
scale=${2:-1}
wm=${3:-}
here=$(cd "$(dirname "$0")/../../.." && pwd)

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
fail() {
  echo "FAIL: $*" >&2
  if [ -s "$work/stderr" ]; then
    echo "the program's standard error:" >&2
    head -c 20000 "$work/stderr" >&2
  fi
  exit 1
}
step() { echo "$(date +%T.%N | cut -c1-12) $*"; }

cd "$work"
wait_until() {  # COMMAND...: polls it for up to 20 s, true once it is
  local deadline=$((SECONDS + 20))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# An X server of its own, on a display number the server picks itself
# (-displayfd) once it holds every socket of it, waited for at the end until
# it has gone. It never resets (-noreset): by default an X server resets
# when its last client leaves, and a look by xdotool ending just as the
# program connected left the program with no display, now and then, on a
# loaded machine.
wm_pid= pid= xvfb_pid=
trap 'kill $pid $wm_pid $xvfb_pid 2>/dev/null || true; wait $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r -t 20 number <"$work/display" || fail "Xvfb did not start: $(head -c 2000 "$work/xvfb.log")"
export DISPLAY=":$number"
unset XAUTHORITY
if [ -n "$wm" ]; then
  HOME=$work "$wm" >"$work/wm.log" 2>&1 &
  wm_pid=$!
  wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
  wait_until wm_ready || fail "$wm did not start: $(head -c 2000 "$work/wm.log")"
fi
QT_SCALE_FACTOR=$scale "$program" 2>"$work/stderr" &
pid=$!

window_gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

find_window() {  # NAME: waits up to 20 s for a visible window of that exact title
  local wid="" deadline=$((SECONDS + 20))
  until [ -n "$wid" ]; do
    wid=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    [ $SECONDS -lt $deadline ] || fail "no window named $1"
    sleep 0.01
  done
  echo "$wid"
}

# The close request, then the program's exit, waited for up to 20 s; if it
# does not come, what the program still shows and where its threads are.
close_and_expect_exit() {
  step "close request"
  python3 "$here/tools/xwindow.py" close "$wid"
  exited() { ! kill -0 "$pid" 2>/dev/null; }
  if ! wait_until exited; then
    echo "still open:"
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do xdotool getwindowname "$w"; done
    command -v gdb >/dev/null && timeout 60 gdb -p "$pid" -batch -ex "thread apply all bt" 2>&1 | grep -E "^(Thread|#)" | head -n 200 || true
    fail "the program did not exit on the close request"
  fi
  status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit status $status"
  [ -s "$work/stderr" ] && fail "the program printed warnings"
  echo "1 passed, 0 failed"
  exit 0
}

step "started at scale $scale${wm:+ under $wm}"
wid=$(find_window '^Tensorquadrantix \[by Quenvaril\]$')
step "window $wid mapped"
if [ -n "$wm" ]; then
  managed() { xprop -id "$wid" WM_STATE 2>/dev/null | grep -q "window state: Normal"; }
  wait_until managed || fail "$wm does not manage the window"
fi
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" -eq $((722 * scale)) ] || fail "window width $WIDTH, want $((722 * scale))"
menu=$((HEIGHT / scale - 388))
[ "$menu" -gt 10 ] && [ "$menu" -lt 60 ] || fail "window height $HEIGHT leaves $menu px for the menu bar"

# img1 sits at (7, 16) of the client area; its grid line x = 3.5 covers
# column 3, which at scale 2 is device columns 2*(7+3) and one more, at full
# strength, with white on either side: a sharp line, not a smear. Waited
# for, as the first paint comes after the window is mapped.
pixel() {  # X Y -> red channel 0..255 of the last shot
  convert "$work/window.png" -format "%[fx:int(255*p{$1,$2}.r)]" info:
}
row=$(( (menu + 16 + 40) * scale ))
left=$(( (7 + 3) * scale ))
sharp_grid_line() {
  import -window "$wid" "$work/window.png"
  for ((i = 0; i < scale; i++)); do
    value=$(pixel $((left + i)) "$row")
    [ "$value" -ge 222 ] && [ "$value" -le 227 ] || { echo "grid column $((left + i)) is $value, want the grid grey 225"; return 1; }
  done
  [ "$(pixel $((left - 1)) "$row")" -eq 255 ] || { echo "left of the grid line is not white"; return 1; }
  [ "$(pixel $((left + scale)) "$row")" -eq 255 ] || { echo "right of the grid line is not white"; return 1; }
}
wait_until sharp_grid_line >/dev/null || fail "$(sharp_grid_line)"
step "first paint sharp"

# Nothing the window shows first is read through the image-format plugins,
# which a reader asked for a PNG by its file name loads, every one of them.
plugins=$(grep -o '[^ ]*/imageformats/[^ ]*' "/proc/$pid/maps" | sort -u || true)
[ -z "$plugins" ] || fail "image-format plugins loaded at start-up: $(echo $plugins)"

# What the window manager is told: it may maximise (no maximum size, the
# Motif functions move, minimise, maximise and close), but not resize by
# dragging (no resize function, no resize handles). Openbox maximises only
# what it may resize, and says so by withholding the maximise action: under
# it the window lets it resize too (function 0x3e).
want_functions=0x3c
[ "$wm" = openbox ] && want_functions=0x3e
hints_as_wanted() {
  [ "$(xprop -id "$wid" _MOTIF_WM_HINTS)" = "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, $want_functions, 0x7a, 0x0, 0x0" ]
}
wait_until hints_as_wanted || fail "Motif hints: $(xprop -id "$wid" _MOTIF_WM_HINTS)"
xprop -id "$wid" WM_NORMAL_HINTS | grep -q "program specified maximum size" && fail "a maximum size keeps it from maximising"
xprop -id "$wid" WM_NORMAL_HINTS | grep -q "program specified minimum size: $((722 * scale)) by" || fail "no minimum size"

if [ -n "$wm" ]; then
  # Maximised through the manager, as its button does: the window fills the
  # screen's width, img1's grid line is where it was, and the status bar
  # runs along the new bottom edge to the right-hand end.
  status_row=$(( HEIGHT - 10 * scale ))
  status_colour=$(convert "$work/window.png" -format "%[pixel:p{$(( 700 * scale )),$status_row}]" info:)
  step "maximise request"
  python3 "$here/tools/xwindow.py" maximise "$wid"
  wide() { eval "$(xdotool getwindowgeometry --shell "$wid")"; [ "$WIDTH" -ge 1500 ]; }
  wait_until wide || fail "$wm did not maximise the window: $(xprop -id "$wid" _NET_WM_STATE _NET_WM_ALLOWED_ACTIONS)"
  wait_until sharp_grid_line >/dev/null || fail "maximised: $(sharp_grid_line)"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  stretched() {
    import -window "$wid" "$work/window.png"
    [ "$(convert "$work/window.png" -format "%[pixel:p{$(( WIDTH - 5 )),$(( HEIGHT - 10 * scale ))}]" info:)" = "$status_colour" ]
  }
  wait_until stretched || fail "the status bar does not reach the right-hand edge of the maximised window"
  close_and_expect_exit
fi

# Turning the element by hand: X' dragged half way round Mohr's circle (from
# where the defaults put it, through the circle's right, to where Y' was)
# changes the angle box.
crop() {  # NAME LEFT TOP WIDTH HEIGHT of the client area: a crop of the window
  import -window "$wid" "$work/full.png"
  convert "$work/full.png" -crop "$(($4 * scale))x$(($5 * scale))+$(($2 * scale))+$(( ($3 + menu) * scale))" "$work/$1.png"
}
step "drag X' round the circle"
crop angle-before 139 316 80 20
xdotool mousemove --window "$wid" $((555 * scale)) $(((menu + 80) * scale)) mousedown 1
for point in "590 74" "621 96" "632 122" "619 163"; do
  set -- $point
  xdotool mousemove --window "$wid" $(($1 * scale)) $(((menu + $2) * scale))
done
xdotool mouseup 1
angle_changed() {
  crop angle-after 139 316 80 20
  [ "$(compare -metric AE "$work/angle-before.png" "$work/angle-after.png" null: 2>&1)" != 0 ]
}
wait_until angle_changed || fail "dragging X' round the circle left the angle box as it was"

# A refused value, with no window manager to hand the activation back: after
# the warning closes, the keys go to the box again and the next Tab runs the
# update that draws the diagrams again.
blue() {  # X Y of the client area -> blue channel of the screen
  import -window "$wid" "$work/now.png"
  convert "$work/now.png" -format "%[fx:int(255*p{$(($1 * scale)),$(( ($2 + menu) * scale))}.b)]" info:
}
# The program reads the X events in the order they are sent: the keys after
# a click go where the click put the focus.
xdotool mousemove --window "$wid" $((179 * scale)) $(((menu + 303) * scale)) click 1  # edt3
step "refused value"
xdotool key ctrl+a; xdotool type --delay 5 "12a"; xdotool key Tab
warning=$(find_window '^MOHR$')
wait_until focused "$warning" || fail "the warning did not take the keys"
xdotool key Return
wait_until window_gone '^MOHR$' || fail "Enter left the warning open"
blank() { [ "$(blue 107 111)" -eq 255 ]; }
wait_until blank || fail "the diagrams are not blank after the refusal"
# The program hands the activation back once the warning has gone; the keys
# typed before that would go nowhere.
wait_until focused "$wid" || fail "the window did not take the keys back after the warning"
step "typing again after the warning"
xdotool key ctrl+a; xdotool type --delay 5 "48"; xdotool key Tab
drawn() { [ "$(blue 107 111)" -lt 240 ]; }
wait_until drawn || fail "the update after the refusal did not run: the window lost its activation"

# A session: Update, the About box opened from its menu and closed with
# Enter, a report through the save box, then the close request.
click() { xdotool mousemove --window "$wid" $(($1 * scale)) $(($2 * scale)) click 1; }
popups() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
step "Update, About"
windows_before=$(popups)
click $((4 + 10 + 100)) $((menu + 230 + 108 + 9))       # Update
click 104 $((menu / 2))                                    # the "About" menu, after "Tools"
menu_open() { [ "$(popups)" -gt "$windows_before" ]; }
wait_until menu_open || fail "the About menu did not open"
click 130 $((menu + 12))                                   # its one item
about=$(find_window '^About Tensorquadrantix$')
xdotool windowfocus "$about" 2>/dev/null || true
wait_until focused "$about" || fail "the About box did not take the keys"
xdotool key Return
wait_until window_gone '^About Tensorquadrantix$' || fail "Enter left the About box open"
step "Export Results"
click $((229 + 10 + 100)) $((menu + 230 + 108 + 9))     # Export Results
save=$(find_window '^Save As$')  # the save box, which takes a moment to come up
wait_until focused "$save" || fail "the save box did not take the keys"
xdotool type --delay 5 "$work/session"
xdotool key Return
written() { [ -f "$work/session.txt" ]; }
wait_until written || fail "no report written"
[ "$(grep -c $'\r$' "$work/session.txt")" -eq 26 ] || fail "the report has not 26 CR LF lines"

close_and_expect_exit
