# Plants includes in a scratch tree: the allowed ones together must pass
# CheckLayering.cmake, and each broken one, planted alone beside them, must make
# it fail and be named by its file and line.
# cmake -DCHECKER=.../CheckLayering.cmake -DWORK_DIR=... -P PlantedIncludes.cmake

# Each case is "file|header"; a header without angle brackets is quoted.
set(allowed
    "backends/sdl/Texture.cpp|<SDL.h>"
    "backends/baselines/Bare.cpp|<SDL.h>"
    "tests/backends/WindowTest.cpp|<SDL.h>"
    "backends/web/Canvas.cpp|<emscripten/html5.h>"
    "benchmarks/Render.cpp|testing/TestImages.h"
    "engine/Moves.cpp|board/Board.h"
    "platform/widgets/Uses.cpp|platform/nodes/Node.h"
    "platform/nodes/Runs.cpp|platform/actions/ActionManager.h"
    "menus/Menu.cpp|platform/widgets/Button.h"
    "play/Next.cpp|ui/Navigation.h"
    "play/Lists.cpp|<vector>"
    "tools/levels/Screen.cpp|app/GameApplication.h"
    "tests/play/PlayTest.cpp|tests/harness/HeadlessGame.h"
    # Build folders hold no sources of the project's own.
    "build-web/Generated.cpp|<SDL.h>")
set(broken
    "engine/Rules.cpp|play/PlayScene.h"
    "engine/Nodes.cpp|platform/nodes/Node.h"
    "data/Levels.cpp|board/Board.h"
    "board/Cells.h|engine/MoveEngine.h"
    "board/Tiles.h|<SDL.h>"
    "util/Device.cpp|backends/Backends.h"
    "settings/Store.cpp|play/PlayScene.h"
    "ui/Popup.cpp|menus/HelloWorld.h"
    "menus/Title.cpp|app/GameApplication.h"
    "menus/Screen.cpp|<SDL_ttf.h>"
    "menus/Levels.cpp|play/PlayScene.h"
    "menus/Relative.cpp|../play/PlayScene.h"
    "menus/Bare.cpp|PlayScene.h"
    "play/Shell.cpp|menus/SelectLevelScene.h"
    "play/Share.cpp|<emscripten.h>"
    "play/Board.cpp|platform/device/Renderer.h"
    "platform/nodes/Sprite.cpp|engine/MoveEngine.h"
    "platform/services/Store.cpp|settings/SettingsKeyValueStore.h"
    "platform/scenefile/Loader.cpp|tools/levels/LevelChoice.h"
    "platform/widgets/Layer.cpp|menus/HelloWorld.h"
    "platform/base/Ref.cpp|platform/nodes/Node.h"
    "platform/device/Renderer.h|platform/render/Picture.h"
    "platform/render/Draw.cpp|platform/nodes/Node.h"
    "platform/audio/Player.cpp|platform/director/Director.h"
    "platform/nodes/Touches.cpp|platform/input/EventDispatcher.h"
    "platform/nodes/Climbs.cpp|platform/director/Director.h"
    "platform/actions/Climbs.cpp|platform/director/Director.h"
    "platform/input/Touch.cpp|platform/director/Director.h"
    "platform/director/Director.cpp|platform/widgets/Button.h"
    "backends/sdl/Window.cpp|play/PlayScene.h"
    "backends/sdl/Browser.cpp|<emscripten.h>"
    "backends/web/Page.cpp|app/GameApplication.h"
    "backends/web/Sdl.cpp|<SDL.h>"
    "backends/web/Share.cpp|platform/director/Director.h"
    "app/Main.cpp|tests/harness/HeadlessGame.h"
    "testing/Images.cpp|tests/harness/HeadlessGame.h"
    "benchmarks/Bench.cpp|tests/harness/HeadlessGame.h"
    "benchmarks/Baseline.cpp|<SDL.h>"
    # A folder nobody listed may include nothing of the project's.
    "extras/Uses.cpp|platform/base/Color.h"
    "extras/Tool.cpp|<SDL_image.h>")

function(plant case)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 path)
  list(GET parts 1 header)
  if(NOT header MATCHES "^<")
    set(header "\"${header}\"")
  endif()
  file(WRITE ${WORK_DIR}/${path} "// planted\n#include ${header}\n")
endfunction()

function(check result report)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR} -P ${CHECKER}
                  RESULT_VARIABLE code ERROR_VARIABLE text)
  set(${result} ${code} PARENT_SCOPE)
  set(${report} "${text}" PARENT_SCOPE)
endfunction()

function(plant_allowed)
  file(REMOVE_RECURSE ${WORK_DIR})
  foreach(case IN LISTS allowed)
    plant("${case}")
  endforeach()
endfunction()

plant_allowed()
check(result report)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the layering check refused allowed includes:\n${report}")
endif()

foreach(case IN LISTS broken)
  plant_allowed()
  plant("${case}")
  string(REGEX REPLACE "\\|.*" "" path "${case}")
  check(result report)
  string(FIND "${report}" "${path}:2: includes" at)
  if(result EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "the layering check passed ${case}:\n${report}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
