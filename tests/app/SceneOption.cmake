# --scene starts on a registered scene over "Main"; an unknown name or a missing one is refused
# with exit 2 and a message naming the scenes there are.
include(${CMAKE_CURRENT_LIST_DIR}/AppRun.cmake)

file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

run(help ${GAME} --help)
expect_rc(help 0)
expect_output(help "--scene NAME")

run(puzzle ${GAME} --headless --frames 5 --scene Puzzle --data-dir ${DIR})
expect_rc(puzzle 0)
expect_output(puzzle "[PowerReadout::onPowerUpdated] Power: 1")
expect_output(puzzle "[piperocket] Ran 5 frames headless")
# Shown on its own: "Main" brings the bus and the save, not the game with its screens and touches.
expect_no_output(puzzle "[GameManager::Awake]")

run(main ${GAME} --headless --frames 5 --scene Main --data-dir ${DIR})
expect_rc(main 0)
expect_no_output(main "[PowerReadout::onPowerUpdated]")
expect_output(main "[GameManager::Awake]")

foreach(name Nowhere puzzle " Puzzle")
  run(unknown ${GAME} --headless --frames 5 --scene "${name}" --data-dir ${DIR})
  expect_rc(unknown 2)
  expect_output(unknown "--scene: no scene named '${name}'; the scenes are Main, Puzzle")
endforeach()

run(missing ${GAME} --headless --scene)
expect_rc(missing 2)
expect_output(missing "--scene needs a scene's name")

run(withBot ${GAME} --autoplay 1 --scene Puzzle --data-dir ${DIR})
expect_rc(withBot 2)
expect_output(withBot "--scene and --autoplay do not go together")
