# Run by cmake --install before the first file is installed: notes in lumaris_made_folders the
# folders, of those the install puts files in (lumaris_install_folders, under the prefix) and of
# their parents, that do not exist yet. LumarisInstallRecord.cmake records them after the last
# file, so that lumaris-uninstall.cmake removes the folders an install made and no other.
cmake_policy(VERSION 3.25)
set(lumaris_made_folders)
foreach(folder IN LISTS lumaris_install_folders)
  set(path "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${folder}")
  while(path AND NOT EXISTS "${path}" AND NOT path IN_LIST lumaris_made_folders)
    list(APPEND lumaris_made_folders "${path}")
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
endforeach()
