# Runs `kyrtopo replay RECORD 0x4` (the visualisation of the inputs) with the visualisation output
# KYR_VISU_SVG set to OUT and passes when it exits with 0 and OUT is an SVG picture with EDGES
# paths of edges. Arguments: TOOL, RECORD, OUT, EDGES.
file(REMOVE ${OUT})
set(ENV{KYR_VISU_SVG} ${OUT})
execute_process(COMMAND ${TOOL} replay ${RECORD} 0x4 RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kyrtopo replay ${RECORD} exited with ${status}:\n${output}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "kyrtopo replay ${RECORD} wrote no ${OUT}:\n${output}")
endif()
file(READ ${OUT} svg)
string(REGEX MATCHALL "<path class=\"edge\"" edges "${svg}")
list(LENGTH edges edgeCount)
if(NOT edgeCount EQUAL EDGES)
  message(FATAL_ERROR "${OUT}: ${edgeCount} edge(s), not ${EDGES}:\n${svg}")
endif()
message(STATUS "${output}")
