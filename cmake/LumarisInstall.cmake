# The installed layout. The program and the frame benchmark share a folder of their own, since the
# program reads its pictures from the folder of its own executable; the pictures, the same on every
# architecture, live in share/lumaris, with relative links to them in the programs' folder. bin/
# holds relative links to the two programs and the script lumaris-fade. Nothing else of the build
# (tests, other benchmarks, the generator) is installed.
include(GNUInstallDirs)

set(LUMARIS_INSTALL_PROGRAMDIR lib/lumaris CACHE STRING
    "Folder, under the prefix, of the program and the frame benchmark")
set(picture_dir ${CMAKE_INSTALL_DATADIR}/lumaris)
set(pictures Velkora1.jpg k&t.jpg)

# Every folder the install rules put files in, for the record of the folders an install makes
# (LumarisInstallFolders.cmake, first of all rules), which with the record of the installed files
# (LumarisInstallRecord.cmake, after all rules) lets lumaris-uninstall.cmake remove them again.
set(install_folders ${CMAKE_INSTALL_BINDIR} ${LUMARIS_INSTALL_PROGRAMDIR} ${picture_dir}
    ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo
    ${CMAKE_INSTALL_DATAROOTDIR}/doc/lumaris ${CMAKE_INSTALL_MANDIR}/man1)
foreach(size ${LUMARIS_ICON_SIZES})
  list(APPEND install_folders ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
set(LUMARIS_INSTALL_RECORDS ${CMAKE_BINARY_DIR}/install-records)
install(CODE "set(lumaris_install_folders [==[${install_folders}]==])
              set(lumaris_install_records [==[${LUMARIS_INSTALL_RECORDS}]==])")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/LumarisInstallFolders.cmake)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR}
               CALL install SCRIPT ${CMAKE_SOURCE_DIR}/cmake/LumarisInstallRecord.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/LumarisUninstall.cmake.in
               ${CMAKE_BINARY_DIR}/lumaris-uninstall.cmake @ONLY)

# The package promises the frame benchmark beside the program, so every build that installs builds
# it too.
set(program_targets lumaris lumaris-bench)
install(TARGETS ${program_targets} RUNTIME DESTINATION ${LUMARIS_INSTALL_PROGRAMDIR})
list(TRANSFORM pictures PREPEND ${CMAKE_BINARY_DIR}/bin/ OUTPUT_VARIABLE picture_files)
install(FILES ${picture_files} DESTINATION ${picture_dir})

# The links are made in the build folder and installed as links, so cmake --install, a DESTDIR
# and the Debian package all place the same relative link.
function(lumaris_install_link from_dir to_dir name)
  file(RELATIVE_PATH target /${from_dir} /${to_dir}/${name})
  set(link ${CMAKE_BINARY_DIR}/install-links/${from_dir}/${name})
  get_filename_component(folder ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${target} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION ${from_dir})
endfunction()
foreach(program ${program_targets})
  lumaris_install_link(${CMAKE_INSTALL_BINDIR} ${LUMARIS_INSTALL_PROGRAMDIR} ${program})
endforeach()
foreach(picture ${pictures})
  lumaris_install_link(${LUMARIS_INSTALL_PROGRAMDIR} ${picture_dir} ${picture})
endforeach()

# lumaris-fade starts the program with pictures of the user's own; it finds the program's folder
# relative to its own.
file(RELATIVE_PATH LUMARIS_PROGRAM_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${LUMARIS_INSTALL_PROGRAMDIR})
configure_file(${CMAKE_SOURCE_DIR}/data/lumaris-fade.in ${CMAKE_BINARY_DIR}/install-scripts/lumaris-fade
               @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/install-scripts/lumaris-fade DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop entry, the icon at each size in the hicolor theme, and the AppStream metainfo.
configure_file(${CMAKE_SOURCE_DIR}/data/${LUMARIS_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/data/${LUMARIS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/data/${LUMARIS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/data/${LUMARIS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Each icon file by name, so that what else a build folder's theme holds (an icon under an earlier
# name) stays out.
foreach(size ${LUMARIS_ICON_SIZES})
  set(icon_folder hicolor/${size}x${size}/apps)
  install(FILES ${LUMARIS_ICON_DIR}/${icon_folder}/${LUMARIS_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/${icon_folder})
endforeach()

# Compresses a file reproducibly (no name, no time stamp) at build time, as Debian keeps manual
# pages and documents, into FILE.gz in the folder OUTPUT_DIR by the target NAME, and installs it
# into DESTINATION.
function(lumaris_install_compressed file output_dir destination name)
  get_filename_component(base ${file} NAME)
  set(compressed ${output_dir}/${base}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND gzip -9nc ${file} > ${compressed}
                     DEPENDS ${file}
                     COMMENT "Compressing ${base}"
                     VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/doc)
lumaris_install_compressed(${CMAKE_SOURCE_DIR}/README.md ${CMAKE_BINARY_DIR}/doc
                           ${CMAKE_INSTALL_DATAROOTDIR}/doc/lumaris readme)

# A manual page for each command in bin/.
foreach(program ${program_targets} lumaris-fade)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  configure_file(${CMAKE_SOURCE_DIR}/data/${program}.1.in ${page} @ONLY)
  lumaris_install_compressed(${page} ${CMAKE_BINARY_DIR}/man ${CMAKE_INSTALL_MANDIR}/man1
                             ${program}-manual-page)
endforeach()
