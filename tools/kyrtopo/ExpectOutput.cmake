# Runs `kyrtopo ARGS...` and passes when it exits with STATUS and its output (standard and error
# output together) matches the regular expression MATCH. Arguments: TOOL, ARGS (the arguments
# separated by commas), STATUS, MATCH.
string(REPLACE "," ";" arguments "${ARGS}")
execute_process(COMMAND ${TOOL} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
string(REPLACE ";" " " shown "${arguments}")
if(NOT status STREQUAL "${STATUS}")
  message(FATAL_ERROR "kyrtopo ${shown} exited with ${status}, not ${STATUS}:\n${output}")
endif()
if(NOT output MATCHES "${MATCH}")
  message(FATAL_ERROR "kyrtopo ${shown}: the output does not match \"${MATCH}\":\n${output}")
endif()
if(output MATCHES "met members not built yet")
  message(FATAL_ERROR "kyrtopo ${shown} met members not built yet:\n${output}")
endif()
message(STATUS "kyrtopo ${shown} (exit status ${status}):\n${output}")
