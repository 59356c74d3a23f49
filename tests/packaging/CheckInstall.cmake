# Installs the build into a scratch prefix and checks what the desktop needs of it: the program
# with its engine library and data, a valid desktop entry whose command, icon and document type
# are the ones installed beside it, and the windows' class it names.
# Called as: cmake -DBUILD_DIR=... -DPREFIX=... -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

foreach(file bin/wordloom lib/wordloom/libGridwell.so bin/wordloom-thumbnailer
             "share/wordloom/Wordloom New.wlz" share/applications/wordloom.desktop
             share/icons/hicolor/scalable/apps/wordloom.svg share/mime/packages/wordloom.xml
             share/thumbnailers/wordloom.thumbnailer)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

set(entry "${PREFIX}/share/applications/wordloom.desktop")
file(STRINGS "${entry}" exec REGEX "^Exec=")
file(STRINGS "${entry}" icon REGEX "^Icon=")
file(STRINGS "${entry}" mime REGEX "^MimeType=")
file(STRINGS "${entry}" wmclass REGEX "^StartupWMClass=")
file(READ "${PREFIX}/share/mime/packages/wordloom.xml" types)
string(REGEX MATCH "mime-type type=\"([^\"]+)\"" found "${types}")
set(type "${CMAKE_MATCH_1}")
if(NOT exec STREQUAL "Exec=wordloom %F")
  message(FATAL_ERROR "the entry must start the installed program with the documents: ${exec}")
endif()
if(NOT icon STREQUAL "Icon=wordloom")
  message(FATAL_ERROR "the entry's icon is not the installed one: ${icon}")
endif()
# The class Qt gives the program's X11 windows is the application's name: the desktop matches the
# windows to the entry by it (its icon in task bars, the end of the start-up notification).
if(NOT wmclass STREQUAL "StartupWMClass=Wordloom")
  message(FATAL_ERROR "the entry does not name the windows' class: ${wmclass}")
endif()
# (file(STRINGS) keeps the entry's ";" escaped, so the type is matched, not the whole line.)
if(NOT mime MATCHES "^MimeType=${type}")
  message(FATAL_ERROR "the entry does not open the document type ${type}: ${mime}")
endif()

find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND "${validate}" "${entry}" RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${said}")
  endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")
