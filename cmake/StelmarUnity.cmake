# Unity builds: each target's C++ files compile a few at a time, each group
# as one translation unit that includes them.
#
# Most of a file's compile time here is what every file of its target
# repeats: parsing the same Qt, Google Test and standard headers and
# compiling their inline code again (an empty test file costs seconds in
# the sanitizer build). A group pays that once.
#
# The groups' files include their members by their path in the clone
# (through the clone's own include folder), never by an absolute path, so
# that the compiler cache serves another clone or build folder. A group
# ends after a file whose name's hash says so, not after a fixed count: a
# file added or removed changes its own group alone, and the cache keeps
# serving every other group.
#
# STELMAR_UNITY=OFF compiles every file on its own (quicker to rebuild
# after editing one file; the groups catch what a file does not declare for
# itself, such as an include it takes from the file before it).

option(STELMAR_UNITY "Compile each target's files in groups (unity build)" ON)
# About how many files a group holds, and at most twice that.
set(STELMAR_UNITY_GROUP 6 CACHE STRING "Average number of files in a unity group")

function(stelmar_unity_target target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
    return()
  endif()
  get_target_property(imported ${target} IMPORTED)
  if(imported)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(members)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    # Generated files (the meta-object code, compiled-in resources) stay on
    # their own: they live in the build folder and change with it.
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${path} NORMALIZE in_clone)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${path} NORMALIZE in_build)
    if(NOT in_clone OR in_build)
      continue()
    endif()
    # A file that sets the instruction set for the rest of itself (a
    # target pragma) would set it for the files after it in its group too,
    # and the program would then crash on a processor without it: it
    # compiles alone.
    file(STRINGS ${path} own_target REGEX "^[ \t]*#[ \t]*pragma[ \t]+(GCC|clang)[ \t]+(target|attribute)")
    if(own_target)
      continue()
    endif()
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
    list(APPEND members "${relative}")
  endforeach()
  if(NOT members)
    return()
  endif()
  list(SORT members)
  list(REMOVE_DUPLICATES members)

  set(group_dir ${CMAKE_BINARY_DIR}/unity/${target})
  set(content "")
  set(count 0)
  set(index 0)
  set(groups)
  math(EXPR most "${STELMAR_UNITY_GROUP} * 2")
  list(LENGTH members left)
  foreach(member IN LISTS members)
    string(APPEND content "#include \"${member}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR left "${left} - 1")
    string(MD5 hash "${member}")
    string(SUBSTRING "${hash}" 0 6 hash)
    math(EXPR cut "0x${hash} % ${STELMAR_UNITY_GROUP}")
    if(cut EQUAL 0 OR count EQUAL most OR left EQUAL 0)
      set(group ${group_dir}/unity_${index}.cpp)
      # Written only when its text changes, so a new configure rebuilds
      # nothing that did not change.
      file(CONFIGURE OUTPUT ${group} CONTENT "${content}" @ONLY)
      list(APPEND groups ${group})
      set(content "")
      set(count 0)
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  # A group left from an earlier configure with more groups would otherwise
  # sit unused in the folder; clear it so nothing reads it by mistake.
  file(GLOB stale ${group_dir}/unity_*.cpp)
  list(REMOVE_ITEM stale ${groups})
  if(stale)
    file(REMOVE ${stale})
  endif()

  set(member_paths)
  foreach(member IN LISTS members)
    list(APPEND member_paths ${CMAKE_SOURCE_DIR}/${member})
  endforeach()
  # The members stay in the target (editors, the dependency scan) but are
  # compiled through their group only.
  set_source_files_properties(${member_paths} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${groups})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  # GCC takes a file a group includes for a header, and warns of a test's
  # fixture in an unnamed namespace as if another file could include it
  # too; each member is included once, by its own group alone.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Every target of a folder and the folders below it.
function(stelmar_unity_folder folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    stelmar_unity_target(${target})
  endforeach()
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS folders)
    stelmar_unity_folder(${sub})
  endforeach()
endfunction()
