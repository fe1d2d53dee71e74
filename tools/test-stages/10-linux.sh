# Release build of both deliverables, unit tests and host tests (GUI tests under Xvfb).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/build" linux
cd "$root/build/linux"
xvfb-run -a ctest --output-on-failure -j "$(nproc)"
