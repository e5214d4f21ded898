-- Tables of the data dictionary that the rows of 401-499 fill. The object dictionary, the SQL
-- connections and the code lists read them; where their owners create them first, these
-- statements leave their tables as they are.

CREATE TABLE IF NOT EXISTS OBJETOS (
  OBJETO               TEXT NOT NULL COLLATE NOCASE,
  ORDEN                INTEGER NOT NULL,
  CAMPO                TEXT NOT NULL COLLATE NOCASE,
  DES_CAS              TEXT,
  DES_EUS              TEXT,
  TIPO                 TEXT,
  OBLIGATORIO          TEXT,
  VAL_DEF              TEXT,
  NUM                  TEXT,
  TAG                  TEXT,
  CONTADOR             TEXT,
  PARTIDA              TEXT,
  SUBPARTIDA           TEXT,
  TIPO_DATO            TEXT,
  DECIMALES            TEXT,
  TIPO_EXT             TEXT,
  LON_EXT              TEXT,
  TIPO_SAL             TEXT,
  LON_SAL              TEXT,
  ADMITE_NEG           TEXT,
  CONTADOR_ALTERNATIVO TEXT,
  MODALIDAD            TEXT,
  PRIMARY KEY (OBJETO, CAMPO)
);

CREATE TABLE IF NOT EXISTS INTERFACES_BAS (
  CONEXION  TEXT NOT NULL COLLATE NOCASE,
  TABLA     TEXT NOT NULL COLLATE NOCASE,
  CAMPO     TEXT NOT NULL COLLATE NOCASE,
  CLAVE     TEXT,
  OBJETO    TEXT,
  PROPIEDAD TEXT,
  TIPO_BAS  TEXT,
  PRIMARY KEY (CONEXION, TABLA, CAMPO)
);

-- Code lists: code, Spanish and Basque text; the start-up reads each sorted by its code column.
CREATE TABLE IF NOT EXISTS LISTA_SIGLAS (
  CODIGO  TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
  TXT_CAS TEXT,
  TXT_EUS TEXT
);

-- Numeric codes: stored as integers so that the order column sorts 1, 2, ..., 52.
CREATE TABLE IF NOT EXISTS LISTA_PROVINCIAS (
  CODIGO  INTEGER NOT NULL PRIMARY KEY,
  TXT_CAS TEXT,
  TXT_EUS TEXT
);

CREATE TABLE IF NOT EXISTS LISTA_MUNICIPIOS (
  CONTADOR  INTEGER NOT NULL PRIMARY KEY,
  PROVINCIA INTEGER NOT NULL REFERENCES LISTA_PROVINCIAS (CODIGO),
  CODIGO    TEXT NOT NULL,
  TXT_CAS   TEXT,
  TXT_EUS   TEXT,
  UNIQUE (PROVINCIA, CODIGO)
);

-- ORDEN is the period number, VALOR the kind: "0" annual, "1".."4" quarters, "M" months.
CREATE TABLE IF NOT EXISTS LISTA_PERIODOS (
  CODIGO TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
  TXTCAS TEXT,
  TXTEUS TEXT,
  ORDEN  INTEGER,
  VALOR  TEXT
);

CREATE TABLE IF NOT EXISTS LISTA_MESES (
  CODIGO  INTEGER NOT NULL PRIMARY KEY,
  TXT_CAS TEXT,
  TXT_EUS TEXT
);
