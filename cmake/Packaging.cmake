# `cpack -G DEB` from a build folder: a Debian package whose dependencies come
# from dpkg-shlibdeps, with the copyright file and changelog Debian asks for.
set(CPACK_PACKAGE_NAME rastrel)
set(CPACK_PACKAGE_VENDOR "The Rastrel developers")
set(CPACK_PACKAGE_CONTACT "The Rastrel developers <${RASTREL_CONTACT_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for 1-bit 8x8 bitmap fonts")
set(CPACK_PACKAGE_DESCRIPTION
    "Rastrel edits the 96- and 256-character 8x8 bitmap fonts of retro computers,\n\
Linux consoles, firmware and small displays: glyphs drawn with the mouse,\n\
whole-font transforms, undo and redo, and safe saving.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-dejavu-extra")
# The synopsis line comes from the summary; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# Debian wants these two in /usr/share/doc/<package>; the changelog gzipped
# without a time stamp, so the package builds the same twice.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/rastrel)
# Its entries are signed with RASTREL_CONTACT_ADDRESS.
set(changelog ${CMAKE_BINARY_DIR}/changelog)
set(changelog_gz ${CMAKE_BINARY_DIR}/changelog.gz)
configure_file(${PROJECT_SOURCE_DIR}/resources/changelog ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog_gz}
                   COMMAND gzip -9n -c ${changelog} > ${changelog_gz}
                   DEPENDS ${changelog})
add_custom_target(package-changelog ALL DEPENDS ${changelog_gz})
install(FILES ${PROJECT_SOURCE_DIR}/resources/copyright DESTINATION ${doc_dir})
install(FILES ${changelog_gz} DESTINATION ${doc_dir})

include(CPack)
