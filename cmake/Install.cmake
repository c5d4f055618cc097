# The staged asset folder and what `cmake --install` puts where, in the GNUInstallDirs folders
# (bindir bin, datadir and datarootdir share by default; a distribution may choose bindir games
# and datadir share/games: the desktop's own files stay in datarootdir, where desktops look):
#   <prefix>/<bindir>/lumetta
#   <prefix>/<datadir>/lumetta/...                        the staged asset folder (data, art PNGs, ...)
#   <prefix>/<datarootdir>/applications/lumetta.desktop   the desktop entry
#   <prefix>/<datarootdir>/icons/hicolor/256x256/apps/lumetta.png
#   <prefix>/<datarootdir>/metainfo/lumetta.metainfo.xml  the AppStream description
#   <prefix>/<mandir>/man6/lumetta.6                      the manual page (mandir: share/man)
include(GNUInstallDirs)

# Where a program finds the asset folder from its own folder (engine/assets bakes both in):
# installed, the path from <bindir> to <datadir>/lumetta (../share/lumetta by default,
# ../share/games/lumetta for games and share/games); in the build tree, the staged folder seen
# from a program one folder below the build folder (build/app, build/tests, build/bench).
file(RELATIVE_PATH LUMETTA_ASSETS_FROM_BINDIR "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/lumetta")
file(RELATIVE_PATH LUMETTA_ASSETS_IN_BUILD "${CMAKE_BINARY_DIR}/app" "${LUMETTA_STAGE_DIR}")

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
# The fallback face for the letters ComicNeue lacks (Vietnamese): Andika Bold from Debian's
# fonts-sil-andika (scripts/setup.sh installs it), staged unchanged with its licence, the
# package's copyright file.
# The build machine's own files, also when cross-compiling (the browser build).
find_file(LUMETTA_FALLBACK_FONT Andika-Bold.ttf PATHS /usr/share/fonts/truetype/andika NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)
find_file(LUMETTA_FALLBACK_FONT_LICENSE copyright PATHS /usr/share/doc/fonts-sil-andika NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)
if(NOT LUMETTA_FALLBACK_FONT OR NOT LUMETTA_FALLBACK_FONT_LICENSE)
  message(FATAL_ERROR "Andika-Bold.ttf not found: install Debian's fonts-sil-andika (scripts/setup.sh)")
endif()
foreach(pair "${LUMETTA_FALLBACK_FONT}|fonts/Andika-Bold.ttf" "${LUMETTA_FALLBACK_FONT_LICENSE}|fonts/Andika-LICENSE.txt")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 rel)
  set(out "${LUMETTA_STAGE_DIR}/${rel}")
  add_custom_command(OUTPUT "${out}" COMMAND ${CMAKE_COMMAND} -E copy_if_different "${from}" "${out}"
    DEPENDS "${from}" VERBATIM)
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
install(FILES "${CMAKE_SOURCE_DIR}/app/lumetta.desktop" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications")
install(FILES "${LUMETTA_ICON}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/256x256/apps"
  RENAME lumetta.png)

# The AppStream description and the manual page, with the version, its date and the install's
# folders filled in.
set(LUMETTA_RELEASE_DATE "2027-01-02")
configure_file("${CMAKE_SOURCE_DIR}/app/lumetta.metainfo.xml.in" "${CMAKE_BINARY_DIR}/lumetta.metainfo.xml" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/app/lumetta.6.in" "${CMAKE_BINARY_DIR}/lumetta.6" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/lumetta.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/metainfo")
install(FILES "${CMAKE_BINARY_DIR}/lumetta.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
