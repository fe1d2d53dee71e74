# The stress tests built with ThreadSanitizer (the processor's three threads, the kit's value
# ring's writer and reader), and the widget and window tests that change parameters from another
# thread while controls and the window come and go; only what they need is built.
# Any reported race fails the stage.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
tree="$root/build/tsan"

cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQG_SANITIZE=thread -DQG_BUILD_BENCH=OFF
cmake --build "$tree" --target sequencerStressTests valueFifoStressTests quoravelGateUITests clapHostTests

export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1:suppressions=$root/tools/sanitizers/tsan.supp"
xvfb-run -a "$tree/tests/realtime/sequencerStressTests"
"$tree/tests/realtime/valueFifoStressTests"
xvfb-run -a "$tree/tests/ui/quoravelGateUITests" --gtest_filter="*Automated*:*TheHostAutomates:EditorModeReset.EveryChangeOfModeResetsThePattern:*FromAnyThread*"
# The built .clap created from eight threads at once.
"$tree/tests/claphost/clapHostTests" --gtest_filter="ClapFactory.CreatesFromEightThreadsAtOnce"
