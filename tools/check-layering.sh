#!/usr/bin/env bash
# usage: tools/check-layering.sh [--self-test | --figure | FILE...]
# Prints each include in src (or in the FILEs) that breaks a rule of docs/architecture.md, with the rule, and fails if
# there is one; over all of src, it also fails when the page's include figure is not what --figure prints. The rules:
#   host       src/host includes nothing of the tree outside src/host, however it is spelt: quoted or angled,
#              indented, or through "..". A quoted include there must also start with "host/", as the house style
#              spells them.
#   platform   only src/host includes the platform's libraries (SDL, OpenGL ES, EGL, OpenAL, FFmpeg, Bullet,
#              FreeType, ImGui); only src/host/script includes Lua; only src/host and src/collision/nav include
#              Detour and Recast.
#   layers     a header includes no header of a higher layer (base, world, interface, shell, from the bottom), but for
#              the few named below; sources may.
#   world      nothing of the world (scene, entity, model, action, attack, render, audio) includes the interface.
#   collision  collision includes nothing of the scene.
#   tools      nothing of the engine includes tools/, which is for content programs.
#   folders    every folder of src has its layer here and on the page.
# --self-test checks that this check still catches a breach of each rule, with each library that the page names, and
# passes the includes that are allowed; and that it sees a figure on the page drift.
# --figure prints, for the architecture page, which folders each folder's headers and sources include.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
page=docs/architecture.md
include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]*)[>"]'
platform_pattern='^(SDL2?/|SDL[_.]|GL/|GLES[0-9]*/|EGL/|KHR/|AL/|al\.h|alc\.h|libav[a-z]*/|libsw[a-z]*/|bullet/|btBullet|Bullet[A-Za-z]*/|LinearMath/|ft2build\.h|freetype/|imgui)'
lua_pattern='^(lua\.h|lua\.hpp|lualib\.h|lauxlib\.h|luajit\.h|luaconf\.h)$'
navigation_pattern='^(recastnavigation/)?(Detour|Recast)[A-Za-z]*\.h$'

# Headers of the base that name a kind of a higher layer, because the base keeps its pools and its modes: the entity
# pool holds entities and their load requests, the cached items hold entities, pools and resources follow the root's
# modes, and a texture setting keeps its material's texture list.
header_exceptions=(
    'src/core/UEEntityPool.h entity/UEEntityParam.h'
    'src/core/UEPool.h client/RootModes.h'
    'src/resource/UECachedItem.h entity/UEEntity.h'
    'src/resource/UEResourceDef.h client/RootModes.h'
    'src/resource/behaviours/UETextureConfig.h render/behaviours/MaterialTextureArray.h'
)

# Sets `folder` to the folder of a path below src: "host" for all of src/host, "ui/list" for src/ui/list/..., else the
# first folder. A file outside src counts as the host's, so that any file can be checked against the host's rule.
folder_of() {
    local path=${1#src/}
    if [[ $1 != src/* || $path == host/* ]]; then
        folder=host
    elif [[ $path == ui/* ]]; then
        path=${path#ui/}
        folder=ui/${path%%/*}
    else
        folder=${path%%/*}
    fi
}

# Sets `layer` to the layer of a folder, from the bottom; to nothing for a folder that has none.
layer_of() {
    case $1 in
    host) layer=0 ;;
    core | files | net | collision | scenedata | resource) layer=1 ;;
    scene | entity | model | action | attack | render | audio) layer=2 ;;
    ui/dialog | ui/control | ui/list | ui/text | ui/effect) layer=3 ;;
    client | update | platform) layer=4 ;;
    tools) layer=5 ;;
    *) layer= ;;
    esac
}

# Answers whether an include of `target`, found in `file`, names a file of the tree outside src/host. The places are
# those the compiler tries for the host: the including file's folder for a quoted name, then src.
reaches_above() {
    local file=$1 quote=$2 target=$3 candidate resolved
    local -a candidates=("src/$target")
    if [[ $quote == '"' ]]; then
        [[ $target == host/* ]] || return 0
        candidates=("${file%/*}/$target" "src/$target")
    fi
    for candidate in "${candidates[@]}"; do
        [[ -e $candidate ]] || continue
        resolved=$candidate
        [[ $candidate != *..* ]] || resolved=$(realpath -m --relative-to="$root" "$candidate")
        [[ $resolved != src/host/* ]]
        return
    done
    return 1
}

# Sets `included` to the path below the root of the engine's file that an include in `file` names, or to nothing.
engine_file() {
    local file=$1 quote=$2 target=$3 candidate
    local -a candidates=("src/$target")
    [[ $quote != '"' ]] || candidates=("${file%/*}/$target" "src/$target")
    included=
    for candidate in "${candidates[@]}"; do
        if [[ -f $candidate ]]; then
            included=$candidate
            [[ $candidate != *..* ]] || included=$(realpath -m --relative-to="$root" "$candidate")
            return
        fi
    done
}

# Sets `rule` to the rule that an include of `target` in `file` breaks, or to nothing.
broken_rule() {
    local file=$1 quote=$2 target=$3 from to from_layer exception folder layer included
    rule=
    folder_of "$file"
    from=$folder
    if [[ $from == host ]]; then
        if reaches_above "$file" "$quote" "$target"; then
            rule=host
        elif [[ $target =~ $lua_pattern && $file == src/* && $file != src/host/script/* ]]; then
            rule=platform
        fi
        return
    fi
    if [[ $target =~ $platform_pattern || $target =~ $lua_pattern ]]; then
        rule=platform
        return
    fi
    if [[ $target =~ $navigation_pattern ]]; then
        [[ $file == src/collision/nav/* ]] || rule=platform
        return
    fi
    layer_of "$from"
    from_layer=$layer
    if [[ -z $from_layer ]]; then
        rule=folders
        return
    fi
    engine_file "$file" "$quote" "$target"
    [[ $included == src/* ]] || return 0
    folder_of "$included"
    to=$folder
    [[ $to != "$from" ]] || return 0
    layer_of "$to"
    if [[ $to == tools ]]; then
        rule=tools
    elif [[ $from == collision && $to == scene ]]; then
        rule=collision
    elif ((from_layer == 2 && layer == 3)); then
        rule=world
    elif [[ $file == *.h ]] && ((layer > from_layer)); then
        for exception in "${header_exceptions[@]}"; do
            [[ "$file ${included#src/}" != "$exception" ]] || return 0
        done
        rule=layers
    fi
}

check() {
    local found=0 file number text rule
    while IFS=: read -r file number text; do
        [[ $text =~ $include_pattern ]] || continue
        broken_rule "$file" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
        if [[ -n $rule ]]; then
            echo "$file:$number:$text   [$rule]"
            found=1
        fi
    done
    return $found
}

self_test() {
    local scratch
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' RETURN
    # The host's own spellings are tried in a real file, since they resolve against its folder, and break its rule.
    local -a above=('#include "core/Prelude.h"' '#include <core/Prelude.h>' '  #  include "files/UEFile.h"'
        '#include "host/../core/Prelude.h"' '#include <host/../ui/dialog/UIManager.h>' '#include "../core/Prelude.h"')
    local -a allowed=('#include "host/object/Ref.h"' '#include <host/object/Ref.h>' '#include <net/if.h>'
        '#include <string>' '#include FT_FREETYPE_H')
    local line
    for line in "${above[@]}"; do
        printf '%s\n' "$line" >"$scratch/Above.cpp"
        if [[ $(grep -nH '' "$scratch/Above.cpp" | check) != *"[host]" ]]; then
            echo "The layering check does not catch by its rule host: $line" >&2
            return 1
        fi
    done
    printf '%s\n' "${allowed[@]}" >"$scratch/Allowed.cpp"
    if ! grep -nH '' "$scratch/Allowed.cpp" | check >&2; then
        echo "The layering check refuses the includes above, which are allowed." >&2
        return 1
    fi

    # The other rules go by the including file's place in the tree, which need not exist. Each breach is caught by the
    # rule that it names.
    local -a breaches=(
        'layers|src/core/Fake.h:1:#include "client/RUDavadoRoot.h"'
        'layers|src/files/Fake.h:1:#include "ui/dialog/UIManager.h"'
        'layers|src/scene/Fake.h:1:#include "client/RUDavadoRoot.h"'
        'layers|src/core/UEPool.h:1:#include "entity/UEEntity.h"'
        'world|src/model/Fake.cpp:1:#include "ui/dialog/UIManager.h"'
        'collision|src/collision/Fake.cpp:1:#include "scene/UEScene.h"'
        'tools|src/client/Fake.cpp:1:#include "tools/LowPolyMesh.h"'
        'folders|src/newfolder/Fake.cpp:1:#include "core/Prelude.h"'
    )
    # Each library of the page's rule, as its headers are spelt, where it may not be included.
    local -a libraries=(
        'SDL|src/core/Fake.cpp:1:#include <SDL2/SDL.h>'
        'SDL|src/ui/text/Fake.h:1:#include <SDL.h>'
        'SDL|src/client/Fake.cpp:1:#include "SDL_video.h"'
        'OpenGL ES|src/ui/list/Fake.h:1:#include <GLES3/gl3.h>'
        'OpenGL ES|src/render/Fake.cpp:1:#include <GLES2/gl2ext.h>'
        'OpenGL ES|src/render/Fake.cpp:1:#include <GL/gl.h>'
        'EGL|src/platform/Fake.cpp:1:#include <EGL/egl.h>'
        'EGL|src/platform/Fake.cpp:1:#include <KHR/khrplatform.h>'
        'OpenAL|src/audio/Fake.cpp:1:#include <AL/al.h>'
        'OpenAL|src/audio/Fake.cpp:1:#include "alc.h"'
        'OpenAL|src/audio/Fake.h:1:#include <al.h>'
        'FFmpeg|src/audio/Fake.cpp:1:#include <libavcodec/avcodec.h>'
        'FFmpeg|src/scene/Fake.cpp:1:#include <libavformat/avformat.h>'
        'FFmpeg|src/render/Fake.cpp:1:#include <libswscale/swscale.h>'
        'FFmpeg|src/audio/Fake.h:1:#include <libswresample/swresample.h>'
        'Bullet|src/collision/Fake.cpp:1:#include <btBulletDynamicsCommon.h>'
        'Bullet|src/collision/Fake.h:1:#include <LinearMath/btVector3.h>'
        'Bullet|src/entity/Fake.cpp:1:#include <BulletCollision/CollisionShapes/btBoxShape.h>'
        'Bullet|src/entity/Fake.cpp:1:#include <bullet/btBulletCollisionCommon.h>'
        'FreeType|src/ui/text/Fake.cpp:1:#include <ft2build.h>'
        'FreeType|src/ui/text/Fake.h:1:#include <freetype/freetype.h>'
        'ImGui|src/core/Fake.cpp:1:#include <imgui.h>'
        'ImGui|src/core/log/Fake.cpp:1:#include <imgui_internal.h>'
        'Lua|src/render/Fake.cpp:1:#include "lua.hpp"'
        'Lua|src/host/render/Fake.cpp:1:#include <lua.hpp>'
        'Lua|src/client/Fake.cpp:1:#include <lauxlib.h>'
        'Detour|src/scene/Fake.cpp:1:#include <DetourNavMeshQuery.h>'
        'Detour|src/collision/Fake.cpp:1:#include <DetourNavMesh.h>'
        'Recast|src/tools/Fake.cpp:1:#include <Recast.h>'
        'Recast|src/entity/Fake.h:1:#include <recastnavigation/RecastAlloc.h>'
    )
    local -a kept=(
        'src/host/script/binding/Fake.cpp:1:#include <lua.hpp>'
        'src/host/physics/Fake.cpp:1:#include <btBulletDynamicsCommon.h>'
        'src/collision/nav/Fake.cpp:1:#include <DetourNavMesh.h>'
        'src/collision/nav/Fake.h:1:#include <Recast.h>'
        'src/core/Fake.cpp:1:#include "client/RUDavadoRoot.h"'
        'src/core/Fake.h:1:#include "host/object/Ref.h"'
        'src/core/UEPool.h:1:#include "client/RootModes.h"'
        'src/model/Fake.h:1:#include "core/Prelude.h"'
        'src/ui/dialog/Fake.h:1:#include "render/camera/UECamera.h"'
        'src/client/Fake.h:1:#include "ui/dialog/UIManager.h"'
        'src/collision/Fake.cpp:1:#include "render/camera/UECamera.h"'
        'src/tools/Fake.cpp:1:#include "collision/nav/NavMeshBaker.h"'
        'src/core/Fake.cpp:1:#include <fmt/format.h>'
        'src/net/Fake.cpp:1:#include <openssl/evp.h>'
    )
    local library case found rule
    while read -r library; do
        found=
        for case in "${libraries[@]}"; do
            [[ ${case%%|*} != "$library" ]] || found=1
        done
        if [[ -z $found ]]; then
            echo "The layering self-test has no case for $library, which $page names in its rule." >&2
            return 1
        fi
    done < <(page_libraries)
    for case in "${libraries[@]}"; do
        breaches+=("platform|${case#*|}")
    done
    for case in "${breaches[@]}"; do
        rule=${case%%|*}
        line=${case#*|}
        if [[ $(check <<<"$line") != *"[$rule]" ]]; then
            echo "The layering check does not catch by its rule $rule: $line" >&2
            return 1
        fi
    done
    if ! printf '%s\n' "${kept[@]}" | check >&2; then
        echo "The layering check refuses the includes above, which are allowed." >&2
        return 1
    fi

    # A figure that differs from the includes by one count, or by a row, has drifted.
    local right=$'| folder | its headers include | its sources include |\n|---|---|---|\n'
    right+=$'| core | resource 1 | files 2 |\n| files | core 17 | core 12 |'
    local figure_page expected seen
    for figure_page in "$right" "${right/files 2/files 3}" "${right%$'\n'*}"; do
        printf 'A page.\n\n%s\n\nThe rest of it.\n' "$figure_page" >"$scratch/page.md"
        expected=refused seen=passed
        [[ $figure_page != "$right" ]] || expected=passed
        compare_figure "$scratch/page.md" <<<"$right" 2>/dev/null || seen=refused
        if [[ $seen != "$expected" ]]; then
            echo "The layering check $seen this figure, which it should have $expected:"$'\n'"$figure_page" >&2
            return 1
        fi
    done

    # The plain run makes both checks: over a tree of these includes, whose figure is the right one, it fails by the
    # page's figure alone, and by an include alone.
    local includes
    for case in "passed|$right|src/core/Fake.cpp:1:#include \"files/UEFile.h\"" \
        "refused|${right/core 17/core 16}|src/core/Fake.cpp:1:#include \"files/UEFile.h\"" \
        "refused|$right|src/core/Fake.h:1:#include \"client/RUDavadoRoot.h\""; do
        expected=${case%%|*} includes=${case##*|} figure_page=${case#*|}
        figure_page=${figure_page%|*}
        printf 'A page.\n\n%s\n\nThe rest of it.\n' "$figure_page" >"$scratch/page.md"
        seen=passed
        (
            tree_includes() { printf '%s\n' "$includes"; }
            figure() { printf '%s\n' "$right"; }
            check_tree "$scratch/page.md"
        ) >/dev/null 2>&1 || seen=refused
        if [[ $seen != "$expected" ]]; then
            echo "The plain run $seen the includes $includes with this figure, which it should have $expected:" \
                $'\n'"$figure_page" >&2
            return 1
        fi
    done
}

# Prints the libraries that the page's rule names, one a line: those of the bullet that starts "Only `host/` includes".
page_libraries() {
    awk '/^- Only `host\/` includes /{on = 1; printf "%s ", $0; next} on && /^(- |$)/ {exit} on {printf "%s ", $0}' "$page" |
        tr ';' '\n' | sed -E 's/.* includes? //; s/[. ]+$//; s/ and /, /g' | tr ',' '\n' | sed -E 's/^ +//; /^$/d'
}

# Fails, and says how to mend it, when the figure on the page `file` is not the one on standard input.
compare_figure() {
    local file=$1
    if ! diff <(sed -n '/^| folder | its headers include |/,/^$/p' "$file" | sed '/^$/d') - >&2; then
        echo "The include figure of $file is not what the includes give (< on the page, > from the includes)." \
            "Replace its table with what tools/check-layering.sh --figure prints." >&2
        return 1
    fi
}

# The includes of src, as grep -n prints them.
tree_includes() {
    git grep -nE '#[[:space:]]*include' -- src
}

# The plain run: fails when an include of src breaks a rule, or when the figure on the page `file` has drifted.
check_tree() {
    local file=$1 broken=0
    tree_includes | check || broken=1
    figure | compare_figure "$file" || broken=1
    return $broken
}

# The folders of src in the page's order: by layer, from the bottom.
layer_order=(core files net collision scenedata resource scene entity model action attack render audio ui/dialog
    ui/control ui/list ui/text ui/effect client update platform tools)

# A table of what each folder includes, besides the host, with the number of includes; those of a higher layer are
# in bold. A folder of src that the order above lacks comes last, so that the page cannot leave it out either.
figure() {
    local -A headers=() sources=() listed=()
    local file number text folder layer included from from_layer to kind cells
    local -a order=("${layer_order[@]}")
    for folder in "${layer_order[@]}"; do
        listed[$folder]=1
    done
    while read -r file; do
        folder_of "$file"
        [[ -n ${listed[$folder]:-} ]] || order+=("$folder")
        listed[$folder]=1
    done < <(git ls-files -- src ':!src/host')
    while IFS=: read -r file number text; do
        [[ $text =~ $include_pattern ]] || continue
        folder_of "$file"
        from=$folder
        engine_file "$file" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
        [[ $included == src/* ]] || continue
        folder_of "$included"
        [[ $folder != "$from" && $folder != host ]] || continue
        if [[ $file == *.h ]]; then
            headers[$from $folder]=$((${headers[$from $folder]:-0} + 1))
        else
            sources[$from $folder]=$((${sources[$from $folder]:-0} + 1))
        fi
    done < <(git grep -nE '#[[:space:]]*include' -- src ':!src/host')
    echo "| folder | its headers include | its sources include |"
    echo "|---|---|---|"
    for from in "${order[@]}"; do
        layer_of "$from"
        from_layer=${layer:-9}
        printf '| %s |' "$from"
        for kind in headers sources; do
            local -n counts=$kind
            cells=()
            for to in "${order[@]}"; do
                [[ -n ${counts[$from $to]:-} ]] || continue
                layer_of "$to"
                if ((${layer:-9} > from_layer)); then
                    cells+=("**$to** ${counts[$from $to]}")
                else
                    cells+=("$to ${counts[$from $to]}")
                fi
            done
            printf ' %s |' "$(IFS=, && echo "${cells[*]}" | sed 's/,/, /g')"
        done
        echo
    done
}

if [[ ${1:-} == --self-test ]]; then
    self_test
elif [[ ${1:-} == --figure ]]; then
    figure
elif (($#)); then
    grep -nH '' "$@" | check
else
    check_tree "$page"
fi
