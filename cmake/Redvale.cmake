# Shared helpers for the project's targets.

# redvale_library(NAME [EXCLUDE SUBFOLDER...] DEPS...) : a static library from every .cpp under the
# current folder but the excluded subfolders (separate targets); public headers are included by
# path from the repository root.
function(redvale_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${REDVALE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  add_dependencies(${name} layer_check)
endfunction()

# redvale_test_suite(NAME [EXCLUDE SUBFOLDER...] DEPS...) : one GoogleTest executable from every .cpp
# under the current folder but the excluded subfolders, registered with CTest test by test.
function(redvale_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${REDVALE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} redvale_testing GTest::gtest GTest::gmock GTest::gtest_main)
  add_dependencies(${name} layer_check)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "REDVALE_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
endfunction()

# redvale_link_layers(TARGET LAYER...) : links the listed layer libraries that exist, so a layer can
# name every layer it builds on before all of them are written.
function(redvale_link_layers target)
  foreach(layer ${ARGN})
    if(TARGET ${layer})
      target_link_libraries(${target} PUBLIC ${layer})
    endif()
  endforeach()
endfunction()

# redvale_module_objects(NAME SOURCES... DEPS...) : a backend's code as position-independent objects,
# for its module (redvale_backend_module) and for the tests, which link NAME with the engine.
function(redvale_module_objects name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON REDVALE_MODULE_DEPS "${ARG_DEPS}")
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${REDVALE_WARNINGS})
  target_link_libraries(${name} PUBLIC engine ${ARG_DEPS})
  add_dependencies(${name} layer_check)
endfunction()

# redvale_backend_module(FILE OBJECTS ENTRY) : lib/redvale/FILE.so, the objects of OBJECTS and the
# ENTRY source exporting its table, linked to the backend's own libraries but not to the engine:
# the executable that loads it provides the engine (redvale exports its symbols).
function(redvale_backend_module file objects entry)
  set(target redvale_${file}_module)
  add_library(${target} MODULE ${entry} $<TARGET_OBJECTS:${objects}>)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${file} PREFIX ""
                        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib/redvale)
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${objects},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${objects},COMPILE_DEFINITIONS>)
  target_compile_options(${target} PRIVATE ${REDVALE_WARNINGS})
  get_target_property(deps ${objects} REDVALE_MODULE_DEPS)
  target_link_libraries(${target} PRIVATE ${deps})
  add_dependencies(${target} layer_check)
  install(TARGETS ${target} LIBRARY DESTINATION lib/redvale)
  set_property(GLOBAL APPEND PROPERTY REDVALE_BACKEND_MODULES ${target})
endfunction()
