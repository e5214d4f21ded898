-- Business objects: one row per property of each object, read by the object dictionary.
-- Numbers are whole numbers; VAL_DEF is a database text ("." as the decimal point).
CREATE TABLE OBJETOS (
  OBJETO               TEXT    NOT NULL COLLATE SPANISH,
  ORDEN                INTEGER NOT NULL,
  CAMPO                TEXT    NOT NULL COLLATE SPANISH,
  DES_CAS              TEXT    COLLATE SPANISH,
  DES_EUS              TEXT    COLLATE SPANISH,
  TIPO                 TEXT    NOT NULL COLLATE SPANISH CHECK (upper(trim(TIPO)) IN ('LNG', 'CUR', 'BOO', 'STR')),
  OBLIGATORIO          TEXT    COLLATE SPANISH,
  VAL_DEF              TEXT    COLLATE SPANISH,
  NUM                  INTEGER NOT NULL DEFAULT 0,
  TAG                  TEXT    COLLATE SPANISH,
  CONTADOR             INTEGER NOT NULL DEFAULT 0,
  PARTIDA              INTEGER,
  SUBPARTIDA           TEXT    COLLATE SPANISH,
  TIPO_DATO            TEXT    COLLATE SPANISH,
  DECIMALES            INTEGER,
  TIPO_EXT             TEXT    COLLATE SPANISH,
  LON_EXT              INTEGER NOT NULL DEFAULT 0,
  TIPO_SAL             TEXT    COLLATE SPANISH,
  LON_SAL              INTEGER NOT NULL DEFAULT 0,
  ADMITE_NEG           TEXT    COLLATE SPANISH,
  CONTADOR_ALTERNATIVO INTEGER NOT NULL DEFAULT 0,
  MODALIDAD            TEXT    COLLATE SPANISH,
  PRIMARY KEY (OBJETO, CAMPO)
);
-- No two properties of the dictionary carry the same form item.
CREATE UNIQUE INDEX OBJETOS_PARTIDA ON OBJETOS (PARTIDA) WHERE PARTIDA IS NOT NULL AND PARTIDA <> 0;
