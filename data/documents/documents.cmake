# The document library's data, in its folder _DA of the program folder: the document database
# _DA/DA.MDB (built from the definition tables' sources of the definitions database and the
# sources in sql/), the print layout _DA/_PRN/DEF_IMP_DA.TXT (Windows-1252 with CR LF) and its
# page backgrounds and draft picture in _DA/_WMF. DEF_IMP_DA.TXT and the backgrounds are written
# together by tools/forms/make_documents.py. The target relva_documents_data builds them. The
# documents and persons the library has stored are carried over when the database is rebuilt.
set(RELVA_DA_DIR "${RELVA_INSTALL_DIR}/_DA")
file(MAKE_DIRECTORY "${RELVA_DA_DIR}/_PRN" "${RELVA_DA_DIR}/_WMF")

set(_defs "${CMAKE_CURRENT_LIST_DIR}/../definitions")
file(GLOB _da_sql CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/sql/*.sql")
list(SORT _da_sql)
list(POP_FRONT _da_sql _da_esquema)
set(RELVA_DA_SOURCES "${_da_esquema}" "${_defs}/100_objetos.sql" "${_defs}/110_interfaces_bas.sql"
    "${_defs}/500_pantallas.sql" "${_defs}/501_formatos_pantalla.sql" ${_da_sql})
set(RELVA_DA_DB "${RELVA_DA_DIR}/DA.MDB")
add_custom_command(
  OUTPUT "${RELVA_DA_DB}"
  COMMAND ${CMAKE_COMMAND} -E rm -f "${RELVA_DA_DB}.new"
  COMMAND relva_sqlbuild --keep-rows "${RELVA_DA_DB}" "PERSONAS,REQUERIMIENTO,RECTIFICACION,RECURSO"
          "${RELVA_DA_DB}.new" ${RELVA_DA_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E rename "${RELVA_DA_DB}.new" "${RELVA_DA_DB}"
  DEPENDS relva_sqlbuild ${RELVA_DA_SOURCES}
  COMMENT "Building the document database"
  VERBATIM)
set(RELVA_DA_FILES "${RELVA_DA_DB}")

add_custom_command(
  OUTPUT "${RELVA_DA_DIR}/_PRN/DEF_IMP_DA.TXT"
  COMMAND relva_deftool text "${CMAKE_CURRENT_LIST_DIR}/DEF_IMP_DA.TXT" "${RELVA_DA_DIR}/_PRN/DEF_IMP_DA.TXT"
  DEPENDS relva_deftool "${CMAKE_CURRENT_LIST_DIR}/DEF_IMP_DA.TXT"
  COMMENT "Writing DEF_IMP_DA.TXT"
  VERBATIM)
list(APPEND RELVA_DA_FILES "${RELVA_DA_DIR}/_PRN/DEF_IMP_DA.TXT")
file(GLOB _da_wmf CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/_WMF/*")
foreach(_img IN LISTS _da_wmf)
  get_filename_component(_name "${_img}" NAME)
  add_custom_command(
    OUTPUT "${RELVA_DA_DIR}/_WMF/${_name}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${_img}" "${RELVA_DA_DIR}/_WMF/${_name}"
    DEPENDS "${_img}"
    VERBATIM)
  list(APPEND RELVA_DA_FILES "${RELVA_DA_DIR}/_WMF/${_name}")
endforeach()
add_custom_target(relva_documents_data ALL DEPENDS ${RELVA_DA_FILES})
