#!/usr/bin/env bash
# Builds the project and prints the launcher's costs side by side with the
# floor each is judged against, on a virtual X server:
#   - one background frame against copying and drawing the scaled picture;
#   - --verify's wall time and peak memory against a bare frameless translucent
#     window with a web view that settles for the same 250 ms;
#   - the CPU share of the live animated window against a bare window that
#     draws a full 960 x 640 image every 40 ms.
# BENCH_RUNS (default 5) runs of each program give the median wall time and
# memory; BENCH_LIVE_SECONDS (default 10) is how long the CPU share is taken
# over, after 2 s of warm-up. BUILD_DIR as for build.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
runs="${BENCH_RUNS:-5}"
live_seconds="${BENCH_LIVE_SECONDS:-10}"
warm_up_seconds=2

"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
launcher="$build_dir/veskar-launcher"

source "$root/scripts/virtual-display.sh"
export QT_QPA_PLATFORM=xcb

median() {
    sort -g | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

# Appends "seconds kilobytes" of one run of the command, in a fresh folder, to $1.
measure_run() {
    local record="$1" folder
    shift
    folder="$(mktemp -d -p "$work")"
    (cd "$folder" && /usr/bin/time -f '%e %M' -a -o "$record" "$@" >/dev/null 2>&1)
}

# Percentage of one core that the program uses over live_seconds, after warm-up.
cpu_share() {
    local folder pid before after ticks
    folder="$(mktemp -d -p "$work")"
    (cd "$folder" && exec "$@" >/dev/null 2>&1) &
    pid=$!
    sleep "$warm_up_seconds"
    before="$(awk '{ print $14 + $15 }' "/proc/$pid/stat")"
    sleep "$live_seconds"
    after="$(awk '{ print $14 + $15 }' "/proc/$pid/stat")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    ticks="$(getconf CLK_TCK)"
    awk -v t=$((after - before)) -v hz="$ticks" -v s="$live_seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }'
}

frame_output="$(QT_QPA_PLATFORM=offscreen "$build_dir/bench/bench_background" 2>/dev/null)"
frame_us="$(awk '$1 == "frame" { print $2 }' <<<"$frame_output")"
floor_us="$(awk '$1 == "floor" { print $2 }' <<<"$frame_output")"

for _ in $(seq "$runs"); do
    measure_run "$work/verify.txt" "$launcher" --verify
    measure_run "$work/bare.txt" "$build_dir/bench/bench_bare_webview"
done
verify_s="$(awk '{ print $1 }' "$work/verify.txt" | median)"
bare_s="$(awk '{ print $1 }' "$work/bare.txt" | median)"
verify_mb="$(awk '{ printf "%.1f\n", $2 / 1024 }' "$work/verify.txt" | median)"
bare_mb="$(awk '{ printf "%.1f\n", $2 / 1024 }' "$work/bare.txt" | median)"

live_cpu="$(cpu_share "$launcher")"
bare_cpu="$(cpu_share "$build_dir/bench/bench_bare_repaint")"

row() {
    printf '%-30s %12s %12s %7s\n' "$@"
}
row "measure" "launcher" "floor" "ratio"
row "background frame (us)" "$frame_us" "$floor_us" "$(ratio "$frame_us" "$floor_us")"
row "--verify wall time (s)" "$verify_s" "$bare_s" "$(ratio "$verify_s" "$bare_s")"
row "--verify peak memory (MB)" "$verify_mb" "$bare_mb" "$(ratio "$verify_mb" "$bare_mb")"
row "live window CPU (% of a core)" "$live_cpu" "$bare_cpu" "$(ratio "$live_cpu" "$bare_cpu")"
echo "median of $runs runs; CPU over ${live_seconds} s after ${warm_up_seconds} s of warm-up; $(nproc) cores"
