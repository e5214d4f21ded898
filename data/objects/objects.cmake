# The data dictionary's generated definitions: the object rows of the definitions database, the
# print module's OBJ_OBJ.TXT / OBJ_PRO.TXT and its province list, all from data/objects/.
# Sets RELVA_GENERATED_DEFINITION_SOURCES (SQL files built into the definitions database in name
# order together with data/definitions/*.sql) and RELVA_DICTIONARY_FILES (text files of the
# program folder).

add_executable(relva_deftool "${CMAKE_CURRENT_LIST_DIR}/deftool.cpp")
set_target_properties(relva_deftool PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")

set(RELVA_PRN_DIR "${RELVA_INSTALL_DIR}/MODIMP/_PRN")
set(RELVA_GENERATED_DEFINITIONS_DIR "${CMAKE_CURRENT_BINARY_DIR}/definitions")
file(MAKE_DIRECTORY "${RELVA_GENERATED_DEFINITIONS_DIR}" "${RELVA_PRN_DIR}")

set(_objects_sql "${RELVA_GENERATED_DEFINITIONS_DIR}/401_objetos.sql")
set(_provincias_sql "${RELVA_GENERATED_DEFINITIONS_DIR}/402_provincias.sql")
add_custom_command(
  OUTPUT "${_objects_sql}" "${RELVA_PRN_DIR}/OBJ_OBJ.TXT" "${RELVA_PRN_DIR}/OBJ_PRO.TXT"
  COMMAND relva_deftool objects "${CMAKE_CURRENT_LIST_DIR}/OBJETOS.txt" "${_objects_sql}"
          "${RELVA_PRN_DIR}/OBJ_OBJ.TXT" "${RELVA_PRN_DIR}/OBJ_PRO.TXT"
  DEPENDS relva_deftool "${CMAKE_CURRENT_LIST_DIR}/OBJETOS.txt"
  COMMENT "Generating the object definitions"
  VERBATIM)
add_custom_command(
  OUTPUT "${_provincias_sql}" "${RELVA_PRN_DIR}/PROVINCIAS.txt"
  COMMAND relva_deftool provincias "${CMAKE_CURRENT_LIST_DIR}/provincias.txt" "${_provincias_sql}"
          "${RELVA_PRN_DIR}/PROVINCIAS.txt"
  DEPENDS relva_deftool "${CMAKE_CURRENT_LIST_DIR}/provincias.txt"
  COMMENT "Generating the province list"
  VERBATIM)
set(RELVA_GENERATED_DEFINITION_SOURCES "${_objects_sql}" "${_provincias_sql}")
set(RELVA_DICTIONARY_FILES "${RELVA_PRN_DIR}/OBJ_OBJ.TXT" "${RELVA_PRN_DIR}/OBJ_PRO.TXT"
    "${RELVA_PRN_DIR}/PROVINCIAS.txt")
