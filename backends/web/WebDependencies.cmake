# What the browser build needs instead of the desktop's packages. Emscripten
# looks only inside its own system root, where nlohmann-json and stb are not:
# their headers are taken from the host, through a folder that holds just
# them, so that no other host header can reach the wasm build.
find_path(LUMIDRIFT_NLOHMANN_HEADERS nlohmann/json.hpp PATHS /usr/include /usr/local/include
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(LUMIDRIFT_STB_HEADERS stb/stb_image.h PATHS /usr/include /usr/local/include
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(web_headers ${PROJECT_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
file(CREATE_LINK ${LUMIDRIFT_NLOHMANN_HEADERS}/nlohmann ${web_headers}/nlohmann SYMBOLIC)
file(CREATE_LINK ${LUMIDRIFT_STB_HEADERS}/stb ${web_headers}/stb SYMBOLIC)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_headers})
add_library(lumidrift_web_stb INTERFACE)
target_include_directories(lumidrift_web_stb SYSTEM INTERFACE ${web_headers}/stb)

# The game throws and catches: exceptions on in every object and the link.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The pictures, sounds and font come from a desktop build's res/ folder:
# rendering them takes host programs (rsvg-convert, sox and one of ours).
set(LUMIDRIFT_WEB_RES_DIR "" CACHE PATH "A built res/ folder to package into the page")
if(NOT IS_DIRECTORY "${LUMIDRIFT_WEB_RES_DIR}")
  message(FATAL_ERROR "Set LUMIDRIFT_WEB_RES_DIR to a built res/ folder (scripts/web.sh does)")
endif()
