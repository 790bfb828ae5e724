# Runs one replay twice, each in a fresh writable folder, and fails unless the two ledgers
# and the two screenshots are byte for byte the same and the ledger adds up line by line.
# Inputs: GAME (the desktop binary), REPLAY (the input file), WORK (a scratch folder).
foreach(var GAME REPLAY WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ReplayDeterminism.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
foreach(run a b)
  file(MAKE_DIRECTORY ${WORK}/${run}/data)
  execute_process(
    COMMAND ${GAME} --headless --no-host --seed 1 --writable-dir ${WORK}/${run}/data
            --replay ${REPLAY} --ledger ${WORK}/${run}/ledger.txt
            --screenshot-at 9.0 ${WORK}/${run}/mid-round.png
            --screenshot ${WORK}/${run}/last.png
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${status}\n${out}\n${err}")
  endif()
  foreach(file ledger.txt mid-round.png last.png)
    if(NOT EXISTS ${WORK}/${run}/${file})
      message(FATAL_ERROR "run ${run} wrote no ${file}\n${err}")
    endif()
  endforeach()
endforeach()

foreach(file ledger.txt mid-round.png last.png)
  file(SHA256 ${WORK}/a/${file} first)
  file(SHA256 ${WORK}/b/${file} second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "${file} differs between two runs of the same replay")
  endif()
endforeach()

# Every line: after = before - stakes + deal_bonus + credit; and at least one round played.
file(STRINGS ${WORK}/a/ledger.txt lines)
list(LENGTH lines count)
if(count LESS 1)
  message(FATAL_ERROR "the replay finished no round")
endif()
foreach(line IN LISTS lines)
  foreach(key before stake_player stake_banker stake_tie deal_bonus credit after)
    if(NOT line MATCHES " ${key}=(-?[0-9]+)")
      message(FATAL_ERROR "no ${key} in ledger line: ${line}")
    endif()
    set(${key} ${CMAKE_MATCH_1})
  endforeach()
  math(EXPR expected "${before} - ${stake_player} - ${stake_banker} - ${stake_tie} + ${deal_bonus} + ${credit}")
  if(NOT expected EQUAL after)
    message(FATAL_ERROR "ledger does not add up (${expected} != ${after}): ${line}")
  endif()
endforeach()
message(STATUS "${count} rounds, identical ledgers and screenshots")
