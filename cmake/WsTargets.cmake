# Helpers shared by every library, program and test of the tree.
#
# ws_library(NAME ALIAS DIR ... LIBS ...)
#   A static library made of every .cpp and .h in its folder, with a namespaced
#   alias (Framework::Core, Components::WordSwarm ...) so that users link it as
#   an outside project would. Sources are globbed so that adding a file to a
#   folder needs no edit here.
function(ws_library name alias)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(cpps)
    set(kind PUBLIC)
    add_library(${name} STATIC ${srcs})
  else()
    # A folder not written yet still gives a target that others may link.
    set(kind INTERFACE)
    add_library(${name} INTERFACE)
  endif()
  add_library(${alias} ALIAS ${name})
  target_include_directories(${name} ${kind}
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:include>)
  target_link_libraries(${name} ${kind} ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES EXPORT_NAME ${alias})
  install(TARGETS ${name} EXPORT WordSwarmSuiteTargets ARCHIVE DESTINATION lib)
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
