# Makes the two .debs, checks their fields, runs Debian's checkers on them (lintian --pedantic,
# appstreamcli validate --pedantic, desktop-file-validate, man's warnings), unpacks both into a
# scratch root and plays a game with the unpacked program, without --assets, --data or
# --pictures, from an unrelated folder and with a scratch home whose user-dirs.dirs names
# another pictures folder: the album copy, the settings and the caches must land where the
# desktop's rules put them.
cmake_minimum_required(VERSION 3.16)

function(fail)
  message(FATAL_ERROR "InstalledDebPackage: ${ARGN}")
endfunction()

function(run_checked)
  # From a folder that has nothing to do with the build, as a user would start it.
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${SCRATCH}/elsewhere"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("`${ARGN}` failed (${rc}):\n${out}\n${err}")
  endif()
  set(run_out "${out}" PARENT_SCOPE)
  set(run_err "${err}" PARENT_SCOPE)
endfunction()

# A checker's whole output must be empty (or only its line of success).
function(expect_silent what text)
  string(STRIP "${text}" text)
  if(NOT text STREQUAL "")
    fail("${what} reported:\n${text}")
  endif()
endfunction()

foreach(tool LINTIAN APPSTREAMCLI DESKTOP_FILE_VALIDATE MAN)
  if(NOT ${tool})
    fail("${tool} is not installed (scripts/install-deps installs it)")
  endif()
endforeach()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/packages" "${SCRATCH}/root" "${SCRATCH}/elsewhere")

# ---- The packages, from the build as it stands (cpack installs them as `cmake --install` does).
run_checked(${CMAKE_CPACK_COMMAND} -G DEB -B "${SCRATCH}/packages" --config "${BUILD_DIR}/CPackConfig.cmake")
file(GLOB debs "${SCRATCH}/packages/*.deb")
set(program_deb "${SCRATCH}/packages/${PACKAGE}_${VERSION}_amd64.deb")
set(data_deb "${SCRATCH}/packages/${DATA_PACKAGE}_${VERSION}_all.deb")
list(SORT debs)
set(expected "${data_deb}" "${program_deb}")
list(SORT expected)
if(NOT debs STREQUAL expected)
  fail("expected the packages ${expected}, found: ${debs}")
endif()

# The program's dependencies: its exact data, the libraries it links (dpkg-shlibdeps) and those
# it loads; the data's: the font packages its links point into.
run_checked(${DPKG_DEB} --field "${program_deb}" Depends)
set(depends "${run_out}")
message(STATUS "Depends: ${depends}")
foreach(library "${DATA_PACKAGE} \\(= ${VERSION}\\)" libsdl2 libavcodec libsqlite3 libpng16 libturbojpeg
                libfreetype6 libegl1 libgles2 libc6)
  if(NOT depends MATCHES "(^|, )${library}")
    fail("the program's dependencies name no ${library}: ${depends}")
  endif()
endforeach()
run_checked(${DPKG_DEB} --field "${data_deb}" Architecture Depends)
if(NOT run_out MATCHES "Architecture: all" OR NOT run_out MATCHES "fonts-comfortaa" OR NOT run_out MATCHES "fonts-liberation2")
  fail("the data package is not for every architecture or does not depend on the fonts:\n${run_out}")
endif()

# ---- Debian's checkers: nothing from any of them (lintian's overrides say why each is there).
run_checked(${LINTIAN} --pedantic --display-info --allow-root --fail-on error,warning ${debs})
expect_silent("lintian --pedantic" "${run_out}${run_err}")
message(STATUS "lintian --pedantic --display-info: nothing to report")

foreach(deb ${debs})
  run_checked(${DPKG_DEB} -x "${deb}" "${SCRATCH}/root")
endforeach()
set(usr "${SCRATCH}/root/usr")
# No build path in the program: the same sources build the same package in any folder.
file(STRINGS "${usr}/games/hotdog" build_paths REGEX "${BUILD_DIR}|${SOURCE_DIR}")
if(build_paths)
  fail("the program holds build paths: ${build_paths}")
