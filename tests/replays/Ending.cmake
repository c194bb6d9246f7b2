# Wins the last level by its replay on the chain's saved game, presses the win popup's Next and
# checks that the ending counts the whole game: every level's stars against all there are, with at
# least MIN_STARS earned: cmake -DPROGRAM=... -DLEVEL=n -DSCRIPT=... -DDATA=dir -DLEVELS=n
# -DMIN_STARS=n -DWORK=dir -P Ending.cmake
file(STRINGS ${SCRIPT} frames_line REGEX "^# frames [0-9]+")
string(REGEX REPLACE "^# frames " "" frames "${frames_line}")
file(READ ${SCRIPT} lines)
math(EXPR next_at "${frames} + 1")
math(EXPR next_up "${frames} + 3")
math(EXPR total "${frames} + 200")
file(WRITE ${WORK}/ending.txt "${lines}${next_at} press win_next\n${next_up} release win_next\n")
execute_process(COMMAND ${PROGRAM} --headless --scene "Play ${LEVEL}" --input ${WORK}/ending.txt --frames ${total}
                        --report --data-dir ${DATA}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Play ${LEVEL} and Next ended with ${status}:\n${err}")
endif()
string(JSON scene GET "${out}" scene)
if(NOT scene STREQUAL "Ending")
  message(FATAL_ERROR "Next after the last level led to \"${scene}\", not the ending")
endif()
string(JSON ending GET "${out}" components "Canvas/Ending:EndingControl")
message(STATUS "Ending: ${ending}")
string(JSON shown GET "${ending}" txtStars)
string(JSON stars GET "${ending}" stars)
math(EXPR all "${LEVELS} * 3")
if(NOT shown STREQUAL "${stars}/${all}" OR stars LESS MIN_STARS)
  message(FATAL_ERROR "the ending shows ${shown} stars, not at least ${MIN_STARS} of ${all}")
endif()
