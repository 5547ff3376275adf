# Builds each target in TARGETS and fails if any of them builds.
foreach(target IN LISTS TARGETS)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(result EQUAL 0)
    message(FATAL_ERROR "${target} built: an include ran the wrong way between layers")
  endif()
  message(STATUS "${target}: refused to build, as it must")
endforeach()
