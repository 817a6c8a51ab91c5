# The one-file programs that judges compile themselves: tools/one_file.py
# joins the sources of the given programs, of every library they link and
# the headers these include, as CMake knows them, into one file under
# ${CMAKE_BINARY_DIR}/single/: check.cpp, the checker of every protocol, and
# validate-input.cpp, the package's input validator.
#
# A library whose sources differ between systems names all of them, each
# with the preprocessor condition that selects it, in its property
# ONE_FILE_SYSTEM_SOURCES (pairs: condition, source); they take the place of
# its sources of this build.

# Splits a list of pairs (a1 b1 a2 b2 ...) into the lists <firsts> (a1 a2
# ...) and <seconds> (b1 b2 ...) in the caller's scope.
function(_one_file_unpair firsts seconds)
  set(a "")
  set(b "")
  set(first TRUE)
  foreach(item IN LISTS ARGN)
    if(first)
      list(APPEND a ${item})
      set(first FALSE)
    else()
      list(APPEND b ${item})
      set(first TRUE)
    endif()
  endforeach()
  set(${firsts} ${a} PARENT_SCOPE)
  set(${seconds} ${b} PARENT_SCOPE)
endfunction()

# Appends the entries of one target, after those of the libraries it links.
function(_one_file_add target condition)
  get_property(done GLOBAL PROPERTY _ONE_FILE_DONE)
  if(target IN_LIST done)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _ONE_FILE_DONE ${target})
  get_target_property(libraries ${target} LINK_LIBRARIES)
  foreach(library IN LISTS libraries)
    if(TARGET ${library})
      _one_file_add(${library} 1)
    endif()
  endforeach()

  get_target_property(directory ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  get_target_property(by_system ${target} ONE_FILE_SYSTEM_SOURCES)
  set(system_paths "")
  if(by_system)
    _one_file_unpair(system_conditions system_sources ${by_system})
    foreach(system_condition source IN ZIP_LISTS system_conditions system_sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${directory} NORMALIZE OUTPUT_VARIABLE path)
      list(APPEND system_paths ${path})
      string(APPEND entries "source ${system_condition} ${path}\n")
    endforeach()
  endif()
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${directory} NORMALIZE OUTPUT_VARIABLE path)
    if(NOT path IN_LIST system_paths AND path MATCHES "\\.(cc|cpp|cxx)$")
      string(APPEND entries "source ${condition} ${path}\n")
    endif()
  endforeach()
  # The include directories the target's own sources see, usage
  # requirements of what it links included.
  set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  set_property(GLOBAL APPEND_STRING PROPERTY _ONE_FILE_LIST
    "target ${target}\n$<$<BOOL:${includes}>:include $<JOIN:${includes},\ninclude >\n>${entries}")
endfunction()

# one_file_source(<name> <kind> <program> <condition> [<program> <condition>]...):
# ${CMAKE_BINARY_DIR}/single/<name>.cpp, each program's own sources under its
# condition (its main among them), the libraries' once and unconditional.
# <kind> (checker or input-validator) chooses the file's opening comment.
function(one_file_source name kind)
  set_property(GLOBAL PROPERTY _ONE_FILE_DONE "")
  set_property(GLOBAL PROPERTY _ONE_FILE_LIST "")
  _one_file_unpair(programs conditions ${ARGN})
  foreach(program condition IN ZIP_LISTS programs conditions)
    _one_file_add(${program} "${condition}")
  endforeach()
  get_property(list GLOBAL PROPERTY _ONE_FILE_LIST)
  set(dir ${CMAKE_BINARY_DIR}/single)
  file(GENERATE OUTPUT ${dir}/${name}-sources.txt CONTENT "${list}")
  add_custom_command(OUTPUT ${dir}/${name}.cpp
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/one_file.py --kind ${kind}
            --sources ${dir}/${name}-sources.txt --out ${dir}/${name}.cpp --depfile ${dir}/${name}.cpp.d
            --version ${PROJECT_VERSION}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/one_file.py ${dir}/${name}-sources.txt
    DEPFILE ${dir}/${name}.cpp.d
    COMMENT "Writing the one-file ${kind} single/${name}.cpp"
    VERBATIM)
endfunction()

# one_file_checker(<program> <condition> [<program> <condition>]...): the
# one-file checker, single/check.cpp.
function(one_file_checker)
  one_file_source(check checker ${ARGN})
endfunction()

# one_file_build(<name> <protocol> <compiler> <flag>...): single/<name>, the
# one file compiled by <compiler> with a judge's own flags, and the warnings
# of ONE_FILE_WARNINGS, which must stay silent. <protocol> (exit-code, cms,
# ejudge, hustoj, validator or dmoj) is what the end-to-end table expects of
# it. Part of the target `single`.
set(ONE_FILE_WARNINGS -Wall -Wextra -Wpedantic CACHE STRING
    "Warning flags added to each judge's command for the one-file checker")
if(FENCE_CHECK_WERROR)
  list(APPEND ONE_FILE_WARNINGS -Werror)
endif()
function(one_file_build name protocol compiler)
  set(dir ${CMAKE_BINARY_DIR}/single)
  string(REPLACE ";" " " shown "${compiler} ${ARGN}")
  add_custom_command(OUTPUT ${dir}/${name}
    COMMAND ${compiler} ${ARGN} ${ONE_FILE_WARNINGS} ${dir}/check.cpp -o ${dir}/${name}
    DEPENDS ${dir}/check.cpp
    COMMENT "Compiling the one-file checker: ${shown}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY ONE_FILE_BUILDS ${dir}/${name})
  set_property(GLOBAL APPEND PROPERTY ONE_FILE_END_TO_END --${protocol} ${dir}/${name})
endfunction()

# one_file_build_script(<name> <protocol> <script>): single/<name>/run, built
# as a judge builds a package's program: check.cpp and <script>, named
# build, alone in a folder, where build is run. Part of the target `single`.
function(one_file_build_script name protocol script)
  set(dir ${CMAKE_BINARY_DIR}/single/${name})
  add_custom_command(OUTPUT ${dir}/run
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/single/check.cpp ${dir}/check.cpp
    COMMAND ${CMAKE_COMMAND} -E copy ${script} ${dir}/build
    COMMAND sh -c "cd '${dir}' && sh ./build"
    DEPENDS ${CMAKE_BINARY_DIR}/single/check.cpp ${script}
    COMMENT "Building the one-file checker with ${script}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY ONE_FILE_BUILDS ${dir}/run)
  set_property(GLOBAL APPEND PROPERTY ONE_FILE_END_TO_END --${protocol} ${dir}/run)
endfunction()
