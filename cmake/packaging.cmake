# Installing and packaging the game. `cmake --install` puts the binary in
# bin/ and the assets in share/vaultline/ under the prefix; the binary finds
# them from its own location, so any prefix (or an unpacked folder) works.
include(GNUInstallDirs)

set(VAULTLINE_APP_ID io.vaultline.Vaultline)

install(TARGETS vaultline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vaultline)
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
include(CPack)
