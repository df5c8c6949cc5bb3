# A run whose saves cannot be written (the data directory is a regular file, so no save folder
# can be made in it) says so as its last line and exits 1, headless and with the bot alike; the
# same run on a usable directory says nothing of the kind and exits 0.
include(${CMAKE_CURRENT_LIST_DIR}/AppRun.cmake)

file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
file(WRITE "${DIR}/a-file" "not a directory\n")

# run_split(<prefix> <arguments>...): as run(), with standard output alone in <prefix>_stdout.
function(run_split prefix)
  execute_process(COMMAND ${RUNNER} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${prefix}_rc "${rc}" PARENT_SCOPE)
  set(${prefix}_stdout "${out}" PARENT_SCOPE)
  set(${prefix}_out "${out}${err}" PARENT_SCOPE)
endfunction()

foreach(kind headless bot)
  if(kind STREQUAL "headless")
    set(arguments --headless --frames 30)
  else()
    set(arguments --headless --autoplay 1 --seed 1)
  endif()
  run_split(${kind} ${GAME} ${arguments} --data-dir ${DIR}/a-file)
  expect_rc(${kind} 1)
  expect_output(${kind} "[Database::saveGame] Error: cannot write '${DIR}/a-file/savedata/DataSO_0.sdata'")
  if(NOT "${${kind}_stdout}" MATCHES "saves failed: [1-9][0-9]*\n$")
    message(FATAL_ERROR "${kind}: standard output does not end with 'saves failed: N':\n${${kind}_stdout}")
  endif()

  run_split(${kind}_usable ${GAME} ${arguments} --data-dir ${DIR}/usable-${kind})
  expect_rc(${kind}_usable 0)
  expect_no_output(${kind}_usable "saves failed")
endforeach()
