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

# A sound record whose numbers the game could never have saved: each is named (the level is what
# a win at the largest level number once wrapped round to).
set(json "{\"level\":-2147483648,\"version\":100000,\"speedUpgradeLevel\":1.5,\"coolerUpgradeLevel\":0,\"money\":-5}")
string(LENGTH "${json}" length)
math(EXPR length_octal "(${length} / 64) * 100 + ((${length} / 8) % 8) * 10 + ${length} % 8")  # one byte: below 128
execute_process(COMMAND sh -c "printf '\\000\\001\\000\\000\\000\\377\\377\\377\\377\\001\\000\\000\\000\\000\\000\\000\\000\\006\\001\\000\\000\\000\\${length_octal}%s\\013' \"$1\" > \"$2\""
                        sh "${json}" "${DIR}/savedata/DataSO_0.sdata"
                RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "could not write the record: ${written}")
endif()
run(ranges ${TOOL} check ${DIR})
expect_rc(ranges 1)
expect_output(ranges "problem: DataSO_0.sdata: level -2147483648 is out of its range (1 to 2147483647)")
expect_output(ranges "problem: DataSO_0.sdata: money -5 is out of its range (0 or more)")
expect_output(ranges "problem: DataSO_0.sdata: speedUpgradeLevel 1.5 is out of its range (a whole number from 1)")
expect_output(ranges "problem: DataSO_0.sdata: coolerUpgradeLevel 0 is out of its range (a whole number from 1)")
