# The web build: tollimere.js, tollimere.wasm and tollimere.data beside index.html in the build
# folder, with the manifest, its icons and the service worker (sw.js), servable by any static web
# server from any folder; `node tollimere.js --headless ...` runs it headless.
# The data (level file, music and sounds) is what the host build's own tools made; its tool draws
# the icons.
set(TOLLIMERE_HOST_DATA ${PROJECT_SOURCE_DIR}/build/data CACHE PATH "The host build's data folder, preloaded as /data")
get_filename_component(host_bin ${TOLLIMERE_HOST_DATA}/../bin ABSOLUTE)
set(TOLLIMERE_HOST_TOOL ${host_bin}/tollimere-tool CACHE FILEPATH "The host build's tollimere-tool")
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

# Home-screen install and offline play: the manifest, its icons (plain, and maskable: full-bleed
# with the figure inside the launcher's safe circle), and the service worker, stamped last with
# every other file's hash.
configure_file(${PROJECT_SOURCE_DIR}/dist/manifest.webmanifest ${CMAKE_BINARY_DIR}/manifest.webmanifest COPYONLY)
set(icons)
foreach(size 192 512)
  list(APPEND icons ${CMAKE_BINARY_DIR}/icon-${size}.png ${CMAKE_BINARY_DIR}/icon-maskable-${size}.png)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon-${size}.png ${CMAKE_BINARY_DIR}/icon-maskable-${size}.png
    COMMAND ${TOLLIMERE_HOST_TOOL} icon --size ${size} -o ${CMAKE_BINARY_DIR}/icon-${size}.png
    COMMAND ${TOLLIMERE_HOST_TOOL} icon --size ${size} --maskable -o ${CMAKE_BINARY_DIR}/icon-maskable-${size}.png
    DEPENDS ${TOLLIMERE_HOST_TOOL}
    COMMENT "Drawing the page's ${size} px icons")
endforeach()
set(stamp ${PROJECT_SOURCE_DIR}/cmake/StampServiceWorker.cmake)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${CMAKE_BINARY_DIR} -P ${stamp}
  DEPENDS tollimere ${icons} ${stamp} ${web}/sw.js ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/manifest.webmanifest
  COMMENT "Stamping the service worker with the build's files")
add_custom_target(web_offline ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)
