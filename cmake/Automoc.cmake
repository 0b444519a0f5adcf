# moc runs only for the targets that need it. An automoc pass on a target without a QObject
# costs a scan and a compile of an empty file, and holds back every compile of the target until
# the libraries it links are built; with automoc on everywhere, the tests could not start
# compiling before the whole program was linked.

# The declarations that need moc, as automoc itself looks for them.
set(TANDREL_MOC_KEYWORDS "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA")

# Sets <out> to TRUE when <file>, or the header named like it, declares something for moc:
# automoc reads a source and the header beside it of the same base name.
function(tandrel_needs_moc out file)
  cmake_path(REPLACE_EXTENSION file LAST_ONLY .h OUTPUT_VARIABLE header)
  foreach(candidate IN ITEMS "${file}" "${header}")
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      file(STRINGS "${candidate}" declarations REGEX "${TANDREL_MOC_KEYWORDS}" LIMIT_COUNT 1)
      if(declarations)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Turns automoc on for every target under <directory> (the folder of a CMakeLists.txt) with a
# source that needs it. Call once, after every target is defined.
function(tandrel_enable_automoc_where_needed directory)
  get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}")
      tandrel_needs_moc(needed "${source}")
      if(needed)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
        break()
      endif()
    endforeach()
  endforeach()
  get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    tandrel_enable_automoc_where_needed("${subdirectory}")
  endforeach()
endfunction()
