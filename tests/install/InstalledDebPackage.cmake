# Makes the .deb, checks its dependencies and contents, unpacks it into a scratch root and runs
# the unpacked program headless from an unrelated folder, without --assets.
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

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/packages" "${SCRATCH}/root" "${SCRATCH}/elsewhere")

# The package, from the build as it stands (cpack installs it first, as `cmake --install` does).
run_checked(${CMAKE_CPACK_COMMAND} -G DEB -B "${SCRATCH}/packages" --config "${BUILD_DIR}/CPackConfig.cmake")
file(GLOB debs "${SCRATCH}/packages/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  fail("expected one .deb, found: ${debs}")
endif()

# Its dependencies are those of the libraries the program links, found by dpkg-shlibdeps.
run_checked(${DPKG_DEB} --field ${debs} Depends)
set(depends "${run_out}")
message(STATUS "Depends: ${depends}")
foreach(library libsdl2 libavcodec libsqlite3 libpng16 libturbojpeg libfreetype6 libegl1 libgles2 libc6)
  if(NOT depends MATCHES "(^|, )${library}")
    fail("the dependencies name no ${library}: ${depends}")
  endif()
endforeach()

run_checked(${DPKG_DEB} -x ${debs} "${SCRATCH}/root")
set(usr "${SCRATCH}/root/usr")
foreach(file bin/hotdog share/applications/hotdog.desktop share/hotdog/fonts/arial.ttf
             share/icons/hicolor/48x48/apps/${ICON_NAME}.png share/icons/hicolor/256x256/apps/${ICON_NAME}.png)
  if(NOT EXISTS "${usr}/${file}")
    fail("the package has no /usr/${file}")
  endif()
endforeach()
if(DESKTOP_FILE_VALIDATE)
  run_checked(${DESKTOP_FILE_VALIDATE} "${usr}/share/applications/hotdog.desktop")
endif()

# The unpacked program reads the unpacked assets: one picture taken out of them is reported
# missing although the build tree still has it.
set(removed loading/loading_1136x768.jpg)
file(REMOVE "${usr}/share/hotdog/${removed}")
file(WRITE "${SCRATCH}/script.txt" "wait 0.1\nshot first\ntree\n")
run_checked("${usr}/bin/hotdog" --headless --script "${SCRATCH}/script.txt" --shots "${SCRATCH}/shots"
  --data "${SCRATCH}/data" --pictures "${SCRATCH}/pictures")
if(NOT run_err MATCHES "cannot read ${removed}")
  fail("the unpacked program did not read its own assets; standard error:\n${run_err}")
endif()
if(NOT run_out MATCHES "image=UI/")
  fail("the home screen shows no pictures; standard output:\n${run_out}")
endif()
if(NOT EXISTS "${SCRATCH}/shots/first.png")
  fail("the shot was not written")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
