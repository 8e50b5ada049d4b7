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

set(ARENA_WARNINGS -Wall -Wextra)
# The phone's sources in place of the desktop's fontconfig lookup; the browser's stay out.
file(GLOB_RECURSE ANDROID_SOURCES CONFIGURE_DEPENDS
  src/platform/*.cpp src/match/*.cpp src/fighters/*.cpp src/controls/*.cpp src/menu/*.cpp src/profile/*.cpp
  src/ads/*.cpp src/scene/*.cpp src/app/*.cpp)
list(FILTER ANDROID_SOURCES EXCLUDE REGEX
  "/src/platform/web/|/src/app/web/|/src/app/main\\.cpp$|/src/platform/render/FontLookup\\.cpp$")

add_library(main SHARED ${ANDROID_SOURCES})
target_include_directories(main PRIVATE src)
target_include_directories(main SYSTEM PRIVATE ${ARENA_ANDROID_HEADERS})
target_compile_options(main PRIVATE ${ARENA_WARNINGS} -fexceptions)
# spdlog and fmt as headers only, as in the browser; the assets' folder is set at start.
target_compile_definitions(main PRIVATE ARENA_ASSETS_DIR="assets" FMT_HEADER_ONLY)
# SDL2 is its own shared library (SDL's Java side loads it by name); the rest link in.
target_link_libraries(main PRIVATE
  SDL2::SDL2 SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static
  SDL2_mixer::SDL2_mixer-static box2d::box2d CURL::libcurl android log)
# 16 KB pages (Android 15 devices; required by Google Play for 64-bit ABIs). NDK r28 and
# later align so by default; older ones need it said.
target_link_options(main PRIVATE "LINKER:-z,max-page-size=16384")
