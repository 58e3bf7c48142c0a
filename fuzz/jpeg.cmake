# Fuzzes the JPEG layer with arbitrary bytes: the header, the 24-bit decode and the quantized
# decode. Its seeds are a few tiny files written by the layer's own encoder at build time.
add_executable(fuzz-jpeg ${CMAKE_CURRENT_SOURCE_DIR}/jpeg/FuzzJpeg.cpp)
lumaris_warnings(fuzz-jpeg)
target_link_libraries(fuzz-jpeg PRIVATE jpeg)
target_link_options(fuzz-jpeg PRIVATE -fsanitize=fuzzer)

# Not named fuzz-*: scripts/fuzz.sh runs everything of that name in bin/ as a fuzzer.
add_executable(jpeg-fuzz-seeds ${CMAKE_CURRENT_SOURCE_DIR}/jpeg/WriteSeeds.cpp)
lumaris_warnings(jpeg-fuzz-seeds)
target_link_libraries(jpeg-fuzz-seeds PRIVATE jpeg-encoder)

set(jpeg_seed_dir ${CMAKE_BINARY_DIR}/seeds/fuzz-jpeg)
set(jpeg_seeds colour.jpg odd-size.jpg grey.jpg progressive.jpg progressive-grey.jpg
               cut-in-data.jpg)
list(TRANSFORM jpeg_seeds PREPEND ${jpeg_seed_dir}/)
add_custom_command(OUTPUT ${jpeg_seeds}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${jpeg_seed_dir}
                   COMMAND jpeg-fuzz-seeds ${jpeg_seed_dir}
                   DEPENDS jpeg-fuzz-seeds
                   COMMENT "Writing the seeds of fuzz-jpeg"
                   VERBATIM)
add_custom_target(fuzz-jpeg-seeds ALL DEPENDS ${jpeg_seeds})
add_dependencies(fuzz-jpeg fuzz-jpeg-seeds)
