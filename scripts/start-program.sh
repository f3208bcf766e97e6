#!/usr/bin/env bash
# Starts the built program as ./run.sh does, without building:
#   scripts/start-program.sh BIN_FOLDER [program arguments...]
# It starts the board stand-in when no board device is present and, without
# a display, a VNC display of the program's own (Xvnc), which listens on the
# loopback only and asks for the password the operator set. The stand-in and
# the display end with the program.
set -euo pipefail
if [ $# -lt 1 ] || ! [ -x "$1/Stelmar_x64" ]; then
  echo "Usage: $0 BIN_FOLDER [program arguments...] (the folder of a built Stelmar_x64)" >&2
  exit 2
fi
BIN=$(cd "$1" && pwd)
shift

# The user's settings live outside the build tree; the program fills its
# folder with the defaults of $BIN where they are missing and never
# overwrites them.
if [ -n "${STELMAR_HOME:-}" ]; then
  PROGRAM_FOLDER=$STELMAR_HOME
elif [[ "${XDG_DATA_HOME:-}" == /* ]]; then
  PROGRAM_FOLDER=$XDG_DATA_HOME/stelmar
else
  PROGRAM_FOLDER=$HOME/.local/share/stelmar
fi
echo "Program folder (settings, model files): $PROGRAM_FOLDER"

# The board's device objects are local sockets in this folder.
if [ -z "${STELMAR_DEVICE_DIR:-}" ]; then
  if [ -n "${XDG_RUNTIME_DIR:-}" ]; then
    export STELMAR_DEVICE_DIR="$XDG_RUNTIME_DIR/stelmar/devices"
  else
    export STELMAR_DEVICE_DIR="/tmp/stelmar-$(id -u)/devices"
  fi
fi
mkdir -p "$STELMAR_DEVICE_DIR"
chmod 700 "$STELMAR_DEVICE_DIR"

SIM_PID="" VNC_PID="" WM_PID="" PROGRAM_PID="" VNC_DIR=""
stop_started() {
  local pid
  for pid in "$PROGRAM_PID" "$WM_PID" "$VNC_PID" "$SIM_PID"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  for pid in "$PROGRAM_PID" "$WM_PID" "$VNC_PID" "$SIM_PID"; do
    [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
  done
  [ -n "$VNC_DIR" ] && rm -rf "$VNC_DIR"
  return 0
}
trap stop_started EXIT
# A stop asked of this script stops the program first, then what it started
# for it (the program, in the background here, gets no terminal signal).
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# Without a display the program runs on an X display of its own that a VNC
# server serves (TigerVNC's Xvnc), so that nothing but the operator reaches
# it: the viewer's port listens on the loopback only (a viewer elsewhere
# comes through an SSH tunnel) unless STELMAR_VNC_LISTEN=all asks for every
# network address, and either way asks for the password the operator set
# once; the X display takes only clients that hold its cookie, kept in a
# folder of this user's alone.
start_vnc_display() {
  local port=${STELMAR_VNC_PORT:-5900} listen=${STELMAR_VNC_LISTEN:-localhost}
  if ! [[ "$port" =~ ^[1-9][0-9]{0,4}$ ]] || [ "$port" -gt 65535 ]; then
    echo "STELMAR_VNC_PORT must be a port number from 1 to 65535 (got '$port')" >&2
    exit 2
  fi
  local where=(-localhost)
  case "$listen" in
    localhost) ;;
    all) where=() ;;
    *) echo "STELMAR_VNC_LISTEN must be 'localhost' (the default) or 'all' (got '$listen')" >&2
       exit 2 ;;
  esac
  local config=${XDG_CONFIG_HOME:-}
  [[ "$config" == /* ]] || config=$HOME/.config
  local password=${STELMAR_VNC_PASSWORD_FILE:-$config/stelmar/vnc-passwd}
  if ! [ -e "$password" ]; then
    if ! [ -t 0 ]; then
      echo "No display, and no VNC password is set ($password): the program does not start on a" >&2
      echo "display that anyone could reach. Run ./run.sh once on a terminal, which asks for the" >&2
      echo "password, or set it with: vncpasswd $password" >&2
      exit 1
    fi
    echo "No display: the program runs on a VNC display, which asks for a password. Set it now"
    echo "(6 to 8 characters: VNC uses the first 8). It is kept in $password."
    local first second
    read -rs -p "VNC password: " first; echo
    read -rs -p "Again: " second; echo
    if [ "$first" != "$second" ] || [ ${#first} -lt 6 ]; then
      unset first second
      echo "The two entries differ or are shorter than 6 characters: no password was set." >&2
      exit 1
    fi
    (umask 077
     mkdir -p "$(dirname "$password")"
     printf '%s\n' "$first" | vncpasswd -f >"$password.new" && mv "$password.new" "$password")
    unset first second
  fi
  # Anyone who could read the file could log in with it, and anyone who
  # could change it could set a password of their own.
  local owner mode
  read -r owner mode < <(stat -L -c '%u %a' "$password")
  if [ "$owner" != "$(id -u)" ] || (( 8#$mode & 8#077 )) || ! [ -s "$password" ]; then
    echo "The VNC password file $password must be yours, not empty, and of mode 0600" >&2
    echo "(chmod 600 $password; set it anew with: vncpasswd $password)" >&2
    exit 1
  fi

  VNC_DIR=$(mktemp -d "${TMPDIR:-/tmp}/stelmar-vnc.XXXXXX")
  export XAUTHORITY=$VNC_DIR/Xauthority
  : >"$XAUTHORITY"
  local cookie
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  # The first display number no server holds. Xvnc picks none itself
  # safely (with -displayfd it takes a display in use), so each try names
  # one; a server that took it meanwhile makes the try end at once.
  local display="" n
  for n in $(seq 1 99); do
    { [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; } && continue
    # Through xauth's input, never its command line, which other users see.
    printf 'add :%s . %s\n' "$n" "$cookie" | xauth -q -f "$XAUTHORITY" source -
    Xvnc ":$n" -geometry 1600x1000 -depth 24 -desktop Stelmar \
      -rfbport "$port" "${where[@]}" -SecurityTypes VncAuth -rfbauth "$password" \
      -auth "$XAUTHORITY" -nolisten tcp -nolisten local >"$VNC_DIR/Xvnc.log" 2>&1 &
    VNC_PID=$!
    for _ in $(seq 200); do
      xprop -display ":$n" -root >/dev/null 2>&1 && { display=$n; break; }
      kill -0 "$VNC_PID" 2>/dev/null || break
      sleep 0.1
    done
    [ -n "$display" ] && break
    kill "$VNC_PID" 2>/dev/null || true
    wait "$VNC_PID" 2>/dev/null || true
    VNC_PID=""
    grep -q "already active" "$VNC_DIR/Xvnc.log" || break
  done
  if [ -z "$display" ]; then
    echo "The VNC display did not start (is port $port taken? STELMAR_VNC_PORT picks another):" >&2
    tail -n 5 "$VNC_DIR/Xvnc.log" >&2
    exit 1
  fi
  export DISPLAY=:$display QT_QPA_PLATFORM=xcb
  unset cookie

  # A window manager, so that the main window fills the screen and the
  # dialogs can be moved; with no menu and no keys, it starts nothing else.
  cat >"$VNC_DIR/openbox.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <theme><titleLayout>NLIMC</titleLayout></theme>
  <desktops><number>1</number></desktops>
  <mouse>
    <context name="Client"><mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind></context>
    <context name="Titlebar"><mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
      <mousebind button="Left" action="DoubleClick"><action name="ToggleMaximize"/></mousebind></context>
    <context name="Top"><mousebind button="Left" action="Drag"><action name="Resize"><edge>top</edge></action></mousebind></context>
    <context name="BRCorner"><mousebind button="Left" action="Drag"><action name="Resize"/></mousebind></context>
    <context name="Close"><mousebind button="Left" action="Click"><action name="Close"/></mousebind></context>
    <context name="Maximize"><mousebind button="Left" action="Click"><action name="ToggleMaximize"/></mousebind></context>
    <context name="Iconify"><mousebind button="Left" action="Click"><action name="Iconify"/></mousebind></context>
  </mouse>
</openbox_config>
XML
  openbox --sm-disable --config-file "$VNC_DIR/openbox.xml" >"$VNC_DIR/openbox.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    kill -0 "$WM_PID" 2>/dev/null || break
    sleep 0.1
  done

  if [ "$listen" = all ]; then
    echo "No display: the program runs on VNC port $port of every network address of this machine"
    echo "(STELMAR_VNC_LISTEN=all), behind the VNC password of $password. VNC does not encrypt the"
    echo "session: prefer the default, the loopback only, with an SSH tunnel."
  else
    echo "No display: the program runs on VNC port $port of this machine's loopback only, behind the"
    echo "VNC password of $password. From another machine:"
    echo "  ssh -L $port:localhost:$port $(id -un)@$(hostname -f 2>/dev/null || hostname)"
    echo "then a VNC viewer to localhost:$port there (on this machine: localhost:$port)."
  fi
}

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  start_vnc_display
fi

# A stand-in answers on its control channel; device objects that answer
# nothing there are a real board's, or stale ones of a stand-in that died (the
# stand-in replaces those and leaves a live board alone).
if [ -x "$BIN/vornboard-sim" ] &&
   ! "$BIN/vornboard-sim" --device-dir "$STELMAR_DEVICE_DIR" --control status >/dev/null 2>&1; then
  if ! compgen -G "$STELMAR_DEVICE_DIR/VornPCIe_*" >/dev/null; then
    echo "No board found in $STELMAR_DEVICE_DIR: starting the board stand-in."
  fi
  "$BIN/vornboard-sim" --device-dir "$STELMAR_DEVICE_DIR" 2>/dev/null &
  SIM_PID=$!
  # The program probes the cards once at start: wait until they are served.
  for _ in $(seq 50); do
    "$BIN/vornboard-sim" --device-dir "$STELMAR_DEVICE_DIR" --control status >/dev/null 2>&1 && break
    kill -0 "$SIM_PID" 2>/dev/null || { SIM_PID=""; break; }
    sleep 0.1
  done
fi

"$BIN/Stelmar_x64" "$@" &
PROGRAM_PID=$!
status=0
wait "$PROGRAM_PID" || status=$?
PROGRAM_PID=""
exit $status
