# Windows cross-build of both deliverables and their tests, run under Wine in a fresh
# prefix (headless, GUI tests under Xvfb); then the same render through the Linux and the
# Windows VST3 must give the same report and the same samples, bit for bit.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/windows/build"

. "$root/tools/windows/wine-env"
fresh_wine_prefix

# One program at a time: they share the prefix's application-data folder.
cd "$root/build/win"
xvfb-run -a sh -c 'ctest --output-on-failure -j 1 && wineserver -w'

# The same render through both platforms' builds (the Linux tree of the linux stage, or
# the one QG_LINUX_TREE names).
tree=${QG_LINUX_TREE:-linux}
linux="$root/build/$tree"
linux_demo="$linux/tools/renderDemo_artefacts/RelWithDebInfo/renderDemo"
"$root/tools/build" "$tree" > /dev/null
compare="$root/build/win/compare"
rm -rf "$compare"
mkdir -p "$compare"
vst3=wrappers/quoravelGate_artefacts/RelWithDebInfo/VST3/quoravelGate.vst3
mkdir -p "$compare/home"
HOME="$compare/home" XDG_CONFIG_HOME="" xvfb-run -a "$linux_demo" "$linux/$vst3" "$compare/linux.f32" "$compare/linux.txt" > /dev/null
xvfb-run -a sh -c 'wine "$@" > /dev/null && wineserver -w' - tools/renderDemo_artefacts/RelWithDebInfo/renderDemo.exe \
    "$(wine_path "$root/build/win/$vst3/Contents/x86_64-win/quoravelGate.vst3")" \
    "$(wine_path "$compare/win.f32")" "$(wine_path "$compare/win.txt")"
diff "$compare/linux.txt" "$compare/win.txt" | head -n 40
cmp -s "$compare/linux.txt" "$compare/win.txt"
cmp "$compare/linux.f32" "$compare/win.f32"
echo "Linux and Windows builds: same identity, parameters, state and $(($(stat -c %s "$compare/win.f32") / 8)) stereo samples"
