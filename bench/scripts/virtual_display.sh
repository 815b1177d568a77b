# Sourced by the window's scripts: start_display WxHxDEPTH starts Xvfb on a display number it
# picks itself (-noreset, as the tests start it, so a window opened after another finds the
# server still there), waits until its socket takes a client and sets DISPLAY; the server stops
# when the script exits.
start_display() {
  local numberFile
  numberFile=$(mktemp)
  Xvfb -displayfd 7 -screen 0 "${1:-1920x1080x24}" -nolisten tcp -noreset 7>"$numberFile" 2>/dev/null &
  display_pid=$!
  trap 'kill $display_pid 2>/dev/null; wait $display_pid 2>/dev/null' EXIT
  for _ in $(seq 100); do
    [ -s "$numberFile" ] && break
    sleep 0.03
  done
  local number
  number=$(head -1 "$numberFile")
  rm -f "$numberFile"
  [ -n "$number" ] || { echo "Xvfb did not start" >&2; return 1; }
  for _ in $(seq 100); do
    if python3 -c "import socket,sys; s=socket.socket(socket.AF_UNIX); s.connect('/tmp/.X11-unix/X$number')" 2>/dev/null; then
      export DISPLAY=":$number"
      return 0
    fi
    sleep 0.03
  done
  echo "Xvfb's display :$number takes no clients" >&2
  return 1
}
