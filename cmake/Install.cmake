# SPDX-License-Identifier: MIT
# The installed tree (`cmake --install`, and the Debian package made from it): the program
# in games/ (CMAKE_INSTALL_BINDIR, set before GNUInstallDirs), its assets in share/tabbix/,
# and what a desktop needs to list it: the menu entry, the icons, the software-centre data,
# the man page and the licence.

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(TABBIX_APP_ID org.tabbix.Tabbix)
set(TABBIX_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(TABBIX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tabbix)
# The release date as Debian's changelog and help2man want it, and as a fixed build time.
execute_process(COMMAND date -u -R -d ${TABBIX_RELEASE_DATE}
    OUTPUT_VARIABLE TABBIX_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND date -u +%s -d ${TABBIX_RELEASE_DATE}
    OUTPUT_VARIABLE TABBIX_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)

install(TARGETS tabbix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tabbix)

install(FILES ${TABBIX_PACKAGING}/${TABBIX_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 64 128 256 512)
    install(FILES ${TABBIX_PACKAGING}/icons/${TABBIX_APP_ID}-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${TABBIX_APP_ID}.png)
endforeach()
install(FILES ${TABBIX_PACKAGING}/icons/${TABBIX_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

configure_file(${TABBIX_PACKAGING}/${TABBIX_APP_ID}.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/${TABBIX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${TABBIX_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants the changelog and man page compressed with gzip -9n (no name, no time stamp),
# which also keeps the package the same from build to build.
configure_file(${TABBIX_PACKAGING}/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/changelog
    VERBATIM)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz
    DESTINATION ${TABBIX_DOC_DIR})

# The man page is made from the program's own --help and --version, so it cannot fall
# behind the options; the hand-written part covers what --help does not.
find_program(TABBIX_HELP2MAN help2man)
if(NOT TABBIX_HELP2MAN)
    message(FATAL_ERROR "help2man is missing (scripts/setup.sh installs it)")
endif()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/tabbix.6 ${CMAKE_BINARY_DIR}/tabbix.6.gz
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TABBIX_RELEASE_EPOCH}
        TABBIX_MAN_PROGRAM=$<TARGET_FILE:tabbix>
        ${TABBIX_HELP2MAN} --no-info --section=6 --manual=Games
        --include=${TABBIX_PACKAGING}/tabbix.h2m --output=${CMAKE_BINARY_DIR}/tabbix.6
        ${CMAKE_SOURCE_DIR}/cmake/help_for_man.sh
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/tabbix.6
    DEPENDS tabbix ${TABBIX_PACKAGING}/tabbix.h2m ${CMAKE_SOURCE_DIR}/cmake/help_for_man.sh
    VERBATIM)
add_custom_target(tabbix_install_files ALL
    DEPENDS ${CMAKE_BINARY_DIR}/tabbix.6.gz ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/tabbix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
