# Bounded libFuzzer runs of the host-state and preset readers in the sanitizer tree.
# Any crash, leak, sanitizer report or broken state check fails the stage.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
tree="$root/build/sanitizers"
seconds=${QG_FUZZ_SECONDS:-60}

# The sanitizer stage configures and builds this tree; configure it here only when it is missing.
[ -f "$tree/CMakeCache.txt" ] || "$root/tools/sanitizers/configure"
cmake --build "$tree" --target stateFuzzer presetFuzzer

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p "$tree/fuzz-artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for fuzzer in state preset; do
    mkdir -p "$work/$fuzzer"
    # New inputs go to the scratch folder; the committed seeds stay as they are.
    "$tree/tests/fuzz/${fuzzer}Fuzzer" "$work/$fuzzer" "$root/tests/fuzz/corpus/$fuzzer" \
        -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
        -dict="$root/tests/fuzz/xml.dict" -len_control=0 \
        -print_final_stats=1 -artifact_prefix="$tree/fuzz-artifacts/" 2>"$work/$fuzzer.log" || {
        tail -n 80 "$work/$fuzzer.log"
        echo "fuzzer $fuzzer failed" >&2
        exit 1
    }
    grep -E "stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)" "$work/$fuzzer.log" | sed "s/^/$fuzzer: /"
done
