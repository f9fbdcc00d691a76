# libFuzzer targets (clang only): tests/**/*_fuzz.cpp, each linked with the sources it needs.
# Seeds live beside them in tests/<area>/corpus/; run e.g. `build-fuzz/bin/profile_fuzz tests/profile/corpus`.
if(TOLLIMERE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TOLLIMERE_FUZZ needs clang (configure with CXX=clang++)")
  endif()
  function(tollimere_fuzz_target name test)
    add_executable(${name} ${PROJECT_SOURCE_DIR}/tests/${test} ${ARGN})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined,float-cast-overflow
                                           -fno-sanitize-recover=undefined,float-cast-overflow
                                           -fno-omit-frame-pointer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined,float-cast-overflow)
    target_link_libraries(${name} PRIVATE tollimere_warnings)
  endfunction()
  set(src ${PROJECT_SOURCE_DIR}/src)
  set(engine ${PROJECT_SOURCE_DIR}/engine)
  file(GLOB LEVEL_FILE_SOURCES CONFIGURE_DEPENDS ${src}/level/nrbf/*.cpp)
  tollimere_fuzz_target(nrbf_fuzz level/nrbf_fuzz.cpp ${LEVEL_FILE_SOURCES} ${src}/level/clLevelDefs.cpp
                        ${src}/level/clLevelDefsFile.cpp)
  tollimere_fuzz_target(profile_fuzz profile/profile_fuzz.cpp ${src}/profile/clProfileFile.cpp)
  tollimere_fuzz_target(sound_file_fuzz sound/sound_file_fuzz.cpp ${src}/audio/clSoundFile.cpp)
  tollimere_fuzz_target(settings_fuzz engine/settings_fuzz.cpp ${engine}/core/settings.cpp ${engine}/core/files.cpp
                        ${engine}/core/log.cpp)
  target_link_libraries(settings_fuzz PRIVATE PkgConfig::TOMLPP)
  tollimere_fuzz_target(input_script_fuzz engine/input_script_fuzz.cpp ${engine}/input/input.cpp
                        ${engine}/core/files.cpp ${engine}/core/log.cpp)
  # The kept consent answer, the local game services' database and the extra gamepad mappings.
  tollimere_fuzz_target(consent_fuzz device/consent_fuzz.cpp ${engine}/device/consent_file.cpp ${engine}/core/files.cpp
                        ${engine}/core/log.cpp)
  tollimere_fuzz_target(game_services_fuzz services/game_services_fuzz.cpp ${engine}/device/local_game_services.cpp)
  target_link_libraries(game_services_fuzz PRIVATE engine_core PkgConfig::SQLITE3)
  tollimere_fuzz_target(gamepad_mappings_fuzz engine/gamepad_mappings_fuzz.cpp ${engine}/app/gamepad_mappings.cpp
                        ${engine}/core/files.cpp)
  target_link_libraries(gamepad_mappings_fuzz PRIVATE PkgConfig::SDL2)
  # The news feed's two files.
  foreach(name newsinfo_fuzz newsdata_fuzz)
    tollimere_fuzz_target(${name} news/${name}.cpp ${src}/news/clNewsFiles.cpp)
    target_link_libraries(${name} PRIVATE glm::glm)
  endforeach()
endif()
