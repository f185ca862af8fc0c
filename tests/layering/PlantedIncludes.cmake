# Plants one include that breaks each layering rule, and some that are
# allowed, in a scratch tree and checks that CheckLayering.cmake names exactly
# the broken ones.
# cmake -DCHECKER=.../CheckLayering.cmake -DWORK_DIR=... -P PlantedIncludes.cmake
file(REMOVE_RECURSE ${WORK_DIR})
function(plant path text)
  file(WRITE ${WORK_DIR}/${path} "// planted\n${text}\n")
endfunction()

plant(engine/Rules.cpp "#include \"platform/nodes/Node.h\"")
plant(board/Cells.h "#include <SDL.h>")
plant(util/Device.cpp "#include \"backends/Backends.h\"")
plant(platform/Layer.cpp "#include \"menus/HelloWorld.h\"")
plant(menus/Screen.cpp "#include <SDL_ttf.h>")
plant(benchmarks/Bench.cpp "#include \"tests/harness/HeadlessGame.h\"")
plant(play/Shell.cpp "#include \"menus/SelectLevelScene.h\"")
plant(menus/Levels.cpp "#include \"play/PlayScene.h\"")
# A folder nobody listed is checked all the same, and benchmarks get no SDL.
plant(res/Tool.cpp "#include <SDL_image.h>")
plant(benchmarks/Baseline.cpp "#include <SDL.h>")
set(broken engine/Rules.cpp:2 board/Cells.h:2 util/Device.cpp:2 platform/Layer.cpp:2
           menus/Screen.cpp:2 benchmarks/Bench.cpp:2 play/Shell.cpp:2 menus/Levels.cpp:2
           res/Tool.cpp:2 benchmarks/Baseline.cpp:2)
plant(backends/Window.cpp "#include <SDL.h>")
plant(tests/backends/WindowTest.cpp "#include <SDL.h>")
plant(benchmarks/Render.cpp "#include \"testing/TestImages.h\"")
plant(platform/Uses.cpp "#include \"platform/nodes/Node.h\"")
plant(menus/Menu.cpp "#include \"platform/nodes/Node.h\"")
plant(play/Next.cpp "#include \"ui/Navigation.h\"")
plant(backends/baselines/Bare.cpp "#include <SDL.h>")
# Build folders hold no sources of the project's own.
plant(build-web/Generated.cpp "#include <SDL.h>")
set(allowed backends/Window.cpp tests/backends/WindowTest.cpp benchmarks/Render.cpp
            platform/Uses.cpp menus/Menu.cpp play/Next.cpp backends/baselines/Bare.cpp
            build-web/Generated.cpp)

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR} -P ${CHECKER}
                RESULT_VARIABLE result ERROR_VARIABLE report)
if(result EQUAL 0)
  message(FATAL_ERROR "the layering check passed a tree with broken includes")
endif()
foreach(place IN LISTS broken)
  string(FIND "${report}" "${place}: includes" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layering check missed ${place}:\n${report}")
  endif()
endforeach()
foreach(path IN LISTS allowed)
  string(FIND "${report}" "${path}:" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the layering check refused the allowed ${path}:\n${report}")
  endif()
endforeach()
