# The layout report at every phone shape the game must fit, with a notch and a home bar where the
# phones of that shape have them, and the portrait page in a landscape desktop browser, for level
# 999 and for a new game's first level, and in every language at two shapes: the report finds no
# broken rule (it exits 1 naming each), lists elements of all four phases, and every line
# carries the fields a reader of the report relies on, in points inside the screen.
include(${CMAKE_CURRENT_LIST_DIR}/AppRun.cmake)

#        size     insets top,right,bottom,left (points)
set(shapes
  "768x1024" "0,0,0,0"      # 3:4, a tablet
  "360x640"  "0,0,0,0"      # 9:16
  "390x844"  "47,0,34,0"    # 9:19.5, a notch and a home bar
  "360x800"  "32,0,24,0"    # 9:20, a punch-hole camera and gesture bar
  "412x915"  "36,0,24,0"    # 9:20
  "360x840"  "40,0,28,0"    # 9:21
  "405x720"  "0,0,0,0")     # the page's portrait canvas in a 1280 x 720 browser window

list(LENGTH shapes length)
math(EXPR last "${length} - 1")
foreach(at RANGE 0 ${last} 2)
  math(EXPR next "${at} + 1")
  list(GET shapes ${at} size)
  list(GET shapes ${next} insets)
  # Level 999 with 999.9 billion money (the widest texts), then a new game's first level.
  run(report ${GAME} --layout-report ${size} --safe-area ${insets})
  expect_rc(report 0)
  file(REMOVE_RECURSE "${DIR}/new-game")
  file(MAKE_DIRECTORY "${DIR}/new-game")
  run(first ${GAME} --layout-report ${size} --safe-area ${insets} --data-dir ${DIR}/new-game)
  expect_rc(first 0)
  expect_output(first "\"name\":\"Panel/LevelText\"")
  string(REGEX MATCH "^([0-9]+)x([0-9]+)$" ignored "${size}")
  set(width ${CMAKE_MATCH_1})
  set(height ${CMAKE_MATCH_2})
  string(REPLACE "\n" ";" lines "${report_out}")
  list(FILTER lines INCLUDE REGEX "^{")
  set(phases "")
  foreach(line IN LISTS lines)
    string(JSON phase GET "${line}" phase)
    string(JSON kind GET "${line}" kind)
    string(JSON name GET "${line}" name)
    if(NOT kind MATCHES "^(button|toggle|part|text)$" OR name STREQUAL "")
      message(FATAL_ERROR "${size}: a line without a known kind or a name: ${line}")
    endif()
    foreach(field rect safe)
      string(JSON count LENGTH "${line}" ${field})
      if(NOT count EQUAL 4)
        message(FATAL_ERROR "${size}: ${field} is not [x, y, w, h]: ${line}")
      endif()
    endforeach()
    string(JSON safeWidth GET "${line}" safe 2)
    string(JSON safeHeight GET "${line}" safe 3)
    if(safeWidth GREATER width OR safeHeight GREATER height OR safeWidth LESS 1)
      message(FATAL_ERROR "${size}: the safe area is not in the screen's points: ${line}")
    endif()
    list(APPEND phases ${phase})
  endforeach()
  list(REMOVE_DUPLICATES phases)
  if(NOT phases STREQUAL "initial;puzzle;race;end")
    message(FATAL_ERROR "${size}: the phases listed are '${phases}', not initial, puzzle, race and end:\n${report_out}")
  endif()
endforeach()

# Every language the game ships, on the narrowest screen and on a notched one: longer words
# shrink to fit their boxes, nothing is cut off or runs into a neighbour.
file(GLOB tables "${SOURCE}/assets/localization/*.csv")
foreach(table IN LISTS tables)
  get_filename_component(language "${table}" NAME_WE)
  if(language STREQUAL "keys")
    continue()
  endif()
  foreach(shape "360x640;0,0,0,0" "390x844;47,0,34,0")
    list(GET shape 0 size)
    list(GET shape 1 insets)
    file(REMOVE_RECURSE "${DIR}/new-game")
    file(MAKE_DIRECTORY "${DIR}/new-game")
    run(translated ${GAME} --layout-report ${size} --safe-area ${insets} --language ${language} --data-dir ${DIR}/new-game)
    if(NOT translated_rc EQUAL 0)
      message(FATAL_ERROR "${language} at ${size}: exit code ${translated_rc}:\n${translated_out}")
    endif()
  endforeach()
endforeach()

# Bad sizes and insets are refused with a message.
run(size ${GAME} --layout-report 390 --data-dir ${DIR})
expect_rc(size 2)
expect_output(size "--layout-report needs a size WIDTHxHEIGHT")
run(insets ${GAME} --layout-report 390x844 --safe-area 47,0,34)
expect_rc(insets 2)
expect_output(insets "--safe-area needs four insets T,R,B,L")
run(negative ${GAME} --headless --safe-area 47,-1,34,0)
expect_rc(negative 2)
run(alone ${GAME} --layout-report 390x844 --autoplay 1)
expect_rc(alone 2)
expect_output(alone "--layout-report plays the first level headless by itself")
