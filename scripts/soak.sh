#!/usr/bin/env bash
# Runs --verify 30 times and the review 10 times on a virtual X server while
# every core is kept busy, each run in a fresh folder, and reports how many
# ended with status 0 and how many distinct background frames each review saw.
# Fails unless every run ended with 0 and every review saw at least 20.
# Usage: scripts/soak.sh [verify runs] [review runs]   (BUILD_DIR as for build.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
verify_runs="${1:-30}"
review_runs="${2:-10}"
minimum_unique_frames=20
run_timeout=120

"$root/scripts/build.sh" >/dev/null
launcher="${BUILD_DIR:-$root/build}/veskar-launcher"

work="$(mktemp -d)"
load_pids=()
cleanup() {
    if [ ${#load_pids[@]} -gt 0 ]; then
        kill "${load_pids[@]}" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

cores="$(nproc)"
for _ in $(seq "$cores"); do
    (while :; do :; done) &
    load_pids+=($!)
done
echo "load: $cores busy loops on $cores cores"

on_display() {
    timeout "$run_timeout" xvfb-run -a -s "-screen 0 1280x1024x24" "$@" >/dev/null 2>&1
}

verify_ok=0
for run in $(seq "$verify_runs"); do
    folder="$(mktemp -d -p "$work")"
    status=0
    (cd "$folder" && on_display "$launcher" --verify) || status=$?
    [ "$status" -eq 0 ] && verify_ok=$((verify_ok + 1))
    printf 'verify %2d  status %d\n' "$run" "$status"
done

review_ok=0
reviews_short=0
for run in $(seq "$review_runs"); do
    folder="$(mktemp -d -p "$work")"
    status=0
    (cd "$folder" && TAMSIL_REVIEW_OUTPUT="$folder/review" on_display "$launcher" --tamsil-review) || status=$?
    unique="$(grep -o '"background_unique_frames": [0-9]*' "$folder/review/runtime.json" 2>/dev/null \
        | grep -o '[0-9]*$' || echo 0)"
    [ "$status" -eq 0 ] && review_ok=$((review_ok + 1))
    [ "$unique" -lt "$minimum_unique_frames" ] && reviews_short=$((reviews_short + 1))
    printf 'review %2d  status %d  background_unique_frames %2d\n' "$run" "$status" "$unique"
done

echo "verify: $verify_ok of $verify_runs ended with status 0"
echo "review: $review_ok of $review_runs ended with status 0;" \
    "$reviews_short saw fewer than $minimum_unique_frames distinct background frames"
[ "$verify_ok" -eq "$verify_runs" ] && [ "$review_ok" -eq "$review_runs" ] && [ "$reviews_short" -eq 0 ]
