# The web build (Emscripten, see scripts/build_web.sh): the libraries come from REDVALE_WEB_PREFIX, where
# scripts/web_deps.sh installs Bullet, FreeType, libpng and zlib built for wasm, and the header-only ones
# (glm, nlohmann-json) as links to the machine's. Only that prefix is searched, never the machine's own
# libraries or headers.
if(NOT REDVALE_WEB_PREFIX OR NOT EXISTS ${REDVALE_WEB_PREFIX}/lib/libBulletDynamics.a)
  message(FATAL_ERROR "REDVALE_WEB_PREFIX must name the folder scripts/web_deps.sh prints")
endif()

# The loaders catch the JSON library's exceptions; there are no threads in this build.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
add_compile_definitions(REDVALE_WEB=1 REDVALE_NO_THREADS=1)
# The standard library of this toolchain has its coroutines under <experimental/coroutine> only.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web/include)

set(web_include ${REDVALE_WEB_PREFIX}/include)
set(web_lib ${REDVALE_WEB_PREFIX}/lib)
function(redvale_web_import name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
endfunction()
redvale_web_import(glm::glm INCLUDES ${web_include})
redvale_web_import(nlohmann_json::nlohmann_json INCLUDES ${web_include})
redvale_web_import(Threads::Threads)
redvale_web_import(ZLIB::ZLIB INCLUDES ${web_include} LIBS ${web_lib}/libz.a)
redvale_web_import(PNG::PNG INCLUDES ${web_include} LIBS "${web_lib}/libpng16.a;ZLIB::ZLIB")
redvale_web_import(Freetype::Freetype INCLUDES ${web_include}/freetype2 LIBS ${web_lib}/libfreetype.a)
redvale_web_import(PkgConfig::BULLET INCLUDES ${web_include}/bullet
  LIBS "${web_lib}/libBulletSoftBody.a;${web_lib}/libBulletDynamics.a;${web_lib}/libBulletCollision.a;${web_lib}/libLinearMath.a")
