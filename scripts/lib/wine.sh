# A private Wine session: a fresh 32-bit prefix, a private virtual X display and one persistent
# wineserver, all stopped by wine_stop. Wine's own output goes to files in $WINE_LOGS: wineserver
# and the helper processes it spawns keep inherited pipes open, so a pipe would never close.

# wine_start [two-monitors]: with the argument, the display shows two monitors side by side, the
# primary 1024 x 768 and an 800 x 600 one to its right: a nested X server with Xinerama, which
# Wine reads through its 32-bit Xinerama library.
wine_start() {
  WINE_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/quib-wine.XXXXXX")
  WINE_LOGS=${WINE_LOGS:-$WINE_ROOT/logs}  # gone with the session unless given
  mkdir -p "$WINE_LOGS"
  export WINEPREFIX=$WINE_ROOT/prefix WINEARCH=win32 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="

  # -displayfd picks a free display number, so sessions of other users never meet ours.
  exec {displayfd}>"$WINE_ROOT/display"
  local screen=1024x768x24
  [[ ${1:-} == two-monitors ]] && screen=1824x768x24  # room for the nested server's windows
  Xvfb -displayfd "$displayfd" -screen 0 "$screen" -nolisten tcp \
    >"$WINE_LOGS/xvfb.log" 2>&1 &
  WINE_XVFB_PID=$!
  exec {displayfd}>&-
  local tries=0
  until [[ -s $WINE_ROOT/display ]]; do
    ((++tries < 100)) || { echo "Xvfb did not start" >&2; return 1; }
    sleep 0.1
  done
  export DISPLAY=:$(head -n1 "$WINE_ROOT/display")
  if [[ ${1:-} == two-monitors ]]; then
    exec {displayfd}>"$WINE_ROOT/nested-display"
    Xephyr -displayfd "$displayfd" +xinerama -screen 1024x768+0+0 -screen 800x600+1024+0 \
      -nolisten tcp >"$WINE_LOGS/xephyr.log" 2>&1 &
    WINE_XEPHYR_PID=$!
    exec {displayfd}>&-
    tries=0
    until [[ -s $WINE_ROOT/nested-display ]]; do
      ((++tries < 100)) || { echo "Xephyr did not start" >&2; return 1; }
      sleep 0.1
    done
    export DISPLAY=:$(head -n1 "$WINE_ROOT/nested-display")
  fi

  # The prefix must exist before any server runs, or Wine makes a 64-bit one.
  wineboot -i >"$WINE_LOGS/wineboot.log" 2>&1
  wineserver -w
  wineserver -p >"$WINE_LOGS/wineserver.log" 2>&1
  # A crash dialog would keep the crashed process alive until someone answers it.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >"$WINE_LOGS/reg.log" 2>&1
  # No window manager runs on the virtual display: a managed window that hides would wait 2 s
  # for a window manager's answer, blocking its program each time a message box closes.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
    >>"$WINE_LOGS/reg.log" 2>&1
}

wine_stop() {
  if [[ -n ${WINEPREFIX:-} && -d $WINEPREFIX ]]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  if [[ -n ${WINE_XEPHYR_PID:-} ]]; then
    kill "$WINE_XEPHYR_PID" 2>/dev/null || true
    wait "$WINE_XEPHYR_PID" 2>/dev/null || true
    WINE_XEPHYR_PID=
  fi
  if [[ -n ${WINE_XVFB_PID:-} ]]; then
    kill "$WINE_XVFB_PID" 2>/dev/null || true
    wait "$WINE_XVFB_PID" 2>/dev/null || true
  fi
  [[ -n ${WINE_ROOT:-} ]] && rm -rf "$WINE_ROOT"
  return 0
}

# wine_run PROGRAM [ARGS...]: runs one Windows program in the session, shows its output and
# returns its exit code. WINE_LOCALE, when set, becomes the program's LC_ALL, which picks its ANSI
# code page: ja_JP.UTF-8 gives 932. (Set in the shell itself, bash would complain that the
# locale is not installed.)
wine_run() {
  local log
  log=$WINE_LOGS/$(basename "$1" .exe).$RANDOM.log
  local status=0
  env ${WINE_LOCALE:+LC_ALL=$WINE_LOCALE} wine "$@" >"$log" 2>&1 </dev/null || status=$?
  cat "$log"
  return "$status"
}
