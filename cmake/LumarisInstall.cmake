# The installed layout. The program and its two pictures share a folder of their own, since the
# program reads its pictures from the folder of its own executable; bin/ holds relative links to
# the program and to the frame benchmark, which lives beside it for the same reason. Nothing else
# of the build (tests, other benchmarks, the generator) is installed.
include(GNUInstallDirs)

set(LUMARIS_INSTALL_PROGRAMDIR lib/lumaris CACHE STRING
    "Folder, under the prefix, of the program and its pictures")

set(program_targets lumaris)
if(TARGET lumaris-bench)
  list(APPEND program_targets lumaris-bench)
endif()
install(TARGETS ${program_targets} RUNTIME DESTINATION ${LUMARIS_INSTALL_PROGRAMDIR})
# The compilers' and libraries' version notes (.comment) are of no use to a running program; Debian
# drops them from what it ships.
foreach(program ${program_targets})
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${LUMARIS_INSTALL_PROGRAMDIR}/${program}\"
    COMMAND_ERROR_IS_FATAL ANY)")
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/bin/Velkora1.jpg ${CMAKE_BINARY_DIR}/bin/k&t.jpg
        DESTINATION ${LUMARIS_INSTALL_PROGRAMDIR})

# The links are made in the build folder and installed as links, so cmake --install, a DESTDIR
# and CPack all place the same relative link.
file(RELATIVE_PATH link_target /${CMAKE_INSTALL_BINDIR} /${LUMARIS_INSTALL_PROGRAMDIR})
set(link_dir ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${link_dir})
foreach(program ${program_targets})
  file(CREATE_LINK ${link_target}/${program} ${link_dir}/${program} SYMBOLIC)
  install(FILES ${link_dir}/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# The desktop entry, the icon at each size in the hicolor theme, and the AppStream metainfo.
set(LUMARIS_APP_ID org.lumaris.Lumaris)
configure_file(${CMAKE_SOURCE_DIR}/data/${LUMARIS_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/data/${LUMARIS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/data/${LUMARIS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/data/${LUMARIS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${LUMARIS_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/lumaris)

# A manual page for each program in bin/, compressed reproducibly as Debian keeps them.
foreach(program ${program_targets})
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  configure_file(${CMAKE_SOURCE_DIR}/data/${program}.1.in ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz
                     COMMAND gzip -9nc ${page} > ${page}.gz
                     DEPENDS ${page}
                     COMMENT "Compressing the manual page of ${program}"
                     VERBATIM)
  add_custom_target(${program}-manual-page ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
