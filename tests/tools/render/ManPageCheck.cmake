# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
# Runs PROGRAM --help and fails unless the manual page PAGE names every option
# the help lists (roff writes a minus as \-; both are read as one).
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help ended with ${status}")
endif()
file(READ ${PAGE} page)
string(REPLACE "\\-" "-" page "${page}")
# Options are the words that begin a line of the help after blanks: "-o,",
# "--output", "--max-items N".
string(REGEX MATCHALL "\n +(-[a-z], )?--?[a-z][a-z-]*" lines "${help}")
set(options "")
foreach(line ${lines})
  string(REGEX MATCHALL "--?[a-z][a-z-]*" found "${line}")
  list(APPEND options ${found})
endforeach()
list(REMOVE_DUPLICATES options)
list(LENGTH options count)
if(count LESS 10)
  message(FATAL_ERROR "only ${count} options found in the help: ${options}")
endif()
set(missing "")
foreach(option ${options})
  string(REGEX MATCH "(^|[^a-z-])${option}([^a-z-]|$)" hit "${page}")
  if(NOT hit)
    list(APPEND missing ${option})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the manual page does not name: ${missing}")
endif()
message(STATUS "all ${count} options of the help are in the manual page")
