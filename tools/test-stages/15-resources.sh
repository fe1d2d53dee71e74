# Renders every PNG resource from its source into a temporary folder and checks
# that the committed files in resources/images match; the tree is left as it is.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$root/tools/render-resources" --out "$out"
python3 -B "$root/tools/resources/compare.py" "$root/resources/images" "$out"
