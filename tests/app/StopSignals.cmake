# SIGINT, SIGTERM and SIGHUP in the middle of a bot's run or of a replay end it cleanly: the run
# stops at the end of a frame, says so, exits with 128 + the signal's number, and leaves nothing
# in the temporary directory (its piperocket-autoplay-* folder removed). Desktop only: signals
# reach no program under node.
include(${CMAKE_CURRENT_LIST_DIR}/AppRun.cmake)

file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/tmp)
# A recording long enough that its replay is still running when the signal arrives.
run(record ${GAME} --headless --frames 6000 --seed 5 --data-dir ${DIR}/saves --record ${DIR}/long.jsonl)
expect_rc(record 0)

set(numbers_INT 2)
set(numbers_TERM 15)
set(numbers_HUP 1)
foreach(signal INT TERM HUP)
  foreach(kind bot replay)
    if(kind STREQUAL "bot")
      set(arguments --headless --autoplay 1000 --seed 3 --digest-every 1)
    else()
      set(arguments --replay ${DIR}/long.jsonl --digest-every 1)
    endif()
    execute_process(COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/stop_by_signal.py ${DIR}/tmp ${signal} ${GAME} ${arguments}
                    OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 120)
    math(EXPR expected "128 + ${numbers_${signal}}")
    set(what "SIG${signal} on a ${kind}")
    if(NOT out MATCHES "^status=${expected}\n")
      message(FATAL_ERROR "${what}: expected exit status ${expected}:\n${out}")
    endif()
    if(NOT out MATCHES "piperocket: stopped by SIG${signal}")
      message(FATAL_ERROR "${what}: the run did not say it was stopped:\n${out}")
    endif()
    if(out MATCHES "left: ([^\n]*)")
      message(FATAL_ERROR "${what}: left ${CMAKE_MATCH_1} in the temporary directory")
    endif()
    if(kind STREQUAL "bot" AND NOT out MATCHES "autoplay: levels=[0-9]+")
      message(FATAL_ERROR "${what}: no summary of the levels played:\n${out}")
    endif()
  endforeach()
endforeach()
