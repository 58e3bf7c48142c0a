# Run by cmake --install before the first file is installed: writes to the record the folders, of
# those the install puts files in (lumaris_install_folders, under the prefix) and their parents,
# that do not exist yet, so that lumaris-uninstall.cmake removes the folders an install made and
# no other. The record names the DESTDIR first; an install over one of the same root keeps what
# that one made.
cmake_policy(VERSION 3.25)
set(root "$ENV{DESTDIR}")
set(made)
if(EXISTS "${lumaris_folder_record}")
  file(STRINGS "${lumaris_folder_record}" made)
  list(POP_FRONT made recorded_root)
  if(NOT recorded_root STREQUAL "root=${root}")
    set(made)
  endif()
endif()
foreach(folder IN LISTS lumaris_install_folders)
  set(path "${root}${CMAKE_INSTALL_PREFIX}/${folder}")
  while(path AND NOT EXISTS "${path}" AND NOT path IN_LIST made)
    list(APPEND made "${path}")
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
endforeach()
list(PREPEND made "root=${root}")
list(JOIN made "\n" lines)
file(WRITE "${lumaris_folder_record}" "${lines}\n")
