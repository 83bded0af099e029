# The Debian packages `cpack` (in build/) makes, as Debian splits a game: hotdog-campfire, the
# program for this architecture, depending on exactly its own version of hotdog-campfire-data,
# the pictures and sounds for every architecture (which depends on the font packages its font
# links point into). The program's dependencies are those of the libraries it links, found by
# dpkg-shlibdeps, the ones it loads by name (FFmpeg, SDL) and Mesa's EGL and drivers, which
# libEGL loads at run time to draw at all. The install rules and the names are in
# desktop/CMakeLists.txt.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
# Installs under DESTDIR with the real prefix, so that the font links are made for /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_NAME ${HOTDOG_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Hot Dog Campfire developers")
set(CPACK_PACKAGE_CONTACT "${HOTDOG_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HOTDOG_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HOTDOG_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME ${HOTDOG_PACKAGE_NAME})
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS
  "${HOTDOG_DATA_PACKAGE_NAME} (= ${PROJECT_VERSION}), libegl-mesa0, libgl1-mesa-dri, ${ENGINE_RUNTIME_PACKAGES}")
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "cooking game for young children: grill, decorate and eat a hot dog
Hot Dog Campfire is a touch-driven game for children aged three to seven:
pick a hot dog, grill it on a fork over a campfire, decorate it on a plate,
eat it bite by bite and keep favourites in a gallery. It plays with a
mouse or a touch screen.")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME ${HOTDOG_DATA_PACKAGE_NAME})
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DATA_PACKAGE_DEPENDS "fonts-comfortaa, fonts-liberation2")
set(CPACK_DEBIAN_DATA_DESCRIPTION "cooking game for young children - pictures and sounds
Hot Dog Campfire is a touch-driven game for children aged three to seven:
pick a hot dog, grill it on a fork over a campfire, decorate it on a plate,
eat it bite by bite and keep favourites in a gallery.
.
This package holds the game's pictures and sounds.")
include(CPack)
