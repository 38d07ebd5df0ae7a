# Gives TARGET the sources below DIRECTORY.
function(davado_add_sources target directory)
    # TODO(host/reflect): add the generated type tables, and compile the woven copies
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${directory}/*.cpp)
    target_sources(${target} PRIVATE ${sources})
endfunction()
