# The Debian package of the desktop game: `cpack -G DEB` in a build folder (scripts/release).
# What goes in is what `cmake --install` puts in a prefix (the program, its assets, the launcher
# and icon), installed under /usr, plus what Debian asks of every package: a man page, the
# copyright file and a changelog, both gzipped without timestamps so that two builds agree.
include(GNUInstallDirs)

set(brimwash_packaging ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/desktop/share/brimwash.6 ${brimwash_packaging}/brimwash.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${brimwash_packaging}/changelog @ONLY)
foreach(name brimwash.6 changelog)
  add_custom_command(OUTPUT ${brimwash_packaging}/${name}.gz
    COMMAND gzip -9 -n -c ${brimwash_packaging}/${name} > ${brimwash_packaging}/${name}.gz
    DEPENDS ${brimwash_packaging}/${name} VERBATIM)
endforeach()
add_custom_target(package_docs ALL
  DEPENDS ${brimwash_packaging}/brimwash.6.gz ${brimwash_packaging}/changelog.gz)

install(FILES ${brimwash_packaging}/brimwash.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${brimwash_packaging}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brimwash)

set(CPACK_PACKAGE_NAME brimwash)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Brimwash developers <developers@brimwash.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vehicle-care game for small children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A child picks one of ten cars or eleven motorbikes and takes it through
six touch activities: a jigsaw, a repair with close-ups of the bulb, the
engine bay and the battery, a wash, fuel and air, colouring, and a short
race. The mouse is the finger and the praise is spoken.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed with DESTDIR, so that paths written at install time (the launcher's Exec) are /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://brimwash.example.org/")
# The dependencies are read from the shared libraries the program links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # brimwash_<version>_<arch>.deb
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_GENERATOR DEB)
include(CPack)
