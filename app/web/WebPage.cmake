# The page: lumidrift.js and its .wasm, the built res/ folder packed into
# lumidrift.data at the root of the browser's file system, and the page that
# loads them, all at the top of the build folder so that serving it serves
# the game.
add_executable(lumidrift web/WebMain.cpp)
target_link_libraries(lumidrift PRIVATE lumidrift_app lumidrift_backends lumidrift_warnings)
set_target_properties(lumidrift PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
target_link_options(lumidrift PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  -sEXPORTED_FUNCTIONS=_main,_malloc
  -lidbfs.js
  "SHELL:--preload-file ${LUMIDRIFT_WEB_RES_DIR}@/res")
set_property(TARGET lumidrift APPEND PROPERTY LINK_DEPENDS ${LUMIDRIFT_WEB_RES_DIR})
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/page/index.html ${PROJECT_BINARY_DIR}/index.html
               COPYONLY)
# The page's script knows the downloads' sizes, so it is written after each link.
set(page_script ${CMAKE_CURRENT_SOURCE_DIR}/web/page/page.js.in)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/page.js
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${PROJECT_BINARY_DIR} -DTEMPLATE=${page_script}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/web/PageScript.cmake
  DEPENDS lumidrift ${page_script} ${CMAKE_CURRENT_SOURCE_DIR}/web/PageScript.cmake
  COMMENT "Writing the page's script")
add_custom_target(lumidrift_page_script ALL DEPENDS ${PROJECT_BINARY_DIR}/page.js)
