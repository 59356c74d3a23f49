# Builds the Debian package into a scratch folder and checks it as a distribution would: the
# files it installs, dependencies computed from the binaries, the desktop entry and the AppStream
# metainfo validated, and no lintian error where lintian is installed.
# Called as: cmake -DBUILD_DIR=... -DWORK=... -P CheckDebianPackage.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND cpack -G DEB -B "${WORK}" WORKING_DIRECTORY "${BUILD_DIR}"
                RESULT_VARIABLE packed OUTPUT_VARIABLE said ERROR_VARIABLE said)
file(GLOB debs "${WORK}/wordloom_*.deb")
if(NOT packed EQUAL 0 OR NOT debs)
  message(FATAL_ERROR "cpack failed: ${said}")
endif()
list(GET debs 0 deb)

execute_process(COMMAND dpkg-deb -c "${deb}" OUTPUT_VARIABLE listing)
foreach(file ./usr/bin/wordloom ./usr/bin/wordloom-thumbnailer ./usr/lib/wordloom/libGridwell.so
             "./usr/share/wordloom/Wordloom New.wlz" ./usr/share/wordloom/web/wlm_live.js
             ./usr/share/applications/wordloom.desktop ./usr/share/icons/hicolor/scalable/apps/wordloom.svg
             ./usr/share/mime/packages/wordloom.xml ./usr/share/thumbnailers/wordloom.thumbnailer
             ./usr/share/man/man1/wordloom.1.gz ./usr/share/man/man1/wordloom-thumbnailer.1.gz
             ./usr/share/metainfo/app.wordloom.Wordloom.metainfo.xml
             ./usr/share/doc/wordloom/copyright ./usr/share/doc/wordloom/changelog.gz)
  string(FIND "${listing}" " ${file}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not in the package: ${file}\n${listing}")
  endif()
endforeach()
if(listing MATCHES "/(bin|lib)/[^\n]*\\.a\n" OR listing MATCHES "/include/")
  message(FATAL_ERROR "the package holds build files:\n${listing}")
endif()

# The libraries' packages come from the binaries, not from a list typed by hand.
execute_process(COMMAND dpkg-deb -f "${deb}" Depends OUTPUT_VARIABLE depends)
foreach(package libqt6core6 libqt6widgets6 libqt6gui6 libboost-thread1.74.0 libhunspell libfontconfig1 libc6)
  if(NOT depends MATCHES "(^|, )${package}")
    message(FATAL_ERROR "the package does not depend on ${package}: ${depends}")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}/root")
execute_process(COMMAND dpkg-deb -x "${deb}" "${WORK}/root" RESULT_VARIABLE extracted)
if(NOT extracted EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed")
endif()
find_program(appstreamcli appstreamcli)
if(appstreamcli)
  execute_process(COMMAND "${appstreamcli}" validate --no-net
                          "${WORK}/root/usr/share/metainfo/app.wordloom.Wordloom.metainfo.xml"
                  RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate: ${said}")
  endif()
endif()
find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND "${validate}" "${WORK}/root/usr/share/applications/wordloom.desktop"
                  RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${said}")
  endif()
endif()
find_program(lintian lintian)
if(lintian)
  execute_process(COMMAND "${lintian}" --fail-on error --tag-display-limit 0 "${deb}"
                  RESULT_VARIABLE clean OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT clean EQUAL 0)
    message(FATAL_ERROR "lintian: ${said}")
  endif()
  message(STATUS "lintian: ${said}")
endif()
file(REMOVE_RECURSE "${WORK}")
