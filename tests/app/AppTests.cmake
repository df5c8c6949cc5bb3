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

# The scripts' runs are bounded in frames, not in seconds; this timeout only ends one that hangs,
# and is far beyond what a sanitizer build on a machine with twice as many busy processes as
# cores takes.
set(app_script_timeout 3600)
foreach(script FirstRunSaves SaveToolFindsProblems HostileSaveFiles FrameCounts AutoplayFinishesEveryLevel SceneOption
               LanguageOption RecordAndReplay KeptReplays MemoryOption SavesThatFailFailTheRun
               LayoutFitsEveryShape ReplayBounds)
  add_test(NAME app.${script}
           COMMAND ${CMAKE_COMMAND} -DRUNNER=${app_runner} -DGAME=${app_game} -DTOOL=${app_tool} -DSOURCE=${CMAKE_SOURCE_DIR}
                   -DSANITIZE=${PIPEROCKET_SANITIZE} -DDIR=${CMAKE_CURRENT_BINARY_DIR}/app-data/${script}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/app/${script}.cmake)
  set_tests_properties(app.${script} PROPERTIES TIMEOUT ${app_script_timeout})
endforeach()

add_test(NAME app.AutoplayNeedsAPositiveCount COMMAND ${app_runner} ${app_game} --headless --autoplay 0)
set_tests_properties(app.AutoplayNeedsAPositiveCount PROPERTIES WILL_FAIL TRUE)
# Options of a replay: the run comes from the recording, nothing may set it otherwise.
add_test(NAME app.ReplayTakesNoRunOptions COMMAND ${app_runner} ${app_game} --replay r.jsonl --seed 3)
# Nor the options of a window or of the debug panel: a replay plays headless what the recording says.
foreach(option "--window 540x960" --headless --debug-panel)
  string(REGEX MATCH "^[-a-z]+" flag "${option}")
  add_test(NAME app.ReplayTakesNoRunOptions${flag}
           COMMAND sh -c "out=$(\"$@\" --replay r.jsonl ${option} 2>&1); test $? -eq 2 && printf %s \"$out\" | grep -q -- 'it does not go with ${flag}'"
                   sh ${app_runner} ${app_game})
endforeach()
add_test(NAME app.ReplayOfAMissingFileFails COMMAND ${app_runner} ${app_game} --replay ${CMAKE_CURRENT_BINARY_DIR}/no-such-recording.jsonl)
add_test(NAME app.DigestEveryNeedsANumber COMMAND ${app_runner} ${app_game} --headless --digest-every 0)
add_test(NAME app.BotStyleNeedsAKnownStyle COMMAND ${app_runner} ${app_game} --headless --autoplay 1 --bot-style wild)
set_tests_properties(app.ReplayTakesNoRunOptions app.ReplayOfAMissingFileFails app.DigestEveryNeedsANumber
                     app.BotStyleNeedsAKnownStyle PROPERTIES WILL_FAIL TRUE)
add_test(NAME app.SeedNeedsANumber COMMAND ${app_runner} ${app_game} --headless --autoplay 1 --seed one)
set_tests_properties(app.SeedNeedsANumber PROPERTIES WILL_FAIL TRUE)
# The bot's stage for a screenshot: a known stage, and only with a screenshot to take.
add_test(NAME app.BotUntilNeedsAKnownStage COMMAND ${app_runner} ${app_game} --bot-until fly --screenshot shot.png)
add_test(NAME app.BotUntilNeedsAScreenshot COMMAND ${app_runner} ${app_game} --headless --bot-until race)
set_tests_properties(app.BotUntilNeedsAKnownStage app.BotUntilNeedsAScreenshot PROPERTIES WILL_FAIL TRUE)

# A quit on the end screen: the bot brings it about in an offscreen window, which only the desktop
# build has. The balance report: its charts come from the desktop build's chart script.
if(NOT EMSCRIPTEN)
  add_test(NAME app.StopSignals
           COMMAND ${CMAKE_COMMAND} -DRUNNER=${app_runner} -DGAME=${app_game} -DDIR=${CMAKE_CURRENT_BINARY_DIR}/app-data/StopSignals
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/app/StopSignals.cmake)
  set_tests_properties(app.StopSignals PROPERTIES TIMEOUT ${app_script_timeout})
  add_test(NAME app.AQuitOnTheEndScreenKeepsTheWin
           COMMAND ${CMAKE_COMMAND} -DRUNNER=${app_runner} -DGAME=${app_game} -DTOOL=${app_tool}
                   -DDIR=${CMAKE_CURRENT_BINARY_DIR}/app-data/AQuitOnTheEndScreenKeepsTheWin
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/app/AQuitOnTheEndScreenKeepsTheWin.cmake)
  set_tests_properties(app.AQuitOnTheEndScreenKeepsTheWin PROPERTIES ENVIRONMENT "${piperocket_gpu_asan_options}"
                       TIMEOUT ${app_script_timeout})
  # Two games at once: the browser keeps its tabs apart itself.
  add_test(NAME app.ASecondGameOnOneDataDirectoryIsRefused
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/app/second-game-on-one-directory.sh ${app_game} ${app_tool}
                   ${CMAKE_CURRENT_BINARY_DIR}/app-data/ASecondGameOnOneDataDirectoryIsRefused)
  set_tests_properties(app.ASecondGameOnOneDataDirectoryIsRefused PROPERTIES TIMEOUT ${app_script_timeout})
  add_test(NAME app.BalanceReportWritesEverything
           COMMAND ${CMAKE_COMMAND} -DRUNNER=${app_runner} -DGAME=${app_game}
                   -DDIR=${CMAKE_CURRENT_BINARY_DIR}/app-data/BalanceReportWritesEverything
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/app/BalanceReportWritesEverything.cmake)
  set_tests_properties(app.BalanceReportWritesEverything PROPERTIES TIMEOUT ${app_script_timeout})
endif()
add_test(NAME app.BalanceSeedsNeedAPositiveCount COMMAND ${app_runner} ${app_game} --balance-report out --balance-seeds 0)
add_test(NAME app.BalanceSeedsNeedAReport COMMAND ${app_runner} ${app_game} --balance-seeds 2)
add_test(NAME app.BalanceReportPlaysItsOwnGames COMMAND ${app_runner} ${app_game} --balance-report out --autoplay 2)
set_tests_properties(app.BalanceSeedsNeedAPositiveCount app.BalanceSeedsNeedAReport app.BalanceReportPlaysItsOwnGames
                     PROPERTIES WILL_FAIL TRUE)
