# Lets a game build its own programs against this build of the engine, outside the engine's tree: its content
# program, which writes its maps, models and attacks with the engine's writers and tools. The build folder is the
# package: find_package(Davado REQUIRED) with Davado_DIR (or CMAKE_PREFIX_PATH) set to it gives the target
# Davado::engine, which carries the headers, the flags that stored data depends on, and the libraries.

function(davado_export_package)
    # Engine headers lean on the standard headers that every engine source gets precompiled.
    set(flags -std=c++20 -pthread -ffp-contract=off -DFMT_SHARED
        "SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h")
    set(link -pthread)
    if(DAVADO_SANITIZE)
        list(APPEND flags -fsanitize=${DAVADO_SANITIZE})
        list(APPEND link -fsanitize=${DAVADO_SANITIZE})
    endif()
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/DavadoConfig.cmake CONTENT "\
# Made by the engine's build; see cmake/Package.cmake in the engine's tree.
if(NOT TARGET Davado::engine)
    add_library(Davado::engine SHARED IMPORTED)
    set_target_properties(Davado::engine PROPERTIES
        IMPORTED_LOCATION \"$<TARGET_FILE:engine>\"
        INTERFACE_INCLUDE_DIRECTORIES \"${PROJECT_SOURCE_DIR}/src\"
        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES \"${DAVADO_SYSTEM_INCLUDES}\"
        INTERFACE_COMPILE_OPTIONS \"${flags}\"
        INTERFACE_LINK_OPTIONS \"${link}\"
        INTERFACE_LINK_LIBRARIES \"${DAVADO_SHARED_LIBRARIES}\")
endif()
set(Davado_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
set(Davado_BINARY_DIR \"${PROJECT_BINARY_DIR}\")
")
endfunction()
