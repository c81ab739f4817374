# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build directory.
# The web page, as the web preset builds it beside this build (the default build makes
# build-web/ first): a static folder any web server can serve.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/build-web/web/ DESTINATION ${CMAKE_INSTALL_DATADIR}/calidometer/web)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calidometer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "A single-window simulation for the classroom: choose the room\n\
setpoint, the outside temperature and the U-value, switch the heating and the\n\
sun, and watch the room temperature, heating power, heat loss, energy used and\n\
CO2 emission minute by minute. calidometer-sim runs the same model\n\
without the window, at full speed, for worksheets and answer keys.\n\
calidometer-lab runs the same room live for lessons, paused until run,\n\
with single steps, faster speeds, the worksheets and a live chart; it also\n\
draws recorded and simulated runs as curves, follows a recording as it\n\
grows, and saves the chart as PNG, SVG or PDF.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Calidometer developers <calidometer@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps works out the Depends line from the libraries the programs link and adds
# it to these: what no library names. The window's typefaces map to Liberation and DejaVu
# (without them its captions fall back to wider faces and overflow their labels), and the
# Qt platform plugins are what opens a window at all.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core, qt6-qpa-plugins")
# Qt's own texts (the file dialogs, the standard buttons) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
