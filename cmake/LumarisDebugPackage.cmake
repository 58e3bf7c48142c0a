# Run by CPack after it made the packages (CPACK_POST_BUILD_SCRIPTS): mends the debug symbols'
# package as Debian makes it. CMake 3.25 writes that package's md5sums with the absolute paths of
# its staging folder, which dpkg --verify and lintian then miss, and gives it no documents; Debian
# points a -dbgsym package's document folder at its program's, whose version it depends on.
foreach(package ${CPACK_PACKAGE_FILES})
  if(NOT package MATCHES "/([^/_]+)-dbgsym_[^/]+\\.ddeb$")
    continue()
  endif()
  set(program_package ${CMAKE_MATCH_1})
  set(root ${package}.contents)
  file(REMOVE_RECURSE ${root})
  execute_process(COMMAND dpkg-deb --raw-extract ${package} ${root} COMMAND_ERROR_IS_FATAL ANY)

  set(sums)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/usr/*)
  list(SORT files)
  foreach(file ${files})
    file(MD5 ${root}/${file} sum)
    string(APPEND sums "${sum}  ${file}\n")
    # Debian ships debug information as data, not as programs.
    file(CHMOD ${root}/${file} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endforeach()
  file(WRITE ${root}/DEBIAN/md5sums "${sums}")
  file(MAKE_DIRECTORY ${root}/usr/share/doc)
  file(CREATE_LINK ${program_package} ${root}/usr/share/doc/${program_package}-dbgsym SYMBOLIC)

  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build ${root} ${package}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${root})
endforeach()
