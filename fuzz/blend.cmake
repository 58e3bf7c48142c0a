# The blend kernels on random geometry, masks and levels, with buffers sized to the kernels'
# contract so that AddressSanitizer sees any access outside them.
add_executable(fuzz-blend ${CMAKE_CURRENT_SOURCE_DIR}/blend/BlendKernels_fuzz.cpp)
lumaris_warnings(fuzz-blend)
target_compile_options(fuzz-blend PRIVATE -fsanitize=fuzzer)
target_link_options(fuzz-blend PRIVATE -fsanitize=fuzzer)
target_link_libraries(fuzz-blend PRIVATE blend)
