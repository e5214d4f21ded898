-- The query screens' definitions, read by the query engine when a screen opens.
--   CONSULTA_CAMPOS_SELECCION: which selection box (INDICE, an element of the screen's "txt"
--     boxes) filters which column (NOMBRE_BD) of the screen's query source, how the box's text
--     becomes the condition's value (TIPO_DATO_BD: "TXT" text, "FEC" date, "IMP" amount with two
--     decimals, "CUR4" amount with four, "NUM" number) and with which comparison (OPERADOR;
--     "LIKE": the column contains the text). ESPECIAL not blank: the box is filled by the screen
--     itself (the declarant, the check boxes), hidden to the user and kept when the fields are
--     emptied.
--   CONSULTA_CAMPOS_SALIDA: the columns listed, in ORDEN order, with their titles (the short
--     ones head the printout and name the totals), alignment ("I" left, "D" right, "C" centred),
--     LONGITUD, the kind of value (TIPO_DATO: "TXT", "FEC", "NUM", "IMP", "CUR4"), the width on
--     screen in twips (ANCHURA_PAN; none: the width of the title) and on paper in characters
--     (ANCHURA_IMP; 0 leaves the column off the printout), TOTALIZAR not blank for a totalled
--     column, INVISIBLE not blank for a column that is read but not shown.
CREATE TABLE CONSULTA_CAMPOS_SELECCION (
  NOMBRE_PANTALLA TEXT    NOT NULL COLLATE SPANISH,
  NOMBRE_BD       TEXT    NOT NULL COLLATE SPANISH,
  DESCRIPCION     TEXT    NOT NULL DEFAULT '' COLLATE SPANISH,
  TIPO_DATO_BD    TEXT    NOT NULL COLLATE SPANISH CHECK (TIPO_DATO_BD IN ('TXT', 'FEC', 'IMP', 'CUR4', 'NUM')),
  INDICE          INTEGER NOT NULL CHECK (INDICE BETWEEN 0 AND 32767),
  ESPECIAL        TEXT    NOT NULL DEFAULT '' COLLATE SPANISH,
  OPERADOR        TEXT    NOT NULL COLLATE SPANISH CHECK (OPERADOR IN ('=', '<>', '<', '<=', '>', '>=', 'LIKE')),
  PRIMARY KEY (NOMBRE_PANTALLA, INDICE)
);

CREATE TABLE CONSULTA_CAMPOS_SALIDA (
  NOMBRE_PANTALLA TEXT    NOT NULL COLLATE SPANISH,
  NOMBRE_BD       TEXT    NOT NULL COLLATE SPANISH,
  DES_CAS         TEXT    NOT NULL COLLATE SPANISH,
  DES_CAS_ABR     TEXT    NOT NULL DEFAULT '' COLLATE SPANISH,
  DES_EUS         TEXT    NOT NULL COLLATE SPANISH,
  DES_EUS_ABR     TEXT    NOT NULL DEFAULT '' COLLATE SPANISH,
  ALINEACION      TEXT    NOT NULL DEFAULT 'I' COLLATE SPANISH CHECK (ALINEACION IN ('I', 'D', 'C')),
  LONGITUD        INTEGER NOT NULL CHECK (LONGITUD > 0),
  TIPO_DATO       TEXT    NOT NULL COLLATE SPANISH CHECK (TIPO_DATO IN ('TXT', 'FEC', 'NUM', 'IMP', 'CUR4')),
  ANCHURA_PAN     INTEGER CHECK (ANCHURA_PAN IS NULL OR ANCHURA_PAN BETWEEN 0 AND 32767),
  ANCHURA_IMP     INTEGER NOT NULL DEFAULT 0 CHECK (ANCHURA_IMP BETWEEN 0 AND 32767),
  TOTALIZAR       TEXT    NOT NULL DEFAULT '' COLLATE SPANISH,
  INVISIBLE       TEXT    NOT NULL DEFAULT '' COLLATE SPANISH,
  ORDEN           INTEGER NOT NULL,
  PRIMARY KEY (NOMBRE_PANTALLA, ORDEN)
);

