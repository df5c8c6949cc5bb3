# Save files that are no files, and what interrupted saves leave behind: the game starts, sets
# aside what it cannot use and removes stale temporary files; the save tool's two commands read by
# the game's rules and say so, without hanging or changing anything.
include(${CMAKE_CURRENT_LIST_DIR}/AppRun.cmake)

file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/savedata")
set(save "${DIR}/savedata/DataSO_0.sdata")

# An endless device behind the player record's name.
file(CREATE_LINK /dev/zero "${save}" SYMBOLIC)
run(dump_zero ${TOOL} dump ${DIR})
expect_rc(dump_zero 1)
expect_output(dump_zero "DataSO_0.sdata: cannot read '${save}': it is a character device, not a regular file")
run(check_zero ${TOOL} check ${DIR})
expect_rc(check_zero 1)
expect_output(check_zero "problem: DataSO_0.sdata: cannot read '${save}': it is a character device")
expect_output(check_zero "the game sets it aside")

run(game_zero ${GAME} --headless --frames 5 --data-dir ${DIR})
expect_rc(game_zero 0)
expect_output(game_zero "it counts as missing and is kept as 'DataSO_0.sdata.corrupt'")
expect_output(game_zero "[BaseDataSO::reset]")
if(NOT IS_SYMLINK "${save}.corrupt" OR IS_SYMLINK "${save}")
  message(FATAL_ERROR "the link to /dev/zero was not set aside as DataSO_0.sdata.corrupt")
endif()
run(check_after ${TOOL} check ${DIR})
expect_rc(check_after 0)
expect_output(check_after "note: DataSO_0.sdata.corrupt: set aside by the game")

# A FIFO without a writer: an ordinary open would wait for ever. Not under node: the web build's
# file layer opens host files without O_NONBLOCK, and a browser's file system has no FIFOs.
if(NOT RUNNER)
  file(REMOVE "${save}")
  execute_process(COMMAND mkfifo "${save}" COMMAND_ERROR_IS_FATAL ANY)
  run(check_fifo ${TOOL} check ${DIR})
  expect_rc(check_fifo 1)
  expect_output(check_fifo "problem: DataSO_0.sdata: cannot read '${save}': it is a FIFO")
  run(game_fifo ${GAME} --headless --frames 5 --data-dir ${DIR})
  expect_rc(game_fifo 0)
  expect_output(game_fifo "kept as 'DataSO_0.sdata.corrupt.1'")
endif()

# A temporary file of a save cut short by a process that is gone (no process has an id that high).
set(leftover "${DIR}/savedata/.DataSO_0.sdata.tmp-4194305-0")
file(WRITE "${leftover}" "cut short")
run(check_leftover ${TOOL} check ${DIR})
expect_output(check_leftover "note: .DataSO_0.sdata.tmp-4194305-0: left over from a save that was cut short (process 4194305 is gone)")
if(NOT EXISTS "${leftover}")
  message(FATAL_ERROR "the save tool removed ${leftover}")
endif()
run(game_leftover ${GAME} --headless --frames 5 --data-dir ${DIR})
expect_rc(game_leftover 0)
expect_output(game_leftover "[Database::Awake] Removed 1 temporary files of saves that were cut short")
if(EXISTS "${leftover}")
  message(FATAL_ERROR "the game left ${leftover} behind")
endif()
