# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
# Runs a program with --screenshot on a machine without a display and checks
# that it exits 0 and writes a picture of the format OUT's extension names
# (PNG, SVG or PDF). ARGS (a ;-list) goes to the program too; WIDTH, when
# given, is the PNG's expected width in pixels.
file(REMOVE ${OUT})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
          ${PROGRAM} --screenshot ${OUT} ${ARGS}
  RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --screenshot exited with ${rc}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "no screenshot written to ${OUT}")
endif()
if(OUT MATCHES "\\.svg$")
  file(READ ${OUT} text)
  if(NOT text MATCHES "<svg" OR NOT text MATCHES "</svg>")
    message(FATAL_ERROR "${OUT} is not an SVG document")
  endif()
elseif(OUT MATCHES "\\.pdf$")
  file(READ ${OUT} head LIMIT 8)
  if(NOT head MATCHES "^%PDF-")
    message(FATAL_ERROR "${OUT} is not a PDF document")
  endif()
else()
  file(READ ${OUT} head LIMIT 8 HEX)
  if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${OUT} is not a PNG file")
  endif()
  if(WIDTH)
    # The width is the first field of the IHDR chunk, 16 bytes in.
    file(READ ${OUT} hex OFFSET 16 LIMIT 4 HEX)
    math(EXPR width "0x${hex}")
    if(NOT width EQUAL WIDTH)
      message(FATAL_ERROR "${OUT} is ${width} pixels wide, not ${WIDTH}")
    endif()
  endif()
endif()
