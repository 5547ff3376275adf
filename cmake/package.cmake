# The Debian package: cpack -G DEB in the build folder makes taxplan_<version>_<arch>.deb,
# which installs with apt-get install ./taxplan_*.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME taxplan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the taxplan authors")
set(CPACK_PACKAGE_CONTACT "the taxplan authors <taxplan@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "household tax planning module for the terminal, tax years 1992 and 1991")
set(CPACK_PACKAGE_DESCRIPTION [=[
A full-screen, text-mode household tax planning module: the federal
individual income tax with a line-by-line report, a quick corporate tax,
an estate-tax bypass-trust planner and help screens, on an 80x25 colour
screen in any terminal.

taxplan92 computes tax year 1992 and taxplan91 tax year 1991.]=])
if(TARGET taxplan-calc)
  string(APPEND CPACK_PACKAGE_DESCRIPTION
         "\ntaxplan-replay runs either edition on a scripted keyboard;"
         "\ntaxplan-calc computes many households from a CSV file in either edition.")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A Debian package carries its licence as /usr/share/doc/taxplan/copyright;
# only the package installs that copy.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright
        COMPONENT debian EXCLUDE_FROM_ALL)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};taxplan;ALL;/"
                                 "${PROJECT_BINARY_DIR};taxplan;debian;/")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)

# The programs need the ncurses runtime and the C runtime (and the C++
# runtime, unless it is linked in), nothing else. dpkg-shlibdeps reads them
# off the programs themselves; without it they are named here as it would
# name them on Debian 12.
find_program(TAXPLAN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TAXPLAN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
elseif(TAXPLAN_STATIC_CXX_RUNTIME)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.36), libncursesw6 (>= 6), libtinfo6 (>= 6)")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libncursesw6 (>= 6), libstdc++6 (>= 12), libtinfo6 (>= 6)")
endif()

include(CPack)
