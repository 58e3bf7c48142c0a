# Hardening as Debian builds its packages: the flags that dpkg-buildflags adds for every hardening
# feature (hardening=+all) beyond what it gives with none (hardening=-all), so the build type keeps
# choosing the optimisation and debug information. On Debian 12 and amd64 that is
# _FORTIFY_SOURCE=2, the strong stack protector, format checks, and read-only relocations with
# immediate binding; position-independent executables are the compiler's default there. Without
# dpkg-buildflags (not a Debian system) the build is made as the compiler defaults have it.
option(LUMARIS_HARDENING "Compile and link with the hardening flags of dpkg-buildflags" ON)
if(NOT LUMARIS_HARDENING)
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: building without Debian's hardening flags")
  return()
endif()

function(lumaris_hardening_flags kind out)
  foreach(features +all -all)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${features}
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags${features} UNIX_COMMAND "${flags}")
  endforeach()
  list(REMOVE_ITEM flags+all ${flags-all})
  set(${out} ${flags+all} PARENT_SCOPE)
endfunction()

lumaris_hardening_flags(CPPFLAGS preprocessor_flags)
lumaris_hardening_flags(CXXFLAGS compiler_flags)
lumaris_hardening_flags(LDFLAGS linker_flags)
string(REPLACE ";" " " shown "${preprocessor_flags};${compiler_flags};${linker_flags}")
message(STATUS "Hardening flags of dpkg-buildflags: ${shown}")
# glibc's _FORTIFY_SOURCE needs an optimising build and warns in any other.
list(TRANSFORM preprocessor_flags REPLACE "^(-D_FORTIFY_SOURCE=.*)$"
     "$<$<NOT:$<CONFIG:Debug>>:\\1>")
add_compile_options(${preprocessor_flags} ${compiler_flags})
add_link_options(${linker_flags})
