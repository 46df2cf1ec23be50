# Run by CPack once the package's files are staged: each text face becomes a relative link to the
# system's copy (CPACK_TOLVO_SYSTEM_FONT), and the face's licence files beside it go.
set(font_dir ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_TOLVO_FONT_DIR})
file(GLOB faces RELATIVE ${font_dir} ${font_dir}/*.ttf)
file(GLOB font_files ${font_dir}/*)
file(REMOVE ${font_files})
file(RELATIVE_PATH link ${CPACK_TOLVO_FONT_DIR} ${CPACK_TOLVO_SYSTEM_FONT})
foreach(face ${faces})
  file(CREATE_LINK ${link} ${font_dir}/${face} SYMBOLIC)
endforeach()
