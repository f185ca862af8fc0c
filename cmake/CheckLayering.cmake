# Fails when a source file includes across a layer it must not reach:
#   the rules (board/, data/, engine/) and the game's helpers they may use
#   (util/) never see the engine layer, a back end or SDL; only the back ends
#   (and their tests) include SDL; the engine layer (platform/) never sees a back
#   end, the app or a screen; the play screen and the menus never include
#   each other (they meet through ui/Navigation.h); a benchmark never includes
#   a test file (the shared helpers are in testing/).
# cmake -DSOURCE_DIR=... -P CheckLayering.cmake
# Every folder of the tree that holds sources, so that a new one is checked
# too; build folders and hidden ones are not the project's sources.
file(GLOB entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(folders)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${SOURCE_DIR}/${entry} AND NOT entry MATCHES "^(build|\\.)")
    list(APPEND folders ${entry})
  endif()
endforeach()
set(sdl "(SDL2/)?SDL[A-Za-z0-9_]*\\.h")

# Each rule: the folders it covers, the folders exempt from it, what they may
# not include (a regular expression on the included name) and why.
set(rules rules engine_layer screens_play screens_menus sdl benchmarks)
set(rules_covers board data engine util)
set(rules_exempt)
set(rules_forbids "^(platform|backends)/|^${sdl}$")
set(rules_says "the rules and their helpers (board, data, engine, util) include neither the engine layer, a back end nor SDL")
set(engine_layer_covers platform)
set(engine_layer_exempt)
set(engine_layer_forbids "^(backends|app|menus|play|ui)/")
set(engine_layer_says "the engine layer (platform) includes no back end, app or screen")
set(screens_play_covers play)
set(screens_play_exempt)
set(screens_play_forbids "^menus/")
set(screens_play_says "the play screen and the menus meet only through ui/Navigation.h")
set(screens_menus_covers menus)
set(screens_menus_exempt)
set(screens_menus_forbids "^play/")
set(screens_menus_says "${screens_play_says}")
set(sdl_covers ${folders})
set(sdl_exempt backends tests/backends)
set(sdl_forbids "^${sdl}$")
set(sdl_says "only the back ends and their tests include SDL")
set(benchmarks_covers benchmarks)
set(benchmarks_exempt)
set(benchmarks_forbids "^tests/")
set(benchmarks_says "a benchmark includes no test file (shared helpers live in testing/)")

function(in_folders path result)
  set(found FALSE)
  foreach(folder IN LISTS ARGN)
    if(path MATCHES "^${folder}/")
      set(found TRUE)
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

set(problems "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp
       ${SOURCE_DIR}/${folder}/*.h)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(included ${CMAKE_MATCH_1})
      foreach(rule IN LISTS rules)
        in_folders(${source} covered ${${rule}_covers})
        in_folders(${source} exempt ${${rule}_exempt})
        if(covered AND NOT exempt AND included MATCHES "${${rule}_forbids}")
          string(APPEND problems "${source}:${number}: includes ${included}: ${${rule}_says}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(problems)
  # One line per include, unwrapped, so that each names its file and line.
  message(NOTICE "${problems}")
  message(FATAL_ERROR "Includes that cross the layers: see the lines above")
endif()
