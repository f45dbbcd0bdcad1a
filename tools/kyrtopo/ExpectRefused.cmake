# Runs `kyrtopo COMMAND FILE [SECOND]` on a damaged file and passes when the tool refuses it: an
# exit status other than 0 that is a number (a crash gives the name of its signal instead) and a
# message on the error output. Arguments: TOOL, COMMAND, FILE, SECOND (optional: for the commands
# that take two files) and OUTPUT (optional: the file the command writes, given as -o OUTPUT).
set(extra)
if(OUTPUT)
  set(extra -o ${OUTPUT})
endif()
execute_process(COMMAND ${TOOL} ${COMMAND} ${FILE} ${SECOND} ${extra} RESULT_VARIABLE status OUTPUT_QUIET
                ERROR_VARIABLE errors)
if(NOT status MATCHES "^[0-9]+$")
  message(FATAL_ERROR "kyrtopo ${COMMAND} ${FILE} did not exit: ${status}\n${errors}")
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "kyrtopo ${COMMAND} ${FILE} exited with 0: a damaged file passed\n${errors}")
endif()
if(errors STREQUAL "")
  message(FATAL_ERROR "kyrtopo ${COMMAND} ${FILE} exited with ${status} and said nothing")
endif()
message(STATUS "kyrtopo ${COMMAND} refused ${FILE} (exit status ${status}):\n${errors}")
