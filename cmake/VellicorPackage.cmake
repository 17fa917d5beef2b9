# A .deb for Debian 12: library dependencies from dpkg-shlibdeps, plus what the program needs
# at run time without linking it (Qt's window system plugins, the Chinese font) and Wine, which
# it is for but does not need.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellicor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Battle.net gateway list editor for WarCraft III, Diablo II and StarCraft")
set(CPACK_PACKAGE_DESCRIPTION
    "Shows and edits the Battle.net gateway lists the games keep in the registry; on Linux, the\nregistry files of the Wine prefix the games run in. Simplified Chinese interface.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vellicor developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://vellicor.github.io/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wine")
include(CPack)
