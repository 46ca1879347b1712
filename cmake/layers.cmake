# Include roots by layer. Each layer's folders of src/ are seen through a root
# of its own in the build tree (a folder of symbolic links), and a target is
# given only the roots of its own layer and of the layers below it, so an
# include of a higher layer's header does not compile. Includes that climb
# out of their folder ("../") are refused by check_includes.cmake, since the
# compiler would find those by the file's own path.

# quenlor_layer_root(LAYER DIR...): the root of LAYER, holding src/DIR for
# each DIR, in QUENLOR_ROOT_<LAYER>.
function(quenlor_layer_root layer)
  set(root ${PROJECT_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  foreach(dir ${ARGN})
    if(NOT IS_SYMLINK ${root}/${dir})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${dir} ${root}/${dir} SYMBOLIC)
    endif()
  endforeach()
  set(QUENLOR_ROOT_${layer} ${root} PARENT_SCOPE)
endfunction()
