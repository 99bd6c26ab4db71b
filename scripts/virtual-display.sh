# Sourced by the scripts that run the launcher on a virtual X server of their
# own: makes the scratch folder $work, starts Xvfb and exports DISPLAY. The
# server and the folder go away when the sourcing script exits.
work="$(mktemp -d)"
xvfb_pid=""
stop_virtual_display() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_virtual_display EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"
