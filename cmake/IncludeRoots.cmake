# One include root per layer. Every include names its folder first ("platform/core/Log.h",
# "match/KillFeed.h"), so a target reaches exactly the folders whose links sit in its root:
# the platform's root holds only platform/, so a platform file that includes a game header
# fails to compile, whatever docs/folders.md says. The roots are folders of links into src/,
# made at configure time; the include lines keep their spelling.
#
#   arena_include_root(<var> <name> <folder>...)
# makes ${CMAKE_BINARY_DIR}/include-roots/<name>/<folder> -> src/<folder> for each folder and
# sets <var> to that root.
function(arena_include_root var name)
  set(root "${CMAKE_BINARY_DIR}/include-roots/${name}")
  # Made afresh, so a folder dropped from the list is no longer reachable. REMOVE_RECURSE
  # removes the links, never what they point to.
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}")
  foreach(folder IN LISTS ARGN)
    if(NOT IS_DIRECTORY "${CMAKE_SOURCE_DIR}/src/${folder}")
      message(FATAL_ERROR "include root ${name}: src/${folder} is not a folder")
    endif()
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endforeach()
  set(${var} "${root}" PARENT_SCOPE)
endfunction()

# The game's folders between the scene and the platform (their order among themselves is
# docs/folders.md's, kept by scripts/check-includes.sh).
set(ARENA_GAME_FOLDERS match fighters controls menu ads profile)
arena_include_root(ARENA_PLATFORM_ROOT platform platform)
arena_include_root(ARENA_GAME_ROOT game ${ARENA_GAME_FOLDERS})
arena_include_root(ARENA_SCENE_ROOT scene scene)
arena_include_root(ARENA_APP_ROOT app app)
