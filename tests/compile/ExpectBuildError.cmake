# cmake -DCXX=compiler -DSOURCE_DIR=project -DSRC=file.cpp -DEXPECT=text -P ExpectBuildError.cmake
# SRC must compile with -DTR_SOUND and fail, naming EXPECT, without it.
set(flags -std=c++20 -fsyntax-only -I${SOURCE_DIR})
execute_process(COMMAND ${CXX} ${flags} -DTR_SOUND ${SRC} RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the sound form of ${SRC} does not compile:\n${err}")
endif()
execute_process(COMMAND ${CXX} ${flags} ${SRC} RESULT_VARIABLE status ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "${SRC} compiled, but its mistake should stop the build")
endif()
if(NOT err MATCHES "${EXPECT}")
  message(FATAL_ERROR "${SRC} failed, but not with \"${EXPECT}\":\n${err}")
endif()
