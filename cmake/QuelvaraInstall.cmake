# `cmake --install` in the usual layout: the programs in bin/, the files the program looks up
# (REGIONS.DAT, the user's guide README.TXT) in share/quelvara/, manual pages, the desktop
# entry and its icon; and the Debian package that scripts/package makes with CPack.

install(TARGETS quelvara quelvara-catalog quelvara-reduce quelvara-orbit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/REGIONS.DAT data/README.TXT DESTINATION ${CMAKE_INSTALL_DATADIR}/quelvara)
install(FILES data/desktop/quelvara.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/desktop/quelvara.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages go in gzipped, as the distributions keep them (-n: no name or time inside, so
# the same page gives the same bytes).
set(quelvara_manual_pages quelvara.1 quelvara-catalog.1 quelvara-reduce.1 quelvara-orbit.1)
foreach(page ${quelvara_manual_pages})
  set(packed ${PROJECT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/docs/man/${page} > ${packed}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page} VERBATIM)
  list(APPEND quelvara_packed_pages ${packed})
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${quelvara_packed_pages})
install(FILES ${quelvara_packed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Who answers for the package: its maintainer line and the changelog's signature.
set(QUELVARA_MAINTAINER "Quelvara developers <developers@quelvara.org>"
    CACHE STRING "Name and e-mail address of the package's maintainer")

# What a Debian package must carry beside the programs: the copyright and a changelog.
configure_file(docs/debian/changelog.in ${PROJECT_BINARY_DIR}/doc/changelog @ONLY)
set(quelvara_changelog ${PROJECT_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${quelvara_changelog}
  COMMAND gzip -9n -c ${PROJECT_BINARY_DIR}/doc/changelog > ${quelvara_changelog}
  DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${quelvara_changelog})
install(FILES docs/debian/copyright ${quelvara_changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quelvara)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelvara)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QUELVARA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "measure minor planets and comets on CCD images")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quelvara measures the positions and brightness of minor planets and comets on
CCD frames against reference stars of a star catalogue and writes the reports
of the Minor Planet Center (80-column format and ADES). It computes ephemerides
from orbital elements, scans for objects in a field or at opposition, draws
star charts and blinks frames. quelvara-catalog converts Gaia DR3 and UCAC4
extracts and imports the MPC's orbit files; quelvara-reduce measures a night's
frames without a screen; quelvara-orbit fits orbits to the observations of the
reports and gives their residuals, NEO score and ephemeris.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
