# The save tool names each problem and exits non-zero: a missing file, an unreadable one, a data
# directory without saves.
include(${CMAKE_CURRENT_LIST_DIR}/AppRun.cmake)

file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/savedata")

run(missing ${TOOL} check ${DIR})
expect_rc(missing 1)
expect_output(missing "problem: DataSO_0.sdata: missing")

file(WRITE "${DIR}/savedata/DataSO_0.sdata" "{\"level\":2}")
run(unreadable ${TOOL} check ${DIR})
expect_rc(unreadable 1)
expect_output(unreadable "problem: DataSO_0.sdata: '${DIR}/savedata/DataSO_0.sdata' is not a save record")
run(dump ${TOOL} dump ${DIR})
expect_rc(dump 1)
expect_output(dump "DataSO_0.sdata: '${DIR}/savedata/DataSO_0.sdata' is not a save record")

run(nowhere ${TOOL} check ${DIR}/nothing-here)
expect_rc(nowhere 1)
expect_output(nowhere "there is no save folder")

run(usage ${TOOL} list ${DIR})
expect_rc(usage 2)
expect_output(usage "unknown command 'list'")
