# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
# ws_add_subdirectories()
#   Adds every child folder of the current source folder that holds a
#   CMakeLists.txt, in name order, so that a new component, demo or test
#   folder joins the build without an edit of its parent.
function(ws_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
