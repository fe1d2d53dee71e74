# Release build of both deliverables, unit tests and host tests (GUI tests under Xvfb).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
# The tree may come from tools/setup, which leaves the test programs out.
"$root/tools/build" linux -DQG_BUILD_TESTS=ON -DQG_BUILD_BENCH=ON
cd "$root/build/linux"
xvfb-run -a ctest --output-on-failure -j "$(nproc)"
