# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
# Helpers shared by every library, program and test of the tree.
#
# ws_library(NAME ALIAS LIBS ... PUBLIC_HEADERS ...)
#   A library made of every .cpp and .h in its folder (shared with a version
#   and soname, or static, as BUILD_SHARED_LIBS says), with the alias it has
#   once installed (WordSwarm::Core, WordSwarm::KeyShelf ...), so that the
#   tree links it by the name an outside project uses. Sources are globbed so
#   that adding a file to a folder needs no edit here.
#   PUBLIC_HEADERS names the folder's headers that make the installed
#   interface: those a program includes and every header they include. Only
#   they are installed; the folder's other headers are internal and stay
#   beside the sources, so a new header is internal until it is listed here.
#   ws_check_public_headers() makes sure no public header includes an
#   internal one.
function(ws_library name alias)
  cmake_parse_arguments(ARG "" "" "LIBS;PUBLIC_HEADERS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(headers "")
  foreach(header ${ARG_PUBLIC_HEADERS})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
      message(FATAL_ERROR "${folder}/${header} is listed as a public header but does not exist")
    endif()
    list(APPEND headers ${CMAKE_CURRENT_SOURCE_DIR}/${header})
    set_property(GLOBAL APPEND PROPERTY WS_PUBLIC_HEADERS ${folder}/${header})
  endforeach()
  if(cpps)
    set(kind PUBLIC)
    # Shared or static as BUILD_SHARED_LIBS says.
    add_library(${name} ${srcs})
    string(REPLACE "ws_" "wordswarm-" output ${name})
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${output}
      VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
  else()
    # A folder not written yet still gives a target that others may link.
    set(kind INTERFACE)
    add_library(${name} INTERFACE)
  endif()
  add_library(${alias} ALIAS ${name})
  target_include_directories(${name} ${kind}
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/wordswarm>)
  target_link_libraries(${name} ${kind} ${ARG_LIBS})
  # Installed under the alias's name (WordSwarm::Core, WordSwarm::KeyShelf ...).
  if(NOT alias MATCHES "^WordSwarm::")
    message(FATAL_ERROR "${alias}: libraries are named WordSwarm::X in the tree as once installed")
  endif()
  string(REGEX REPLACE ".*::" "" export_name ${alias})
  set_target_properties(${name} PROPERTIES EXPORT_NAME ${export_name})
  install(TARGETS ${name} EXPORT WordSwarmTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libraries NAMELINK_COMPONENT development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
  if(headers)
    install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/wordswarm/${folder} COMPONENT development)
  endif()
  set_property(GLOBAL APPEND PROPERTY WS_LIBRARIES ${name})
endfunction()

# ws_check_public_headers()
#   Fails the configuration when a public header includes a header of the
#   tree that is not public: an installed header must compile with the
#   installed headers alone. Called once every library is defined.
function(ws_check_public_headers)
  get_property(public GLOBAL PROPERTY WS_PUBLIC_HEADERS)
  set(problems "")
  foreach(header ${public})
    file(STRINGS ${PROJECT_SOURCE_DIR}/${header} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" included "${line}")
      if(EXISTS ${PROJECT_SOURCE_DIR}/${included} AND NOT included IN_LIST public)
        string(APPEND problems "\n  ${header} includes ${included}")
      endif()
    endforeach()
  endforeach()
  if(problems)
    message(FATAL_ERROR "Public headers include internal ones (list those in PUBLIC_HEADERS of "
      "their folder, or keep them out of the public headers):${problems}")
  endif()
endfunction()

# ws_umbrella(NAME EXPORT_NAME LIBS ...)
#   An interface target that links a layer's libraries at once
#   (WordSwarm::Framework, WordSwarm::Components), by that name in the tree
#   as once installed.
function(ws_umbrella name export_name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_library(${name} INTERFACE)
  add_library(WordSwarm::${export_name} ALIAS ${name})
  target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES EXPORT_NAME ${export_name})
  install(TARGETS ${name} EXPORT WordSwarmTargets COMPONENT development)
endfunction()

# ws_program(NAME [DATA files...] [DIRS folders...])
#   Installs a demo program with the data files and folders it reads from its
#   own folder: all go to lib/wordswarm/NAME/, and bin/ gets a link
#   wordswarm-NAME to the program (which finds its folder through the link);
#   its manual page docs/man/wordswarm-NAME.1 goes to the manual's section 1.
function(ws_program name)
  cmake_parse_arguments(ARG "" "" "DATA;DIRS" ${ARGN})
  set(dir ${CMAKE_INSTALL_LIBDIR}/wordswarm/${name})
  install(TARGETS ${name} RUNTIME DESTINATION ${dir} COMPONENT demos)
  if(ARG_DATA)
    install(FILES ${ARG_DATA} DESTINATION ${dir} COMPONENT demos)
  endif()
  if(ARG_DIRS)
    install(DIRECTORY ${ARG_DIRS} DESTINATION ${dir} COMPONENT demos)
  endif()
  # Its manual page, when it has one, goes with it.
  set(page ${PROJECT_SOURCE_DIR}/docs/man/wordswarm-${name}.1)
  if(EXISTS ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT demos)
  endif()
  file(RELATIVE_PATH target ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${dir}/${name})
  install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK ${target} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/wordswarm-${name}\" SYMBOLIC)"
    COMPONENT demos)
endfunction()

# ws_test(NAME DIR LIBS ...)
#   One GoogleTest executable per test folder; every test case becomes a CTest
#   test. All tests run on Qt's offscreen platform through the shared main().
function(ws_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ws_test_support ${ARG_LIBS})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
    DISCOVERY_TIMEOUT 60)
endfunction()
