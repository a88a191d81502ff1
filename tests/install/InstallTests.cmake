# SPDX-License-Identifier: MIT
# The install tree and the package, checked the way a player and a distribution see them.

add_test(NAME install.InstalledTreeRunsFromAnyFolder
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/installed_tree_test.sh
        ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
add_test(NAME install.DesktopEntryAndMetainfoValidate
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/validate_desktop_test.sh ${CMAKE_BINARY_DIR})
add_test(NAME install.PackageDependsOnRuntimeLibrariesAndPassesLintian
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/package_test.sh
        ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(install.InstalledTreeRunsFromAnyFolder
    install.DesktopEntryAndMetainfoValidate
    install.PackageDependsOnRuntimeLibrariesAndPassesLintian
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy" TIMEOUT 300)
