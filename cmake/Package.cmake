# `cpack -G DEB` in a build folder makes redvale_<version>_<arch>.deb: the executable in /usr/bin,
# its content and scenarios in /usr/share/redvale. Its dependencies are the Debian packages of
# the shared libraries the executable links (found by dpkg-shlibdeps), and the fonts the text is
# measured and drawn with, so `apt install ./redvale_*.deb` brings everything the app needs.
set(CPACK_PACKAGE_NAME redvale)
set(CPACK_PACKAGE_VENDOR "Redvale")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Redvale maintainers <redvale@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-cjk")
# The window needs a GL driver; headless runs do without one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_PACKAGE_DESCRIPTION "A timeline of historic space missions with event pages, galleries, quizzes and videos,
and AR experiences placed on a table: a lander game and an orbit game. It runs in a window,
or headless (redvale --headless plays its tour).")
include(CPack)
