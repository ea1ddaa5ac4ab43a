# cmake/LayerCheck.cmake on small trees: each case is one file with one include, and the check must
# pass or fail the tree as the layering says. Run by CTest as layers.check.
#   cmake -DCHECK=<LayerCheck.cmake> -DWORK=<scratch folder> -P LayerCheckTest.cmake

# file | include line | expected ("ok" or "upward")
set(cases
  "core/level/A.cpp|#include \"engine/core/Log.h\"|ok"
  "app/runner/A.cpp|#include \"engine/desktop/Window.h\"|ok"
  "engine/desktop/A.cpp|#include \"engine/render/Mesh.h\"|ok"
  "timeline/A.cpp|#include \"ar/ARSceneManager.h\"|ok"
  "ui/A.cpp|#include <glm/vec3.hpp>|ok"
  "engine/core/A.h|#include \"app/runner/Runner.h\"|upward"
  "core/A.cpp|#include <ui/Widget.h>|upward"
  "core/A.cpp|#  include \"services/Hub.h\"|upward"
  "timeline/A.cpp|#include \"experiences/lander/Lander.h\"|upward"
  "experiences/orbit/A.cpp|#include \"timeline/Timeline.h\"|upward"
  "engine/render/A.cpp|#include \"engine/desktop/Window.h\"|upward"
  "ui/A.cpp|#include \"tests/support/UiFixture.h\"|upward"
  "tests/ui/A.cpp|#include \"tests/core/HubFixture.h\"|ok"
  "tests/core/A.cpp|#include \"tests/support/EngineFixture.h\"|ok"
  "tests/core/A.cpp|#include \"tests/ui/support/UiHubFixture.h\"|upward"
  "tests/core/A.cpp|#include \"ui/Widget.h\"|upward"
  "tests/engine/A.cpp|#include \"engine/desktop/Window.h\"|upward"
  "tests/engine/desktop/A.cpp|#include \"engine/desktop/Window.h\"|ok"
)

set(failures 0)
set(index 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 path)
  list(GET parts 1 include)
  list(GET parts 2 expected)
  math(EXPR index "${index} + 1")
  set(tree "${WORK}/case${index}")
  file(REMOVE_RECURSE "${tree}")
  # A clean neighbour in every tree, so a check that stops at the first file cannot pass.
  file(WRITE "${tree}/core/Clean.h" "#pragma once\n#include \"engine/core/Log.h\"\n")
  file(WRITE "${tree}/${path}" "#pragma once\n${include}\nint x;\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(got ok)
  if(NOT rc EQUAL 0)
    set(got upward)
  endif()
  if(NOT got STREQUAL expected)
    message("FAIL ${path} with ${include}: expected ${expected}, got ${got}\n${err}")
    math(EXPR failures "${failures} + 1")
  elseif(expected STREQUAL "upward" AND NOT err MATCHES "${path}: upward include")
    message("FAIL ${path} with ${include}: the report does not name the file\n${err}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} layer check case(s) failed")
endif()
message("all ${index} layer check cases as expected")
