# Recordings that claim more than a recording can hold are refused at once, exit status 2, before
# a frame is played: more frames than a run can have, a gap between lines longer than its
# digestEvery, lines nested too deep. Reading any recording takes at most twice its size plus
# 50 MB (the resident high-water mark of the process, as the kernel counts it). Not measured
# under node, nor in the sanitizer build, whose allocator keeps what is freed in quarantine and
# whose own memory alone is three times the bound.
include(${CMAKE_CURRENT_LIST_DIR}/AppRun.cmake)

file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
set(header "{\"format\":\"input-recording\",\"version\":1,\"build\":\"0.1.0\",\"seed\":1,\"digestEvery\":10,\"screen\":[540,960,160.0,0.0,0.0,540.0,960.0],\"settings\":{},\"files\":{}}\n{\"f\":1,\"dt\":0.016666666666666666}\n")
set(digest "\"d\":\"0000000000000000\"")

# expect_refused(NAME TEXT PATTERN): the replay of TEXT exits with 2, saying PATTERN.
function(expect_refused name content pattern)
  file(WRITE ${DIR}/${name}.jsonl "${content}")
  run(replay ${GAME} --replay ${DIR}/${name}.jsonl)
  expect_rc(replay 2)
  expect_output(replay "${pattern}")
endfunction()

expect_refused(longest "${header}{\"end\":9223372036854775807,${digest}}\n" "line 3: the end says 9223372036854775807 frames, beyond")
expect_refused(far-frame "${header}{\"f\":4611686018427387904}\n" "line 3: frame 4611686018427387904 is beyond")
# Within an int, but no recorder leaves two billion frames without a line.
expect_refused(gap "${header}{\"end\":2000000000,${digest}}\n" "line 3: the end says 2000000000 frames, 1999999999 after")
expect_refused(repeated "${header}{\"f\":2,\"dt\":0.5,\"dt\":0.25}\n" "line 3: the key \"dt\" is given twice")

if(NOT RUNNER STREQUAL "node" AND NOT SANITIZE)
  # peak_kb of the replay of FILE, which must be refused, into VARIABLE.
  function(replay_peak name variable)
    execute_process(COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/peak_memory.py ${GAME} --replay ${DIR}/${name}.jsonl
                    OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT out MATCHES "^status=2 peak_kb=([0-9]+)")
      message(FATAL_ERROR "${name}: the replay was not refused with exit status 2:\n${out}")
    endif()
    set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
  endfunction()
  # Fails when the replay of FILE takes more than twice its size plus 50 MB.
  function(expect_bounded_memory name)
    file(SIZE ${DIR}/${name}.jsonl bytes)
    replay_peak(${name} peak_kb)
    math(EXPR most_kb "2 * ${bytes} / 1024 + 50 * 1024")
    if(peak_kb GREATER most_kb)
      message(FATAL_ERROR "${name}: reading ${bytes} bytes took ${peak_kb} kB, more than ${most_kb} kB")
    endif()
  endfunction()

  # 20 MB of '[' on one line.
  string(REPEAT "[" 20000000 deep)
  file(WRITE ${DIR}/deep.jsonl "${header}${deep}\n")
  expect_bounded_memory(deep)
  # Two million frame lines, each well formed and tiny, then a damaged one: every line is read
  # before the first frame plays, none of them kept.
  execute_process(COMMAND python3 -c "import sys\nwith open(sys.argv[1], 'w') as f:\n  f.write(sys.argv[2])\n  f.write(''.join('{\"f\":%d}\\n' % n for n in range(2, 2000002)))\n  f.write('{\"f\":\\n')"
                          ${DIR}/many.jsonl "${header}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot write many.jsonl")
  endif()
  expect_bounded_memory(many)
endif()
