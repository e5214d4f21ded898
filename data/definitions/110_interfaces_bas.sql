-- SQL connections: each row binds one column of a table of the write database to one property
-- of an object. CLAVE "S" marks a key column; TIPO_BAS is the kind of SQL value of the column.
CREATE TABLE INTERFACES_BAS (
  CONEXION  TEXT NOT NULL COLLATE NOCASE,
  TABLA     TEXT NOT NULL COLLATE NOCASE,
  CAMPO     TEXT NOT NULL COLLATE NOCASE,
  CLAVE     TEXT COLLATE NOCASE,
  OBJETO    TEXT NOT NULL COLLATE NOCASE,
  PROPIEDAD TEXT NOT NULL COLLATE NOCASE,
  TIPO_BAS  TEXT NOT NULL COLLATE NOCASE CHECK (upper(trim(TIPO_BAS)) IN ('TXT', 'NUM', 'FEC')),
  PRIMARY KEY (CONEXION, TABLA, CAMPO)
);