endif()
foreach(file games/hotdog share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
             share/man/man6/hotdog.6.gz share/hotdog/UI share/hotdog/fonts/arial.ttf
             share/doc/${PACKAGE}/copyright share/doc/${DATA_PACKAGE}/copyright
             share/icons/hicolor/48x48/apps/${ICON_NAME}.png share/icons/hicolor/256x256/apps/${ICON_NAME}.png)
  if(NOT EXISTS "${usr}/${file}" AND NOT IS_SYMLINK "${usr}/${file}")
    fail("the packages have no /usr/${file}")
  endif()
endforeach()
if(EXISTS "${usr}/bin/hotdog")
  fail("the program is in /usr/bin, not /usr/games")
endif()
file(READ_SYMLINK "${usr}/share/hotdog/fonts/arial.ttf" font_link)
if(NOT font_link STREQUAL "../../fonts/truetype/liberation2/LiberationSans-Regular.ttf")
  fail("the fonts are not links to fonts-liberation2's files: ${font_link}")
endif()

run_checked(${APPSTREAMCLI} validate --pedantic --no-net "${usr}/share/metainfo/${APP_ID}.metainfo.xml")
string(REGEX REPLACE "[^\n]*Validation was successful[^\n]*" "" appstream "${run_out}${run_err}")
expect_silent("appstreamcli validate --pedantic" "${appstream}")
file(READ "${usr}/share/metainfo/${APP_ID}.metainfo.xml" metainfo)
if(NOT metainfo MATCHES "<id>${APP_ID}</id>" OR NOT metainfo MATCHES "<launchable type=\"desktop-id\">${APP_ID}.desktop<")
  fail("the metainfo's id and launchable are not the menu entry's name ${APP_ID}")
endif()
# The screenshots software centres show: each one the metainfo names is in the source tree
# (where its address points), a PNG of the declared size, 16:9 and at least 1136 wide, with a
# caption.
string(REGEX MATCHALL "<screenshot[^>]*>[^<]*<caption>[^<]+</caption>[^<]*<image type=\"source\" width=\"[0-9]+\" height=\"[0-9]+\">[^<]+</image>"
  screenshots "${metainfo}")
list(LENGTH screenshots screenshot_count)
if(screenshot_count LESS 3)
  fail("the metainfo has ${screenshot_count} captioned screenshots:\n${metainfo}")
