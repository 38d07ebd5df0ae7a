# The third-party libraries. All come from the packages in packages.txt.

find_package(PkgConfig REQUIRED)
pkg_check_modules(THIRD_PARTY REQUIRED
    luajit sdl2 egl glesv2 freetype2 imgui stb openal libavcodec libavformat libavutil libswresample libswscale
    bullet libzip libcurl openssl zlib pugixml fmt)
pkg_check_modules(HTTP_SERVER REQUIRED cpp-httplib)
find_path(DETOUR_INCLUDE DetourNavMesh.h PATH_SUFFIXES recastnavigation REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

set(DAVADO_SYSTEM_INCLUDES ${THIRD_PARTY_INCLUDE_DIRS} ${DETOUR_INCLUDE})
list(REMOVE_ITEM DAVADO_SYSTEM_INCLUDES ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})

set(DAVADO_STATIC_LIBRARIES imgui)
# The script modules bring no VM of their own, and so use LuaJIT. Their static forms cannot go into a shared library.
set(DAVADO_SHARED_LIBRARIES ${THIRD_PARTY_LIBRARIES} lua5.1-cjson lua5.1-socket tinygltf Detour Recast ${CMAKE_DL_LIBS})
list(REMOVE_ITEM DAVADO_SHARED_LIBRARIES imgui)

davado_add_precompiled(precompiled)
davado_add_precompiled(precompiled-tests -DDAVADO_TESTS -DGTEST_HAS_PTHREAD=1)

# For the development server and the tests that need a web server.
add_library(http-server INTERFACE)
target_compile_options(http-server INTERFACE ${HTTP_SERVER_CFLAGS_OTHER})
target_link_libraries(http-server INTERFACE ${HTTP_SERVER_LIBRARIES})

# Lets an editor or a script check one file: clang++-16 @build/check-flags.txt -fsyntax-only FILE
list(TRANSFORM DAVADO_SYSTEM_INCLUDES PREPEND -isystem OUTPUT_VARIABLE system_flags)
string(JOIN "\n" check_flags ${DAVADO_FLAGS} ${system_flags} ${HTTP_SERVER_CFLAGS_OTHER} -include-pch
    ${PROJECT_BINARY_DIR}/precompiled.pch -I${PROJECT_SOURCE_DIR}/src -I${PROJECT_SOURCE_DIR}/tests -I${PROJECT_SOURCE_DIR})
file(WRITE ${PROJECT_BINARY_DIR}/check-flags.txt "${check_flags}\n")
