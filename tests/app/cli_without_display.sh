#!/bin/sh
# The program's command line without a display: help, version and a link check of a small
# project, with every display variable unset. $1 is the program.
set -eu
prog=$1
site=$(mktemp -d)
trap 'rm -rf "$site"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM || true
"$prog" --help | grep -q -- '--check PROJECT'
"$prog" --version | grep -qx 'Zendrel 1.03'
printf '<a href="missing.htm">x</a>\n' >"$site/index.htm"
printf '1\r\n%s\r\n' "$site/index.htm" | sed 's|/|\\|g; s|^\\|Z:\\|' >"$site/site.zpj"
rc=0
out=$("$prog" --check "$site/site.zpj" 2>/dev/null) || rc=$?
[ "$rc" = 1 ] || { echo "exit status $rc"; exit 1; }
[ "$out" = "$site/index.htm:1: missing.htm: missing file" ] || { echo "printed: $out"; exit 1; }
rc=0
"$prog" --check "$site/none.zpj" 2>/dev/null || rc=$?
[ "$rc" = 2 ] || { echo "exit status $rc for a missing project"; exit 1; }
# An unknown option: the usage on stderr and status 2, without a display to open.
rc=0
err=$("$prog" --bogus 2>&1 >/dev/null) || rc=$?
[ "$rc" = 2 ] || { echo "exit status $rc for an unknown option"; exit 1; }
printf '%s\n' "$err" | grep -q 'Usage: zendrel' || { echo "no usage: $err"; exit 1; }
