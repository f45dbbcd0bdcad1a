# Installs, flat into DESTINATION below the install prefix, the headers of SOURCE_DIR/src/ named
# in the dependency file DEPFILE (the public headers and what they include, as the compiler
# wrote them). Run at install time.
file(READ "${DEPFILE}" dependencies)
string(REPLACE "\\\n" " " dependencies "${dependencies}")
string(REGEX REPLACE "^[^:]*:" "" dependencies "${dependencies}")
separate_arguments(dependencies UNIX_COMMAND "${dependencies}")
set(headers)
foreach(dependency ${dependencies})
  if(dependency MATCHES "\\.h$" AND dependency MATCHES "^${SOURCE_DIR}/src/")
    list(APPEND headers "${dependency}")
  endif()
endforeach()
list(REMOVE_DUPLICATES headers)
if(NOT headers)
  message(FATAL_ERROR "no public header named in ${DEPFILE}")
endif()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${DESTINATION}" TYPE FILE FILES ${headers})
