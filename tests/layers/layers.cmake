# Each of these sources reaches from a layer into one it must not see; each
# must fail to build, or the layers no longer hold.
set(layer_checks
  engine_sees_no_screen:taxplan_engine
  engine_sees_no_console:taxplan_engine
  text_sees_no_engine:taxplan_text
  console_sees_no_engine:taxplan_console
  base_sees_no_console:taxplan_base)
set(layer_check_targets)
foreach(check IN LISTS layer_checks)
  string(REPLACE ":" ";" parts ${check})
  list(GET parts 0 name)
  list(GET parts 1 layer)
  add_library(layer_check_${name} STATIC EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
  target_link_libraries(layer_check_${name} PRIVATE ${layer})
  list(APPEND layer_check_targets layer_check_${name})
endforeach()
add_test(NAME layers_refuse_wrong_way_includes
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                 "-DTARGETS=${layer_check_targets}"
                 -P ${CMAKE_CURRENT_LIST_DIR}/expect_build_failures.cmake)
set_tests_properties(layers_refuse_wrong_way_includes PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
