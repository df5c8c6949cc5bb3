# --memory: after each level of the bot, a line with the process's resident high-water mark and
# resident size; the figures are numbers where the system tells them, "?" elsewhere (under node
# they are node's own, read through its file system, or none). Without --autoplay the option is
# refused.
include(${CMAKE_CURRENT_LIST_DIR}/AppRun.cmake)

file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

run(alone ${GAME} --headless --memory --data-dir ${DIR})
expect_rc(alone 2)
expect_output(alone "--memory goes with --autoplay")

execute_process(COMMAND ${RUNNER} ${GAME} --headless --autoplay 2 --seed 1 --memory --data-dir ${DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}; output:\n${out}\n${err}")
endif()
string(REPLACE "\n" ";" lines "${out}")
list(FILTER lines EXCLUDE REGEX "^$")
list(LENGTH lines count)
if(NOT count EQUAL 5)
  message(FATAL_ERROR "expected a level line and a memory line per level, then the totals:\n${out}")
endif()
foreach(level 1 2)
  math(EXPR at "${level} * 2 - 1")
  list(GET lines ${at} line)
  if(RUNNER)
    set(figure "([0-9]+|\\?)")
  else()
    set(figure "([0-9]+)")
  endif()
  if(NOT line MATCHES "^memory: level=${level} peak_kb=${figure} resident_kb=${figure}$")
    message(FATAL_ERROR "bad memory line after level ${level}: ${line}\n${out}")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL "?" AND (CMAKE_MATCH_1 LESS CMAKE_MATCH_2 OR CMAKE_MATCH_2 EQUAL 0))
    message(FATAL_ERROR "the peak is below the resident size, or nothing is resident: ${line}")
  endif()
endforeach()
