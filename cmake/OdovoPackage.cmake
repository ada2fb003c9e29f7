# `make package`: a Debian package of the install under /usr, written to build/ beside the
# presets' build folders. dpkg-shlibdeps works out the libraries' packages; the one font
# the device's face comes from is a dependency of its own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME odovo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/..)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fuel and running-cost logbook for one car")
# The summary is the description's first line; CPack indents these lines under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Odovo records each fill-up and any other running cost of a car, and works out
the consumption, the cost per distance, per day and per month, and the next
fill-up. It was made for a 240 x 320 palm-size touch device and runs on the
desktop on a small stand-in for that device's system.
.
The companion tools odovo-report, odovo-import and odovo-merge print the
figures and the graphs, bring fill-ups over from other fuel apps and join two
copies of a logbook.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The project has no address of its own yet: a builder of the package names theirs.
set(ODOVO_MAINTAINER "Odovo developers <odovo@example.org>" CACHE STRING "the Debian package's maintainer")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ODOVO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wine)
# The completions it installs are read by bash-completion alone.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS bash-completion)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
