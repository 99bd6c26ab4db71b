#!/usr/bin/env bash
# Builds the launcher with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (or $SANITIZE_BUILD_DIR) and runs it on a virtual X server: the
# three command-line modes, the review, and a normal window closed by a real
# click on its close button. Each run starts in a fresh folder and must end
# with status 0 and without a sanitizer report.
# Leak detection is off: the web engine keeps its caches until the process ends.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${SANITIZE_BUILD_DIR:-$root/build-asan}"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAUNCHER_SANITIZE=ON >/dev/null
cmake --build "$build_dir" --target veskar-launcher --parallel "$(nproc)"
launcher="$build_dir/veskar-launcher"

# A sanitizer that finds something ends the program with this status.
sanitizer_status=86
export ASAN_OPTIONS="detect_leaks=0:exitcode=$sanitizer_status"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=$sanitizer_status"
export QT_QPA_PLATFORM=xcb
run_timeout=120

source "$root/scripts/virtual-display.sh"

failures=0

# Judges one finished run from its status and the output it left in $1/output.txt.
judge() {
    local name="$1" folder="$2" status="$3"
    if [ "$status" -eq 0 ] && ! grep -qE 'runtime error:|ERROR: AddressSanitizer|SUMMARY: (Address|UndefinedBehavior)Sanitizer' \
        "$folder/output.txt"; then
        echo "ok    $name"
        return
    fi
    echo "FAIL  $name (status $status)"
    grep -v '^Could not create pixmap' "$folder/output.txt" | tail -n 60
    failures=$((failures + 1))
}

run_mode() {
    local name="$1"
    shift
    local folder status=0
    folder="$(mktemp -d -p "$work")"
    (cd "$folder" && timeout "$run_timeout" "$@" >output.txt 2>&1) || status=$?
    judge "$name" "$folder" "$status"
}

# Starts the normal window, waits until it is on screen and has settled into
# its event loop, and clicks its close button (842, 103, 26 x 26 in the window).
run_closed_by_click() {
    local folder status=0 window
    folder="$(mktemp -d -p "$work")"
    (cd "$folder" && exec timeout "$run_timeout" "$launcher" >output.txt 2>&1) &
    local pid=$!
    if window="$(timeout 60 xdotool search --sync --onlyvisible --name 'Preview$' | head -n 1)"; then
        sleep 2
        xdotool mousemove --window "$window" 855 116 click 1
    else
        echo "the window did not appear" >>"$folder/output.txt"
    fi
    wait "$pid" || status=$?
    judge "window closed by a click" "$folder" "$status"
}

run_mode "--verify" "$launcher" --verify
run_mode "--motion-export" "$launcher" --motion-export
run_mode "--snapshot" "$launcher" --snapshot
run_mode "--tamsil-review" env TAMSIL_REVIEW_OUTPUT=review "$launcher" --tamsil-review
run_closed_by_click

if [ "$failures" -ne 0 ]; then
    echo "$failures sanitizer run(s) failed"
    exit 1
fi
echo "all sanitizer runs passed"
