# Run by cmake --install after the last file is installed: records, for lumaris-uninstall.cmake,
# the files this install put in place and the folders it made (lumaris_made_folders), under the
# DESTDIR it installed into. Each DESTDIR has a record of its own in lumaris_install_records, so
# that an install elsewhere (the package's staging folder, a test's DESTDIR) leaves the record of a
# live install alone; an install into the same DESTDIR again adds to its record.
cmake_policy(VERSION 3.25)
set(root "$ENV{DESTDIR}")
string(MD5 key "${root}")
set(record "${lumaris_install_records}/${key}.cmake")
set(recorded_files)
set(recorded_folders)
if(EXISTS "${record}")
  include("${record}")
endif()
list(TRANSFORM CMAKE_INSTALL_MANIFEST_FILES PREPEND "${root}" OUTPUT_VARIABLE installed)
list(APPEND recorded_files ${installed})
list(APPEND recorded_folders ${lumaris_made_folders})
list(REMOVE_DUPLICATES recorded_files)
list(REMOVE_DUPLICATES recorded_folders)
file(WRITE "${record}"
     "set(recorded_root [==[${root}]==])\n"
     "set(recorded_files [==[${recorded_files}]==])\n"
     "set(recorded_folders [==[${recorded_folders}]==])\n")
