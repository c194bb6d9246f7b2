# Plays one level's replay headless and then in a real window under xvfb at a given rate of
# displayed frames, each on a fresh saved game, and expects the same report: the game ticks at
# 1/60 s whatever the screen does. cmake -DPROGRAM=... -DLEVEL=n -DSCRIPT=... -DDATA=dir
# [-DFPS=30] -P WindowLevel.cmake. Without xvfb-run it exits with 77 (skipped).
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(STATUS "xvfb-run is not installed: skipped")
  cmake_language(EXIT 77)
endif()
file(STRINGS ${SCRIPT} frames_line REGEX "^# frames [0-9]+$")
string(REGEX REPLACE "^# frames " "" frames "${frames_line}")
set(args --scene "Play ${LEVEL}" --input ${SCRIPT} --frames ${frames} --report)
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${PROGRAM} --headless ${args} --data-dir ${DATA}/headless
                RESULT_VARIABLE status OUTPUT_VARIABLE headless ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "headless Play ${LEVEL} ended with ${status}:\n${err}")
endif()
set(rate)
if(DEFINED FPS)
  set(rate --fps ${FPS})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
                        ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${PROGRAM} ${args} ${rate}
                        --data-dir ${DATA}/window
                RESULT_VARIABLE status OUTPUT_VARIABLE window ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "windowed Play ${LEVEL} ended with ${status}:\n${err}")
endif()
if(NOT headless STREQUAL window)
  message(FATAL_ERROR "Play ${LEVEL} at ${FPS} frames a second differs from headless:\n"
                      "headless: ${headless}\nwindow:   ${window}")
endif()
string(JSON won GET "${window}" components "Level:LevelInfo" won)
message(STATUS "Play ${LEVEL} in a window (${FPS}): the same report as headless, won: ${won}")
