# SIGINT, SIGTERM and SIGHUP in the middle of a bot's run or of a replay end it cleanly: the run
# stops at the end of a frame, says so, exits with 128 + the signal's number, and leaves nothing
# in the temporary directory (its piperocket-autoplay-* folder removed). Desktop only: signals
# reach no program under node.
include(${CMAKE_CURRENT_LIST_DIR}/AppRun.cmake)

file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/tmp)
# A recording of 6,000 frames without input, written here rather than recorded (a slow build would
# take long to record it). Its replay cannot end before the signal arrives: printing a digest
# every frame, it blocks on its full output pipe a couple of thousand frames in until the helper
# reads on. (The end's digest is not the game's: the replay never gets there.)
set(long "{\"format\":\"input-recording\",\"version\":1,\"build\":\"0.1.0\",\"seed\":5,\"digestEvery\":1000,\"screen\":[540,960,160.0,0.0,0.0,540.0,960.0],\"settings\":{},\"files\":{}}\n{\"f\":1,\"dt\":0.016666666666666666}\n")
foreach(frame 1000 2000 3000 4000 5000 6000)
  string(APPEND long "{\"f\":${frame}}\n")
endforeach()
file(WRITE ${DIR}/long.jsonl "${long}{\"end\":6000,\"d\":\"0000000000000000\"}\n")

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
                    OUTPUT_VARIABLE out ERROR_VARIABLE out)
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
