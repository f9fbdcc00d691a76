# Applied to every target of ours through tollimere_warnings.
add_library(tollimere_warnings INTERFACE)
target_compile_options(tollimere_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(TOLLIMERE_WERROR)
  target_compile_options(tollimere_warnings INTERFACE -Werror)
  # GCC 12 at -O3 (Release) reports overlapping copies inside std::string for "$" + text; its
  # bug, not ours, so that one stays a warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(tollimere_warnings INTERFACE -Wno-error=restrict)
  endif()
endif()
if(TOLLIMERE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow -Wl,--export-dynamic-symbol=dlclose)
  add_library(tollimere_keep_loaded OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitize_keep_loaded.cpp)
  link_libraries(tollimere_keep_loaded)
  # What the system libraries keep for the life of the process, each with its reason.
  set(TOLLIMERE_TEST_ENVIRONMENT ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/.ci/lsan.supp")
endif()
if(EMSCRIPTEN)
  # CLI11 and toml++ report errors by throwing.
  add_compile_options(-fexceptions)
  # Its libc++ has coroutines only as std::experimental (engine/core/std_compat.h).
  add_compile_options(-Wno-deprecated-experimental-coroutine)
  add_link_options(-fexceptions)
endif()
