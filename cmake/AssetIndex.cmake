# Writes the index of the game's assets that the phone's first start copies out of the APK
# (src/platform/core/AssetUnpack.h): a stamp line, then "SIZE PATH" per file, sorted.
#   cmake -DASSETS=<assets folder> -DOUT=<index file> [-DSTAMP=<build stamp>] -P AssetIndex.cmake
# The Android build runs it before packaging; the desktop tests run it to check the copy.
if(NOT ASSETS OR NOT OUT)
  message(FATAL_ERROR "AssetIndex.cmake needs -DASSETS=<folder> and -DOUT=<file>")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${ASSETS}" "${ASSETS}/*")
list(SORT files)
set(text "# arena assets ${STAMP}\n")
foreach(f IN LISTS files)
  # Editor droppings and the index itself are not assets.
  if(f MATCHES "(^|/)\\." OR f STREQUAL "arena-assets.index" OR f MATCHES "\\.part$")
    continue()
  endif()
  file(SIZE "${ASSETS}/${f}" size)
  string(APPEND text "${size} ${f}\n")
endforeach()
file(WRITE "${OUT}" "${text}")
