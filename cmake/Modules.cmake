# Gives a module its own include root: a folder in the build tree that holds one link per source
# folder, under the path its headers are included by ("engine/core" -> engine/core/). A target sees
# the headers of the modules it links and no others, with the include lines unchanged.
#   tollimere_include_root(<target> <include path> <source folder> [<include path> <source folder>]...)
function(tollimere_include_root target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs path folder)
    cmake_path(GET path PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${folder} ${root}/${path} SYMBOLIC)
  endwhile()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# The game's parts are static libraries: a program takes from each only what it uses, and the
# registrations (clGame::mRegisterTypes, clContent::mRegister) are calls that name what they need.
# tollimere_link_game links every part, for the programs that use most of the game.
function(tollimere_game_part target)
  set_property(GLOBAL APPEND PROPERTY TOLLIMERE_GAME_PARTS ${target})
endfunction()
#   tollimere_link_game(<target> [EXCEPT <part>...])
function(tollimere_link_game target)
  cmake_parse_arguments(L "" "" "EXCEPT" ${ARGN})
  get_property(parts GLOBAL PROPERTY TOLLIMERE_GAME_PARTS)
  if(L_EXCEPT)
    list(REMOVE_ITEM parts ${L_EXCEPT})
  endif()
  target_link_libraries(${target} PRIVATE ${parts})
endfunction()
