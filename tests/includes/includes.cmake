# The include table of docs/architecture.md, read by a small checker: every
# include of src/ must keep it, and every wrong-way include must break it.
add_library(taxplan_include_map STATIC ${CMAKE_CURRENT_LIST_DIR}/include_map.cpp)
target_include_directories(taxplan_include_map PUBLIC ${PROJECT_SOURCE_DIR}/tests)
add_executable(include_check ${CMAKE_CURRENT_LIST_DIR}/include_check.cpp)
target_link_libraries(include_check PRIVATE taxplan_include_map)
add_test(NAME include_rules
         COMMAND include_check ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/docs/architecture.md)

add_executable(include_map_tests ${CMAKE_CURRENT_LIST_DIR}/include_map_test.cpp)
target_link_libraries(include_map_tests PRIVATE taxplan_include_map GTest::gtest GTest::gtest_main)
target_compile_definitions(include_map_tests PRIVATE
  TAXPLAN_ARCHITECTURE="${PROJECT_SOURCE_DIR}/docs/architecture.md"
  TAXPLAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}/src")
gtest_discover_tests(include_map_tests)
