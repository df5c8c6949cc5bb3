# The games kept under tests/app/replays/ replay with the digests they were recorded with: a won
# level, a lost level and a puzzle where a part is unplugged. On the desktop and under node alike,
# so the simulated game is the same with either standard library.

set(replays ${SOURCE}/tests/app/replays)
set(hint "If the game was changed on purpose (levels retuned, the flight, the board), record the kept games again with `make replays` and commit tests/app/replays/.")
foreach(name won-level lost-level unplugged-puzzle)
  set(file ${replays}/${name}.jsonl)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing. ${hint}")
  endif()
  execute_process(COMMAND ${RUNNER} ${GAME} --replay ${file} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REGEX MATCH "piperocket: [^\n]*" why "${err}")
    message(FATAL_ERROR "the kept game ${name} no longer replays (exit code ${rc}): ${why}\n${hint}\n\n${out}")
  endif()
  if(NOT out MATCHES "\ndigest=[0-9a-f]+ frames=[0-9]+\n$")
    message(FATAL_ERROR "${name}: the replay does not end with its digest:\n${out}")
  endif()
  set(${name}_out "${out}")
  set(${name}_err "${err}")
endforeach()

# Each game is what its name says.
if(NOT won-level_out MATCHES "^level=1 power=[0-9.]+ result=won ")
  message(FATAL_ERROR "won-level did not win its level:\n${won-level_out}")
endif()
if(NOT lost-level_out MATCHES "^level=1 power=[0-9.]+ result=overheated ")
  message(FATAL_ERROR "lost-level did not lose its level:\n${lost-level_out}")
endif()
if(NOT unplugged-puzzle_err MATCHES "disconnected from")
  message(FATAL_ERROR "unplugged-puzzle unplugged no part:\n${unplugged-puzzle_err}")
endif()
