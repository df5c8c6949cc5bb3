# --frames takes every count the frame counter holds, ten digits included, and refuses larger ones
# with the message of any other bad count.
include(${CMAKE_CURRENT_LIST_DIR}/AppRun.cmake)

file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

# --help after the count: the options are read whole, then the help ends the run at once.
run(largest ${GAME} --frames 2147483647 --help)
expect_rc(largest 0)
expect_output(largest "--frames N")

foreach(count 2147483648 9999999999 99999999999999999999 0 -5 +5 " 5" 5x)
  run(refused ${GAME} --frames "${count}" --help)
  expect_rc(refused 2)
  expect_output(refused "--frames needs a positive whole number, not '${count}'")
endforeach()

run(padded ${GAME} --headless --frames 0000000012 --data-dir ${DIR})
expect_rc(padded 0)
expect_output(padded "[piperocket] Ran 12 frames headless")
