# Where an installed taxplan puts its files: the programs in bin/, their
# manual pages in share/man/man1/, the README and the licence in
# share/doc/taxplan/.
include(GNUInstallDirs)

install(TARGETS taxplan92 taxplan91 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual pages are installed compressed (gzip -9n, so the same page always
# gives the same bytes), as Debian installs them; a page that serves another
# name too gets a link by that name, which man(1) follows.
find_program(TAXPLAN_GZIP gzip)

function(taxplan_install_manual_page page)
  cmake_parse_arguments(PAGE "" "" "ALIASES" ${ARGN})
  set(source ${PROJECT_SOURCE_DIR}/man/${page})
  set(stage ${PROJECT_BINARY_DIR}/man)
  set(suffix "")
  set(commands COMMAND ${CMAKE_COMMAND} -E copy ${source} ${stage}/${page})
  if(TAXPLAN_GZIP)
    set(suffix ".gz")
    list(APPEND commands COMMAND ${TAXPLAN_GZIP} -9nf ${stage}/${page})
  endif()
  set(outputs ${stage}/${page}${suffix})
  foreach(alias IN LISTS PAGE_ALIASES)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E create_symlink ${page}${suffix}
                                 ${stage}/${alias}${suffix})
    list(APPEND outputs ${stage}/${alias}${suffix})
  endforeach()
  file(MAKE_DIRECTORY ${stage})
  add_custom_command(OUTPUT ${outputs} ${commands} DEPENDS ${source} VERBATIM)
  add_custom_target(manual_page_${page} ALL DEPENDS ${outputs})
  install(FILES ${outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

taxplan_install_manual_page(taxplan92.1 ALIASES taxplan91.1)
