#!/usr/bin/env bash
# usage: tests/toolchain/compiler-cache.sh WORK COMPILER LAUNCHER...
# Compiles a source through the build's own compiler cache settings (in a cache of its own in WORK) while the header
# that it includes changes, as a checkout or a rebase does while another build runs, and then once more. The second
# object must be made from the new header: a cache that hands back the first one gives the engine a class laid out
# two ways. Skipped where the build has no compiler cache.
set -euo pipefail
work=$1
compiler=$2
shift 2
(($#)) || { echo "The build uses no compiler cache" && exit 77; }
rm -rf "$work"
mkdir -p "$work/cache"
cd "$work"
export CCACHE_DIR=$work/cache CCACHE_COMPILERTYPE=clang

printf 'struct Layout { int first; };\n' >Layout.h
printf '#include "Layout.h"\nextern "C" int LayoutSize() { return sizeof(Layout); }\n' >Layout.cpp
printf '#include <cstdio>\nextern "C" int LayoutSize();\nint main() { std::printf("%%d", LayoutSize()); }\n' >Main.cpp
# The header changes once, after the compiler has read it and before the cache hashes it.
cat >compiler.sh <<SCRIPT
#!/usr/bin/env bash
"$compiler" "\$@" || exit
if [[ -f change ]]; then
    rm change
    printf 'struct Layout { int first; long second; };\n' >Layout.h
fi
SCRIPT
chmod +x compiler.sh
touch -d '1 minute ago' Layout.h Layout.cpp
touch change
"$@" ./compiler.sh -MD -MF Layout.d -c Layout.cpp -o Before.o
"$@" ./compiler.sh -MD -MF Layout.d -c Layout.cpp -o After.o
"$compiler" Main.cpp After.o -o size
expected=$(printf '#include "Layout.h"\n#include <cstdio>\nint main() { std::printf("%%zu", sizeof(Layout)); }\n' |
    "$compiler" -x c++ - -o expected && ./expected)
actual=$(./size)
[[ $actual == "$expected" ]] || {
    echo "The cache gave back an object made from the old header: sizeof $actual rather than $expected" >&2
    exit 1
}
