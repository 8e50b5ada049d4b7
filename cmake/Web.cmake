# The browser build: the same game, scene and assets compiled to WebAssembly by emscripten.
# Only the platform pieces that meet the outside world differ (src/platform/web: HTTP through
# fetch, the browser's storage, the preloaded font, new tabs) and the app's main hands frames
# to the browser (src/app/web). scripts/web.sh configures this with the libraries that
# scripts/web-deps.sh built, found through CMAKE_FIND_ROOT_PATH.

find_package(SDL2 CONFIG REQUIRED)
# SDL2_image decodes PNG and JPEG itself here (stb), yet its CMake file asks for the two
# libraries all the same: empty stand-ins answer it.
foreach(stand_in JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${stand_in})
    add_library(${stand_in} INTERFACE IMPORTED)
  endif()
endforeach()
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
# Header-only libraries, copied from Debian's packages beside the built ones.
find_path(ARENA_WEB_HEADERS nlohmann/json.hpp REQUIRED)

# The game catches what a frame throws, so exceptions must really be caught in the browser.
set(ARENA_WEB_FLAGS -fexceptions)

file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
# The desktop's own ways out: libcurl, fontconfig, SDL's URL opener, a disk that keeps files.
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX
  "/src/platform/(net/HttpClient|net/WebAddressCurl|net/CurlLib|render/FontLookup|render/FontconfigLib|net/OpenUrl|core/Storage|ui/Vibrate)\\.cpp$")
# The phone's host and font live in its own build.
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/src/platform/(jni|android)/")
add_library(arena_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(arena_platform PUBLIC ${ARENA_PLATFORM_ROOT})
target_include_directories(arena_platform SYSTEM PUBLIC ${ARENA_WEB_HEADERS})
target_compile_options(arena_platform PUBLIC ${ARENA_WEB_FLAGS} PRIVATE ${ARENA_WARNINGS})
# spdlog and fmt as headers only: their Debian libraries are built for this machine.
target_compile_definitions(arena_platform PUBLIC ARENA_ASSETS_DIR="/assets" FMT_HEADER_ONLY)
target_link_libraries(arena_platform PUBLIC
  SDL2::SDL2-static SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static
  SDL2_mixer::SDL2_mixer-static box2d::box2d)

list(TRANSFORM ARENA_GAME_FOLDERS REPLACE "(.+)" "src/\\1/*.cpp" OUTPUT_VARIABLE GAME_GLOBS)
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS ${GAME_GLOBS})
add_library(arena_game STATIC ${GAME_SOURCES})
target_include_directories(arena_game PUBLIC ${ARENA_GAME_ROOT})
target_compile_options(arena_game PRIVATE ${ARENA_WARNINGS})
target_link_libraries(arena_game PUBLIC arena_platform)

