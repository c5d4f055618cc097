# The browser build (emcmake cmake, from scripts/build-web.sh): the same program compiled to
# WebAssembly against libraries built from Debian's sources. LUMETTA_WEB_THREADS builds it with
# shared memory and worker threads; without it, the work of those threads runs on the main thread
# between frames.
option(LUMETTA_WEB_THREADS "Browser build: worker threads (needs cross-origin isolation)" OFF)

# emcc puts its own SDL 1 headers (<sysroot>/include/SDL) ahead of every -isystem folder: the
# imported libraries' folders become plain -I folders, so that <SDL.h> is SDL2's.
set(CMAKE_NO_SYSTEM_FROM_IMPORTED ON)
# libc++ 13 of emscripten 3.1.6 has coroutines only under std::experimental.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web/include")
# clang's -Wconversion also warns of sign changes, which the project's compiler (g++) leaves out.
add_compile_options(-fexceptions -Wno-sign-conversion
  $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)
if(LUMETTA_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()

# The program's link: the browser runs the frame loop (Web.h); the data folder is an IndexedDB
# file system the page mounts; SDL's audio asks for emscripten's resume-on-first-touch helper
# (library-funcs.json: a file, as the build tool would mangle the names' "$").
function(lumetta_web_program target)
  set(flags
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString']"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/library-funcs.json"
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    "--pre-js=${CMAKE_SOURCE_DIR}/app/web/pre.js")
  if(LUMETTA_WEB_THREADS)
    # Memory may grow with the history (photos); the JavaScript side's slower views of a growing
    # shared memory are the price.
    list(APPEND flags -sPTHREAD_POOL_SIZE=8 -Wno-pthreads-mem-growth)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${target}-mt)
  endif()
  target_link_options(${target} PRIVATE ${flags})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/pre.js")
endfunction()
