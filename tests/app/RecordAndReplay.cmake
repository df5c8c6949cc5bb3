# A recorded run and its replay print the same per-level lines and end with the same digest; a
# damaged recording, one of another format version and one whose game went otherwise are refused
# with the line or the frame named; one of another build warns and plays.

file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
set(recording ${DIR}/r.jsonl)

execute_process(COMMAND ${RUNNER} ${GAME} --headless --autoplay 3 --seed 7 --record ${recording}
                RESULT_VARIABLE rc OUTPUT_VARIABLE recorded ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "recording: exit code ${rc}\n${recorded}\n${err}")
endif()
execute_process(COMMAND ${RUNNER} ${GAME} --replay ${recording} RESULT_VARIABLE rc OUTPUT_VARIABLE replayed ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "replay: exit code ${rc}\n${replayed}\n${err}")
endif()

# The level lines and the last line, from the run and from the replay.
function(levels_and_digest text prefix)
  string(REGEX MATCHALL "level=[^\n]*" levels "${text}")
  string(REGEX MATCH "digest=[0-9a-f]+ frames=[0-9]+\n$" digest "${text}")
  set(${prefix}_levels "${levels}" PARENT_SCOPE)
  set(${prefix}_digest "${digest}" PARENT_SCOPE)
endfunction()
levels_and_digest("${recorded}" run)
levels_and_digest("${replayed}" replay)
list(LENGTH run_levels count)
if(NOT count EQUAL 3 OR run_digest STREQUAL "")
  message(FATAL_ERROR "the recorded run printed no three levels and a digest:\n${recorded}")
endif()
if(NOT run_levels STREQUAL replay_levels OR NOT run_digest STREQUAL replay_digest)
  message(FATAL_ERROR "the replay printed otherwise than the run:\n${recorded}\n---\n${replayed}")
endif()

file(READ ${recording} text)

# expect_refused(NAME TEXT STATUS PATTERN): the replay of TEXT exits with STATUS, saying PATTERN.
function(expect_refused name content status pattern)
  file(WRITE ${DIR}/${name}.jsonl "${content}")
  execute_process(COMMAND ${RUNNER} ${GAME} --replay ${DIR}/${name}.jsonl RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL ${status} OR NOT err MATCHES "${pattern}")
    message(FATAL_ERROR "${name}: expected exit code ${status} and '${pattern}', got ${rc}:\n${err}")
  endif()
endfunction()

# Damaged: the recording cut in the middle of its first press, with a line after it.
string(FIND "${text}" "\"began\"" press)
string(SUBSTRING "${text}" 0 ${press} before)
string(REGEX MATCHALL "\n" breaks "${before}")
list(LENGTH breaks line)
math(EXPR line "${line} + 1")
expect_refused(damaged "${before}\n{\"f\":999999}\n" 2 "line ${line}: not a JSON object")

# Another format version.
string(REPLACE "\"version\":1," "\"version\":2," other_version "${text}")
expect_refused(version "${other_version}" 2 "line 1: the recording is of format version 2; this build reads version 1")

# A stored digest that the game does not reach: the replay names that frame.
string(REGEX REPLACE "\n{\"f\":20,\"d\":\"[0-9a-f]+\"}" "\n{\"f\":20,\"d\":\"0123456789abcdef\"}" wrong_digest "${text}")
expect_refused(differs "${wrong_digest}" 3 "frame 20 differs from the recording")

# Another build: a warning, and the game plays all the same.
string(REGEX REPLACE "\"build\":\"[^\"]*\"" "\"build\":\"0.0.0-elsewhere\"" other_build "${text}")
file(WRITE ${DIR}/build.jsonl "${other_build}")
execute_process(COMMAND ${RUNNER} ${GAME} --replay ${DIR}/build.jsonl RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err MATCHES "warning: the recording was made by build 0.0.0-elsewhere")
  message(FATAL_ERROR "another build: exit code ${rc}:\n${err}")
endif()

# A recording whose files would land outside the fresh data directory is refused before the game starts.
string(REGEX REPLACE "\"files\":{}" "\"files\":{\"../../escape\":\"eA==\"}" escaping "${text}")
expect_refused(escape "${escaping}" 2 "line 1: the file name '../../escape' leaves its directory")

# A run that starts from a save: its replay starts from the same save, in a directory of its own,
# and leaves the recorded run's directory as it was.
set(saves ${DIR}/saves)
foreach(run first second)
  execute_process(COMMAND ${RUNNER} ${GAME} --headless --autoplay 1 --seed 4 --data-dir ${saves} --record ${DIR}/${run}.jsonl
                  RESULT_VARIABLE rc OUTPUT_VARIABLE ${run}_out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${run} run from ${saves}: exit code ${rc}\n${err}")
  endif()
endforeach()
if(NOT second_out MATCHES "^level=2 ")
  message(FATAL_ERROR "the second run did not go on from the first one's save:\n${second_out}")
endif()
function(hash_saves out)
  file(GLOB_RECURSE files ${saves}/*)
  set(hashes)
  foreach(file IN LISTS files)
    file(SHA256 ${file} hash)
    list(APPEND hashes "${file}=${hash}")
  endforeach()
  set(${out} "${hashes}" PARENT_SCOPE)
endfunction()
hash_saves(saved_before)
execute_process(COMMAND ${RUNNER} ${GAME} --replay ${DIR}/second.jsonl RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
levels_and_digest("${second_out}" saved_run)
levels_and_digest("${out}" saved_replay)
if(NOT rc EQUAL 0 OR NOT saved_run_levels STREQUAL saved_replay_levels OR NOT saved_run_digest STREQUAL saved_replay_digest)
  message(FATAL_ERROR "the replay of a run from a save: exit code ${rc}\n${second_out}\n---\n${out}\n${err}")
endif()
hash_saves(saved_after)
if(saved_before STREQUAL "" OR NOT saved_before STREQUAL saved_after)
  message(FATAL_ERROR "the replay touched the recorded run's saves")
endif()
