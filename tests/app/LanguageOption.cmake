# --language: a good tag (either separator) is the language the game reads its tables in; a
# malformed one is refused with a message and exit status 2 before anything runs.
include(${CMAKE_CURRENT_LIST_DIR}/AppRun.cmake)

foreach(tag de_DE pt-BR)
  run(good ${GAME} --headless --frames 2 --data-dir ${DIR}/${tag} --language ${tag})
  expect_rc(good 0)
  string(REPLACE "_" "-" code ${tag})
  expect_output(good "Code: ${code}")
endforeach()

# One grammar for every part: a separator with nothing after it is as malformed as a bad region.
foreach(tag "de DE" "" "-de" "1234" "de-" "de_" "de." "de-DE-" "de@" "de_DE.")
  run(bad ${GAME} --headless --frames 2 --data-dir ${DIR}/bad --language "${tag}")
  expect_rc(bad 2)
  expect_output(bad "--language needs a language tag")
endforeach()

run(missing ${GAME} --headless --language)
expect_rc(missing 2)
expect_output(missing "--language needs a language tag")