file(GLOB_RECURSE SCENE_SOURCES CONFIGURE_DEPENDS src/scene/*.cpp)
add_library(arena_scene STATIC ${SCENE_SOURCES})
target_include_directories(arena_scene PUBLIC ${ARENA_SCENE_ROOT})
target_compile_options(arena_scene PRIVATE ${ARENA_WARNINGS})
target_link_libraries(arena_scene PUBLIC arena_game)

file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/main\\.cpp$|/src/app/android/")
add_executable(arena ${APP_SOURCES})
target_include_directories(arena PRIVATE ${ARENA_APP_ROOT})
target_compile_options(arena PRIVATE ${ARENA_WARNINGS})
target_link_libraries(arena PRIVATE arena_scene)
set_target_properties(arena PROPERTIES OUTPUT_NAME index SUFFIX ".html")

set(ARENA_WEB_PAGE ${CMAKE_SOURCE_DIR}/web)
# The font that draws Latin and Chinese names, found on the build machine (Debian's
# fonts-wqy-microhei) and preloaded where the web font lookup expects it.
set(ARENA_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
  "Font preloaded into the page")
# Cut down to the characters players use (a third of the download) when Debian's fontTools
# is there; the whole font otherwise. The game's own strings are read from its sources.
set(ARENA_WEB_PYTHON "/usr/bin/python3" CACHE FILEPATH "Python that has Debian's fontTools")
option(ARENA_WEB_FONT_SUBSET "Preload only the common characters of the font" ON)
set(ARENA_WEB_PAGE_FONT ${ARENA_WEB_FONT})
if(ARENA_WEB_FONT_SUBSET)
  execute_process(COMMAND ${ARENA_WEB_PYTHON} -c "import fontTools.subset"
    RESULT_VARIABLE ARENA_NO_FONTTOOLS OUTPUT_QUIET ERROR_QUIET)
  if(ARENA_NO_FONTTOOLS EQUAL 0)
    set(ARENA_WEB_PAGE_FONT ${CMAKE_BINARY_DIR}/page-font.ttf)
    file(GLOB_RECURSE ARENA_STRING_SOURCES CONFIGURE_DEPENDS
      src/*.cpp src/*.h assets/*.json assets/*.txt)
    add_custom_command(OUTPUT ${ARENA_WEB_PAGE_FONT}
      COMMAND ${ARENA_WEB_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/web-font.py ${ARENA_WEB_FONT}
        ${ARENA_WEB_PAGE_FONT} ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/assets
      DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-font.py ${ARENA_WEB_FONT} ${ARENA_STRING_SOURCES}
      COMMENT "Cutting the page's font down to the common characters" VERBATIM)
    # The whole font waits beside the page for the first name with a rarer character.
    set(ARENA_WEB_FULL_FONT ${CMAKE_BINARY_DIR}/index.font)
    if(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
      set(ARENA_WEB_FULL_FONT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/index.font)
    endif()
    add_custom_command(OUTPUT ${ARENA_WEB_FULL_FONT}
      COMMAND ${CMAKE_COMMAND} -E copy ${ARENA_WEB_FONT} ${ARENA_WEB_FULL_FONT}
      DEPENDS ${ARENA_WEB_FONT} VERBATIM)
    add_custom_target(arena_page_font DEPENDS ${ARENA_WEB_PAGE_FONT} ${ARENA_WEB_FULL_FONT})
    add_dependencies(arena arena_page_font)
    target_compile_definitions(arena_platform PRIVATE ARENA_WEB_FULL_FONT_URL="index.font")
  else()
    message(STATUS "No fontTools for ${ARENA_WEB_PYTHON}: the page carries the whole font")
  endif()
endif()
target_link_options(arena PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFETCH=1
  -sMINIFY_HTML=0
  -sEXPORTED_FUNCTIONS=_main,_arena_get,_arena_set,_arena_find,_arena_http_get,_arena_font_arrived,_arena_rect,_arena_host_post,_arena_text,_arena_key,_arena_page_hidden,_arena_page_covered,_arena_music_arrived,_arena_stop
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
  # SDL's audio resumes the page's AudioContext on the first tap, and calls back through
  # dynCall: both live in emscripten's library and are kept only when asked for. Named in a
  # file because a `$` does not survive CMake's link line.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${ARENA_WEB_PAGE}/library-funcs.txt
  -lidbfs.js
  # The canvas's pixel ratio, capped (web/pixel-ratio.js).
  "SHELL:--js-library ${ARENA_WEB_PAGE}/pixel-ratio.js"
  # SHELL: keeps CMake from merging the repeated flag names.
  "SHELL:--shell-file ${ARENA_WEB_PAGE}/shell.html"
  "SHELL:--pre-js ${ARENA_WEB_PAGE}/pre.js"
  "SHELL:--pre-js ${ARENA_WEB_PAGE}/host.js"
  "SHELL:--pre-js ${ARENA_WEB_PAGE}/keyboard.js"
  "SHELL:--pre-js ${ARENA_WEB_PAGE}/page.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${ARENA_WEB_PAGE_FONT}@/fonts/page-font"
  "SHELL:--exclude-file *.md"
  # The music comes after the first frame (web/page.js fetches it from music/).
  "SHELL:--exclude-file *.ogg")
set_property(TARGET arena APPEND PROPERTY LINK_DEPENDS
  ${ARENA_WEB_PAGE}/shell.html ${ARENA_WEB_PAGE}/pre.js ${ARENA_WEB_PAGE}/host.js
  ${ARENA_WEB_PAGE}/keyboard.js ${ARENA_WEB_PAGE}/page.js ${ARENA_WEB_PAGE}/pixel-ratio.js
  ${ARENA_WEB_PAGE}/library-funcs.txt ${ARENA_WEB_PAGE_FONT})

# Beside the page: the manifest and icons that let a phone add it to its home screen and open
# it full screen in landscape, and the music, fetched once the game is on screen.
set(ARENA_WEB_OUT ${CMAKE_BINARY_DIR})
if(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
  set(ARENA_WEB_OUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
endif()
configure_file(${ARENA_WEB_PAGE}/manifest.webmanifest ${ARENA_WEB_OUT}/manifest.webmanifest COPYONLY)
foreach(icon icon.svg icon-192.png icon-512.png)
  configure_file(${ARENA_WEB_PAGE}/icons/${icon} ${ARENA_WEB_OUT}/icons/${icon} COPYONLY)
endforeach()
file(GLOB ARENA_WEB_MUSIC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Sounds/*.ogg)
foreach(tune ${ARENA_WEB_MUSIC})
  get_filename_component(name ${tune} NAME)
  configure_file(${tune} ${ARENA_WEB_OUT}/music/${name} COPYONLY)
endforeach()
# The page's own words come from the game's string tables (web/page-text.js).
configure_file(${ARENA_WEB_PAGE}/page-text.js ${ARENA_WEB_OUT}/page-text.js COPYONLY)
file(GLOB ARENA_WEB_TABLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Locale/*.json)
foreach(table ${ARENA_WEB_TABLES})
  get_filename_component(name ${table} NAME)
  configure_file(${table} ${ARENA_WEB_OUT}/locale/${name} COPYONLY)
endforeach()
