# cmake -DFOLDER=DIR -P check_relative_includes.cmake: fails when a source or header
# below DIR includes a path with "..". A quoted include is looked up beside the
# including file before any include root, so such a path could reach a layer the
# file must not see.
file(GLOB_RECURSE files ${FOLDER}/*.h ${FOLDER}/*.cpp)
set(found)
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    list(APPEND found "${file}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "Includes must name a header by its layer path, not climb with \"..\":\n  ${text}")
endif()
