# libFuzzer targets (clang only): tests/**/*_fuzz.cpp, each linked with the sources it needs.
# Seeds live beside them in tests/<area>/corpus/; run e.g. `build-fuzz/bin/profile_fuzz tests/game/profile/corpus`.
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
  tollimere_fuzz_target(nrbf_fuzz game/level/nrbf_fuzz.cpp ${LEVEL_FILE_SOURCES} ${src}/level/clLevelDefs.cpp
                        ${src}/level/clLevelDefsFile.cpp)
  tollimere_fuzz_target(profile_fuzz game/profile/profile_fuzz.cpp ${src}/profile/clProfileFile.cpp)
  tollimere_fuzz_target(sound_file_fuzz game/audio/sound_file_fuzz.cpp ${src}/audio/clSoundFile.cpp)
  tollimere_fuzz_target(settings_fuzz engine/core/settings_fuzz.cpp ${engine}/core/settings.cpp ${engine}/core/files.cpp
                        ${engine}/core/log.cpp)
  target_link_libraries(settings_fuzz PRIVATE PkgConfig::TOMLPP)
  tollimere_fuzz_target(input_script_fuzz engine/input/input_script_fuzz.cpp ${engine}/input/input.cpp
                        ${engine}/core/files.cpp ${engine}/core/log.cpp)
  # The kept consent answer, the local game services' database and the extra gamepad mappings.
  tollimere_fuzz_target(consent_fuzz engine/device/consent_fuzz.cpp ${engine}/device/consent_file.cpp ${engine}/core/files.cpp
                        ${engine}/core/log.cpp)
  tollimere_fuzz_target(game_services_fuzz engine/device/game_services_fuzz.cpp ${engine}/device/local_game_services.cpp)
  target_link_libraries(game_services_fuzz PRIVATE engine_core PkgConfig::SQLITE)
  # The same services' own file, in the builds without SQLite.
  tollimere_fuzz_target(game_services_file_fuzz engine/device/game_services_file_fuzz.cpp
                        ${engine}/device/game_services_file.cpp ${engine}/device/file_game_services.cpp
                        ${engine}/core/files.cpp ${engine}/core/log.cpp)
  tollimere_fuzz_target(gamepad_mappings_fuzz engine/app/gamepad_mappings_fuzz.cpp ${engine}/app/gamepad_mappings.cpp
                        ${engine}/core/files.cpp)
  target_link_libraries(gamepad_mappings_fuzz PRIVATE PkgConfig::SDL)
  # The news feed's two files.
  foreach(name newsinfo_fuzz newsdata_fuzz)
    tollimere_fuzz_target(${name} game/news/${name}.cpp ${src}/news/clNewsFiles.cpp)
    target_link_libraries(${name} PRIVATE glm::glm)
  endforeach()
  # What the news server sends: the popup's picture and the tile's video, read as the game reads
  # them (FFmpeg is the system's own, opened at run time and not instrumented).
  tollimere_fuzz_target(picture_fuzz engine/video/picture_fuzz.cpp ${engine}/video/picture_file.cpp
                        ${engine}/render/image_decode.cpp ${engine}/core/files.cpp)
  target_link_libraries(picture_fuzz PRIVATE tollimere_stb)
  # Two faults of the system's stb_image are harmless and not ours to mend: an empty PNG data chunk
  # copied from a null buffer (0 bytes), and a bit reader of a damaged JPEG shifting by more than
  # 31 (its bits come out wrong and the picture is refused or garbled). Those that write or read
  # outside its buffers are refused before it sees them (image_decode.cpp).
  target_compile_options(picture_fuzz PRIVATE -fno-sanitize=nonnull-attribute,shift)
  tollimere_fuzz_target(video_fuzz engine/video/video_fuzz.cpp ${engine}/video/video_decoder.cpp
                        ${engine}/video/video_input.cpp ${engine}/video/ffmpeg_library.cpp
                        ${engine}/core/shared_libraries.cpp ${engine}/core/files.cpp)
  target_include_directories(video_fuzz SYSTEM PRIVATE $<TARGET_PROPERTY:PkgConfig::FFMPEG,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(video_fuzz PRIVATE engine_render ${CMAKE_DL_LIBS} Threads::Threads)
  # The sound decoders, through their interface (audio_decoder.h) whatever decodes behind it.
  # Ogg through libvorbis where the build has it, else through stb_vorbis, as the engine decodes.
  if(TOLLIMERE_LIB_VORBIS)
    set(SOUND_DECODER_SOURCES ${engine}/audio/wav_decoder.cpp ${engine}/audio/ogg_decoder.cpp)
  else()
    set(SOUND_DECODER_SOURCES ${engine}/audio/wav_decoder.cpp ${engine}/audio/stb_vorbis_decoder.cpp)
  endif()
  foreach(name wav_fuzz ogg_fuzz)
    tollimere_fuzz_target(${name} engine/audio/sound_decoder_fuzz.cpp ${SOUND_DECODER_SOURCES})
    target_link_libraries(${name} PRIVATE tollimere_stb ${TOLLIMERE_LIB_VORBIS})
  endforeach()
  target_compile_definitions(ogg_fuzz PRIVATE TOLLIMERE_FUZZ_OGG)
endif()
