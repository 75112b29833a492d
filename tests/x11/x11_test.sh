#!/usr/bin/env bash
# The real program on a real (virtual) X server under a window manager (openbox), driven with
# xdotool as a pupil drives it: each control found by its accessible name over AT-SPI (as a screen
# reader's user finds it) and clicked where it stands on the screen, the main menu's buttons,
# numbers typed into the boxes, the build button, the surface checked in a screenshot, a refusal's
# message box found by its title and closed on its OK button, a window moved, hidden by
# "Вернуться" and opened again where it was, and the program's end once its last shown window is
# closed (by a close request that comes while the picture's context menu is open). Besides: the
# note on a box not read whole, F1 opening the guide at the window's section, the main menu at
# --zoom 2, and what a screen reader is told (the sentence announced after a press, the names of a
# window and its controls, the guide's cursor, its headings and links).
#
#   tests/x11/x11_test.sh BUILD_DIR
#
# BUILD_DIR holds app/zorvel, tools/render/zorvel-render and the helpers of tests/x11; it may be
# a sanitized build, whose one known report from Qt's internals is suppressed (lsan.supp). Exits 0
# when everything held, 1 when something did not. Where a tool is missing or cannot start (Xvfb,
# the accessibility bus) it prints one line beginning with SKIP and exits 0, unless
# ZORVEL_REQUIRE_TOOLS=1 (scripts/test and CI set it), where that line begins with FAILED and the
# test exits 1. Screenshots are kept in BUILD_DIR/x11-test.
set -euo pipefail

# skip REASON: the test cannot run here, which fails it where the run requires every tool.
skip() {
    if [ "${ZORVEL_REQUIRE_TOOLS:-}" = 1 ]; then
        echo "x11 test: FAILED: $1; this run requires every test tool (ZORVEL_REQUIRE_TOOLS=1)" >&2
        exit 1
    fi
    echo "SKIP x11 test: $1; a run with ZORVEL_REQUIRE_TOOLS=1, as scripts/test's, fails here"
    exit 0
}

