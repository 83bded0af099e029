# The Debian packages `cpack` (in build/) makes, as Debian splits a game: hotdog-campfire, the
# program for this architecture, depending on exactly its own version of hotdog-campfire-data,
# the pictures and sounds for every architecture (which depends on the font packages its font
# links point into). The program's dependencies are those of the libraries it links, found by
# dpkg-shlibdeps, the ones it loads by name (FFmpeg, SDL) and Mesa's EGL and drivers, which
# libEGL loads at run time to draw at all. The install rules are in desktop/CMakeLists.txt; the
# package facts are debian/control's, where the Debian build (debian/rules) takes them too: the
# package test (tests/install) checks these packages, built from the build tree as it stands.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
# Installs under DESTDIR with the real prefix, so that the font links are made for /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)

# Every field is debian/control's and debian/changelog's, with its substitution variables
# filled as debhelper fills them: shlibs:Depends by dpkg-shlibdeps, source:Version with the
# changelog's version, hotdog:Loaded with the libraries opened by name.
set(hotdog_control ${PROJECT_SOURCE_DIR}/debian/control)
debian_control_field(${hotdog_control} ${HOTDOG_PACKAGE_NAME} Maintainer hotdog_maintainer)
debian_control_field(${hotdog_control} ${HOTDOG_PACKAGE_NAME} Section hotdog_section)
debian_control_field(${hotdog_control} ${HOTDOG_PACKAGE_NAME} Priority hotdog_priority)
function(hotdog_cpack_depends package out)
  debian_control_field(${hotdog_control} ${package} Depends depends)
  string(REPLACE "\n" " " depends "${depends}")
  string(REPLACE "\${source:Version}" "${HOTDOG_DEBIAN_VERSION}" depends "${depends}")
  string(REPLACE "\${hotdog:Loaded}" "${ENGINE_RUNTIME_PACKAGES}" depends "${depends}")
  string(REGEX REPLACE ",? *\\$\\{(misc|shlibs):Depends\\}" "" depends "${depends}")
  string(REGEX REPLACE " +" " " depends "${depends}")
  set(${out} "${depends}" PARENT_SCOPE)
endfunction()

set(CPACK_PACKAGE_NAME ${HOTDOG_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${HOTDOG_DEBIAN_VERSION})
set(CPACK_PACKAGE_CONTACT "${hotdog_maintainer}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${hotdog_maintainer}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HOTDOG_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION ${hotdog_section})
set(CPACK_DEBIAN_PACKAGE_PRIORITY ${hotdog_priority})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME ${HOTDOG_PACKAGE_NAME})
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
hotdog_cpack_depends(${HOTDOG_PACKAGE_NAME} CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS)
debian_control_field(${hotdog_control} ${HOTDOG_PACKAGE_NAME} Description CPACK_DEBIAN_PROGRAM_DESCRIPTION)

set(CPACK_DEBIAN_DATA_PACKAGE_NAME ${HOTDOG_DATA_PACKAGE_NAME})
debian_control_field(${hotdog_control} ${HOTDOG_DATA_PACKAGE_NAME} Architecture CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE)
debian_control_field(${hotdog_control} ${HOTDOG_DATA_PACKAGE_NAME} Multi-Arch CPACK_DEBIAN_DATA_PACKAGE_MULTIARCH)
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
hotdog_cpack_depends(${HOTDOG_DATA_PACKAGE_NAME} CPACK_DEBIAN_DATA_PACKAGE_DEPENDS)
debian_control_field(${hotdog_control} ${HOTDOG_DATA_PACKAGE_NAME} Description CPACK_DEBIAN_DATA_DESCRIPTION)
include(CPack)
