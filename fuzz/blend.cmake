# The blend kernels on random geometry, masks and levels, with buffers sized to the kernels'
# contract so that AddressSanitizer sees any access outside them.
file(GLOB blend_fuzz_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/blend/*.cpp)
if(blend_fuzz_sources)
  add_executable(fuzz-blend ${blend_fuzz_sources})
  target_compile_options(fuzz-blend PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz-blend PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz-blend PRIVATE blend)
endif()
