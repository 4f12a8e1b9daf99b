# Installing and packaging the game. `cmake --install` puts the binary in
# games/ (where Debian keeps games) and the assets in share/vaultline/ under
# the prefix; the binary finds them from its own location, so any prefix (or
# an unpacked folder) works. The manual page is made from --help.
include(GNUInstallDirs)

set(VAULTLINE_APP_ID io.vaultline.Vaultline)
set(VAULTLINE_GAMES_DIR games)

install(TARGETS vaultline RUNTIME DESTINATION ${VAULTLINE_GAMES_DIR})
# The font goes in a component of its own: an unpacked folder keeps the copy,
# the Debian package leaves it out and depends on fonts-open-sans, whose files
# the game then reads.
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vaultline PATTERN fonts EXCLUDE)
install(DIRECTORY assets/fonts/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vaultline/fonts
        COMPONENT bundled_font)

# vaultline.6 from the game's own --help and --version, and the changelog,
# both compressed as Debian wants them (no name or time stamp in the gzip).
find_program(HELP2MAN help2man REQUIRED)
set(VAULTLINE_MANPAGE ${CMAKE_CURRENT_BINARY_DIR}/vaultline.6.gz)
add_custom_command(
  OUTPUT ${VAULTLINE_MANPAGE}
  COMMAND ${HELP2MAN} --no-info --section=6 "--name=${CMAKE_PROJECT_DESCRIPTION}"
          --source=Vaultline --output=vaultline.6 $<TARGET_FILE:vaultline>
  COMMAND gzip -9nf vaultline.6
  DEPENDS vaultline
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  COMMENT "Writing the manual page from --help"
  VERBATIM)
configure_file(packaging/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
set(VAULTLINE_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${VAULTLINE_CHANGELOG}
  COMMAND gzip -9nkf changelog
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  VERBATIM)
add_custom_target(vaultline_docs ALL DEPENDS ${VAULTLINE_MANPAGE} ${VAULTLINE_CHANGELOG})
install(FILES ${VAULTLINE_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${VAULTLINE_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES assets/icons/vaultline_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VAULTLINE_APP_ID}.png)
endforeach()
install(FILES packaging/${VAULTLINE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The metadata carries the project's version.
configure_file(packaging/${VAULTLINE_APP_ID}.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${VAULTLINE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${VAULTLINE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME vaultline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vaultline developers")
set(CPACK_PACKAGE_CONTACT "The Vaultline developers <developers@vaultline.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D racing game on foot")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://vaultline.example/)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Runners run forward by themselves along a course of platforms, walls and\nobstacles; you steer sideways and the course does the rest: leaps, rolls,\nvaults, climbs, wall runs and boost pads. Beat the rivals to the flag to earn\ngold and unlock new characters.")
# The shared libraries the binary links are found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens the GL driver at run time, where dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri")
# The font comes from Debian's own package rather than a copy.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-open-sans")
# Everything but the bundled font's component.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};vaultline;Unspecified;/")
# The package's files belong to root, with the permissions Debian expects.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
