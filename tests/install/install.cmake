# taxplan as a user gets it: installed into a temporary prefix, its manual
# pages, its Debian package. Each part skips (exit 77) where its tool is missing.
foreach(part install manuals package)
  add_test(NAME install_${part}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${part} ${CMAKE_BINARY_DIR}
                   ${CMAKE_SOURCE_DIR} $<TARGET_EXISTS:taxplan-calc>
                   $<BOOL:${TAXPLAN_STATIC_CXX_RUNTIME}>)
  set_tests_properties(install_${part} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
