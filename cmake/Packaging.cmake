# The Debian package: CPack's DEB generator packs what `cmake --install` puts in place, below
# /usr, as tarnby_<version>_<architecture>.deb. scripts/package.sh makes it from a release
# build; the test command makes it from its own build and installs it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnby)
set(CPACK_PACKAGE_VENDOR Veldmark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TARNBY_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The synopsis, then the extended description, which CPack indents.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "work timer that keeps a priced log of the time spent")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tarnby times pieces of work against an hourly rate and keeps a log of them
with their costs. Type your rate, or work it out on the drop-down calculator,
and press Start: the window shows the time and the cost so far. Stop lets you
correct the times and add a comment, and the event goes into the log.

The log shows its total time and total cost, can be searched and sorted,
summed up by day, week, month or year as a table and a chart, exported for a
spreadsheet and printed as a report. After a crash or a power
cut the event being timed and any unsaved changes are offered back. The
command line gives the totals, the summary, the export and the report
without a window.")
# The libraries the program links are found by dpkg-shlibdeps; the pictures of its icons and
# tool bar are SVG files, which Qt reads through a plugin that no linking asks for, so its
# package is named even while the program links Qt SVG for other reasons.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6svg6)
# Qt's own texts (the standard dialogs' buttons) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# No maintainer scripts: Debian's triggers refresh the desktop database, the MIME database, the
# icon cache and the manual's index when the package brings or takes their files.

include(CPack)
