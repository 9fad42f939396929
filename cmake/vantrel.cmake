# The program is built in layers, one static library each (see src/CMakeLists.txt).
# A layer's code sees only its own headers and those of the layers it uses: it is
# compiled against an include root generated in the build folder that holds links
# to exactly those source folders, so an include of any other layer's header fails
# to compile instead of waiting for a review to notice it.

# vantrel_include_root(ROOT SOURCE_DIR FOLDER...): makes ROOT hold one link per
# FOLDER to SOURCE_DIR/FOLDER, and nothing else; a FOLDER below another
# (sqlengine/parser) gets its link inside a plain folder of that name. A link to
# a folder that does not exist yet starts to work once the folder is made.
function(vantrel_include_root root source_dir)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source_dir}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
endfunction()

# vantrel_layer(LAYER [USES layer...] [LIBS lib...]): the library vantrel_LAYER of
# every source below src/LAYER, linking the layers it USES and the system LIBS it
# calls itself. New files join their layer without touching any CMakeLists.txt.
# The layers a layer may see (itself and, through the layers it uses, those below)
# are kept as the global property VANTREL_SEES_<layer> for the tests.
#
# A layer may be split into floors, each a sub-folder that is a layer of its own
# (sqlengine/parser, library vantrel_sqlengine_parser) and sees only the floors
# it uses. The layer then USES its top floors and has no sources of its own: its
# library stands for all its floors together.
function(vantrel_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;LIBS")
  set(sees ${layer})
  set(deps)
  set(floors FALSE)
  foreach(used ${arg_USES})
    get_property(used_sees GLOBAL PROPERTY VANTREL_SEES_${used})
    if(NOT used_sees)
      message(FATAL_ERROR "Layer ${layer} uses ${used}, which is not defined before it")
    endif()
    list(APPEND sees ${used_sees})
    string(REPLACE "/" "_" used_name ${used})
    list(APPEND deps vantrel_${used_name})
    if(used MATCHES "^${layer}/")
      set(floors TRUE)
    endif()
  endforeach()
  if(floors)
    list(REMOVE_ITEM sees ${layer})
  endif()
  list(REMOVE_DUPLICATES sees)
  set_property(GLOBAL PROPERTY VANTREL_SEES_${layer} ${sees})

  string(REPLACE "/" "_" flat ${layer})
  set(root ${PROJECT_BINARY_DIR}/layers/${flat})
  vantrel_include_root(${root} ${PROJECT_SOURCE_DIR}/src ${sees})

  set(name vantrel_${flat})
  if(floors)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${deps} ${arg_LIBS})
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${layer}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${root})

  # The include root cannot stop a quoted "../" include, which is looked up beside
  # the including file; this check, run whenever a file of the layer changes, does.
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${layer}/*.h
       ${PROJECT_SOURCE_DIR}/src/${layer}/*.cpp)
  set(stamp ${PROJECT_BINARY_DIR}/layers/${flat}.includes-checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${PROJECT_SOURCE_DIR}/src/${layer}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_relative_includes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/check_relative_includes.cmake
    COMMENT "Checking the includes of layer ${layer}")
  add_custom_target(${name}_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_includes)
  if(deps OR arg_LIBS)
    target_link_libraries(${name} ${scope} ${deps} ${arg_LIBS})
  endif()
endfunction()
