# fence_library(NAME [SOURCES ...] [PUBLIC_HEADERS ...]): a static library of
# the current folder (headers alone without SOURCES) whose users can include its public headers and nothing
# else of the tree. The headers are linked under a root of the library's own
# in the build tree, at their path from the top of the source tree, so that
# `#include "framework/core/reader.h"` reads the same in every build and in
# the flattened sources; a folder's other headers stay private to its sources,
# which include them by their bare names.
function(fence_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC_HEADERS")
  if(arg_SOURCES)
    add_library(${name} STATIC ${arg_SOURCES})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root})
  foreach(header IN LISTS arg_PUBLIC_HEADERS)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${header})
    get_filename_component(directory ${root}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${directory})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${relative} SYMBOLIC COPY_ON_ERROR)
  endforeach()
  target_include_directories(${name} ${scope} ${root})
endfunction()
