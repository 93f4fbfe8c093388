# The browser build's page: the game as gravenix.js/.wasm, its assets and font packed into gravenix.data,
# and the page that loads them, all in one folder any static server can serve.
set_target_properties(gravenix PROPERTIES SUFFIX ".js")
# The main face only: the CJK face would add twenty megabytes to every visit.
set(GRAVENIX_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "Font packed into the page")
target_link_options(gravenix PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFETCH=1
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=ccall
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=gravenix_sdl_needs
  "SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/library.js"
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${GRAVENIX_WEB_FONT}@${GRAVENIX_WEB_FONT}")
set_property(TARGET gravenix APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pre.js
                                                          ${CMAKE_CURRENT_LIST_DIR}/library.js)
