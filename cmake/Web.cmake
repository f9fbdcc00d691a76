# The web build: tollimere.js, tollimere.wasm and tollimere.data beside index.html in the build
# folder, servable by any static web server; `node tollimere.js --headless ...` runs it headless.
# The data (level file, music and sounds) is what the host build's own tools made.
set(TOLLIMERE_HOST_DATA ${PROJECT_SOURCE_DIR}/build/data CACHE PATH "The host build's data folder, preloaded as /data")
# The interface font and its fallback, preloaded where the game looks for them.
set(TOLLIMERE_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf CACHE STRING "Font files preloaded at their own paths")
if(NOT EXISTS ${TOLLIMERE_HOST_DATA}/LevelDefs.bytes)
  message(FATAL_ERROR "No level file in ${TOLLIMERE_HOST_DATA}: build the host first (./dev web does both)")
endif()

set(web ${PROJECT_SOURCE_DIR}/engine/app/web)
# SHELL: keeps each repeated --preload-file with its argument.
set(preload "SHELL:--preload-file ${TOLLIMERE_HOST_DATA}@/data")
foreach(font ${TOLLIMERE_WEB_FONTS})
  list(APPEND preload "SHELL:--preload-file ${font}@${font}")
endforeach()
set_target_properties(tollimere PROPERTIES SUFFIX ".js")
target_link_options(tollimere PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXIT_RUNTIME=1
  -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs
  -sENVIRONMENT=web,node
  -lidbfs.js -lnodefs.js
  "SHELL:--extern-pre-js ${web}/node_pre.js" "SHELL:--pre-js ${web}/pre.js"
  ${preload})
set_property(TARGET tollimere APPEND PROPERTY LINK_DEPENDS ${web}/node_pre.js ${web}/pre.js ${TOLLIMERE_HOST_DATA}/LevelDefs.bytes)
configure_file(${web}/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
