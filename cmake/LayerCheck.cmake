# The include graph check: every project include ("layer/..." or <layer/...>) in a layer's sources
# must name that layer or one below it. Run as a script:
#   cmake -DROOT=<tree> [-DSTAMP=<file>] -P cmake/LayerCheck.cmake
# It prints each upward include as "<file>:<line>: upward include ..." and fails when there is one;
# the build runs it before compiling any library, so an upward include fails the build.
#
# The layers and what each may include (its own folder first). experiences/ and timeline/ stand
# side by side: neither includes the other. engine/desktop is the window backend above the
# headless engine, which must not reach it.

cmake_minimum_required(VERSION 3.25)
set(redvale_layer_names engine/desktop engine core input services ui ar experiences timeline app)
set(redvale_allowed_engine/desktop engine/desktop engine)
set(redvale_allowed_engine engine)
set(redvale_allowed_core core engine)
set(redvale_allowed_input input core engine)
set(redvale_allowed_services services input core engine)
set(redvale_allowed_ui ui services input core engine)
set(redvale_allowed_ar ar ui services input core engine)
set(redvale_allowed_experiences experiences ar ui services input core engine)
set(redvale_allowed_timeline timeline ar ui services input core engine)
set(redvale_allowed_app app timeline experiences ar ui services input core engine/desktop engine)

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "LayerCheck: pass -DROOT=<source tree>")
endif()

# The layer a path (relative to ROOT, or an include's target) belongs to: the longest layer folder
# it starts with, or "" when it is in none.
function(redvale_layer_of path out)
  set(found "")
  foreach(layer ${redvale_layer_names})
    if(path MATCHES "^${layer}/")
      string(LENGTH "${layer}" len)
      string(LENGTH "${found}" best)
      if(len GREATER best)
        set(found ${layer})
      endif()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# May code of layer `from` include `target`? Tests follow the layer they test: tests/<layer>/...
# may include that layer and the ones below, their tests' fixtures, and the shared tests/support.
function(redvale_include_allowed from target out)
  redvale_layer_of("${target}" to)
  set(ok TRUE)
  if(to STREQUAL "")
    if(target MATCHES "^tests/" AND NOT target MATCHES "^tests/support/")
      string(REGEX REPLACE "^tests/" "" tested "${target}")
      redvale_layer_of("${tested}" to_tested)
      if(to_tested STREQUAL "" OR NOT to_tested IN_LIST redvale_allowed_${from})
        set(ok FALSE)
      endif()
    endif()
  elseif(NOT to IN_LIST redvale_allowed_${from})
    set(ok FALSE)
  endif()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.hpp" "${ROOT}/*.cpp" "${ROOT}/*.inl")
set(faults "")
foreach(file ${files})
  if(file MATCHES "^build/" OR file MATCHES "^\\.")
    continue()
  endif()
  set(subject "${file}")
  set(in_tests FALSE)
  if(subject MATCHES "^tests/")
    string(REGEX REPLACE "^tests/" "" subject "${subject}")
    set(in_tests TRUE)
  endif()
  redvale_layer_of("${subject}" from)
  if(from STREQUAL "")
    continue()  # bench/, fuzz/, tests/support/ and the test tree's own tools use every layer
  endif()
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    if(NOT in_tests AND target MATCHES "^tests/")
      set(ok FALSE)  # shipped code never reaches into the tests
    else()
      redvale_include_allowed(${from} "${target}" ok)
    endif()
    if(NOT ok)
      list(APPEND faults "${file}: upward include \"${target}\" (layer ${from} may include: ${redvale_allowed_${from}})")
    endif()
  endforeach()
endforeach()

if(faults)
  foreach(fault IN LISTS faults)
    message("${fault}")
  endforeach()
  list(LENGTH faults count)
  message(FATAL_ERROR "LayerCheck: ${count} include(s) reach a higher layer; see docs/ARCHITECTURE.md, \"Layers\"")
endif()
if(DEFINED STAMP)
  file(TOUCH "${STAMP}")
endif()
