#!/usr/bin/env bash
# The installed programs as an ordinary user sees them. Installs BUILD_DIR into a fresh prefix
# the user cannot write and, on a private X server with a window manager, runs the installed
# zendrel as an unprivileged user (nobody, when run as root) whose home starts empty:
#   1. the first start opens the window and makes ~/.config/zendrel/ with its upload folder;
#      Help > Contents and the Help buttons of Options > User and Options > Programs each bring
#      up the help window, with no message box; closing the window remembers the settings;
#   2. a second start loads a small site through Project > Load and publishes it; the upload
#      program (a stub that records what it finds and asks the installed zendrel-upload what
#      it would send) finds the hand-off file and the upload folder in ~/.config/zendrel/;
#   3. zendrel-upload --dry-run lists the published files;
#   4. the installed zendrel-upload opens its window on what was published: F1 in the Site
#      dialog it asks first and Help > Contents bring up its help window from the installed help
#      file; neither program prints anything on the console, and nothing is written into the
#      prefix.
# Needs Xvfb, openbox, xdotool and xwininfo. On failure, a screenshot goes to
# BUILD_DIR/install-test.png (when ImageMagick is there).
#   tests/install/test_installed.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: test_installed.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  local rc=$?
  if [ "$rc" -ne 0 ] && [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
    import -display "$DISPLAY" -window root "$build/install-test.png" 2>/dev/null &&
      echo "test_installed: the screen is in $build/install-test.png" >&2
  fi
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
  exit "$rc"
}
trap cleanup EXIT
fail() {
  echo "test_installed: $*" >&2
  exit 1
}

# --- The user, the prefix and the site ------------------------------------------------------------

prefix=$work/prefix
home=$work/home
rec=$work/record
mkdir -p "$home" "$work/run" "$rec" "$work/stub" "$work/site"
cmake --install "$build" --prefix "$prefix" >/dev/null
cp -r "$source_dir"/samples/site/. "$work/site/"
rm -f "$work/site/site.zpj"
dos_site="Z:${work//\//\\}\\site"
printf '1\r\n%s\\INDEX.HTM\r\n%s\\NEWS.HTM\r\n%s\\ABOUT.HTM\r\n' "$dos_site" "$dos_site" \
  "$dos_site" >"$work/site/site.zpj"

# The upload program that publishing starts: it records the hand-off file and the upload
# folder it finds, and what the installed upload program would send.
stub=$work/stub/upload-stub
cat >"$stub" <<EOF
#!/bin/sh
cfg="\$HOME/.config/zendrel"
echo \$# >"$rec/args"
cp "\$cfg/pubwiz.ini" "$rec/pubwiz.ini"
ls "\$cfg/upl" >"$rec/upl"
"$prefix/bin/zendrel-upload" --dry-run >"$rec/dry-run" 2>"$rec/dry-run.err"
echo \$? >"$rec/dry-run.rc"
EOF
chmod 755 "$stub"

if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$home" "$work/run" "$rec" "$work/site"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod -R a-w "$prefix"  # as root owns it for the root run
  as_user=()
fi
chmod 700 "$home" "$work/run"
user_env=(env -i "HOME=$home" "XDG_RUNTIME_DIR=$work/run" "PATH=/usr/bin:/bin" "LANG=C.UTF-8"
          "DBUS_SESSION_BUS_ADDRESS=disabled:")
run_user() { "${as_user[@]}" "${user_env[@]}" "DISPLAY=$DISPLAY" "$@"; }
find "$prefix" -printf '%p %s %T@\n' | sort >"$work/prefix-before"

# --- The X server and the window manager ------------------------------------------------------

exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null)
pids+=($!)
read -r -t 10 number <&3 || fail "Xvfb did not come up"
export DISPLAY=:$number
openbox --sm-disable --startup "touch $work/wm-ready" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done
[ -e "$work/wm-ready" ] || fail "openbox did not come up"

# --- Windows ----------------------------------------------------------------------------------

