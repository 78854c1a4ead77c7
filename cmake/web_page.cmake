# The page the web build is played in: orvalen.js/.wasm/.data and the page's own files, all in
# build/web/site, which `./play web` serves and the browser test loads.
set(ORVALEN_SITE ${PROJECT_BINARY_DIR}/site)
set_target_properties(orvalen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORVALEN_SITE})
file(WRITE ${PROJECT_BINARY_DIR}/library_funcs.json "[\"\$autoResumeAudioContext\", \"\$dynCall\"]\n")
set(web_link_options
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # The page and the browser test ask the game through src/app/web_hooks.h.
  -sEXPORTED_RUNTIME_METHODS=ccall
  # SDL 2.26 asks for these from JavaScript without declaring them to this emscripten (read from a
  # file: a '$' would not survive the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_BINARY_DIR}/library_funcs.json
  --pre-js ${PROJECT_SOURCE_DIR}/web/pre.js
  --preload-file ${PROJECT_SOURCE_DIR}/assets@/assets
  --exclude-file ${PROJECT_SOURCE_DIR}/assets/replays)
target_link_options(orvalen PRIVATE ${web_link_options})
set_property(TARGET orvalen APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js)
# The assets are packed at link time: relink when one changes.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET orvalen APPEND PROPERTY LINK_DEPENDS ${web_assets})
foreach(f index.html page.js)
  configure_file(${PROJECT_SOURCE_DIR}/web/${f} ${ORVALEN_SITE}/${f} COPYONLY)
endforeach()
