# SPDX-License-Identifier: MIT
# The Debian package, made by CPack from the install tree (scripts/package). Its Depends
# come from dpkg-shlibdeps on the program, so they name the runtime libraries it links.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tabbix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tabbix developers")
set(CPACK_PACKAGE_CONTACT "The Tabbix developers <developers@tabbix.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual tile-elimination puzzle game about cats")
# Debian shows the description as it stands: lines under 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tap a cat that touches others of its colour and the whole group pops; the\n"
    "bigger the group, the more it scores. Cats fall into the gaps and empty\n"
    "columns close up. A level ends when no group is left: reach its target\n"
    "score to go on. Three tools help with a stuck board, and a level left\n"
    "half-played waits for the next start.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded when the sound opens, so not among the libraries the program links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.6)")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
