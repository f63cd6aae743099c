# Installs the build into a temporary prefix and checks what the desktop needs
# to open a double-clicked ".tm4" dossier in Tramelo: the launcher, valid and
# naming the dossier type, the type itself with its glob, and the icon; and the
# web module beside the program, which does not load the web engine itself.
# Usage: cmake -DBUILD_DIR=... -DPREFIX=... -P check-install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(path bin/tramelo bin/libtramelo_web.so share/applications/tramelo.desktop share/mime/packages/tramelo.xml
             share/icons/hicolor/256x256/apps/tramelo.png)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "missing after install: ${path}")
  endif()
endforeach()

file(READ "${PREFIX}/share/applications/tramelo.desktop" desktop)
foreach(line "Exec=tramelo %F" "MimeType=application/x-tramelo-dossier;" "Icon=tramelo" "Type=Application")
  string(FIND "${desktop}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the launcher lacks \"${line}\"")
  endif()
endforeach()

# The desktop's own validator (desktop-file-utils, installed by scripts/install-deps
# with the tests): a launcher it rejects may be left out of the menus.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(NOT DESKTOP_FILE_VALIDATE)
  message(FATAL_ERROR "desktop-file-validate is missing: run scripts/install-deps")
endif()
execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${PREFIX}/share/applications/tramelo.desktop"
                RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT result EQUAL 0 OR report MATCHES "error")
  message(FATAL_ERROR "desktop-file-validate rejects the launcher: ${report}")
endif()

file(READ "${PREFIX}/share/mime/packages/tramelo.xml" mime)
foreach(fragment "type=\"application/x-tramelo-dossier\"" "pattern=\"*.tm4\"")
  string(FIND "${mime}" "${fragment}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the dossier type lacks ${fragment}")
  endif()
endforeach()

# Where the desktop's database tool is there, the type must be known to it.
find_program(UPDATE_MIME update-mime-database)
if(UPDATE_MIME)
  file(READ "${PREFIX}/share/mime/globs2" globs)
  string(FIND "${globs}" "application/x-tramelo-dossier:*.tm4" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the shared MIME database does not map *.tm4 to the dossier type")
  endif()
endif()

# The web engine comes with the module, when a page is first shown: starting the
# program does not load it.
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${PREFIX}/bin/tramelo" RESOLVED_DEPENDENCIES_VAR libraries)
list(FILTER libraries INCLUDE REGEX "libQt6(WebEngine|WebChannel|Quick|Qml|Positioning)")
if(libraries)
  message(FATAL_ERROR "the program loads the web engine at start: ${libraries}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
