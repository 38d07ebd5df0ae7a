# Shared by ./run, ./test, ./bench and .ci/run. Source it from the project's root.

# Installs what packages.txt lists and the machine lacks.
install_packages() {
    local missing=() package as_root=()
    while read -r package; do
        [[ -z $package || $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] ||
            missing+=("$package")
    done <packages.txt
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}" >&2
    ((EUID == 0)) || as_root=(sudo)
    # One unreachable source of packages must not stop the install from the others.
    "${as_root[@]}" apt-get update >&2 || true
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
    # Installed headers keep their old dates, so the build would not notice that they changed.
    rm -f build/*.pch build/*/*.pch
}

# build PRESET [TARGET...] builds the targets (all by default) and leaves the folder's name in $build_dir.
build() {
    local preset=$1
    shift
    build_dir=build
    [[ $preset == default ]] || build_dir=build/$preset
    install_packages
    [[ -f $build_dir/build.ninja ]] || cmake --preset "$preset" >&2
    [[ -e compile_commands.json ]] || ln -sf "$build_dir/compile_commands.json" compile_commands.json
    ninja -C "$build_dir" -j "${JOBS:-$(nproc)}" "$@" >&2
}
