# cmake -DWEB_DIR=build-web -P cmake/StampServiceWorker.cmake
# Writes WEB_DIR/sw.js, the page's service worker, from engine/app/web/sw.js with every file of the
# build and its SHA-256 in it; the build's version, which names the worker's cache, is the hash of
# that list, so any changed file makes a new worker the browser installs on the next visit.
if(NOT WEB_DIR OR NOT IS_DIRECTORY "${WEB_DIR}")
  message(FATAL_ERROR "WEB_DIR must name the web build's folder")
endif()
if(NOT TEMPLATE)
  set(TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/../engine/app/web/sw.js)
endif()
if(NOT WEB_FILES)
  set(WEB_FILES index.html tollimere.js tollimere.wasm tollimere.data manifest.webmanifest
    icon-192.png icon-512.png icon-maskable-192.png icon-maskable-512.png)
endif()

set(list "")
set(entries "")
foreach(name ${WEB_FILES})
  if(NOT EXISTS "${WEB_DIR}/${name}")
    message(FATAL_ERROR "${WEB_DIR}/${name} is missing: the offline copy needs every file of the build")
  endif()
  file(SHA256 "${WEB_DIR}/${name}" hash)
  string(APPEND list "${name} ${hash}\n")
  string(APPEND entries "\n  '${name}': '${hash}',")
endforeach()
string(SHA256 version "${list}")
string(SUBSTRING "${version}" 0 20 VERSION)
set(FILES "{${entries}\n}")
configure_file(${TEMPLATE} "${WEB_DIR}/sw.js" @ONLY)
file(TOUCH "${WEB_DIR}/sw.js") # configure_file leaves an unchanged file as old as it was
message(STATUS "sw.js: build ${VERSION}")
