# The browser build's page: the game as gravenix.js/.wasm, its assets and fonts packed into gravenix.data
# (what the first screens use) and gravenix-more.data (the rest), and the page that loads them, all in one folder any static server can serve.
set_target_properties(gravenix PROPERTIES SUFFIX ".js")
# The faces the desktop draws with (engine/render/FontLibrary.cpp), packed where it looks for them, each cut
# to the characters our texts use: the CJK face (twenty megabytes whole) to those alone, the main face
# (half a megabyte) to those and the Latin letters and punctuation that downloaded app names may hold.
set(GRAVENIX_WEB_FONT /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf)
set(GRAVENIX_WEB_CJK_FONT /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
find_program(GRAVENIX_PYFTSUBSET pyftsubset REQUIRED)
find_program(GRAVENIX_OGGENC oggenc REQUIRED)
find_program(GRAVENIX_PNGQUANT pngquant REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(web_gen ${CMAKE_CURRENT_BINARY_DIR}/web-page)
file(GLOB_RECURSE web_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.json ${PROJECT_SOURCE_DIR}/assets/*.txt)
add_custom_command(
  OUTPUT ${web_gen}/characters.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_gen}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/web/text_characters.py ${PROJECT_SOURCE_DIR}/assets
          ${web_gen}/characters.txt
  DEPENDS ${web_texts} ${PROJECT_SOURCE_DIR}/tools/web/text_characters.py
  COMMENT "Characters of the game's texts")
# Both without their layout tables: SDL_ttf is built without HarfBuzz (scripts/web/build-deps.sh), so it
# draws each character's own glyph and kerns by the old kern table alone, which these faces do not have;
# GSUB, GPOS and GDEF were never read, and the main face is 14 KB smaller (Brotli) without them.
set(web_font_cut --layout-features= --drop-tables+=GSUB,GPOS,GDEF)
add_custom_command(
  OUTPUT ${web_gen}/cjk.otf
  COMMAND ${GRAVENIX_PYFTSUBSET} ${GRAVENIX_WEB_CJK_FONT} --font-number=0 --text-file=${web_gen}/characters.txt
          ${web_font_cut} --output-file=${web_gen}/cjk.otf
  DEPENDS ${web_gen}/characters.txt ${GRAVENIX_WEB_CJK_FONT} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "CJK face cut to the texts' characters")
add_custom_command(
  OUTPUT ${web_gen}/sans.ttf
  COMMAND ${GRAVENIX_PYFTSUBSET} ${GRAVENIX_WEB_FONT} --text-file=${web_gen}/characters.txt
          --unicodes=U+0020-024F,U+2000-206F,U+20AC ${web_font_cut} --output-file=${web_gen}/sans.ttf
  DEPENDS ${web_gen}/characters.txt ${GRAVENIX_WEB_FONT} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Main face cut to the texts' characters and Latin")

# The pictures with a palette where that looks the same (tools/web/web_pictures.py). The half-size copies
# the desktop reads for small windows stay out: a phone's canvas has two or three device pixels to each
# page pixel and draws the full ones, and a smaller window shrinks those as it loads them.
file(GLOB_RECURSE web_pngs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.png)
add_custom_command(
  OUTPUT ${web_gen}/pictures.stamp
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/web/web_pictures.py ${PROJECT_SOURCE_DIR}/assets
          ${web_gen}/pictures ${web_gen}/pictures.stamp
  DEPENDS ${web_pngs} ${PROJECT_SOURCE_DIR}/tools/web/web_pictures.py
  COMMENT "Pictures for the browser")

# Sounds as Ogg Vorbis at quality 4 (about 128 kbit/s for music, heard as the same on a phone's speaker or
# earphones; the music loop is 4 MB as WAV, 0.17 MB so, 0.22 MB at quality 6); the engine loads a clip's
# .ogg before its .wav, so the WAVs are left out of the pack.
file(GLOB_RECURSE web_wavs CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets ${PROJECT_SOURCE_DIR}/assets/*.wav)
set(web_oggs)
foreach(wav IN LISTS web_wavs)
  string(REGEX REPLACE "\\.wav$" ".ogg" ogg "${web_gen}/audio/${wav}")
  get_filename_component(ogg_dir "${ogg}" DIRECTORY)
  add_custom_command(
    OUTPUT "${ogg}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ogg_dir}"
    COMMAND ${GRAVENIX_OGGENC} -Q -q 4 -o "${ogg}" "${PROJECT_SOURCE_DIR}/assets/${wav}"
    DEPENDS "${PROJECT_SOURCE_DIR}/assets/${wav}"
    COMMENT "Ogg Vorbis of ${wav}")
  list(APPEND web_oggs "${ogg}")
endforeach()
# The second pack, fetched once the first is in: what the first screens never open (app/web/late-files.txt)
# and the CJK face. The first pack leaves the same files out.
set(web_late_list ${CMAKE_CURRENT_LIST_DIR}/late-files.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${web_late_list})
file(STRINGS ${web_late_list} web_late_patterns REGEX "^[^#]")
set(web_late_excludes)
foreach(pattern IN LISTS web_late_patterns)
  list(APPEND web_late_excludes "SHELL:--exclude-file */${pattern}")
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/gravenix-more.data ${CMAKE_CURRENT_BINARY_DIR}/gravenix-more.js
         ${CMAKE_CURRENT_BINARY_DIR}/gravenix-more.json
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/web/late_pack.py ${web_late_list} ${CMAKE_CURRENT_BINARY_DIR}
          --packager ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py --root ${PROJECT_SOURCE_DIR}/assets@/assets
          --root ${web_gen}/audio@/assets --root ${web_gen}/pictures@/assets --font ${web_gen}/cjk.otf@${GRAVENIX_WEB_CJK_FONT}
          --exclude "*.wav" --exclude "${PROJECT_SOURCE_DIR}/assets/*.png" --exclude "*@half.qoi"
  DEPENDS ${web_late_list} ${PROJECT_SOURCE_DIR}/tools/web/late_pack.py ${web_gen}/cjk.otf ${web_gen}/pictures.stamp
          ${web_oggs} ${web_texts}
  COMMENT "Second data pack")
add_custom_target(gravenix_web_files DEPENDS ${web_gen}/cjk.otf ${web_gen}/sans.ttf ${web_gen}/pictures.stamp ${web_oggs}
                                             ${CMAKE_CURRENT_BINARY_DIR}/gravenix-more.data)
add_dependencies(gravenix gravenix_web_files)

target_link_options(gravenix PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFETCH=1
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=ccall
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=gravenix_sdl_needs
  # Called only by the page, so nothing in the game pulls its file out of the engine's library.
  -Wl,--undefined=gravenix_back_key
  -Wl,--undefined=gravenix_late_arrived
  "SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/library.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/pre.js"
  "SHELL:--exclude-file *.wav"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/*.png"
  "SHELL:--exclude-file *@half.qoi"
  # The promoted apps' icons in assets/promo are what the test server hands out; the game downloads them.
  "SHELL:--exclude-file */promo/promo_*"
  ${web_late_excludes}
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${web_gen}/audio@/assets"
  "SHELL:--preload-file ${web_gen}/pictures@/assets"
  "SHELL:--preload-file ${web_gen}/sans.ttf@${GRAVENIX_WEB_FONT}")
set_property(TARGET gravenix APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pre.js
                                                          ${CMAKE_CURRENT_LIST_DIR}/library.js ${web_gen}/cjk.otf ${web_gen}/sans.ttf
                                                          ${web_gen}/pictures.stamp ${web_oggs})
