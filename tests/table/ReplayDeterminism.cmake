# Runs one replay twice, each in a fresh writable folder, and fails unless the two ledgers
# and the two screenshots are byte for byte the same and the ledger adds up line by line.
# The first run also records its input; replaying that recording must play the same game.
# The ledger and the final coins, level and experience must also be the committed ones
# (tests/replays/expected/<replay name>.ledger and .profile, see ReplayReference.cmake).
# Inputs: GAME (the desktop binary), REPLAY (the input file), WORK (a scratch folder),
# PROFILE_TOOL (baccarat-profile).
include(${CMAKE_CURRENT_LIST_DIR}/../replays/ReplayReference.cmake)
foreach(var GAME REPLAY WORK PROFILE_TOOL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ReplayDeterminism.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
set(input_a ${REPLAY})
set(extra_a --record ${WORK}/recorded.replay)
set(input_b ${REPLAY})
set(input_c ${WORK}/recorded.replay)
foreach(run a b c)
  file(MAKE_DIRECTORY ${WORK}/${run}/data)
  execute_process(
    COMMAND ${GAME} --headless --no-host --seed 1 --seconds 120 --writable-dir ${WORK}/${run}/data
            --replay ${input_${run}} ${extra_${run}} --ledger ${WORK}/${run}/ledger.txt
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
  foreach(run b c)
    file(SHA256 ${WORK}/${run}/${file} other)
    if(NOT first STREQUAL other)
      message(FATAL_ERROR "${file} differs between runs a and ${run} (c replays a's recording)")
    endif()
  endforeach()
endforeach()
replay_profile_line(${WORK}/a/data ${PROFILE_TOOL} profile_a)
foreach(run b c)
  replay_profile_line(${WORK}/${run}/data ${PROFILE_TOOL} profile_other)
  if(NOT profile_a STREQUAL profile_other)
    message(FATAL_ERROR "the final profile differs between runs a and ${run}: ${profile_a} ${profile_other}")
  endif()
endforeach()

# Every line: after = before - all five stakes + deal_bonus + credit (an older line without
# the pair stakes has none); and at least one round played.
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
  foreach(key stake_player_pair stake_banker_pair)
    set(${key} 0)
    if(line MATCHES " ${key}=(-?[0-9]+)")
      set(${key} ${CMAKE_MATCH_1})
    endif()
  endforeach()
  math(EXPR expected "${before} - ${stake_player} - ${stake_banker} - ${stake_tie} - ${stake_player_pair} - ${stake_banker_pair} + ${deal_bonus} + ${credit}")
  if(NOT expected EQUAL after)
    message(FATAL_ERROR "ledger does not add up (${expected} != ${after}): ${line}")
  endif()
endforeach()
get_filename_component(name ${REPLAY} NAME_WE)
check_replay_reference(${name} ${WORK}/a/ledger.txt ${WORK}/a/data ${PROFILE_TOOL})
message(STATUS "${count} rounds, identical ledgers and screenshots in three runs, as recorded")
