# Art is authored as SVG under assets/art/ and rasterised to PNG at build time with rsvg-convert,
# at the pixel size the SVG declares (its size on the 1080 x 1920 reference frame).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE LUMETTA_SVGS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/art/*.svg")
set(LUMETTA_PNGS "")
foreach(svg IN LISTS LUMETTA_SVGS)
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/assets/art" "${svg}")
  string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
  set(png "${LUMETTA_ART_DIR}/${rel_png}")
  get_filename_component(png_dir "${png}" DIRECTORY)
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${png_dir}"
    COMMAND ${RSVG_CONVERT} --format=png --output "${png}" "${svg}"
    DEPENDS "${svg}" VERBATIM)
  list(APPEND LUMETTA_PNGS "${png}")
endforeach()
add_custom_target(art ALL DEPENDS ${LUMETTA_PNGS})
