# Helpers of the app test scripts: run a program, check what it printed.

# run(<variable prefix> <arguments>...): runs ${RUNNER} <arguments>, setting <prefix>_rc and
# <prefix>_out (stdout and stderr together). No run here has a time limit of its own: each is
# bounded in frames (--frames, the bot's levels), so a slow build or a busy machine only makes it
# slower; the test's CTest timeout (AppTests.cmake) ends a program that hangs.
function(run prefix)
  execute_process(COMMAND ${RUNNER} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${prefix}_rc "${rc}" PARENT_SCOPE)
  set(${prefix}_out "${out}" PARENT_SCOPE)
endfunction()

function(expect_rc prefix expected)
  if(NOT "${${prefix}_rc}" STREQUAL "${expected}")
    message(FATAL_ERROR "${prefix}: exit code ${${prefix}_rc}, expected ${expected}; output:\n${${prefix}_out}")
  endif()
endfunction()

function(expect_output prefix text)
  string(FIND "${${prefix}_out}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${prefix}: the output lacks '${text}':\n${${prefix}_out}")
  endif()
endfunction()

function(expect_no_output prefix text)
  string(FIND "${${prefix}_out}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${prefix}: the output should not hold '${text}':\n${${prefix}_out}")
  endif()
endfunction()