# The id of the visible window whose whole title is TITLE, waiting up to 10 s; fails if none.
window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window \"$1\" came up"
}
# Waits up to 10 s until no visible window has the title TITLE.
gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window \"$1\" did not go away"
}
# The window manager's frame around window ID: the child of the root window that holds it.
frame_of() {
  local id root parent
  id=$(printf '0x%x' "$1")
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  while parent=$(xwininfo -tree -id "$id" | awk '/Parent window id:/ {print $4}') &&
    [ -n "$parent" ] && [ "$parent" != "$root" ]; do
    id=$parent
  done
  echo "$id"
}
# Whether the window titled A stands above the one titled B (xwininfo lists the top first).
above() {
  local a b
  a=$(frame_of "$(window "$1")")
  b=$(frame_of "$(window "$2")")
  xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+' | tr -d ' ' | grep -m 1 -xE "$a|$b" |
    grep -qx "$a"
}
no_message_box() {
  if xdotool search --onlyvisible --name '^Zendrel$' >/dev/null 2>&1; then
    fail "a message box came up: $1"
  fi
}
# Gives window ID the input focus and types KEYS into it, one xdotool key argument each.
keys() {
  local id=$1
  shift
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || xdotool windowfocus --sync "$id"
  sleep 0.2
  xdotool key --delay 80 "$@"
}

start_zendrel() {
  run_user "$prefix/bin/zendrel" >"$work/zendrel.out" 2>>"$work/zendrel.err" &
  zendrel=$!
  pids+=("$zendrel")
}
# Closes the main window and answers Yes to "Exit Zendrel ?"; the program must end with 0.
close_zendrel() {
  keys "$(window "Zendrel - $1")" alt+F4
  keys "$(window Zendrel)" Return
  for _ in $(seq 100); do kill -0 "$zendrel" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$zendrel" 2>/dev/null && fail "zendrel did not end after Yes to \"Exit Zendrel ?\""
  local rc=0
  wait "$zendrel" || rc=$?
  [ "$rc" -eq 0 ] || fail "zendrel ended with status $rc"
}

# The Help button of the dialog TITLE, opened by the menu keys MENU..., brings up the help
# window, above the dialog, and no message box. The help window takes the keyboard while the
# dialog waits: Escape closes it, and then the dialog.
dialog_help() {
  local title=$1 main
  shift
  main=$(window "Zendrel - <new>")
  keys "$main" "$@"
  keys "$(window "$title")" alt+h
  window "Zendrel Help" >/dev/null
  sleep 0.3
  no_message_box "Help of $title"
  above "Zendrel Help" "$title" || fail "the help window stands behind $title"
  keys "$(window "Zendrel Help")" Escape
  gone "Zendrel Help"
  keys "$(window "$title")" Escape
  gone "$title"
}

# --- 1. The first start -----------------------------------------------------------------------

start_zendrel
main=$(window "Zendrel - <new>")
cfg=$home/.config/zendrel
[ -d "$cfg/upl" ] || fail "the first start made no upload folder in ~/.config/zendrel"
keys "$main" alt+h c
window "Zendrel Help" >/dev/null
sleep 0.3
no_message_box "Help > Contents"
keys "$(window "Zendrel Help")" Escape
gone "Zendrel Help"
keys "$main" F1
window "Zendrel Help" >/dev/null
sleep 0.3
no_message_box "F1 in the main window"
keys "$(window "Zendrel Help")" Escape
gone "Zendrel Help"
dialog_help "User Info" alt+o u
dialog_help "Programs" alt+o p
close_zendrel "<new>"
grep -q '^Last Project=<new>' "$cfg/zendrel.INI" || fail "no settings file in ~/.config/zendrel"

# --- 2. Load and publish ----------------------------------------------------------------------

grep -qi '^\[Programs\]' "$cfg/zendrel.INI" && fail "the settings already name the programs"
run_user sh -c 'printf "[Programs]\r\nPubWiz=%s\r\n" "$1" >>"$2"' sh "Z:${stub//\//\\}" \
  "$cfg/zendrel.INI"
