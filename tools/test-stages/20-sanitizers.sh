# Every test program built with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
# run under Xvfb; any sanitizer report fails the stage. The fuzz targets build in this tree too.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
supp="$root/tools/sanitizers"

"$supp/configure"
cmake --build "$root/build/sanitizers"

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The framework opens the X11 libraries itself and closes them again at shut-down, after
# which their caches look leaked from an unknown module. Loaded up front they stay mapped,
# so what they hold is reachable and any real leak in them is named (and suppressed).
export LD_PRELOAD="libX11.so.6 libXext.so.6"

cd "$root/build/sanitizers"
xvfb-run -a ctest --output-on-failure -j "$(nproc)"
