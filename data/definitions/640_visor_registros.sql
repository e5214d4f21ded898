-- The viewer's database (VISOR.MDB, beside the program): built from the files named
-- 64N_visor_*.sql alone, after 000_pragmas.sql; they stay out of the definitions database.
--
-- The record types the viewer shows, one per record format of the submission files (the formats
-- of F_ENT.TXT that a diskette file and the records of an Internet file carry): the parent type in
-- a collective and in an individual file ("RAIZ": the top of the tree), whether the type only
-- occurs in collective files, the field that labels a record's node, and the type's name.
-- A collective file starts with its presenter's record (type 0); an individual file with its
-- declarant's (type 1), which is then at the top.

CREATE TABLE VISOR_REGISTROS_TRATABLES (
  TIPO_REG             TEXT NOT NULL PRIMARY KEY COLLATE SPANISH,
  PADRE_COLECTIVA      TEXT COLLATE SPANISH,
  PADRE_INDIVIDUAL     TEXT COLLATE SPANISH,
  EXCLUSIVO_COLECTIVAS TEXT COLLATE SPANISH,
  CAMPO_CONTENIDO      TEXT COLLATE SPANISH,
  DES_CAS              TEXT COLLATE SPANISH,
  DES_EUS              TEXT COLLATE SPANISH
);

INSERT INTO VISOR_REGISTROS_TRATABLES
  (TIPO_REG, PADRE_COLECTIVA, PADRE_INDIVIDUAL, EXCLUSIVO_COLECTIVAS, CAMPO_CONTENIDO, DES_CAS, DES_EUS) VALUES
  ('0', 'RAIZ', '',     'S', 'NOMBRE', 'Presentador', 'Aurkezlea'),
  ('1', '0',    'RAIZ', 'N', 'NOMBRE', 'Declarante',  'Aitortzailea'),
  ('2', '1',    '1',    'N', 'NOMBRE', 'Perceptor',   'Hartzailea');
