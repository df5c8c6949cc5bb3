# The game and its save tool run as a player or a tester would, each over a data directory of its
# own under the build tree (never the user's). Included from tests/CMakeLists.txt.

if(EMSCRIPTEN)
  set(app_runner node)
  set(app_game $<TARGET_FILE_DIR:piperocket>/piperocket.js)
  set(app_tool $<TARGET_FILE_DIR:piperocket-save>/piperocket-save.js)
else()
  set(app_runner "")
  set(app_game $<TARGET_FILE:piperocket>)
  set(app_tool $<TARGET_FILE:piperocket-save>)
endif()

set_tests_properties(app.HeadlessRunExitsCleanly PROPERTIES
                     ENVIRONMENT PIPEROCKET_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/app-data/headless-run)

foreach(script FirstRunSaves SaveToolFindsProblems HostileSaveFiles FrameCounts AutoplayFinishesEveryLevel SceneOption
               LanguageOption MemoryOption)
  add_test(NAME app.${script}
           COMMAND ${CMAKE_COMMAND} -DRUNNER=${app_runner} -DGAME=${app_game} -DTOOL=${app_tool}
                   -DDIR=${CMAKE_CURRENT_BINARY_DIR}/app-data/${script}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/app/${script}.cmake)
endforeach()

add_test(NAME app.AutoplayNeedsAPositiveCount COMMAND ${app_runner} ${app_game} --headless --autoplay 0)
set_tests_properties(app.AutoplayNeedsAPositiveCount PROPERTIES WILL_FAIL TRUE)
add_test(NAME app.SeedNeedsANumber COMMAND ${app_runner} ${app_game} --headless --autoplay 1 --seed one)
set_tests_properties(app.SeedNeedsANumber PROPERTIES WILL_FAIL TRUE)
# The bot's stage for a screenshot: a known stage, and only with a screenshot to take.
add_test(NAME app.BotUntilNeedsAKnownStage COMMAND ${app_runner} ${app_game} --bot-until fly --screenshot shot.png)
add_test(NAME app.BotUntilNeedsAScreenshot COMMAND ${app_runner} ${app_game} --headless --bot-until race)
set_tests_properties(app.BotUntilNeedsAKnownStage app.BotUntilNeedsAScreenshot PROPERTIES WILL_FAIL TRUE)
