# cmake -DBUILD=<build folder> -DPREFIX=<scratch prefix> -P InstallAndPlay.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

foreach(f bin/tumbleroot share/tumbleroot/assets/scenes/index.json share/tumbleroot/assets/levels/level0.tmj
          share/tumbleroot/assets/fonts/DejaVuSans-Bold.ttf share/applications/tumbleroot.desktop
          share/metainfo/io.github.tumbleroot.Tumbleroot.metainfo.xml
          share/icons/hicolor/256x256/apps/tumbleroot.png share/icons/hicolor/scalable/apps/tumbleroot.svg)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()

# Nothing of the build folder may be needed: the program is started from the prefix with the
# build's assets out of its sight (its folder is not the build's app folder).
execute_process(COMMAND env SDL_VIDEODRIVER= "${PREFIX}/bin/tumbleroot" --headless --scene "Play 0" --frames 90 --report
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${rc}):\n${err}")
endif()
if(NOT out MATCHES "\"scene\":\"Play 0\"" OR NOT out MATCHES "\"frame\":90")
  message(FATAL_ERROR "the installed game did not play the level:\n${out}\n${err}")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false "${PREFIX}/*")
set(total 0)
foreach(f IN LISTS files)
  file(SIZE "${f}" size)
  math(EXPR total "${total} + ${size}")
endforeach()
message(STATUS "installed: ${total} bytes")
