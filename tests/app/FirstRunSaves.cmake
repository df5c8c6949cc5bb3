# A first run on an empty data directory writes every save file of a first installation; the save
# tool finds them sound; a second run loads them instead of starting over.
include(${CMAKE_CURRENT_LIST_DIR}/AppRun.cmake)

file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

run(first ${GAME} --headless --frames 30 --data-dir ${DIR})
expect_rc(first 0)
expect_output(first "[Database::versionCheck] First Installation.")
expect_output(first "[BaseDataSO::reset]")
if(NOT EXISTS "${DIR}/savedata/DataSO_0.sdata")
  message(FATAL_ERROR "no DataSO_0.sdata in ${DIR}/savedata after the first run")
endif()

run(check ${TOOL} check ${DIR})
expect_rc(check 0)
expect_output(check "1 save file checked, 0 problems")

run(dump ${TOOL} dump ${DIR})
expect_rc(dump 0)
expect_output(dump "DataSO_0.sdata: {\"level\":1,\"version\":100000,")

run(second ${GAME} --headless --frames 30 --data-dir ${DIR})
expect_rc(second 0)
expect_output(second "[Database::versionCheck] Version: '100000' Version(Major 3 Digits): '100'")
expect_no_output(second "First Installation.")
expect_no_output(second "[BaseDataSO::reset]")
