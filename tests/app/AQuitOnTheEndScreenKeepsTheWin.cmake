# The level is won and the game ends on the end screen, before NEXT: the next run goes on with
# level 2 and the reward is not paid again.
include(${CMAKE_CURRENT_LIST_DIR}/AppRun.cmake)

file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

run(won ${GAME} --bot-until end --screenshot ${DIR}/end.png --frames 2 --seed 1 --data-dir ${DIR}/data)
expect_rc(won 0)
run(saved ${TOOL} dump ${DIR}/data)
expect_rc(saved 0)
expect_output(saved "\"level\":2,")

# The second run plays level 2, from the money the first one saved.
string(REGEX MATCH "\"money\":([0-9]+)}" money "${saved_out}")
set(saved_money "${CMAKE_MATCH_1}")
run(next ${GAME} --headless --autoplay 1 --seed 1 --data-dir ${DIR}/data)
expect_rc(next 0)
expect_output(next "level=2 ")
expect_no_output(next "level=1 ")
run(after ${TOOL} dump ${DIR}/data)
expect_output(after "\"level\":3,")
string(REGEX MATCH "\"money\":([0-9]+)}" money "${after_out}")
if(NOT CMAKE_MATCH_1 GREATER saved_money)
  message(FATAL_ERROR "the second run ended with ${CMAKE_MATCH_1} money, no more than the ${saved_money} it began with")
endif()
