-- Messages served by object (message group) and code, in Spanish and Basque. A code is unique
-- within its object. "CON" is the group the main program keeps in memory; the other groups
-- ("PAN", "VAL", "CLS", "NIF", "LIS", "GRP", ...) add their rows in files of their own, in this
-- table, with codes of their own.

CREATE TABLE MENSAJES (
  OBJETO  TEXT    NOT NULL COLLATE SPANISH,
  CODIGO  INTEGER NOT NULL,
  TXT_CAS TEXT    NOT NULL COLLATE SPANISH,
  TXT_EUS TEXT    NOT NULL COLLATE SPANISH,
  PRIMARY KEY (OBJETO, CODIGO)
);

-- General texts of the main program (codes 1 to 19 of "CON").
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES
  ('CON', 1, 'Sí', 'Bai'),
  ('CON', 2, 'No', 'Ez'),
  ('CON', 3, 'Aceptar', 'Onartu'),
  ('CON', 4, 'Cancelar', 'Utzi'),
  ('CON', 5, 'Salir', 'Irten'),
  ('CON', 6, 'Ayuda', 'Laguntza'),
  ('CON', 7, 'Normativa', 'Araudia'),
  ('CON', 8, 'Errores de validación', 'Baliozkotze-akatsak'),
  ('CON', 9, 'Hay errores graves: corríjalos antes de presentar la declaración',
             'Akats larriak daude: zuzendu itzazu aitorpena aurkeztu aurretik'),
  ('CON', 10, 'La validación no ha encontrado errores', 'Baliozkotzeak ez du akatsik aurkitu');
