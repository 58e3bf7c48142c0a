# The Debian package: cpack -G DEB in the build folder makes lumaris_<version>_<arch>.deb from the
# install rules, with its dependencies found by dpkg-shlibdeps and the copyright file and change
# log that Debian's policy asks for.
set(LUMARIS_PACKAGE_CONTACT "Lumaris maintainers <maintainers@lumaris.example.org>" CACHE STRING
    "Maintainer of the Debian package")
set(LUMARIS_SOURCE_URL "https://lumaris.example.org/source" CACHE STRING
    "Where the package's source can be had")

# Debian keeps a package's documents in share/doc/<package>: the copyright file holds the licence
# (LICENSE, in Debian's machine-readable form), uncompressed as Debian wants it, and the change log
# is compressed.
set(package_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/lumaris)
set(package_data ${CMAKE_BINARY_DIR}/package)
configure_file(${CMAKE_SOURCE_DIR}/data/copyright.in ${package_data}/copyright @ONLY)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence_text)
string(REGEX REPLACE "^MIT License\n\n" "" licence_text "${licence_text}")
string(REGEX REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REGEX REPLACE "\n([^\n])" "\n \\1" licence_text "${licence_text}")
file(APPEND ${package_data}/copyright "\nLicense: Expat\n ${licence_text}")
configure_file(${CMAKE_SOURCE_DIR}/data/changelog.in ${package_data}/changelog @ONLY)
lumaris_install_compressed(${package_data}/changelog ${package_data} ${package_doc_dir}
                           package-changelog)
install(FILES ${package_data}/copyright DESTINATION ${package_doc_dir})
# What lintian says of the package and is meant so, each with its reason.
install(FILES ${CMAKE_SOURCE_DIR}/data/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME lumaris)

set(CPACK_PACKAGE_NAME lumaris)
set(CPACK_PACKAGE_VENDOR "The Lumaris authors")
set(CPACK_PACKAGE_CONTACT "${LUMARIS_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "crossfade two pictures and time every frame")
# Debian shows the description as it stands: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Lumaris crossfades one picture into another and shows how long each frame
takes with three ways of reaching the pixels: one call per pixel, bulk copies
of the pictures' pixel data, and blending straight into locked surface memory.
The frame benchmark lumaris-bench times whole fades with each method on a
display of the chosen format.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
# The programs are shipped stripped, their debug information in the package lumaris-dbgsym
# (lumaris-dbgsym_<version>_<arch>.ddeb), found by the programs' build IDs, as Debian does; CPack
# strips them itself when it makes that package.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/LumarisDebugPackage.cmake)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# Named as the source of both packages, so that lintian checks the debug package with its program.
set(CPACK_DEBIAN_PACKAGE_SOURCE lumaris)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# On a Wayland session Qt shows the window through its Wayland plugin; without it the window goes
# through the session's X server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
