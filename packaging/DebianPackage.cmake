# The Debian package (`make deb`): the install tree under /usr with the program, Gridwell, the
# thumbnailer, their data, the desktop's entries, the manual pages and the AppStream metainfo.
# The libraries the programs link are found by dpkg-shlibdeps from the binaries themselves; the
# packages named here are what the program loads or reads by name at run time, which no binary
# shows: Qt's platform plug-ins, its SVG plug-in (the icon), the speech plug-in, libzip (opened
# for the first SCORM package), the fonts the documents' families are drawn with, the spelling
# dictionary of the default language.
include(GNUInstallDirs)

# Manual pages and the changelog go compressed, as Debian keeps them.
set(WL_PACKAGE_FILES_DIR "${CMAKE_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${WL_PACKAGE_FILES_DIR}")
set(compressed "")
foreach(page wordloom.1 wordloom-thumbnailer.1)
  add_custom_command(OUTPUT "${WL_PACKAGE_FILES_DIR}/${page}.gz"
    COMMAND gzip -9nc "${CMAKE_SOURCE_DIR}/packaging/${page}" > "${WL_PACKAGE_FILES_DIR}/${page}.gz"
    DEPENDS "${CMAKE_SOURCE_DIR}/packaging/${page}" VERBATIM)
  list(APPEND compressed "${WL_PACKAGE_FILES_DIR}/${page}.gz")
  install(FILES "${WL_PACKAGE_FILES_DIR}/${page}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_command(OUTPUT "${WL_PACKAGE_FILES_DIR}/changelog.gz"
  COMMAND gzip -9nc "${CMAKE_SOURCE_DIR}/packaging/changelog" > "${WL_PACKAGE_FILES_DIR}/changelog.gz"
  DEPENDS "${CMAKE_SOURCE_DIR}/packaging/changelog" VERBATIM)
list(APPEND compressed "${WL_PACKAGE_FILES_DIR}/changelog.gz")
add_custom_target(package_files ALL DEPENDS ${compressed})

install(FILES "${WL_PACKAGE_FILES_DIR}/changelog.gz" "${CMAKE_SOURCE_DIR}/packaging/copyright"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wordloom)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/app.wordloom.Wordloom.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordloom)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Wordloom developers")
set(CPACK_PACKAGE_CONTACT "The Wordloom developers <support@wordloom.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "crossword and word-search puzzle maker")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Wordloom makes crossword and word-search puzzles from a list of clues and\n answers, shows the page in a live preview with full undo, and prints and\n exports it as PDF, pictures, text, CSV and an interactive web puzzle. Batch\n runs turn command files into whole series of puzzles on every processor.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://wordloom.app)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6svg6, qt6-speech-flite-plugin, libzip4, fonts-dejavu-core, fonts-liberation, fonts-urw-base35, hunspell-en-us, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji, fonts-symbola, fonts-droid-fallback, fonts-lohit-deva")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/deb")
include(CPack)
