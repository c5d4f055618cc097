# engine_module(NAME [FOLDERS f...] [DEPS mod...] [LIBS target...] [PUBLIC_LIBS target...])
# One static library engine_<NAME> per engine module, built from engine/<folder>/*.cpp for each
# of its folders (default: the folder NAME), so that a module builds and tests on its own.
# A module with headers only becomes an interface library.
# LIBS are the third-party libraries its backend files use: linked PRIVATE, so their include
# folders never reach the game (static archives still pass them on to the final link).
# PUBLIC_LIBS are those the module's own headers need.
# The engine's headers are seen through a folder that holds only engine/, so neither the engine
# nor anything linking it finds game/ or app/ headers by way of the engine.
set(LUMETTA_ENGINE_INCLUDE "${CMAKE_BINARY_DIR}/include/engine")
file(MAKE_DIRECTORY "${LUMETTA_ENGINE_INCLUDE}")
file(CREATE_LINK "${CMAKE_SOURCE_DIR}/engine" "${LUMETTA_ENGINE_INCLUDE}/engine" SYMBOLIC)

function(engine_module name)
  cmake_parse_arguments(M "" "" "FOLDERS;DEPS;LIBS;PUBLIC_LIBS" ${ARGN})
  if(NOT M_FOLDERS)
    set(M_FOLDERS ${name})
  endif()
  set(srcs "")
  foreach(f IN LISTS M_FOLDERS)
    file(GLOB s CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/engine/${f}/*.cpp")
    list(APPEND srcs ${s})
  endforeach()
  set(deps "")
  foreach(d IN LISTS M_DEPS)
    list(APPEND deps engine_${d})
  endforeach()
  if(srcs)
    add_library(engine_${name} STATIC ${srcs})
    target_include_directories(engine_${name} PUBLIC ${LUMETTA_ENGINE_INCLUDE})
    target_link_libraries(engine_${name} PUBLIC ${deps} ${M_PUBLIC_LIBS} PRIVATE ${M_LIBS})
  else()
    add_library(engine_${name} INTERFACE)
    target_include_directories(engine_${name} INTERFACE ${LUMETTA_ENGINE_INCLUDE})
    target_link_libraries(engine_${name} INTERFACE ${deps} ${M_PUBLIC_LIBS} ${M_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY LUMETTA_ENGINE_MODULES engine_${name})
endfunction()
