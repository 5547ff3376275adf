# The full-screen program in a real terminal, driven through tmux. Each run
# skips (exit 77) where tmux is not installed.
foreach(e2e_case menu sigterm sigabrt small keypad_tmux keypad_xterm)
  add_test(NAME e2e_${e2e_case}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_e2e.sh $<TARGET_FILE:taxplan92> ${e2e_case})
  set_tests_properties(e2e_${e2e_case} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endforeach()
