# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
# The installed package: the CMake package (find_package(WordSwarm 0.2)) and a
# pkg-config file. The Debian packages are made from debian/ with debhelper
# (scripts/build-debs.sh).
include(CMakePackageConfigHelpers)
# The installed headers are complete: none includes one that is not installed.
ws_check_public_headers()
set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/WordSwarm)

install(EXPORT WordSwarmTargets NAMESPACE WordSwarm:: DESTINATION ${cmake_dir} COMPONENT development)
configure_package_config_file(cmake/package/WordSwarmConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/WordSwarmConfig.cmake INSTALL_DESTINATION ${cmake_dir})
# 0.x releases change their interface between minor versions.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/WordSwarmConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/WordSwarmConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/WordSwarmConfigVersion.cmake DESTINATION ${cmake_dir} COMPONENT development)

# pkg-config: the libraries in link order (each before those it uses), the
# prefix found from where the file lies, so that any install prefix works.
get_property(libs GLOBAL PROPERTY WS_LIBRARIES)
# Depth-first over the libraries each one links: a library is listed after
# everything it uses, then the list is reversed.
set(ws_ordered "")
function(ws_visit lib)
  if(lib IN_LIST ws_ordered OR NOT TARGET ${lib})
    return()
  endif()
  get_target_property(real ${lib} ALIASED_TARGET)
  if(real)
    set(lib ${real})
  endif()
  if(NOT lib IN_LIST WS_ALL_LIBS OR lib IN_LIST ws_ordered)
    return()
  endif()
  get_target_property(type ${lib} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(deps ${lib} LINK_LIBRARIES)
  endif()
  foreach(dep ${deps})
    ws_visit(${dep})
  endforeach()
  list(APPEND ws_ordered ${lib})
  set(ws_ordered ${ws_ordered} PARENT_SCOPE)
endfunction()
set(WS_ALL_LIBS ${libs})
foreach(lib ${libs})
  ws_visit(${lib})
endforeach()
list(REVERSE ws_ordered)
set(WS_PC_LIBS "")
foreach(lib ${ws_ordered})
  get_target_property(type ${lib} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(out ${lib} OUTPUT_NAME)
    string(APPEND WS_PC_LIBS " -l${out}")
  endif()
endforeach()
string(STRIP "${WS_PC_LIBS}" WS_PC_LIBS)
file(RELATIVE_PATH WS_PC_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" WS_PC_PREFIX "${WS_PC_PREFIX}")
configure_file(cmake/package/wordswarm.pc.in ${CMAKE_CURRENT_BINARY_DIR}/wordswarm.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/wordswarm.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT development)
