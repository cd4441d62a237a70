# `cpack -G DEB` in the build tree (scripts/package.sh) makes the Debian package.
set(CPACK_PACKAGE_NAME deprimo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "DEPRIMO developers")
set(CPACK_PACKAGE_CONTACT "${DEPRIMO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "differential-pressure flow element calculation")
set(CPACK_PACKAGE_DESCRIPTION
  "DEPRIMO sizes and checks orifice plates, flow nozzles and Venturi tubes
installed in a pipe: from the pipe, the fluid and its operating conditions
it finds the bore, the flow or the differential pressure, with the discharge
coefficient, expansibility, pressure loss, limits and an estimate of the
flow uncertainty. Liquids, gases and steam; texts in Portuguese, English,
French and Spanish; metric or US customary units.
.
The package holds the desktop application, the command-line calculator
deprimo-calc and the defaults tool deprimo-defaults.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DEPRIMO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (message-box buttons, file and print dialogs) in the user's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
