# Runs `kyrtopo draw FILE -o OUT` and passes when it exits with 0 and OUT is an SVG picture with a
# viewBox of four numbers, EDGES paths of edges and FACES paths of faces. Arguments: TOOL, FILE,
# OUT, EDGES, FACES.
execute_process(COMMAND ${TOOL} draw ${FILE} -o ${OUT} RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kyrtopo draw ${FILE} exited with ${status}:\n${output}")
endif()
file(READ ${OUT} svg)
set(number "-?[0-9.]+(e[-+]?[0-9]+)?")
if(NOT svg MATCHES "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"${number} ${number} ${number} ${number}\">")
  message(FATAL_ERROR "${OUT} has no viewBox of four numbers:\n${svg}")
endif()
string(REGEX MATCHALL "<path class=\"edge\"" edges "${svg}")
string(REGEX MATCHALL "<path class=\"face\"" faces "${svg}")
list(LENGTH edges edgeCount)
list(LENGTH faces faceCount)
if(NOT edgeCount EQUAL EDGES OR NOT faceCount EQUAL FACES)
  message(FATAL_ERROR "${OUT}: ${edgeCount} edge(s) and ${faceCount} face(s), not ${EDGES} and ${FACES}")
endif()
message(STATUS "${output}")
