#!/usr/bin/env bash
# usage: tests/scenarios/content-program.sh BUILD WORK
# Builds the content program of content-program/ outside the tree, against the engine's package in BUILD, makes a
# game of what it writes, and plays check.lua in it; and builds the pieces of docs/content-program.md put together, which
# must write the same map and attack.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath "$1")
work=$2
rm -rf "$work"
mkdir -p "$work/data"
work=$(realpath "$work")

cmake -S "$here/content-program" -B "$work/program" -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 -DDavado_DIR="$build" >"$work/configure.log" || { cat "$work/configure.log" && exit 1; }
ninja -C "$work/program"

# The page's pieces, put together, build and write the same map and attack.
mkdir -p "$work/page"
cp "$here/content-program/CMakeLists.txt" "$work/page/"
python3 "$here/shared/content-page.py" "$root/docs/content-program.md" >"$work/page/Main.cpp"
cmake -S "$work/page" -B "$work/page/build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 -DDavado_DIR="$build" >"$work/configure.log" || { cat "$work/configure.log" && exit 1; }
ninja -C "$work/page/build" || { echo "The pieces of docs/content-program.md do not build together." >&2 && exit 1; }
"$work/page/build/field-content" "$work/page/game"
"$work/program/field-content" "$work/page/whole"
for file in MapRes/Field AttackAction/Spark.att.bytes; do
    diff -r "$work/page/game/Assets/Resources/$file" "$work/page/whole/Assets/Resources/$file" ||
        { echo "docs/content-program.md writes another $file than its whole program." >&2 && exit 1; }
done

game=$work/game
resources=$game/Assets/Resources
sample=$root/sample/Assets/Resources
mkdir -p "$resources/LuaGen64" "$resources/Config/Language" "$resources/Model" "$resources/Effect"
cp -r "$here/content-program/game" "$resources/LuaGen64/Lua"
cp "$sample/Config/UIRejectConf.xml" "$resources/Config/"
echo '// none' >"$resources/Config/Language/static_label.txt"
cp -r "$sample/Material" "$resources/"
cp -r "$sample/Model/Hero" "$resources/Model/"
cp "$sample/Effect/"*.template "$sample/Effect/"*.mat "$resources/Effect/"
# The guard wears the sample's hero.
"$build/bin/davado-recipes" "$game" hero pictures >/dev/null
"$work/program/field-content" "$game"
cp "$here/content-program/Field.kelvo3d" "$resources/MapRes/Field/"

printf 'CurResLoadType:2\nSkipUpdate:true\nForceNoSDK:true\nLogType:2\n' >"$work/data/debugconf.txt"
cd "$game"
"$build/bin/davado-scenario" "$here/content-program/check.lua" --app . --data ../data
