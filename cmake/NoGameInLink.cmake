# Fails the link of an engine test program whose linker map names anything of the game: the
# engine's tests build and pass without it. Run as: cmake -DMAP=<file> -DPROGRAM=<name> -P ...
file(STRINGS ${MAP} game REGEX "libgame_[a-z_]+\\.a|libtollimere_content\\.a|libtollimere_game_")
if(game)
  list(GET game 0 first)
  string(STRIP "${first}" first)
  message(FATAL_ERROR "${PROGRAM} tests the engine but links the game: ${first}")
endif()
