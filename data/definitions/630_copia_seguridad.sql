-- Columns of the backup contents report, one row per column in ORDEN order. The fields of the
-- write database's view RESUMEN_DECLARANTES fill them by position: NIF, name, number of
-- recipients, sum of the withholding bases and sum of the withholdings. TIPO: STR text, NUM a
-- whole number, IMP an amount (shown as 1.234,56 and sorted by value); LONGITUD is the column's
-- width in twips; ALINEACION I left, D right, C centre; TIT_* are the headings. The widths fit
-- the report's list with its scroll bar; the room the window has beyond them goes to the name.
CREATE TABLE COPIASEGURIDAD_CAMPOS (
  CAMPO      TEXT NOT NULL PRIMARY KEY COLLATE SPANISH,
  TIPO       TEXT COLLATE SPANISH,
  LONGITUD   INTEGER,
  ALINEACION TEXT COLLATE SPANISH,
  DES_CAS    TEXT COLLATE SPANISH,
  DES_EUS    TEXT COLLATE SPANISH,
  TIT_CAS    TEXT COLLATE SPANISH,
  TIT_EUS    TEXT COLLATE SPANISH,
  VISIBLE    TEXT COLLATE SPANISH,
  ORDEN      INTEGER NOT NULL UNIQUE
);

INSERT INTO COPIASEGURIDAD_CAMPOS (CAMPO, TIPO, LONGITUD, ALINEACION, DES_CAS, DES_EUS, TIT_CAS, TIT_EUS, VISIBLE, ORDEN) VALUES
  ('NIF', 'STR', 1050, 'I', 'NIF del declarante', 'Aitortzailearen IFZ', 'N.I.F.', 'I.F.Z.', 'S', 1),
  ('NOMBRE', 'STR', 2000, 'I', 'Apellidos y nombre o razón social del declarante',
   'Aitortzailearen abizenak eta izena edo sozietatearen izena', 'Nombre', 'Izena', 'S', 2),
  ('PERCEPTORES', 'NUM', 950, 'D', 'Número de perceptores', 'Hartzaile kopurua', 'Perceptores', 'Hartzaileak', 'S', 3),
  ('IMPORTEBASE', 'IMP', 1450, 'D', 'Suma de las bases de retención', 'Atxikipen oinarrien batura',
   'Base retenciones', 'Atxikipen oinarria', 'S', 4),
  ('RETENCIONES', 'IMP', 1250, 'D', 'Suma de las retenciones e ingresos a cuenta',
   'Atxikipenen eta konturako sarreren batura', 'Retenciones', 'Atxikipenak', 'S', 5);

-- Texts of the backup library that the installation words, by code, Spanish and Basque. "%1" is
-- replaced by the folder named in the text.
CREATE TABLE COPIASEGURIDAD_MENSAJES (
  CODIGO  TEXT NOT NULL PRIMARY KEY COLLATE SPANISH,
  DES_CAS TEXT NOT NULL COLLATE SPANISH,
  DES_EUS TEXT NOT NULL COLLATE SPANISH
);

INSERT INTO COPIASEGURIDAD_MENSAJES (CODIGO, DES_CAS, DES_EUS) VALUES
  ('M_SIN_ESPACIO', 'No queda espacio libre en el disco de la carpeta «%1». Libere espacio y vuelva a intentarlo.',
   'Ez dago leku librerik «%1» karpeta dagoen diskoan. Egin lekua eta saiatu berriro.');