start_zendrel
keys "$(window "Zendrel - <new>")" alt+p l
sleep 0.5
xdotool type --delay 20 "$work/site/site.zpj"
xdotool key Return
main=$(window "Zendrel - site")
keys "$main" alt+p p
keys "$(window "Project Info")" Return
for _ in $(seq 150); do [ -e "$rec/dry-run.rc" ] && break; sleep 0.1; done
[ -e "$rec/dry-run.rc" ] || fail "the upload program was not started"
close_zendrel site

# --- 3. What the upload program found --------------------------------------------------------

dos_cfg="Z:${cfg//\//\\}"
[ "$(cat "$rec/args")" = 0 ] || fail "the upload program was given arguments"
for want in "FileCount=4" "File1=$dos_cfg\\upl\\INDEX.HTM" "HomePage=INDEX.HTM"; do
  tr -d '\r' <"$rec/pubwiz.ini" | grep -qxF "$want" || fail "pubwiz.ini lacks $want"
done
for page in ABOUT.HTM INDEX.HTM NEWS.HTM; do
  grep -qx "$page" "$rec/upl" || fail "the upload folder lacks $page"
done
[ "$(cat "$rec/dry-run.rc")" = 0 ] || fail "zendrel-upload --dry-run: $(cat "$rec/dry-run.err")"
run_user "$prefix/bin/zendrel-upload" --dry-run >"$work/dry-run" 2>"$work/dry-run.err" ||
  fail "zendrel-upload --dry-run failed: $(cat "$work/dry-run.err")"
for file in INDEX.HTM NEWS.HTM ABOUT.HTM LOGO.PNG; do
  for out in "$rec/dry-run" "$work/dry-run"; do
    grep -q "^upload  *$file " "$out" || fail "zendrel-upload --dry-run does not list $file"
  done
done
grep -q "^4 files: 4 to upload" "$work/dry-run" || fail "dry run: $(cat "$work/dry-run")"
# --- 4. The upload program's window and its help ---------------------------------------------

# The upload window: its one window of that title, so no message box stands beside it.
only_upload_window() {
  [ "$(xdotool search --onlyvisible --name '^Zendrel Upload$' 2>/dev/null | wc -l)" -eq 1 ] ||
    fail "a message box came up: $1"
}
run_user "$prefix/bin/zendrel-upload" >"$work/upload.out" 2>"$work/upload.err" &
upload=$!
pids+=("$upload")
keys "$(window Site)" F1
window "Zendrel Upload Help" >/dev/null
sleep 0.3
only_upload_window "F1 in the Site dialog"
above "Zendrel Upload Help" Site || fail "the help window stands behind the Site dialog"
keys "$(window "Zendrel Upload Help")" Escape
gone "Zendrel Upload Help"
keys "$(window Site)" Escape
gone Site
keys "$(window "Zendrel Upload")" alt+h c
window "Zendrel Upload Help" >/dev/null
sleep 0.3
only_upload_window "Help > Contents of the upload window"
keys "$(window "Zendrel Upload Help")" Escape
gone "Zendrel Upload Help"
keys "$(window "Zendrel Upload")" alt+l
for _ in $(seq 100); do kill -0 "$upload" 2>/dev/null || break; sleep 0.1; done
kill -0 "$upload" 2>/dev/null && fail "zendrel-upload did not end on Close"

for err in "$work/zendrel.err" "$work/zendrel.out" "$rec/dry-run.err" "$work/dry-run.err" \
  "$work/upload.out" "$work/upload.err"; do
  [ -s "$err" ] && fail "console output in $(basename "$err"): $(head -n 5 "$err")"
done
find "$prefix" -printf '%p %s %T@\n' | sort >"$work/prefix-after"
diff "$work/prefix-before" "$work/prefix-after" >&2 || fail "the prefix was written"
echo "test_installed: the installed programs published, uploaded and showed their help as an" \
  "unprivileged user"