-- The recipients' query (F_CONSULTA_PER) over CONSULTA_PER_CAS / CONSULTA_PER_EUS. Box 0 holds
-- the NIF of the declarant chosen in the list, boxes 10 and 11 what the modality and
-- representative check boxes stand for; the others are typed by the user. The amounts' ranges
-- include their ends.
INSERT INTO CONSULTA_CAMPOS_SELECCION (NOMBRE_PANTALLA, NOMBRE_BD, DESCRIPCION, TIPO_DATO_BD, INDICE, ESPECIAL, OPERADOR) VALUES
  ('F_CONSULTA_PER', 'NIF_DECLARANTE', 'NIF del retenedor', 'TXT', 0, 'S', '='),
  ('F_CONSULTA_PER', 'NOMBRE_PERCEPTOR', 'Apellidos y nombre o razón social', 'TXT', 1, '', 'LIKE'),
  ('F_CONSULTA_PER', 'PRO_COD', 'Provincia', 'NUM', 2, '', '='),
  ('F_CONSULTA_PER', 'EJERDEV', 'Ejercicio de devengo', 'NUM', 3, '', '='),
  ('F_CONSULTA_PER', 'BASERET', 'Base de retenciones desde', 'IMP', 4, '', '>='),
  ('F_CONSULTA_PER', 'RETINGR', 'Retenciones desde', 'IMP', 5, '', '>='),
  ('F_CONSULTA_PER', 'PORCRET', 'Porcentaje de retención desde', 'IMP', 6, '', '>='),
  ('F_CONSULTA_PER', 'BASERET', 'Base de retenciones hasta', 'IMP', 7, '', '<='),
  ('F_CONSULTA_PER', 'RETINGR', 'Retenciones hasta', 'IMP', 8, '', '<='),
  ('F_CONSULTA_PER', 'PORCRET', 'Porcentaje de retención hasta', 'IMP', 9, '', '<='),
  ('F_CONSULTA_PER', 'MODALIDAD', 'Modalidad', 'NUM', 10, 'S', '='),
  ('F_CONSULTA_PER', 'REPRESENTANTE', 'Representante', 'TXT', 11, 'S', '=');

-- The printed widths, with the blank before the first column and one after each, come to 143
-- characters, inside the 152 of a landscape page in 9 points; an amount of the form's thirteen
-- digits with its sign and thousands marks takes 18.
INSERT INTO CONSULTA_CAMPOS_SALIDA (NOMBRE_PANTALLA, NOMBRE_BD, DES_CAS, DES_CAS_ABR, DES_EUS, DES_EUS_ABR, ALINEACION,
                                    LONGITUD, TIPO_DATO, ANCHURA_PAN, ANCHURA_IMP, TOTALIZAR, INVISIBLE, ORDEN) VALUES
  ('F_CONSULTA_PER', 'NIF_PERCEPTOR', 'NIF', '', 'IFZ', '', 'I', 9, 'TXT', 1300, 9, '', '', 10),
  ('F_CONSULTA_PER', 'NOMBRE_PERCEPTOR', 'Apellidos y nombre o razón social', 'Apellidos y nombre',
   'Abizenak eta izena edo sozietatearen izena', 'Abizenak eta izena', 'I', 40, 'TXT', 4200, 40, '', '', 20),
  ('F_CONSULTA_PER', 'PROVINCIA', 'Provincia', '', 'Probintzia', '', 'I', 30, 'TXT', 1700, 18, '', '', 30),
  ('F_CONSULTA_PER', 'REPRESENTANTE', 'Representante', 'Repr.', 'Ordezkaria', 'Ordez.', 'C', 3, 'TXT', 1300, 6, '', '', 40),
  ('F_CONSULTA_PER', 'DES_MODALIDAD', 'Modalidad', '', 'Modalitatea', 'Modalit.', 'I', 10, 'TXT', 1300, 10, '', '', 50),
  ('F_CONSULTA_PER', 'EJERDEV', 'Ejercicio devengo', 'Ejerc.', 'Sortzapen-ekitaldia', 'Ekitald.', 'C', 4, 'NUM', 1500, 8, '', '', 60),
  ('F_CONSULTA_PER', 'BASERET', 'Base retenciones e ingresos a cuenta', 'Base', 'Atxikipen eta konturako sarreren oinarria',
   'Oinarria', 'D', 18, 'IMP', 3200, 18, 'S', '', 70),
  ('F_CONSULTA_PER', 'PORCRET', '% Retención', '%', 'Atxikipen %', '%', 'D', 6, 'IMP', 1000, 6, '', '', 80),
  ('F_CONSULTA_PER', 'RETINGR', 'Retenciones e ingresos a cuenta', 'Retenciones', 'Atxikipenak eta konturako sarrerak',
   'Atxikipenak', 'D', 18, 'IMP', 3000, 18, 'S', '', 90);
