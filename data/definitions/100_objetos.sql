-- Business objects: one row per property of each object, read by the object dictionary.
-- Numbers are whole numbers; VAL_DEF is a database text ("." as the decimal point).
CREATE TABLE OBJETOS (
  OBJETO               TEXT    NOT NULL COLLATE NOCASE,
  ORDEN                INTEGER NOT NULL,
  CAMPO                TEXT    NOT NULL COLLATE NOCASE,
  DES_CAS              TEXT    COLLATE NOCASE,
  DES_EUS              TEXT    COLLATE NOCASE,
  TIPO                 TEXT    NOT NULL COLLATE NOCASE CHECK (upper(trim(TIPO)) IN ('LNG', 'CUR', 'BOO', 'STR')),
  OBLIGATORIO          TEXT    COLLATE NOCASE,
  VAL_DEF              TEXT    COLLATE NOCASE,
  NUM                  INTEGER NOT NULL DEFAULT 0,
  TAG                  TEXT    COLLATE NOCASE,
  CONTADOR             INTEGER NOT NULL DEFAULT 0,
  PARTIDA              INTEGER,
  SUBPARTIDA           TEXT    COLLATE NOCASE,
  TIPO_DATO            TEXT    COLLATE NOCASE,
  DECIMALES            INTEGER,
  TIPO_EXT             TEXT    COLLATE NOCASE,
  LON_EXT              INTEGER NOT NULL DEFAULT 0,
  TIPO_SAL             TEXT    COLLATE NOCASE,
  LON_SAL              INTEGER NOT NULL DEFAULT 0,
  ADMITE_NEG           TEXT    COLLATE NOCASE,
  CONTADOR_ALTERNATIVO INTEGER NOT NULL DEFAULT 0,
  MODALIDAD            TEXT    COLLATE NOCASE,
  PRIMARY KEY (OBJETO, CAMPO)
);
-- No two properties of the dictionary carry the same form item.
CREATE UNIQUE INDEX OBJETOS_PARTIDA ON OBJETOS (PARTIDA) WHERE PARTIDA IS NOT NULL AND PARTIDA <> 0;
