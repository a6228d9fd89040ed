# Sourced by the test and benchmark scripts: starts a private Xvfb screen
# (1920 x 1080, kept alive between clients) with Mesa's software OpenGL and
# stops it when the script exits.
#   start_xvfb         only when no DISPLAY is set
#   start_xvfb always  even when one is
start_xvfb() {
  export LIBGL_ALWAYS_SOFTWARE=1
  if [ -n "${DISPLAY:-}" ] && [ "${1:-}" != "always" ]; then return 0; fi
  local number=90
  while [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ]; do
    number=$((number + 1))
  done
  Xvfb ":$number" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  XVFB_PID=$!
  trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
  export DISPLAY=":$number"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$number" ] && return 0; sleep 0.1; done
  echo "Xvfb did not start on :$number" >&2
  return 1
}
