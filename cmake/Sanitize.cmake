# -DLUMIDRIFT_SANITIZE=ON: every target of the build, tests included, runs
# under AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer.
# Undefined behaviour stops the program, so a report fails its test instead of
# scrolling past.
if(NOT LUMIDRIFT_SANITIZE)
  return()
endif()

# -DLUMIDRIFT_SANITIZE=thread: ThreadSanitizer instead, which cannot run
# beside AddressSanitizer, for the thread the settings are saved on. A race
# it sees fails the test at exit.
if(LUMIDRIFT_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  return()
endif()

add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# A smaller quarantine than the default 256 MB: tests that hold their peak
# memory to a budget would otherwise count freed blocks the sanitizer keeps.
# 64 MB still holds every block a test frees for long enough to catch a use
# after it is freed.
set(LUMIDRIFT_ASAN_OPTIONS
    "detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:quarantine_size_mb=64")

# CTest hands its own environment to every test, discovered ones too, so the
# options are set once here for the whole run. The suppressions name leaks of
# the system libraries a window loads, never our own code.
set(LUMIDRIFT_LSAN_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/lsan.supp)
configure_file(${CMAKE_CURRENT_LIST_DIR}/SanitizerEnvironment.cmake.in
               ${PROJECT_BINARY_DIR}/SanitizerEnvironment.cmake @ONLY)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
             ${PROJECT_BINARY_DIR}/SanitizerEnvironment.cmake)

# A window loads Mesa's GL driver and unloads it again before the leak check,
# so the blocks the driver keeps for good look leaked from an unknown module,
# which no suppression can name. The window tests preload the driver: it then
# stays, and what it keeps stays reachable. Loading it ahead of the sanitizer
# runtime is harmless: it defines none of the functions the runtime replaces.
find_library(LUMIDRIFT_MESA_DRIVER NAMES swrast_dri.so PATH_SUFFIXES dri)
if(LUMIDRIFT_MESA_DRIVER)
  set(LUMIDRIFT_WINDOW_TEST_ENVIRONMENT
      "LD_PRELOAD=${LUMIDRIFT_MESA_DRIVER}"
      "ASAN_OPTIONS=${LUMIDRIFT_ASAN_OPTIONS}:verify_asan_link_order=0")
endif()
