# What `cmake --install` puts under the prefix: the two shared libraries, their headers flat in
# include/KyrPlatform and include/KyrTopologicalObjects, kyrtopo, and the package configuration
# (find_package(KyrTopologicalObjects) gives the imported targets Kyr::TopologicalObjects and
# Kyr::Platform).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/KyrPublicHeaders.cmake)

set(KYR_INSTALL_PLATFORM_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/KyrPlatform)
set(KYR_INSTALL_LIBRARY_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/KyrTopologicalObjects)
set(KYR_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/KyrTopologicalObjects)

set_target_properties(KyrPlatform PROPERTIES EXPORT_NAME Platform)
set_target_properties(KyrTopologicalObjects PROPERTIES EXPORT_NAME TopologicalObjects)
add_library(Kyr::Platform ALIAS KyrPlatform)
add_library(Kyr::TopologicalObjects ALIAS KyrTopologicalObjects)
target_include_directories(KyrPlatform PUBLIC $<INSTALL_INTERFACE:${KYR_INSTALL_PLATFORM_INCLUDEDIR}>)
target_include_directories(KyrTopologicalObjects PUBLIC
                           $<INSTALL_INTERFACE:${KYR_INSTALL_LIBRARY_INCLUDEDIR}>)
# A caller compiles the headers as the library does: C++20, and without floating-point
# contraction, on which no result may depend.
target_compile_features(KyrPlatform PUBLIC cxx_std_20)
target_compile_options(KyrPlatform INTERFACE
                       $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-ffp-contract=off>)
# The installed libraries find each other, and kyrtopo finds them, by paths relative to
# themselves.
set_target_properties(KyrPlatform KyrTopologicalObjects PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(kyrtopo PROPERTIES
                      INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")

install(TARGETS KyrPlatform KyrTopologicalObjects EXPORT KyrTopologicalObjectsTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kyrtopo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT KyrTopologicalObjectsTargets NAMESPACE Kyr:: DESTINATION ${KYR_INSTALL_CMAKEDIR})
get_target_property(KYR_PLATFORM_TYPE KyrPlatform TYPE)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/KyrTopologicalObjectsConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/KyrTopologicalObjectsConfig.cmake
                              INSTALL_DESTINATION ${KYR_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KyrTopologicalObjectsConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KyrTopologicalObjectsConfig.cmake
              ${PROJECT_BINARY_DIR}/KyrTopologicalObjectsConfigVersion.cmake
        DESTINATION ${KYR_INSTALL_CMAKEDIR})

# The platform's headers, all of them, flat, but for those of the folders included by path,
# installed in a folder of the same name ("live/KyrLiveBody.h", "jur/NuxNode.h").
file(GLOB_RECURSE KYR_PLATFORM_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.h)
foreach(header ${KYR_PLATFORM_HEADERS})
  get_filename_component(folder ${header} DIRECTORY)
  get_filename_component(folder ${folder} NAME)
  if(folder IN_LIST KYR_PLATFORM_PATH_FOLDERS)
    install(FILES ${header} DESTINATION ${KYR_INSTALL_PLATFORM_INCLUDEDIR}/${folder})
  else()
    install(FILES ${header} DESTINATION ${KYR_INSTALL_PLATFORM_INCLUDEDIR})
  endif()
endforeach()

# The library's public headers and the headers of src/ they include: the compiler lists them
# into a dependency file (made again whenever one of them changes), which the install reads.
set(KYR_PUBLIC_HEADERS_SOURCE ${PROJECT_BINARY_DIR}/KyrPublicHeaders.cpp)
set(KYR_PUBLIC_HEADERS_DEPFILE ${PROJECT_BINARY_DIR}/KyrPublicHeaders.d)
set(includes)
foreach(header ${KYR_PUBLIC_HEADERS})
  string(APPEND includes "#include \"${header}\"\n")
endforeach()
# Every folder of platform/ and src/ is an include directory of the build.
file(GLOB_RECURSE KYR_HEADER_FOLDERS LIST_DIRECTORIES true CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/platform/* ${PROJECT_SOURCE_DIR}/src/*)
set(KYR_PUBLIC_HEADERS_INCLUDES)
foreach(folder ${KYR_HEADER_FOLDERS})
  if(IS_DIRECTORY ${folder})
    list(APPEND KYR_PUBLIC_HEADERS_INCLUDES -I${folder})
  endif()
endforeach()
file(CONFIGURE OUTPUT ${KYR_PUBLIC_HEADERS_SOURCE} CONTENT "${includes}")
add_custom_command(
  OUTPUT ${KYR_PUBLIC_HEADERS_DEPFILE}
  COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -MM -MT ${KYR_PUBLIC_HEADERS_DEPFILE}
          -MF ${KYR_PUBLIC_HEADERS_DEPFILE}
          ${KYR_PUBLIC_HEADERS_INCLUDES} ${KYR_PUBLIC_HEADERS_SOURCE}
  DEPENDS ${KYR_PUBLIC_HEADERS_SOURCE}
  DEPFILE ${KYR_PUBLIC_HEADERS_DEPFILE}
  COMMENT "Listing the public headers of KyrTopologicalObjects")
add_custom_target(KyrPublicHeaders ALL DEPENDS ${KYR_PUBLIC_HEADERS_DEPFILE})
install(CODE "
  set(DEPFILE \"${KYR_PUBLIC_HEADERS_DEPFILE}\")
  set(SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
  set(DESTINATION \"${KYR_INSTALL_LIBRARY_INCLUDEDIR}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/KyrInstallHeaders.cmake\")")
