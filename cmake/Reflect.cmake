# Builds tools/reflect, and runs it over every header and every engine source. docs/reflection.md has the details.

# The generator names its outputs in its depfiles as Ninja does, which saves a CMake run after each of its own.
cmake_policy(SET CMP0116 OLD)

set(REFLECT_SOURCE ${PROJECT_SOURCE_DIR}/tools/reflect)
set(REFLECT_FLAGS_FILE ${PROJECT_BINARY_DIR}/reflect-flags.txt)
find_path(LIBCLANG_INCLUDE clang-c/Index.h HINTS /usr/lib/llvm-16/include REQUIRED)
find_library(LIBCLANG_LIBRARY NAMES clang-16 clang HINTS /usr/lib/llvm-16/lib REQUIRED)

# The generator's cache is shared between checkouts, so its keys hold a hash of the generator's own sources.
function(davado_reflect_version result)
    file(GLOB_RECURSE files ${REFLECT_SOURCE}/*.h ${REFLECT_SOURCE}/*.cpp)
    list(APPEND files ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files})
    set(hashes ${CMAKE_CXX_COMPILER_VERSION})
    foreach(file ${files})
        file(MD5 ${file} hash)
        string(APPEND hashes ${hash})
    endforeach()
    string(MD5 version ${hashes})
    set(${result} ${version} PARENT_SCOPE)
endfunction()

# It takes none of the project's flags: a sanitized or unoptimised generator would only slow the build.
function(davado_add_generator)
    file(GLOB parser_sources CONFIGURE_DEPENDS ${REFLECT_SOURCE}/parse/*.cpp)
    add_library(reflect-common OBJECT ${REFLECT_SOURCE}/Files.cpp ${REFLECT_SOURCE}/Lexer.cpp)
    target_compile_options(reflect-common PUBLIC -std=c++20 -O1 -Wall -Wextra -Werror -Wno-missing-field-initializers)
    add_executable(davado-reflect ${REFLECT_SOURCE}/Main.cpp)
    add_executable(davado-reflect-parse ${parser_sources})
    target_link_libraries(davado-reflect PRIVATE reflect-common)
    target_link_libraries(davado-reflect-parse PRIVATE reflect-common ${LIBCLANG_LIBRARY} fmt)
    target_include_directories(davado-reflect-parse SYSTEM PRIVATE ${LIBCLANG_INCLUDE})
    set_target_properties(davado-reflect davado-reflect-parse PROPERTIES LINK_OPTIONS -fuse-ld=mold)
    add_dependencies(davado-reflect davado-reflect-parse)
    davado_reflect_version(version)
    target_compile_definitions(davado-reflect PRIVATE DAVADO_REFLECT_VERSION="${version}")

    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-resource-dir OUTPUT_VARIABLE resources
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(TRANSFORM DAVADO_SYSTEM_INCLUDES PREPEND -isystem OUTPUT_VARIABLE includes)
    string(JOIN "\n" flags -std=c++20 -w -DDAVADO_REFLECT -DFMT_SHARED -resource-dir=${resources} ${includes})
    file(CONFIGURE OUTPUT ${REFLECT_FLAGS_FILE} CONTENT "${flags}\n")
endfunction()

davado_add_generator()

# Runs the generator in MODE (tables or weave) over FILE, and puts the path of what it writes into RESULT.
function(davado_generate result mode file suffix)
    file(RELATIVE_PATH input ${PROJECT_SOURCE_DIR} ${file})
    set(output generated/${input}${suffix})
    add_custom_command(OUTPUT ${output}
        COMMAND davado-reflect ${mode} ${PROJECT_SOURCE_DIR} ${REFLECT_FLAGS_FILE} ${output} ${input}
        DEPENDS ${file} davado-reflect ${REFLECT_FLAGS_FILE} DEPFILE ${output}.d COMMENT "Reflecting ${input}" VERBATIM)
    set(${result} ${PROJECT_BINARY_DIR}/${output} PARENT_SCOPE)
endfunction()

# Engine sources are woven. One elsewhere, such as a test's fixture, asks for it by the name `*.Hooked.cpp`.
function(davado_is_woven result file)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${file})
    if((path MATCHES "^src/" AND NOT path MATCHES "^src/host/") OR path MATCHES "\\.Hooked\\.cpp$")
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Gives TARGET the sources below DIRECTORY, woven where they should be, and the type tables of its headers.
function(davado_add_sources target directory)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${directory}/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${directory}/*.h)
    set(compiled)
    foreach(source ${sources})
        davado_is_woven(woven ${source})
        if(woven)
            davado_generate(source weave ${source} "")
        endif()
        list(APPEND compiled ${source})
    endforeach()

    set(tables)
    foreach(header ${headers})
        davado_generate(table tables ${header} .cpp)
        list(APPEND tables ${table})
    endforeach()
    if(tables)
        # Saved fields and message handlers may be private.
        set_source_files_properties(${tables} PROPERTIES COMPILE_OPTIONS -fno-access-control)
    endif()
    target_sources(${target} PRIVATE ${compiled} ${tables})
endfunction()

# `ninja script-reference` writes what scripts can see, with the headers' comments, for a Lua language server.
file(GLOB_RECURSE reference_headers RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src/*.h)
add_custom_target(script-reference
    COMMAND davado-reflect reference ${PROJECT_SOURCE_DIR} ${REFLECT_FLAGS_FILE} script-reference.lua ${reference_headers}
    DEPENDS davado-reflect COMMENT "Writing script-reference.lua" VERBATIM USES_TERMINAL)
