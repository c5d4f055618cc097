# The staged asset folder and what `cmake --install` puts where:
#   <prefix>/bin/lumetta
#   <prefix>/share/lumetta/...                      the staged asset folder (data, art PNGs, ...)
#   <prefix>/share/applications/lumetta.desktop     the desktop entry
#   <prefix>/share/icons/hicolor/256x256/apps/lumetta.png
include(GNUInstallDirs)

# Every authored file except the SVG sources (rasterised by Art.cmake instead) is copied into the
# staged folder, kept up to date by the build.
file(GLOB_RECURSE LUMETTA_AUTHORED RELATIVE "${CMAKE_SOURCE_DIR}/assets" CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/assets/*")
set(LUMETTA_STAGED "")
foreach(rel IN LISTS LUMETTA_AUTHORED)
  if(rel MATCHES "\\.(svg|md)$")
    continue()
  endif()
  set(out "${LUMETTA_STAGE_DIR}/${rel}")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/assets/${rel}" "${out}"
    DEPENDS "${CMAKE_SOURCE_DIR}/assets/${rel}" VERBATIM)
  list(APPEND LUMETTA_STAGED "${out}")
endforeach()
add_custom_target(assets ALL DEPENDS ${LUMETTA_STAGED})
add_dependencies(art assets)

# The desktop entry's icon: the game's heart, rasterised at 256 px.
set(LUMETTA_ICON "${CMAKE_BINARY_DIR}/lumetta-icon.png")
add_custom_command(OUTPUT "${LUMETTA_ICON}"
  COMMAND ${RSVG_CONVERT} --format=png --width=256 --height=256 --keep-aspect-ratio
    --output "${LUMETTA_ICON}" "${CMAKE_SOURCE_DIR}/app/lumetta-icon.svg"
  DEPENDS "${CMAKE_SOURCE_DIR}/app/lumetta-icon.svg" VERBATIM)
add_custom_target(icon ALL DEPENDS "${LUMETTA_ICON}")

install(DIRECTORY "${LUMETTA_STAGE_DIR}" DESTINATION "${CMAKE_INSTALL_DATADIR}")
install(FILES "${CMAKE_SOURCE_DIR}/app/lumetta.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${LUMETTA_ICON}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps"
  RENAME lumetta.png)
