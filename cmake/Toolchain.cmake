# Compiler flags, the compiler cache and the precompiled header.

set(DAVADO_OPTIMIZE "-O2" CACHE STRING "Optimisation flag")
set(DAVADO_SANITIZE "" CACHE STRING "Sanitizers, as for -fsanitize=")
option(DAVADO_FUZZ "Build the libFuzzer targets" OFF)

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
# A program need not be linked again only because the engine library changed.
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# Traces and stored data depend on exact single-precision results: no fused multiply-add, never fast-math.
set(DAVADO_FLAGS
    -std=c++20 ${DAVADO_OPTIMIZE} -gline-tables-only -fdebug-compilation-dir=. -pthread
    -fPIC -fno-semantic-interposition -fvisibility-inlines-hidden -ffp-contract=off -DFMT_SHARED
    -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers -Wno-overloaded-virtual
    -Wno-unused-private-field)
add_link_options(-fuse-ld=mold -pthread)

if(DAVADO_SANITIZE)
    list(APPEND DAVADO_FLAGS -fsanitize=${DAVADO_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${DAVADO_SANITIZE})
endif()
if(DAVADO_FUZZ)
    list(APPEND DAVADO_FLAGS -fsanitize=fuzzer-no-link)
endif()

# Paths are hashed relative to the checkout, so that a second checkout reuses the first one's results.
# The cache hashes the headers that a compile read only once it has ended. A header that changes meanwhile (a
# checkout or a rebase while a build runs) would give a record of the new header's hash with the object made from the
# old one, which every checkout would then get back: a class laid out one way in that object and another way in the
# rest of the engine. So the cache's check of the headers' times stays on, and such a compile is not recorded.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

# Makes the interface target NAME-flags, which gives its users the project's flags and the precompiled header.
# CMake's own support is not used: its header holds the checkout's path, which would defeat the compiler cache.
# The `.sum` file stands for the header in the cache's keys.
function(davado_add_precompiled name)
    set(header ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)
    set(output ${PROJECT_BINARY_DIR}/${name}.pch)
    set(compile ${CMAKE_CXX_COMPILER} ${DAVADO_FLAGS} ${ARGN} -x c++-header ${header})
    add_custom_command(OUTPUT ${output} BYPRODUCTS ${output}.sum
        COMMAND ${compile} -fpch-instantiate-templates -Xclang -fno-pch-timestamp -MD -MF ${output}.d -o ${output}
        COMMAND ${compile} -E -P | sha256sum > ${output}.sum
        DEPENDS ${header} DEPFILE ${output}.d COMMENT "Precompiling ${name}" VERBATIM)
    add_custom_target(${name} DEPENDS ${output})
    add_library(${name}-flags INTERFACE)
    add_dependencies(${name}-flags ${name})
    target_compile_options(${name}-flags INTERFACE ${DAVADO_FLAGS} ${ARGN} "SHELL:-include-pch ${output}")
    target_include_directories(${name}-flags INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_include_directories(${name}-flags SYSTEM INTERFACE ${DAVADO_SYSTEM_INCLUDES})
endfunction()
