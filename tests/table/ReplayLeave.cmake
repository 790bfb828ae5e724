# Plays a replay that leaves the game from the lobby, records it, and plays the recording:
# both runs must end at the Leave press (long before --seconds), exit 0 and save the
# profile, and the recording must hold the key and wheel lines it was played from. What the
# first run leaves (no round, the new player's coins) must be the committed reference.
# Inputs: GAME (the desktop binary), REPLAY (the input file), WORK (a scratch folder),
# PROFILE_TOOL (baccarat-profile).
include(${CMAKE_CURRENT_LIST_DIR}/../replays/ReplayReference.cmake)
foreach(var GAME REPLAY WORK PROFILE_TOOL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ReplayLeave.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
set(input_a ${REPLAY})
set(extra_a --record ${WORK}/recorded.replay)
set(input_b ${WORK}/recorded.replay)
foreach(run a b)
  file(MAKE_DIRECTORY ${WORK}/${run}/data)
  execute_process(
    COMMAND ${GAME} --headless --no-host --seed 1 --seconds 60 --writable-dir ${WORK}/${run}/data
            --replay ${input_${run}} ${extra_${run}} --ledger ${WORK}/${run}/ledger.txt
            --screenshot-at 10 ${WORK}/${run}/late.png
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${status}\n${out}\n${err}")
  endif()
  if(NOT err MATCHES "the run ended before 10s" OR EXISTS ${WORK}/${run}/late.png)
    message(FATAL_ERROR "run ${run} did not end at the Leave press\n${err}")
  endif()
  if(NOT EXISTS ${WORK}/${run}/data/profile.dat)
    message(FATAL_ERROR "run ${run} left without saving the profile\n${err}")
  endif()
endforeach()

file(READ ${WORK}/recorded.replay recorded)
foreach(line "key escape" "wheel 683 368 0 -2")
  if(NOT recorded MATCHES "${line}")
    message(FATAL_ERROR "the recording has no '${line}' line:\n${recorded}")
  endif()
endforeach()

get_filename_component(name ${REPLAY} NAME_WE)
check_replay_reference(${name} ${WORK}/a/ledger.txt ${WORK}/a/data ${PROFILE_TOOL})
