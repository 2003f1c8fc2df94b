# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built by scripts/package with CPack.
include(GNUInstallDirs)

# Run-time packages that the shared libraries do not name: the fonts the
# windows' layout is measured against, the toolkit's Russian texts and the
# sound theme the bell comes from. A feature that needs another package at
# run time adds it here.
set(CIFERNOK_RUNTIME_PACKAGES fonts-liberation qt6-translations-l10n sound-theme-freedesktop)

# Debian wants the copyright in its own format and a compressed changelog
# beside it. The changelog is history written by hand; its newest entry must
# be the release project() names, or the package would say two versions.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog newest_entry LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern ${PROJECT_VERSION})
if(NOT newest_entry MATCHES "^cifernok \\(${version_pattern}\\) ")
    message(FATAL_ERROR "packaging/changelog begins with \"${newest_entry}\", "
                        "not with an entry for ${PROJECT_VERSION}")
endif()
set(package_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${package_changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${CMAKE_CURRENT_LIST_DIR}/changelog
            ${package_changelog}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog VERBATIM)
add_custom_target(cifernok_changelog ALL DEPENDS ${package_changelog})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${package_changelog}
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cifernok)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Автор программы <mail@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "drill in arithmetic with decimal fractions, with a report for parents")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_LIST_DIR}/description)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.org/cifernok/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
list(JOIN CIFERNOK_RUNTIME_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# Debian's libcanberra plays through ALSA alone; its PulseAudio module makes
# the bell heard on the usual desktop. The C library's own texts in Russian
# (why a file could not be written, say) come with libc-l10n; without it the
# system's reasons are told in English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse, libc-l10n")
# What carries the report's copy to the parent's computer; any synchronised
# or network folder does as well.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS syncthing)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
