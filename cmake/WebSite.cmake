# The browser build's site: build-web/site/index.html with page.js and page.css (web/), the
# game as index.js and index.wasm, index.data (assets, the packed bundles and the font subsets) and files.json (the
# sizes and hashes the page checks its downloads against).
#
# The resource bundles come from the native build (PETNEST_NATIVE_BUILD, its packer and data
# folder), so they are the very files the desktop game loads.
if(NOT PETNEST_NATIVE_BUILD OR NOT EXISTS "${PETNEST_NATIVE_BUILD}/data/Android")
  message(FATAL_ERROR "PETNEST_NATIVE_BUILD must name a native build folder with its packed "
    "bundles in data/Android (make web builds it first)")
endif()

set(site "${CMAKE_BINARY_DIR}/site")
set(web "${CMAKE_SOURCE_DIR}/web")
file(MAKE_DIRECTORY "${site}")

# The tools run on Debian's python, where the font tools are installed.
# Fonts: only the glyphs the game's texts and tables use. The subsetter fails the build when a
# text needs a glyph neither font has.
set(fonts "${CMAKE_BINARY_DIR}/fonts")
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h" "${CMAKE_SOURCE_DIR}/assets/*.json")
add_custom_command(OUTPUT "${fonts}/text.ttf" "${fonts}/emoji.ttf"
  COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/subset-fonts.py" --out "${fonts}"
          --texts "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/assets"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/subset-fonts.py" ${text_sources}
  COMMENT "Subsetting the fonts to the game's texts")
add_custom_target(web_fonts DEPENDS "${fonts}/text.ttf" "${fonts}/emoji.ttf")
add_dependencies(petnest web_fonts)

file(GLOB_RECURSE packaged_files CONFIGURE_DEPENDS "${PETNEST_NATIVE_BUILD}/data/*")
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${PETNEST_ASSETS_DIR}/*")
set(shell_files "${web}/petnest-library.js")
set_target_properties(petnest PROPERTIES
  OUTPUT_NAME index
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${site}"
  LINK_DEPENDS "${shell_files};${packaged_files};${asset_files};${fonts}/text.ttf;${fonts}/emoji.ttf")
target_link_options(petnest PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sFETCH=1
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
  "--js-library=${web}/petnest-library.js"
  "--preload-file=${PETNEST_ASSETS_DIR}@/assets"
  "--preload-file=${PETNEST_NATIVE_BUILD}/data@/data"
  # The subsets stand where the desktop game finds the system fonts.
  "--preload-file=${fonts}/text.ttf@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
  "--preload-file=${fonts}/emoji.ttf@/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")
add_custom_command(TARGET petnest POST_BUILD
  COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/web-manifest.py" "${site}"
  COMMENT "Writing the site's file list")
# The page itself, copied whenever it changes.
set(page_outputs "")
foreach(file index.html page.js page.css)
  add_custom_command(OUTPUT "${site}/${file}"
    COMMAND ${CMAKE_COMMAND} -E copy "${web}/${file}" "${site}/${file}"
    DEPENDS "${web}/${file}")
  list(APPEND page_outputs "${site}/${file}")
endforeach()
add_custom_target(web_page ALL DEPENDS ${page_outputs})
