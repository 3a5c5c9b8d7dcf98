# The browser build's libraries, from the prefix tools/build-web-deps.sh fills (PETNEST_WEB_PREFIX),
# under the same target names the native build finds with find_package, so the layers link
# them unchanged. Every archive is linked by its full path: emscripten's "-l" names would turn
# on its downloading ports instead.
if(NOT PETNEST_WEB_PREFIX OR NOT EXISTS "${PETNEST_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "PETNEST_WEB_PREFIX must name a finished prefix of tools/build-web-deps.sh "
    "(make web sets it)")
endif()
set(web_include "${PETNEST_WEB_PREFIX}/include")
set(web_lib "${PETNEST_WEB_PREFIX}/lib")

function(petnest_web_headers target)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include};${ARGN}")
endfunction()

# petnest_web_archive(TARGET ARCHIVE [INCLUDES dirs] [LINKS targets or archives])
function(petnest_web_archive target archive)
  cmake_parse_arguments(A "" "" "INCLUDES;LINKS" ${ARGN})
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${web_lib}/${archive}"
    INTERFACE_INCLUDE_DIRECTORIES "${web_include};${A_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${A_LINKS}")
endfunction()

petnest_web_headers(nlohmann_json::nlohmann_json)
petnest_web_headers(CLI11::CLI11)
# Debian's spdlog uses the separate fmt, here header-only.
petnest_web_headers(spdlog::spdlog)
set_target_properties(spdlog::spdlog PROPERTIES
  INTERFACE_COMPILE_DEFINITIONS "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
# No worker threads in the browser build: the two that exist natively run on the main thread.
add_library(Threads::Threads INTERFACE IMPORTED)

petnest_web_archive(OpenSSL::Crypto libcrypto.a)
petnest_web_archive(petnest_web_zlib libz.a)
petnest_web_archive(petnest_web_png libpng16.a LINKS petnest_web_zlib)
petnest_web_archive(SDL2::SDL2 libSDL2.a INCLUDES "${web_include}/SDL2")
petnest_web_archive(petnest_web_freetype libfreetype.a INCLUDES "${web_include}/freetype2"
  LINKS "petnest_web_png;petnest_web_zlib")
petnest_web_archive(petnest_web_harfbuzz libharfbuzz.a LINKS petnest_web_freetype)
petnest_web_archive(SDL2_ttf::SDL2_ttf libSDL2_ttf.a
  LINKS "SDL2::SDL2;petnest_web_harfbuzz;petnest_web_freetype")
petnest_web_archive(SDL2_image::SDL2_image libSDL2_image.a LINKS "SDL2::SDL2;petnest_web_png")
petnest_web_archive(SDL2_mixer::SDL2_mixer libSDL2_mixer.a LINKS SDL2::SDL2)
petnest_web_archive(box2d::box2d libbox2d.a)

# The unit tests that run under node build GoogleTest from Debian's sources with the project.
if(PETNEST_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
endif()

# The sources catch exceptions (the command line, the JSON reader): the browser build keeps them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
