# Wins Play 0 with its script, presses one button of the win popup and checks where the curtain
# took the run: cmake -DPROGRAM=... -DSCRIPT=level0.txt -DBUTTON=win_next -DEXPECT_SCENE="Play 1"
# -DWORK=dir -P LeaveWon.cmake
file(STRINGS ${SCRIPT} frames_line REGEX "^# frames [0-9]+")
string(REGEX REPLACE "^# frames " "" frames "${frames_line}")
math(EXPR press "${frames} + 30")
math(EXPR release "${press} + 2")
math(EXPR total "${press} + 240")
file(READ ${SCRIPT} lines)
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/leave.txt "${lines}\n${press} press ${BUTTON}\n${release} release ${BUTTON}\n")
execute_process(COMMAND ${PROGRAM} --headless --scene "Play 0" --input ${WORK}/leave.txt --frames ${total} --report
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the run ended with ${status}:\n${err}")
endif()
string(JSON scene GET "${out}" scene)
string(JSON overlay GET "${out}" components "LoadingOverlay/Loading:LoadingControl")
string(JSON loaded GET "${overlay}" loaded)
string(JSON info GET "${out}" components "Level:LevelInfo")
message(STATUS "${BUTTON}: scene \"${scene}\", overlay ${overlay}, level ${info}")
if(NOT scene STREQUAL EXPECT_SCENE OR NOT loaded STREQUAL "[ \"${EXPECT_SCENE}\" ]")
  message(FATAL_ERROR "${BUTTON} after the win went to \"${scene}\" (the curtain loaded ${loaded}), not \"${EXPECT_SCENE}\"")
endif()
