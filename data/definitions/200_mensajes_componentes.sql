-- Message tables of the components that show the shared dialogs (error tree, progress window):
-- one table per component, named after it, with the code and its Spanish and Basque texts.
-- The components add their own codes to their table in files of their own.

CREATE TABLE PRESENTACION_MENSAJES (
  CODIGO  TEXT NOT NULL PRIMARY KEY COLLATE SPANISH,
  DES_CAS TEXT COLLATE SPANISH,
  DES_EUS TEXT COLLATE SPANISH
);

CREATE TABLE IMPORTACION_MENSAJES (
  CODIGO  TEXT NOT NULL PRIMARY KEY COLLATE SPANISH,
  DES_CAS TEXT COLLATE SPANISH,
  DES_EUS TEXT COLLATE SPANISH
);

-- Codes of the error tree window, its pruning and the progress window.
INSERT INTO PRESENTACION_MENSAJES (CODIGO, DES_CAS, DES_EUS) VALUES
  ('M_LISTA_ERRORES', 'Lista de errores', 'Akatsen zerrenda'),
  ('M_CARGA_ERRORES', 'Cargando la lista de errores', 'Akatsen zerrenda kargatzen'),
  ('M_GENERANDO_INFORME', 'Generando el informe de errores', 'Akatsen txostena sortzen'),
  ('M_ESPERE', 'Espere, por favor...', 'Itxaron, mesedez...'),
  ('M_CANCELAR', '&Cancelar', '&Utzi'),
  ('M_SALIR', '&Salir', 'I&rten');

INSERT INTO IMPORTACION_MENSAJES (CODIGO, DES_CAS, DES_EUS)
  SELECT CODIGO, DES_CAS, DES_EUS FROM PRESENTACION_MENSAJES ORDER BY rowid;