endif()
foreach(screenshot IN LISTS screenshots)
  string(REGEX MATCH "width=\"([0-9]+)\" height=\"([0-9]+)\">[^<]*/([^/<]+)</image>" _ "${screenshot}")
  set(width ${CMAKE_MATCH_1})
  set(height ${CMAKE_MATCH_2})
  set(picture "${SCREENSHOTS_DIR}/${CMAKE_MATCH_3}")
  if(NOT EXISTS "${picture}")
    fail("the screenshot ${CMAKE_MATCH_3} is not in ${SCREENSHOTS_DIR}")
  endif()
  # A PNG's width and height are the two big-endian words after its signature and IHDR's head.
  file(READ "${picture}" ihdr OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${ihdr}" 0 8 png_width)
  string(SUBSTRING "${ihdr}" 8 8 png_height)
  math(EXPR png_width "0x${png_width}")
  math(EXPR png_height "0x${png_height}")
  math(EXPR ratio_off "${width} * 9 - ${height} * 16")
  if(NOT png_width EQUAL width OR NOT png_height EQUAL height OR width LESS 1136 OR NOT ratio_off EQUAL 0)
    fail("${picture} is ${png_width}x${png_height}, declared ${width}x${height}: not 16:9 and 1136 wide or more")
  endif()
endforeach()
file(STRINGS "${usr}/share/applications/${APP_ID}.desktop" icon_line REGEX "^Icon=")
if(NOT icon_line STREQUAL "Icon=${APP_ID}" OR NOT ICON_NAME STREQUAL APP_ID)
  fail("the icon is not named after the application id ${APP_ID}: ${icon_line}, ${ICON_NAME}")
endif()
run_checked(${DESKTOP_FILE_VALIDATE} "${usr}/share/applications/${APP_ID}.desktop")
expect_silent("desktop-file-validate" "${run_out}${run_err}")

# man's own check, as lintian runs it: every warning of groff is printed.
run_checked(${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
  ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z "${usr}/share/man/man6/hotdog.6.gz")
expect_silent("man --warnings" "${run_err}")
run_checked(${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80 ${MAN} -l "${usr}/share/man/man6/hotdog.6.gz")
foreach(section "SYNOPSIS" "OPTIONS" "SCRIPTS" "FILES" "EXIT STATUS" "--quiet")
  if(NOT run_out MATCHES "${section}")
    fail("the manual page has no ${section}")
  endif()
endforeach()

# ---- The unpacked game. The fonts links point where fonts-comfortaa and fonts-liberation2
# put their files; in the scratch root those are the build machine's own.
file(CREATE_LINK /usr/share/fonts "${usr}/share/fonts" SYMBOLIC)
# One picture taken out of the unpacked assets is reported missing although the build tree still
# has it: the unpacked program reads its own assets.
set(removed loading/loading_1136x768.jpg)
file(REMOVE "${usr}/share/hotdog/${removed}")
set(home "${SCRATCH}/home")
file(WRITE "${home}/.config/user-dirs.dirs" "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n")
# A whole game to the result screen, then its album copy.
file(READ "${GAME_SCRIPT}" game)
file(WRITE "${SCRATCH}/script.txt" "${game}tap 374 160\nwait 0.5\nshot result\n")
run_checked(${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME --unset=XDG_CACHE_HOME --unset=XDG_CONFIG_HOME --unset=XDG_STATE_HOME
  --unset=XDG_PICTURES_DIR --unset=DISPLAY --unset=WAYLAND_DISPLAY "HOME=${home}"
  "${usr}/games/hotdog" --headless --script "${SCRATCH}/script.txt" --shots "${SCRATCH}/shots")
if(NOT run_err MATCHES "cannot read ${removed}")
  fail("the unpacked program did not read its own assets; standard error:\n${run_err}")
endif()
# That warning is all: the game's details went to its log file.
string(REGEX REPLACE "[^\n]*cannot read ${removed}[^\n]*\n?" "" errors "${run_err}")
expect_silent("a whole game of the unpacked program on standard error" "${errors}")
set(logged "${home}/.local/state/hotdog/hotdog.log")
if(NOT EXISTS "${logged}")
  fail("no log in ~/.local/state/hotdog")
endif()
file(READ "${logged}" logged)
if(NOT logged MATCHES "1111111111111111bakehotdog init\n" OR NOT logged MATCHES "cannot read ${removed}")
  fail("the log file lacks the game's lines:\n${logged}")
endif()
if(NOT run_out MATCHES "image=UI/" OR NOT run_out MATCHES "ShareLayer")
  fail("the game did not reach the result screen; standard output:\n${run_out}")
endif()
if(NOT EXISTS "${SCRATCH}/shots/result.png")
  fail("the shot was not written")
endif()
file(GLOB album "${home}/Bilder/hot dog/*.jpg")
file(GLOB programs "${home}/.cache/hotdog/programs/*.bin")
if(NOT album)
  fail("no album copy in the pictures folder user-dirs.dirs names (${home}/Bilder/hot dog)")
endif()
if(EXISTS "${home}/Pictures")
  fail("the album copy went into ~/Pictures, which user-dirs.dirs does not name")
endif()
if(NOT EXISTS "${home}/.local/share/hotdog/settings.sqlite")
  fail("the settings are not in ~/.local/share/hotdog")
endif()
if(NOT programs)
  fail("the linked programs are not kept in ~/.cache/hotdog/programs")
endif()
if(EXISTS "${home}/.local/share/hotdog/.programs" OR EXISTS "${home}/.local/share/hotdog/.cache")
  fail("caches were written into the data folder")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