build=$(cd "${1:?usage: tests/x11/x11_test.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xauth xdotool xwininfo import convert openbox dbus-daemon; do
    command -v "$tool" >/dev/null ||
        skip "$tool is not installed (scripts/setup.sh lists its package)"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    skip "python3-pyatspi is not installed (scripts/setup.sh lists it)"
[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ] ||
    skip "at-spi2-core's accessibility bus is not installed (scripts/setup.sh lists it)"
[ -x "$build/tests/x11/zorvel_x11_close" ] ||
    skip "zorvel_x11_close is not built (CMake found no X11 headers: libx11-dev)"
for helper in app/zorvel tools/render/zorvel-render tests/x11/zorvel_x11_picture_check; do
    if [ ! -x "$build/$helper" ]; then
        echo "x11 test: FAILED: $build/$helper is not built" >&2
        exit 1
    fi
done
shots="$build/x11-test"
rm -rf "$shots"
mkdir -p "$shots"

# A server of our own on a display it picks itself (-displayfd), so that other X servers on the
# machine, and other runs of this test, are never in the way; it writes the display's number
# once it accepts connections. The server takes every cookie in its -auth file, whatever display
# the entry names; the clients look theirs up by display. Without -noreset the server resets
# whenever its last client leaves, and a client connecting meanwhile is turned away.
export XAUTHORITY="$shots/Xauthority"
cookie=$(mcookie 2>/dev/null || od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -q -f "$XAUTHORITY" add :0 . "$cookie" 2>/dev/null
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset -auth "$XAUTHORITY" \
    3>"$shots/display" >"$shots/xvfb.log" 2>&1 &
server=$!
pid=""
manager=""
bus=""
listener=""
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$listener" ] || kill "$listener" 2>/dev/null || true
    [ -z "$bus" ] || kill "$bus" 2>/dev/null || true
    [ -z "$manager" ] || kill "$manager" 2>/dev/null || true
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do
    if [ -s "$shots/display" ] || ! kill -0 "$server" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
[ -s "$shots/display" ] || skip "Xvfb could not start here: $(grep -i -m 1 -E \
    'error|cannot|fail' "$shots/xvfb.log" || echo 'no reason given')"
export DISPLAY=":$(tr -d '\n' <"$shots/display")"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"
xdotool getdisplaygeometry >/dev/null 2>&1 || skip "Xvfb started on $DISPLAY but does not answer"
# The window manager, with its own default settings and no session manager; it manages the screen
# once it has set the desktops' count.
openbox --sm-disable >"$shots/openbox.log" 2>&1 &
manager=$!
for _ in $(seq 100); do
    if xdotool get_num_desktops >/dev/null 2>&1 || ! kill -0 "$manager" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
xdotool get_num_desktops >/dev/null 2>&1 || {
    echo "x11 test: FAILED: openbox did not start:" >&2
    cat "$shots/openbox.log" >&2
    exit 1
}

# The accessibility tree, over AT-SPI on a session bus of the test's own (its accessibility bus
# and registry are started by the bus on demand): where each control stands, and what screen
# readers are told, received by a listener as a screen reader receives it.
dbus-daemon --session --nofork --print-address=4 4>"$shots/bus" >"$shots/bus.log" 2>&1 &
bus=$!
for _ in $(seq 50); do
    [ -s "$shots/bus" ] && break
    sleep 0.1
done
[ -s "$shots/bus" ] || skip "dbus-daemon could not start: $(tail -n 1 "$shots/bus.log")"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$shots/bus")
export DBUS_SESSION_BUS_ADDRESS
/usr/bin/python3 "$here/atspi_listener.py" listen >"$shots/atspi.log" 2>&1 &
listener=$!
for _ in $(seq 100); do
    grep -q '^ready$' "$shots/atspi.log" 2>/dev/null && break
    kill -0 "$listener" 2>/dev/null || break
    sleep 0.1
done
grep -q '^ready$' "$shots/atspi.log" ||
    skip "the AT-SPI listener did not start: $(tail -n 1 "$shots/atspi.log")"

# xdotool matches window names as regular expressions in the current locale: the titles are
# UTF-8. The program gets the same locale, whose numbers have a decimal point.
export LC_ALL=C.UTF-8
log="$shots/zorvel.log"
# For a sanitized build: Qt's own D-Bus connection is left open at exit (see lsan.supp).
env QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    "$build/app/zorvel" >"$log" 2>&1 &
pid=$!

step() { echo "x11 test: $*"; }

fail() {
    echo "x11 test: FAILED: $*" >&2
    echo "--- what the program wrote:" >&2
    cat "$log" >&2
    exit 1
}

# until_true TENTHS COMMAND...: retries the command every tenth of a second, for so many.
until_true() {
    local tries="$1"
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

ended() { ! running; }

running() {
    local state=""
    [ -r "/proc/$pid/stat" ] && read -r _ _ state _ <"/proc/$pid/stat"
    [ -n "$state" ] && [ "$state" != Z ]
}

# The ids of the program's shown windows whose title matches the expression.
shown() {
    xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null || true
}

one_shown() { [ "$(shown "$1" | wc -l)" -eq 1 ]; }

none_shown() { [ -z "$(shown "$1")" ]; }

two_shown() { [ "$(shown "$1" | wc -l)" -eq 2 ]; }

# A popup menu: a shown window of the program besides the main menu and the quadratic window
# (its name, the program's, is only in _NET_WM_NAME, which xdotool does not search).
menu_shown() {
    shown '' | grep -v -x -e "$menu" -e "$kvadrat" | grep -q .
}

# geometry WINDOW: sets X, Y, WIDTH, HEIGHT (its place on the screen, no frame around it). Not
# from xdotool, which counts the window manager's frame in twice.
geometry() {
    local info
    info=$(xwininfo -id "$1")
    X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# placed WINDOW: waits until the window manager has put the window in its place (its geometry
# stays the same for a fifth of a second), then sets X, Y, WIDTH, HEIGHT as geometry does.
placed() {
    local before="" now=""
    for _ in $(seq 50); do
        geometry "$1"
        now="$X $Y $WIDTH $HEIGHT"
        [ "$now" = "$before" ] && break
        before=$now
        sleep 0.2
    done
}

click() { xdotool mousemove --sync "$1" "$2" click 1; }

# The windows as the accessibility tree names them ("ROLE: NAME", the lines of atspi_listener.py
# tree), and the X titles that xdotool finds their windows by.
menu_name="frame: Зорвель"
linia_name="frame: График линейной функции y = kx + b"
kvadrat_name="frame: График квадратичной функции y = ax в квадрате + bx + c"
box_name="alert: Зорвель"

found() { /usr/bin/python3 "$here/atspi_listener.py" find "$1" "$2" >"$shots/found.txt" 2>&1; }

# place WINDOW CONTROL: sets X, Y, WIDTH, HEIGHT to where the control so named (as the tree names
# it: "push button: Вернуться") stands on the screen in the shown window so named, once it is
# shown there (within five seconds).
place() {
    until_true 50 found "$1" "$2" || fail "no «$2» in «$1»: $(cat "$shots/found.txt")"
    read -r X Y WIDTH HEIGHT <"$shots/found.txt"
}

# press_control WINDOW CONTROL: a click in the middle of the control.
press_control() {
    place "$1" "$2"
    click $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
}

# type_into WINDOW BOX TEXT: clicks into the box named BOX, selects what it holds and types over it.
type_into() {
    press_control "$1" "text: $2"
    xdotool key ctrl+a
    xdotool type --delay 20 -- "$3"
}

# surface WINDOW: sets SURFACE to the drawing area of the window's picture, "LEFT TOP WIDTH
# HEIGHT" on the screen: the picture's control less its frame of 2 pixels.
surface() {
    place "$1" "image: График"
    SURFACE="$((X + 2)) $((Y + 2)) $((WIDTH - 4)) $((HEIGHT - 4))"
}

# shot_shows NAME LEFT TOP WIDTH HEIGHT picture|cleared: a screenshot, and what the drawing area
# in it shows.
shot_shows() {
    local name="$1"
    shift
    import -window root "$shots/$name.png" &&
        "$build/tests/x11/zorvel_x11_picture_check" "$shots/$name.png" "$@" >"$shots/$name.txt"
}

# surface_is NAME WINDOW picture|cleared: the window's drawing area shows so within a few seconds
# (the window repaints after the press).
surface_is() {
    local name="$1" expected="$3"
    surface "$2"
    # shellcheck disable=SC2086
    until_true 50 shot_shows "$name" $SURFACE "$expected" ||
        fail "$name: no $expected surface: $(cat "$shots/$name.txt") (see $shots/$name.png)"
    step "$name: $(head -n 1 "$shots/$name.txt")"
}

# refusal NAME WINDOW BUILD_BUTTON how: a click on the build button brings a second window titled
# "Зорвель" (the message box beside the main menu); it closes on its OK button, by a click
# (how = click) or by Enter (how = enter), and the surface is left cleared.
refusal() {
    local name="$1" window="$2" how="$4"
    press_control "$window" "$3"
    until_true 50 two_shown '^Зорвель$' || fail "$name: no message box titled Зорвель"
    local box
    box=$(shown '^Зорвель$' | grep -v -x "$menu")
    placed "$box"
    step "$name: a message box titled Зорвель, ${WIDTH}x${HEIGHT} at $X,$Y"
    if [ "$how" = click ]; then
        # Its one button, «ОК», in Cyrillic letters as the program writes it.
        press_control "$box_name" "push button: ОК"
    else
        xdotool key Return
    fi
    until_true 50 one_shown '^Зорвель$' || fail "$name: the message box did not close on OK"
    surface_is "$name" "$window" cleared
}

# The guide's headings and links as a screen reader is given them: every heading of
# docs/guide.md a heading and every link to a section a link, by its words, in the guide's order;
# Tab puts the keyboard on the next link after the cursor (the link takes the focus), a click and
# Enter follow a link, H and Shift+H go to the next and the previous heading, and a link is
# followed by its press action too. Starts with the cursor in the linear window's section.
guide_headings_and_links() {
    local guide="Справка — Зорвель" help_name="frame: Справка — Зорвель"
    # The headings and links of the guide's source, outside its blocks of code.
    /usr/bin/python3 - "$here/../../docs/guide.md" >"$shots/guide-parts-expected.txt" <<'PARTS'
import re
import sys

code = False
for line in open(sys.argv[1], encoding="utf-8"):
    if line.startswith("```"):
        code = not code
        continue
    if code:
        continue
    heading = re.match(r"#+ (.*)", line)
    if heading:
        print("heading: " + heading.group(1).strip())
        continue
    for link in re.finditer(r"(?<!!)\[([^]]*)\]\(#[^)]*\)", line):
        print("link: " + link.group(1))
PARTS
    /usr/bin/python3 "$here/atspi_listener.py" parts "$guide" >"$shots/guide-parts.txt" 2>&1 ||
        fail "AT-SPI: no parts of the guide: $(cat "$shots/guide-parts.txt")"
    grep -q '^heading: ' "$shots/guide-parts-expected.txt" ||
        fail "no headings read from docs/guide.md"
    diff -u "$shots/guide-parts-expected.txt" "$shots/guide-parts.txt" >"$shots/guide-parts.diff" ||
        fail "AT-SPI: the guide's headings and links are not the guide's: $(cat "$shots/guide-parts.diff")"
    step "AT-SPI: the guide's $(grep -c '^heading: ' "$shots/guide-parts.txt") headings and" \
        "$(grep -c '^link: ' "$shots/guide-parts.txt") links, as docs/guide.md has them"
    guide_at() {
        at=$(/usr/bin/python3 "$here/atspi_listener.py" caret "$guide" 2>&1) && [ "$at" = "$1" ]
    }
    # From the linear window's first paragraph the next link is the quadratic window's.
    xdotool key Tab
    link_focused() { grep -q -x -F -e "focus: link: $1" "$shots/atspi.log"; }
    until_true 50 link_focused "сообщения" ||
        fail "AT-SPI: Tab in the guide focused no «link: сообщения»; the listener heard: $(cat "$shots/atspi.log")"
    step "AT-SPI: Tab in the guide: focus: link: сообщения"
    press_control "$help_name" "link: сообщения"
    until_true 50 guide_at "Что означают сообщения" || fail "a click on «сообщения» led to «$at»"
    step "a click on the link «сообщения» led to «$at»"
    xdotool key Tab
    until_true 50 link_focused "«График на слух»" ||
        fail "AT-SPI: Tab focused no «link: «График на слух»»; the listener heard: $(cat "$shots/atspi.log")"
    xdotool key Return
    local listening="График на слух: для учеников с экранным диктором и их учителей"
    until_true 50 guide_at "$listening" || fail "Enter on «График на слух» led to «$at»"
    step "Tab, Enter: the link «График на слух» led to «$at»"
    xdotool key shift+h
    until_true 50 guide_at "Пример урока: листы для учеников и ответы" ||
        fail "Shift+H went to «$at»"
    xdotool key h
    until_true 50 guide_at "$listening" || fail "H went to «$at»"
    step "Shift+H and H: to the heading before and back"
    /usr/bin/python3 "$here/atspi_listener.py" follow "$guide" "link: «Свойства функции»" \
        >"$shots/follow.txt" 2>&1 || fail "AT-SPI: no link followed: $(cat "$shots/follow.txt")"
    until_true 50 guide_at "Свойства функции" || fail "AT-SPI: «Свойства функции» led to «$at»"
    step "AT-SPI: the press action of «Свойства функции» led to «$at»"
}

until_true 100 one_shown '^Зорвель$' || fail "the main menu did not appear"
menu=$(shown '^Зорвель$')
placed "$menu"
[ "$WIDTH" -eq 585 ] && [ "$HEIGHT" -eq 520 ] || fail "the main menu is ${WIDTH}x${HEIGHT}"
step "the main menu, 585x520 at $X,$Y"

# The linear window: k = 1, b = 0 draws y = x in the middle band; b = 50 is refused on a cleared
# surface.
linia_build="push button: Строить график y = kx + b"
press_control "$menu_name" "push button: Линейная функция"
until_true 50 one_shown '^График линейной функции$' || fail "the linear window did not open"
linia=$(shown '^График линейной функции$')
placed "$linia"
lx=$X
ly=$Y
# The new window's picture has the focus: the first Tab into the box k is spoken, its name and
# description announced (Qt alone tells a screen reader of the box's text cursor before its focus).
xdotool key Tab
first_tab() { grep -q -e "^notification: k: Дробную часть отделяйте" "$shots/atspi.log"; }
until_true 50 first_tab ||
    fail "AT-SPI: the first Tab into k was not announced; the listener heard: $(cat "$shots/atspi.log")"
step "AT-SPI: the first Tab into k: $(grep -m 1 -e '^notification: k: ' "$shots/atspi.log")"
type_into "$linia_name" k 1
type_into "$linia_name" b 0
press_control "$linia_name" "$linia_build"
surface_is linia-picture "$linia_name" picture
# In this session's locale the comma groups digits: k = 0,5 is read as 5, and a note says so in
# a label of the window, shown on the screen, with no message box.
type_into "$linia_name" k 0,5
press_control "$linia_name" "$linia_build"
note="label: k прочитано как 5: «,» здесь разделяет разряды; дробную часть отделяйте знаком"
note+=" «.» (1.5)."
place "$linia_name" "$note"
note_shown() {
    import -window root "$shots/linia-note.png" &&
        [ "$(convert "$shots/linia-note.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage \
            -unique-colors -format %w info:)" -gt 1 ]
}
until_true 50 note_shown || fail "the note on k is not to be seen where its label stands"
one_shown '^Зорвель$' || fail "the note on k came with a message box"
step "linia-note: a note on k, ${WIDTH}x$HEIGHT at $X,$Y, no message box"
# The picture's new sentence is announced: a notification shown, its label the sentence.
sentence="notification: График функции y = kx + b, где k = 5, b = 0. По оси x от -13 до 13,"
sentence+=" по оси y от -13 до 13. Возрастает, нуль функции x = 0, пересекает ось y в точке"
sentence+=" 0; 0. k прочитано как 5: «,» здесь разделяет разряды; дробную"
sentence+=" часть отделяйте знаком «.» (1.5)."
announced() { grep -q -x -F -e "$sentence" "$shots/atspi.log"; }
until_true 50 announced ||
    fail "AT-SPI: no notification «$sentence»; the listener heard: $(cat "$shots/atspi.log")"
step "AT-SPI: $sentence"
# Each window and build button is named with its function in words; the caption shows signs.
/usr/bin/python3 "$here/atspi_listener.py" tree >"$shots/atspi-tree.txt" 2>&1 ||
    fail "AT-SPI: no tree: $(cat "$shots/atspi-tree.txt")"
for line in "$linia_name" "  $linia_build" "  image: График" "  text: k"; do
    grep -q -x -F -e "$line" "$shots/atspi-tree.txt" ||
        fail "AT-SPI: no «$line» in the tree: $(cat "$shots/atspi-tree.txt")"
done
step "AT-SPI: the linear window, its build button, picture and boxes are named"
# F1 opens the guide at the linear window's section; Esc closes it.
xdotool key F1
until_true 50 one_shown '^Справка — Зорвель$' || fail "F1 opened no window titled Справка — Зорвель"
help=$(shown '^Справка — Зорвель$')
placed "$help"
import -window "$help" "$shots/help.png"
step "F1: the guide, ${WIDTH}x${HEIGHT} (see $shots/help.png)"
# The guide's text cursor stands at the linear window's heading, as AT-SPI tells it.
at=$(/usr/bin/python3 "$here/atspi_listener.py" caret 'Справка — Зорвель' 2>&1) || true
[ "$at" = "Линейная функция: y = kx + b" ] || fail "AT-SPI: the guide's cursor is at «$at»"
step "AT-SPI: the guide's cursor is at «$at»"
# The guide is a text read line by line: two lines down from the heading (its picture, then its
# first paragraph), the cursor's line is the paragraph's first, as a screen reader reads it.
/usr/bin/python3 "$here/atspi_listener.py" tree >"$shots/atspi-help-tree.txt" 2>&1 ||
    fail "AT-SPI: no tree: $(cat "$shots/atspi-help-tree.txt")"
grep -q -x -F -e "  text: Руководство пользователя" "$shots/atspi-help-tree.txt" ||
    fail "AT-SPI: the guide is no text: $(cat "$shots/atspi-help-tree.txt")"
xdotool key Down Down
paragraph="Два поля: «k =» (наклон, любое число)"
read_paragraph() {
    at=$(/usr/bin/python3 "$here/atspi_listener.py" caret 'Справка — Зорвель' 2>&1) &&
        [[ "$at" == "$paragraph"* ]]
}
until_true 50 read_paragraph || fail "AT-SPI: two lines down the guide reads «$at»"
step "AT-SPI: the guide read at its cursor, «$at»"
guide_headings_and_links
xdotool key Escape
until_true 50 none_shown '^Справка — Зорвель$' || fail "Esc did not close the guide"
type_into "$linia_name" k 1
type_into "$linia_name" b 50
refusal linia-refusal "$linia_name" "$linia_build" click
# Moved and made larger by the user, hidden by "Вернуться" and opened again from the menu, the
# window comes back where it was left, at the size it was left.
geometry "$linia"
width=$((WIDTH + 20))
height=$((HEIGHT + 10))
xdotool windowsize --sync "$linia" "$width" "$height"
xdotool windowmove --sync "$linia" 200 40
placed "$linia"
left="$X,$Y ${WIDTH}x$HEIGHT"
[ "$X,$Y" != "$lx,$ly" ] && [ "${WIDTH}x$HEIGHT" = "${width}x$height" ] ||
    fail "the linear window was not moved and made larger: $left"
# What the tree says of the moved window is where it now stands: its build button is inside it.
place "$linia_name" "$linia_build"
[ "$X" -gt 200 ] && [ "$Y" -gt 40 ] && [ $((X + WIDTH)) -le $((200 + width)) ] &&
    [ $((Y + HEIGHT)) -le $((40 + height)) ] ||
    fail "the moved window's build button is said to stand at $X,$Y ${WIDTH}x$HEIGHT"
press_control "$linia_name" "push button: Вернуться"
until_true 50 none_shown '^График линейной функции$' || fail "Вернуться did not hide the window"
step "Вернуться hid the linear window, left at $left"
press_control "$menu_name" "push button: Линейная функция"
until_true 50 one_shown '^График линейной функции$' || fail "the linear window did not open again"
placed "$linia"
[ "$X,$Y ${WIDTH}x$HEIGHT" = "$left" ] ||
    fail "the linear window came back at $X,$Y ${WIDTH}x$HEIGHT, not at $left"
step "the linear window came back at $left"
press_control "$linia_name" "push button: Вернуться"
until_true 50 none_shown '^График линейной функции$' || fail "Вернуться did not hide the window"

# The quadratic window.
kvadrat_build="push button: Строить график y = ax в квадрате + bx + c"
press_control "$menu_name" "push button: Квадратичная функция"
until_true 50 one_shown '^График квадратичной функции' || fail "the quadratic window did not open"
kvadrat=$(shown '^График квадратичной функции')
placed "$kvadrat"
[ "$WIDTH" -eq 677 ] && [ "$HEIGHT" -eq 496 ] || fail "the quadratic window is ${WIDTH}x${HEIGHT}"
step "the quadratic window, 677x496 at $X,$Y"
# a = 1, b = -2, c = -3: the vertex (1, -4), the centre case; a = 1, b = 0, c = 30: the
# vertex (0, 30) lies above the screen, the picture is cleared and the message shown.
type_into "$kvadrat_name" a 1
type_into "$kvadrat_name" b -2
type_into "$kvadrat_name" c -3
press_control "$kvadrat_name" "$kvadrat_build"
surface_is kvadrat-picture "$kvadrat_name" picture
# The parabola walked by the keys: a click gives the picture the focus, Home puts the point on the
# left edge and Page Down on the first key point, the zero x = -1, whose words are announced.
place "$kvadrat_name" "image: График"
click $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
xdotool key Home Next
walk_sentence="notification: нуль функции; x равно минус 1; y равно 0"
walked() { grep -q -x -F -e "$walk_sentence" "$shots/atspi.log"; }
until_true 50 walked ||
    fail "AT-SPI: no notification «$walk_sentence»; the listener heard: $(cat "$shots/atspi.log")"
import -window "$kvadrat" "$shots/kvadrat-walk.png"
step "AT-SPI: $walk_sentence (see $shots/kvadrat-walk.png)"
xdotool key Escape
type_into "$kvadrat_name" b 0
type_into "$kvadrat_name" c 30
refusal kvadrat-refusal "$kvadrat_name" "$kvadrat_build" enter

# The end: the main menu's close box closes the menu alone; the close box of the last shown
# window ends the program, although the linear window still exists hidden.
"$build/tests/x11/zorvel_x11_close" "$menu"
until_true 50 none_shown '^Зорвель$' || fail "the main menu did not close"
running || fail "closing the main menu ended the program while a window is shown"
one_shown '^График квадратичной функции' || fail "closing the main menu hid the quadratic window"
step "the main menu closed; the program goes on with the quadratic window"
# The last window's close request comes while its picture's context menu is open (as a task
# bar's close or a log-out sends it): the window closes, its menu with it, and the program ends.
# The picture is drawn again first, so that its menu holds the picture's commands.
type_into "$kvadrat_name" c -3
press_control "$kvadrat_name" "$kvadrat_build"
surface_is kvadrat-again "$kvadrat_name" picture
place "$kvadrat_name" "image: График"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
until_true 50 menu_shown || fail "no context menu over the quadratic window's picture"
step "the picture's context menu is open"
# A screen reader is told that the menu opened, and what it offers.
menu_sentence="notification: Меню графика: Копировать график, Сохранить график…, Печать…,"
menu_sentence+=" Свойства функции…, Отметить точки, Озвучить график, Настройка звука…, Справка."
menu_told() { grep -q -x -F -e "$menu_sentence" "$shots/atspi.log"; }
until_true 50 menu_told ||
    fail "AT-SPI: the menu's opening was not announced; the listener heard: $(cat "$shots/atspi.log")"
step "AT-SPI: $menu_sentence"
"$build/tests/x11/zorvel_x11_close" "$kvadrat"
until_true 100 ended || fail "the program still runs with no window shown"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
step "closing the last shown window with its menu open ended the program (status 0)"

# The desktop entry's «Зорвель (крупно)»: zorvel --zoom 2 opens the main menu at twice its size.
env QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    "$build/app/zorvel" --zoom 2 >"$log" 2>&1 &
pid=$!
until_true 100 one_shown '^Зорвель$' || fail "zorvel --zoom 2 showed no main menu"
menu=$(shown '^Зорвель$')
placed "$menu"
# At 2 × (1170x1040) it would not fit this 1024x768 screen: it opens at the largest step that
# does, 1.25 ×.
[ "$WIDTH" -eq 731 ] && [ "$HEIGHT" -eq 650 ] || fail "at --zoom 2 the main menu is ${WIDTH}x${HEIGHT}"
step "zorvel --zoom 2 on a 1024x768 screen: the main menu at 1.25 ×, 731x650"
"$build/tests/x11/zorvel_x11_close" "$menu"
until_true 100 ended || fail "the program at --zoom 2 still runs with its menu closed"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program at --zoom 2 ended with status $status"
