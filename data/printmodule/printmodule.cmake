# The print module's print layout, XML layout and page backgrounds: DEF_IMP.TXT and F_XML.TXT in
# MODIMP/_PRN (Windows-1252 with CR LF, as the print module reads them), the backgrounds and the
# draft watermark in MODIMP/_WMF. DEF_IMP.TXT and the backgrounds are written together by
# tools/forms/make_forms.py. Sets RELVA_PRINTMODULE_DATA_FILES (the target relva_printmodule_data
# builds them).
set(RELVA_WMF_DIR "${RELVA_INSTALL_DIR}/MODIMP/_WMF")
set(RELVA_PRINTMODULE_DATA_FILES)
foreach(_def DEF_IMP.TXT F_XML.TXT)
  add_custom_command(
    OUTPUT "${RELVA_PRN_DIR}/${_def}"
    COMMAND relva_deftool text "${CMAKE_CURRENT_LIST_DIR}/${_def}" "${RELVA_PRN_DIR}/${_def}"
    DEPENDS relva_deftool "${CMAKE_CURRENT_LIST_DIR}/${_def}"
    COMMENT "Writing ${_def}"
    VERBATIM)
  list(APPEND RELVA_PRINTMODULE_DATA_FILES "${RELVA_PRN_DIR}/${_def}")
endforeach()
file(GLOB _wmf CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/_WMF/*")
foreach(_img IN LISTS _wmf)
  get_filename_component(_name "${_img}" NAME)
  add_custom_command(
    OUTPUT "${RELVA_WMF_DIR}/${_name}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${RELVA_WMF_DIR}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${_img}" "${RELVA_WMF_DIR}/${_name}"
    DEPENDS "${_img}"
    VERBATIM)
  list(APPEND RELVA_PRINTMODULE_DATA_FILES "${RELVA_WMF_DIR}/${_name}")
endforeach()
