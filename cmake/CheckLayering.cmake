# Fails when a source file includes what its folder may not. Each folder names
# the folders it may include besides its own, and nothing else passes: a new
# folder may include nothing of the project's until it is given a line here.
# Includes name a path from the project root; the system headers of a back end
# (SDL, Emscripten and its WebGL) are seen only in that back end.
# cmake -DSOURCE_DIR=... -P CheckLayering.cmake
cmake_minimum_required(VERSION 3.25)

# The game's floors, lowest first. A folder of platform/ is a floor of its own,
# and "platform" stands for all of them.
set(may_include_util "")
set(may_include_data "")
set(may_include_board "")
set(may_include_engine board data)
set(may_include_settings data platform/services)
# The engine layer: base; the devices a back end implements; drawing and
# sound; nodes; the actions and the input that act on nodes; the director that
# runs them all; widgets, scene files and the run loop on top. Services and the
# plug-ins over them stand apart from the scene graph.
set(may_include_platform/base "")
set(may_include_platform/services platform/base)
set(may_include_platform/plugins platform/base platform/services)
set(may_include_platform/device platform/base)
set(may_include_platform/render platform/base platform/device)
set(may_include_platform/audio platform/device)
set(may_include_platform/nodes platform/base platform/render)
set(may_include_platform/actions platform/base platform/nodes)
set(may_include_platform/input platform/base platform/nodes)
set(may_include_platform/director
    platform/actions platform/audio platform/base platform/device platform/input platform/nodes
    platform/render)
set(may_include_platform/widgets
    platform/device platform/director platform/input platform/nodes platform/render)
set(may_include_platform/scenefile
    platform/base platform/device platform/director platform/nodes platform/widgets)
set(may_include_platform/app platform/device platform/director)
# The screens build on nodes and widgets and never touch a device; play/ and
# menus/ meet only through ui/.
set(screens_use
    platform/actions platform/audio platform/base platform/director platform/input platform/nodes
    platform/plugins platform/scenefile platform/services platform/widgets)
set(may_include_ui ${screens_use})
set(may_include_menus data engine settings ui util ${screens_use})
set(may_include_play board data engine settings ui util ${screens_use})
set(may_include_backends platform/base platform/device platform/input platform/plugins
                         platform/services)
set(may_include_app backends data menus play ui util platform)
# The programs and checks around the game. Only tests/ sees test files; the
# helpers that others share live in testing/.
set(may_include_testing app platform)
set(may_include_res backends)
set(may_include_tools app backends board data engine menus play settings testing ui util platform)
set(may_include_fuzz app backends data menus play testing tools ui util platform)
set(may_include_benchmarks app backends data engine play testing tools platform)
set(may_include_tests
    app backends benchmarks board data engine fuzz menus platform play settings testing tools ui
    util)

# Includes that run up a floor today. Each closes a circle still to be broken,
# so it is named here rather than hidden in the floors above.
set(climbs_platform/render platform/director) # a picture finds its texture and scale there
# A node runs its actions, and the stage it takes them to adopts those it
# started off stage: nodes and actions are one floor, in two folders.
set(climbs_platform/nodes platform/actions)

# The system headers of each back end, and the folders that may include them.
set(backend_headers sdl browser)
set(sdl_headers "^(SDL2/)?SDL[A-Za-z0-9_]*\\.h$")
set(sdl_folders backends/sdl backends/headless backends/window backends/baselines tests/backends)
set(browser_headers "^(emscripten(\\.h|/.+)|GLES[23]/.+|EGL/.+)$")
# app/web is no back end, but the browser program hands its frame loop to the
# browser itself until the web back end takes that over.
set(browser_folders backends/web benchmarks/web app/web)

# Every folder of the tree that holds sources, so that a new one is checked
# too; build folders and hidden ones are not the project's sources.
file(GLOB entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(folders)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${SOURCE_DIR}/${entry} AND NOT entry MATCHES "^(build|\\.)")
    list(APPEND folders ${entry})
  endif()
endforeach()
# A header of a folder the list names is the project's even where the tree
# lacks the folder.
get_cmake_property(variables VARIABLES)
foreach(variable IN LISTS variables)
  if(variable MATCHES "^may_include_([^/]+)")
    list(APPEND folders ${CMAKE_MATCH_1})
  endif()
endforeach()
list(REMOVE_DUPLICATES folders)

# The floor a file stands on: its platform/ subfolder, or its top folder.
function(floor_of path result)
  if(path MATCHES "^(platform/[^/]+)/")
    set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${result} "" PARENT_SCOPE)
  endif()
endfunction()

function(under_any path result)
  set(found FALSE)
  foreach(folder IN LISTS ARGN)
    if(path MATCHES "^${folder}/")
      set(found TRUE)
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# A project header names one of the tree's folders first.
function(project_folder included result)
  set(${result} "" PARENT_SCOPE)
  if(included MATCHES "^([^/]+)/")
    if(CMAKE_MATCH_1 IN_LIST folders)
      floor_of(${included} floor)
      set(${result} ${floor} PARENT_SCOPE)
    endif()
  endif()
endfunction()

# Sets problem to why a system header may not be included from source.
function(judge_system source included quoted problem)
  set(${problem} "" PARENT_SCOPE)
  if(quoted)
    set(${problem} "a project header is named by its path from the project root" PARENT_SCOPE)
  endif()
  foreach(backend IN LISTS backend_headers)
    under_any(${source} inside ${${backend}_folders})
    if(included MATCHES "${${backend}_headers}" AND NOT inside)
      string(REPLACE ";" ", " owners "${${backend}_folders}")
      set(${problem} "only ${owners} include this back end's headers" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# Sets problem to why source may not include included, or to "" when it may.
function(judge source included quoted problem)
  project_folder(${included} target)
  if(target STREQUAL "")
    judge_system(${source} ${included} ${quoted} found)
    set(${problem} "${found}" PARENT_SCOPE)
    return()
  endif()
  floor_of(${source} floor)
  under_any(${included} permitted ${floor} ${may_include_${floor}} ${climbs_${floor}})
  set(${problem} "" PARENT_SCOPE)
  if(NOT permitted)
    string(REPLACE ";" ", " allowed "${may_include_${floor}}")
    if(allowed STREQUAL "")
      set(allowed "nothing but itself")
    endif()
    set(${problem} "${floor}/ may include ${allowed}" PARENT_SCOPE)
  endif()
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
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(included ${CMAKE_MATCH_2})
      set(quoted FALSE)
      if(CMAKE_MATCH_1 STREQUAL "\"")
        set(quoted TRUE)
      endif()
      judge(${source} ${included} ${quoted} problem)
      if(NOT problem STREQUAL "")
        string(APPEND problems "${source}:${number}: includes ${included}: ${problem}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  # One line per include, unwrapped, so that each names its file and line.
  message(NOTICE "${problems}")
  message(FATAL_ERROR "Includes that cross the layers: see the lines above")
endif()
