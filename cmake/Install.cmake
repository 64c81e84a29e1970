# Install rules and the Debian package. `cmake --install build --prefix P` lays out:
#   P/bin/sinkhole-derby                         the game; it finds its data at ../share/sinkhole-derby
#   P/share/sinkhole-derby/                      the shipped data (configuration, templates, sounds, icons)
#   P/share/applications/<id>.desktop            the menu entry
#   P/share/icons/hicolor/<size>/apps/sinkhole-derby.png
#   P/share/metainfo/<id>.metainfo.xml           the software centre's description
# The paths are fixed (not GNUInstallDirs'), because the program looks for its data relative to itself.

set(SD_APP_ID org.sinkholederby.SinkholeDerby)
set(SD_ICON_SIZES 64 128 256 512)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${SD_APP_ID}.metainfo.xml
               ${PROJECT_BINARY_DIR}/packaging/${SD_APP_ID}.metainfo.xml @ONLY)

install(TARGETS sinkhole-derby RUNTIME DESTINATION bin)
# The window's icon stays with the data; the larger sizes go only to the icon theme.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION share/sinkhole-derby
        PATTERN "README.md" EXCLUDE PATTERN "fonts" EXCLUDE PATTERN "sinkhole-derby-[1-9][0-9][0-9].png" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${SD_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${SD_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size ${SD_ICON_SIZES})
    install(FILES ${PROJECT_SOURCE_DIR}/data/icons/sinkhole-derby-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME sinkhole-derby.png)
endforeach()

# The Debian package (scripts/package). Its dependencies are the run-time libraries the program links,
# found by dpkg-shlibdeps, plus what it opens at run time: the interface fonts and an OpenGL driver.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sinkhole-derby)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade car game on a floating arena of sinking hexagon tiles")
set(CPACK_PACKAGE_DESCRIPTION "Drive a small car with a crowd of bots on an arena of hexagon tiles: every \
tile a car touches sinks away and rises back, a car that touches the ground is out, and the last car wins.")
set(CPACK_PACKAGE_CONTACT "Sinkhole Derby developers <developers@sinkhole-derby.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dosis | fonts-dejavu-core, libgl1-mesa-dri | libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://sinkhole-derby.example/")
include(CPack)
