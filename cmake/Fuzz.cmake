# -DLUMIDRIFT_FUZZ=ON: all code is compiled with the coverage hooks libFuzzer
# steers by, and the targets in fuzz/ are built. Give LUMIDRIFT_SANITIZE=ON
# too, so that a fault shows up where it happens.
if(NOT LUMIDRIFT_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "LUMIDRIFT_FUZZ needs clang++ for libFuzzer: configure with CXX=clang++")
endif()
add_compile_options(-fsanitize=fuzzer-no-link)
