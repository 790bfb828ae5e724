# Holds a seeded replay's outcome to the committed one: the ledger it wrote and the final
# profile's coins, level and experience must equal tests/replays/expected/<name>.ledger and
# <name>.profile byte for byte. With BACCARAT_RERECORD=1 in the environment (`make
# rerecord-references`) the files are written from this run instead.
#
#   include(ReplayReference.cmake)
#   check_replay_reference(three-rounds <ledger file> <writable folder> <baccarat-profile>)
#
# or on its own: cmake -DNAME=... -DLEDGER=... -DDATA=... -DPROFILE_TOOL=... -P ReplayReference.cmake
cmake_policy(SET CMP0007 NEW)  # empty lines count when the files are compared
set(REPLAY_REFERENCE_DIR ${CMAKE_CURRENT_LIST_DIR}/expected)

# One line, e.g. "coins=1015500 level=2 experience=153".
function(replay_profile_line data profile_tool out)
  set(line "")
  foreach(pair coins:UserCoins level:UserLevel experience:UserExperience)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 field)
    list(GET pair 1 key)
    execute_process(COMMAND ${profile_tool} get ${data}/profile.dat ${key}
                    RESULT_VARIABLE status OUTPUT_VARIABLE value ERROR_VARIABLE err
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "cannot read ${key} from ${data}/profile.dat: ${err}")
    endif()
    string(APPEND line " ${field}=${value}")
  endforeach()
  string(STRIP "${line}" line)
  set(${out} "${line}\n" PARENT_SCOPE)
endfunction()

# Fails with the first line that differs between the expected file and what the run gave.
function(compare_with_reference what expected_file actual)
  if(NOT EXISTS ${expected_file})
    message(FATAL_ERROR "no reference ${expected_file}: record it with `make rerecord-references`")
  endif()
  file(READ ${expected_file} expected)
  if(expected STREQUAL actual)
    return()
  endif()
  # Lines are compared one by one so the message shows where the game changed.
  string(REPLACE "\n" ";" expected_lines "${expected}")
  string(REPLACE "\n" ";" actual_lines "${actual}")
  list(LENGTH expected_lines expected_count)
  list(LENGTH actual_lines actual_count)
  set(index 0)
  while(index LESS expected_count OR index LESS actual_count)
    set(want "(no line)")
    set(got "(no line)")
    if(index LESS expected_count)
      list(GET expected_lines ${index} want)
    endif()
    if(index LESS actual_count)
      list(GET actual_lines ${index} got)
    endif()
    if(NOT want STREQUAL got)
      break()
    endif()
    math(EXPR index "${index} + 1")
  endwhile()
  math(EXPR number "${index} + 1")
  message(FATAL_ERROR
    "${what} differs from ${expected_file} at line ${number}:\n"
    "  expected: ${want}\n"
    "  got:      ${got}\n"
    "If the game is meant to change, re-record with `make rerecord-references` and commit "
    "the new files on their own, saying why.")
endfunction()

function(check_replay_reference name ledger data profile_tool)
  if(EXISTS ${ledger})
    file(READ ${ledger} ledger_text)
  else()
    set(ledger_text "")  # no round finished: the ledger is empty
  endif()
  replay_profile_line(${data} ${profile_tool} profile_text)
  set(expected_ledger ${REPLAY_REFERENCE_DIR}/${name}.ledger)
  set(expected_profile ${REPLAY_REFERENCE_DIR}/${name}.profile)
  if("$ENV{BACCARAT_RERECORD}" STREQUAL "1")
    file(WRITE ${expected_ledger} "${ledger_text}")
    file(WRITE ${expected_profile} "${profile_text}")
    message(STATUS "re-recorded ${expected_ledger} and ${expected_profile}")
    return()
  endif()
  compare_with_reference("the ledger" ${expected_ledger} "${ledger_text}")
  compare_with_reference("the final profile" ${expected_profile} "${profile_text}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  foreach(var NAME LEDGER DATA PROFILE_TOOL)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "ReplayReference.cmake needs -D${var}=...")
    endif()
  endforeach()
  check_replay_reference(${NAME} ${LEDGER} ${DATA} ${PROFILE_TOOL})
endif()
