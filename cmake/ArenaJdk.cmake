# The JDK serves the JNI host twice: jni.h to compile it (on a phone the NDK
# gives jni.h and the app's runtime gives the VM), and, for the tests, a real
# VM (libjvm) and javac to build the Java side. Sets ARENA_JDK_FOUND,
# ARENA_JNI_INCLUDE_DIRS, ARENA_JVM_LIBRARY and ARENA_JAVAC.
#
# The JDK is the one of JAVA_HOME when set, else the one the javac on PATH
# belongs to (Debian's /usr/bin/javac is a chain of links into /usr/lib/jvm),
# so headers, VM and compiler always come from one JDK.
set(ARENA_JDK_FOUND OFF)
option(ARENA_WITH_JDK "Build the JNI host and its tests in a real JVM when a JDK is found" ON)

if(NOT ARENA_WITH_JDK)
  # Left out on request (a sanitizer build, or a check of the no-JDK path).
elseif(DEFINED ENV{JAVA_HOME} AND EXISTS "$ENV{JAVA_HOME}/bin/javac")
  set(_jdk_home "$ENV{JAVA_HOME}")
else()
  find_program(_javac_on_path javac)
  if(_javac_on_path)
    get_filename_component(_javac_real "${_javac_on_path}" REALPATH)
    get_filename_component(_jdk_bin "${_javac_real}" DIRECTORY)
    get_filename_component(_jdk_home "${_jdk_bin}" DIRECTORY)
  endif()
endif()

if(ARENA_WITH_JDK AND _jdk_home)
  find_program(ARENA_JAVAC javac HINTS "${_jdk_home}/bin" NO_DEFAULT_PATH)
  find_path(ARENA_JNI_INCLUDE_DIR jni.h HINTS "${_jdk_home}/include" NO_DEFAULT_PATH)
  find_path(ARENA_JNI_MD_INCLUDE_DIR jni_md.h
    HINTS "${_jdk_home}/include/linux" "${_jdk_home}/include" NO_DEFAULT_PATH)
  find_library(ARENA_JVM_LIBRARY jvm
    HINTS "${_jdk_home}/lib/server" "${_jdk_home}/lib/client" "${_jdk_home}/jre/lib/amd64/server"
    NO_DEFAULT_PATH)
endif()

if(NOT ARENA_WITH_JDK)
  message(STATUS "ARENA_WITH_JDK is off: the JNI host and its JVM tests are left out")
elseif(ARENA_JAVAC AND ARENA_JNI_INCLUDE_DIR AND ARENA_JNI_MD_INCLUDE_DIR AND ARENA_JVM_LIBRARY)
  set(ARENA_JDK_FOUND ON)
  set(ARENA_JNI_INCLUDE_DIRS "${ARENA_JNI_INCLUDE_DIR}" "${ARENA_JNI_MD_INCLUDE_DIR}")
  message(STATUS "JDK for the JNI host and its tests: ${_jdk_home}")
else()
  message(STATUS "No JDK found (javac, jni.h, libjvm): the JNI host and its JVM tests are left "
                 "out; scripts/install-deps.sh installs one")
endif()

# Compiles the Java files under the given folders into one class folder (javac
# --release 8: what Android's toolchain reads). Defines the target `name`. Files that
# need Android's own classes (the activity) cannot compile on a desktop JDK: they are
# named in ARENA_JAVA_ANDROID_ONLY and left out.
set(ARENA_JAVA_ANDROID_ONLY "ArenaActivity\\.java$")
function(arena_add_java_classes name out_dir)
  set(_sources)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS "${dir}/*.java")
    list(FILTER _found EXCLUDE REGEX "${ARENA_JAVA_ANDROID_ONLY}")
    list(APPEND _sources ${_found})
  endforeach()
  set(_stamp "${out_dir}.stamp")
  add_custom_command(OUTPUT "${_stamp}"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${out_dir}"
    COMMAND "${ARENA_JAVAC}" --release 8 -Xlint:all -Werror -encoding UTF-8 -d "${out_dir}" ${_sources}
    COMMAND "${CMAKE_COMMAND}" -E touch "${_stamp}"
    DEPENDS ${_sources}
    COMMENT "Compiling the Java side of the host"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS "${_stamp}")
endfunction()
