# The full-screen programs in a real terminal, driven through tmux; each case
# is a test of its own. Each run skips (exit 77) where tmux is not installed.

# Reads tmux's captures of a pane back into the PC's colours.
add_executable(pane_cells ${CMAKE_CURRENT_LIST_DIR}/pane_cells.cpp)

# Every command in both editions.
set(e2e_command_cases menu entr itax ctax will help f1)
# The terminal layer, shared by both editions: terminal types, locales,
# sizes, signals and hang-ups, the keypad, the forms of the editing and function keys.
set(e2e_terminal_cases xterm8 clocale dumb unknown small short resize sigterm sigint sighup
    sigabrt kept hangup hangup_ignored keypad_tmux keypad_xterm keys_tmux keys_xterm keys_linux
    keys_screen)

function(taxplan_e2e_test name program e2e_case)
  add_test(NAME ${name}
           COMMAND bash ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/run_e2e.sh $<TARGET_FILE:${program}> ${e2e_case})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
                       ENVIRONMENT "PANE_CELLS=$<TARGET_FILE:pane_cells>")
endfunction()

foreach(e2e_case ${e2e_command_cases} ${e2e_terminal_cases})
  taxplan_e2e_test(e2e_${e2e_case} taxplan92 ${e2e_case})
endforeach()
foreach(e2e_case ${e2e_command_cases})
  taxplan_e2e_test(e2e91_${e2e_case} taxplan91 ${e2e_case})
endforeach()
