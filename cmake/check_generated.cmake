# cmake -DPYTHON=EXE -DGENERATOR=SCRIPT -DARGS=ARG;... -DFILE=PATH -P check_generated.cmake:
# fails when PATH differs from what SCRIPT writes now. The generated tables are
# checked in, so a change to a generator must come with its output.
execute_process(COMMAND ${PYTHON} ${GENERATOR} ${ARGS}
                OUTPUT_VARIABLE written RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} ${ARGS} failed: ${status}")
endif()
file(READ ${FILE} checked_in)
if(NOT written STREQUAL checked_in)
  string(REPLACE ";" " " args "${ARGS}")
  message(FATAL_ERROR "${FILE} is stale: write it again with ${GENERATOR} ${args} > ${FILE}")
endif()
