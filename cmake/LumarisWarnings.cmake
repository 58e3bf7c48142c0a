# Warnings are set on each of the project's own targets rather than for the whole tree, so that
# anything brought in from outside compiles with its own settings.
function(lumaris_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
