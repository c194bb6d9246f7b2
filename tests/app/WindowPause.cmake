# Pause by real X events in a real window (window_pause.sh under xvfb-run): the report must show
# two pauses (Escape, then the lost focus; the second can only come after Escape continued), a
# level that stood still through the last one (no object moved over its 60+ ticks) and the sound
# still held after the focus came back. cmake -DPROGRAM=... -DOUT=dir -P WindowPause.cmake;
# exits with 77 (skipped) without xvfb-run, xdotool or xmessage.
foreach(tool xvfb-run xdotool xmessage)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(STATUS "${tool} is not installed: skipped")
    cmake_language(EXIT 77)
  endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
                        ${found_xvfb-run} -a -s "-screen 0 1280x720x24"
                        ${CMAKE_CURRENT_LIST_DIR}/window_pause.sh ${PROGRAM} ${OUT}
                RESULT_VARIABLE status)
file(READ ${OUT}/report.json report)
if(NOT status EQUAL 0)
  file(READ ${OUT}/err.txt err)
  message(FATAL_ERROR "the windowed run ended with ${status}:\n${err}")
endif()
string(JSON pause GET "${report}" components "Pause:PauseControl")
message(STATUS "pause: ${pause}")
foreach(check "pauses;2" "paused;ON" "moved;0" "soundPaused;ON" "timeScale;0")
  list(GET check 0 field)
  list(GET check 1 want)
  string(JSON got GET "${pause}" ${field})
  if(NOT got EQUAL want AND NOT got STREQUAL want)
    message(FATAL_ERROR "\"${field}\" is ${got}, expected ${want}: ${pause}")
  endif()
endforeach()
string(JSON ticks GET "${pause}" pausedTicks)
if(ticks LESS 60)
  message(FATAL_ERROR "the last pause lasted only ${ticks} ticks: ${pause}")
endif()
