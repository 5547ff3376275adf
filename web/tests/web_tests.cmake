# Browser tests: each key script typed on the page in the system Chromium,
# headless, must leave the screen (text and colours) and the beeps that
# taxplan-replay shows for it. They need a native taxplan-replay (the web
# build cannot run one), node, and puppeteer-core installed from the lock file
# (npm ci in web/tests); scripts/web-test.sh sees to all three. The household
# tests also need a native taxplan-calc: the one beside taxplan-replay unless
# named.
set(TAXPLAN_WEB_REPLAY "" CACHE FILEPATH "A native taxplan-replay for the browser tests")
set(TAXPLAN_WEB_CALC "" CACHE FILEPATH "A native taxplan-calc for the browser tests (default: beside taxplan-replay)")
find_program(TAXPLAN_NODE NAMES node nodejs NO_CMAKE_FIND_ROOT_PATH)

if(NOT TAXPLAN_WEB_REPLAY OR NOT TAXPLAN_NODE)
  message(STATUS "Browser tests are not run: they need node and -DTAXPLAN_WEB_REPLAY=taxplan-replay")
  return()
endif()

set(web_tests ${CMAKE_CURRENT_LIST_DIR})
file(GLOB web_scripts CONFIGURE_DEPENDS ${web_tests}/scripts/*.keys)
foreach(script IN LISTS web_scripts)
  get_filename_component(name ${script} NAME_WE)
  foreach(edition 1992 1991)
    add_test(NAME web.${name}.${edition}
      COMMAND ${TAXPLAN_NODE} ${web_tests}/browser_test.js ${TAXPLAN_SITE} ${TAXPLAN_WEB_REPLAY}
              ${script} ${edition})
  endforeach()
endforeach()

# The page's settings against the same configuration file: a community
# property state, the textured background and the title box in colour.
add_test(NAME web.will-settings.configured
  COMMAND ${TAXPLAN_NODE} ${web_tests}/browser_test.js ${TAXPLAN_SITE} ${TAXPLAN_WEB_REPLAY}
          ${web_tests}/scripts/will-settings.keys 1992 "Y,Texas,TX,C:\\VOK\\,,Y")

# The household in the page: opened, saved after keys as taxplan-replay
# writes it, its report as taxplan-calc writes it, one of a file of several
# picked, a refused file, a settings change, the leave-page prompt.
set(web_calc ${TAXPLAN_WEB_CALC})
if(NOT web_calc)
  get_filename_component(web_native ${TAXPLAN_WEB_REPLAY} DIRECTORY)
  set(web_calc ${web_native}/taxplan-calc)
endif()
foreach(case open-save pick refused settings leave)
  foreach(edition 1992 1991)
    add_test(NAME web.household.${case}.${edition}
      COMMAND ${TAXPLAN_NODE} ${web_tests}/household_test.js ${TAXPLAN_SITE} ${TAXPLAN_WEB_REPLAY}
              ${web_calc} ${edition} ${case})
  endforeach()
endforeach()

# The page's key map, event by event.
add_test(NAME web.key_map COMMAND ${TAXPLAN_NODE} ${web_tests}/key_map_test.js ${TAXPLAN_SITE})

# The benchmark of the budgets runs once briefly, to show it still runs (its
# figures are not judged here).
add_test(NAME web.bench_smoke
  COMMAND ${TAXPLAN_NODE} ${PROJECT_SOURCE_DIR}/bench/web/web_bench.js ${TAXPLAN_SITE} --quick)

