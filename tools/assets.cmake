# tr_add_asset_target(<target> <source assets dir> <built assets dir> <font file>)
# Rasterizes the art, copies the data files and the font; see tools/CMakeLists.txt.
function(tr_add_asset_target target src dst font)
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS RELATIVE "${src}" "${src}/art/*.svg")
  file(GLOB_RECURSE all CONFIGURE_DEPENDS RELATIVE "${src}" "${src}/*")
  set(outputs "")

  foreach(rel IN LISTS svgs)
    string(REGEX REPLACE "\\.svg$" ".png" png_rel "${rel}")
    string(REGEX REPLACE "\\.svg$" ".size" size_rel "${rel}")
    set(size_args "")
    set(deps "${src}/${rel}")
    if(EXISTS "${src}/${size_rel}")
      file(READ "${src}/${size_rel}" size_text)
      string(STRIP "${size_text}" size_text)
      string(REGEX MATCH "^([0-9]+)[ \tx]+([0-9]+)$" size_ok "${size_text}")
      if(NOT size_ok)
        message(FATAL_ERROR "${src}/${size_rel}: expected \"WIDTH HEIGHT\", got \"${size_text}\"")
      endif()
      set(size_args -w ${CMAKE_MATCH_1} -h ${CMAKE_MATCH_2})
      list(APPEND deps "${src}/${size_rel}")
    endif()
    get_filename_component(out_dir "${dst}/${png_rel}" DIRECTORY)
    add_custom_command(
      OUTPUT "${dst}/${png_rel}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
      COMMAND ${RSVG_CONVERT} ${size_args} -f png -o "${dst}/${png_rel}" "${src}/${rel}"
      DEPENDS ${deps}
      COMMENT "Rasterizing ${rel}"
      VERBATIM)
    list(APPEND outputs "${dst}/${png_rel}")
  endforeach()

  foreach(rel IN LISTS all)
    if(rel MATCHES "^art/")
      continue()
    endif()
    get_filename_component(out_dir "${dst}/${rel}" DIRECTORY)
    add_custom_command(
      OUTPUT "${dst}/${rel}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${src}/${rel}" "${dst}/${rel}"
      DEPENDS "${src}/${rel}"
      VERBATIM)
    list(APPEND outputs "${dst}/${rel}")
  endforeach()

  get_filename_component(font_name "${font}" NAME)
  add_custom_command(
    OUTPUT "${dst}/fonts/${font_name}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dst}/fonts"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${font}" "${dst}/fonts/${font_name}"
    DEPENDS "${font}"
    VERBATIM)
  list(APPEND outputs "${dst}/fonts/${font_name}")

  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
