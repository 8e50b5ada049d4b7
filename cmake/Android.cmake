# The phone's build: the game as libmain.so, the native library of SDL's Android activity
# (android/app/src/main/java/org/arena/brawl/ArenaActivity.java). Gradle runs this through
# the NDK for each ABI (android/app/build.gradle, externalNativeBuild). The libraries come
# from scripts/android-deps.sh, built from Debian's source packages into
# android/deps/<ABI>/ and found through CMAKE_FIND_ROOT_PATH, as the browser build does.
#
# UNVERIFIED: this machine has no Android SDK or NDK; this file has never been run.
set(ARENA_ANDROID_DEPS "${CMAKE_SOURCE_DIR}/android/deps" CACHE PATH
  "Where scripts/android-deps.sh put the libraries, one folder per ABI")
list(PREPEND CMAKE_FIND_ROOT_PATH "${ARENA_ANDROID_DEPS}/${ANDROID_ABI}")

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(CURL CONFIG REQUIRED)
find_path(ARENA_ANDROID_HEADERS nlohmann/json.hpp REQUIRED)

# The phone's sources in place of the desktop's fontconfig lookup; the browser's stay out.
# Each layer compiles against its own include root (cmake/IncludeRoots.cmake), as on the
# desktop: the platform's objects cannot reach a game header.
set(ARENA_ANDROID_EXCLUDE
  "/src/platform/web/|/src/app/web/|/src/app/main\\.cpp$|/src/platform/render/Font(Lookup|configLib)\\.cpp$")
file(GLOB_RECURSE ANDROID_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(TRANSFORM ARENA_GAME_FOLDERS REPLACE "(.+)" "src/\\1/*.cpp" OUTPUT_VARIABLE GAME_GLOBS)
file(GLOB_RECURSE ANDROID_GAME_SOURCES CONFIGURE_DEPENDS ${GAME_GLOBS})
file(GLOB_RECURSE ANDROID_SCENE_SOURCES CONFIGURE_DEPENDS src/scene/*.cpp)
file(GLOB_RECURSE ANDROID_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
foreach(layer PLATFORM GAME SCENE APP)
  list(FILTER ANDROID_${layer}_SOURCES EXCLUDE REGEX "${ARENA_ANDROID_EXCLUDE}")
endforeach()

add_library(arena_android_platform OBJECT ${ANDROID_PLATFORM_SOURCES})
target_include_directories(arena_android_platform PUBLIC ${ARENA_PLATFORM_ROOT})
add_library(arena_android_game OBJECT ${ANDROID_GAME_SOURCES})
target_include_directories(arena_android_game PUBLIC ${ARENA_GAME_ROOT})
target_link_libraries(arena_android_game PUBLIC arena_android_platform)
add_library(arena_android_scene OBJECT ${ANDROID_SCENE_SOURCES})
target_include_directories(arena_android_scene PUBLIC ${ARENA_SCENE_ROOT})
target_link_libraries(arena_android_scene PUBLIC arena_android_game)
add_library(main SHARED ${ANDROID_APP_SOURCES})
target_include_directories(main PRIVATE ${ARENA_APP_ROOT})
# An object library's objects go only into a target that links it directly: all are named.
target_link_libraries(main PRIVATE arena_android_scene arena_android_game arena_android_platform)
foreach(target arena_android_platform arena_android_game arena_android_scene main)
  target_include_directories(${target} SYSTEM PRIVATE ${ARENA_ANDROID_HEADERS})
  target_compile_options(${target} PRIVATE ${ARENA_WARNINGS} -fexceptions)
  # spdlog and fmt as headers only, as in the browser; the assets' folder is set at start.
  target_compile_definitions(${target} PRIVATE ARENA_ASSETS_DIR="assets" FMT_HEADER_ONLY)
  # SDL2 is its own shared library (SDL's Java side loads it by name); the rest link in.
  target_link_libraries(${target} PRIVATE
    SDL2::SDL2 SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static
    SDL2_mixer::SDL2_mixer-static box2d::box2d CURL::libcurl android log)
endforeach()
set_target_properties(arena_android_platform arena_android_game arena_android_scene PROPERTIES
  POSITION_INDEPENDENT_CODE ON)
# 16 KB pages (Android 15 devices; required by Google Play for 64-bit ABIs). NDK r28 and
# later align so by default; older ones need it said.
target_link_options(main PRIVATE "LINKER:-z,max-page-size=16384")
