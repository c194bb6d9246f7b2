# A level's replay played on SDL's virtual gamepad (PAD_SCRIPT, pad: lines) must reach the
# same end as its replay on the HUD's buttons (SCRIPT): the same level outcome and the same
# character, hearts, stars, coins, score and position. Both run headless on fresh saves.
# cmake -DPROGRAM=... -DLEVEL=n -DSCRIPT=... -DPAD_SCRIPT=... -DDATA=dir -P PadLevel.cmake
file(STRINGS ${SCRIPT} frames_line REGEX "^# frames [0-9]+$")
string(REGEX REPLACE "^# frames " "" frames "${frames_line}")
file(REMOVE_RECURSE ${DATA})
foreach(run keys pad)
  set(script ${SCRIPT})
  if(run STREQUAL pad)
    set(script ${PAD_SCRIPT})
  endif()
  execute_process(COMMAND ${PROGRAM} --headless --scene "Play ${LEVEL}" --input ${script} --frames ${frames}
                          --report --data-dir ${DATA}/${run}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Play ${LEVEL} on ${run} ended with ${status}:\n${err}")
  endif()
  string(JSON ${run}_level GET "${out}" components "Level:LevelInfo")
  string(JSON ${run}_player GET "${out}" components "Player:PlayerControl")
endforeach()
string(JSON won GET "${pad_level}" won)
if(NOT won)
  message(FATAL_ERROR "the gamepad did not win Play ${LEVEL}: ${pad_level}")
endif()
if(NOT keys_level STREQUAL pad_level OR NOT keys_player STREQUAL pad_player)
  message(FATAL_ERROR "the gamepad's run differs:\nbuttons: ${keys_level}\n  ${keys_player}\n"
                      "gamepad: ${pad_level}\n  ${pad_player}")
endif()
message(STATUS "Play ${LEVEL} on the virtual gamepad: the same win as on the buttons")
