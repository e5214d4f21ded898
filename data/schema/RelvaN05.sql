-- The lock database (RelvaN05.MDB): one row per locked record. The primary key over OBJETO and
-- VALOR makes inserting a row the atomic test-and-set of a lock. OBJETO and VALOR are stored
-- trimmed and in upper case; USUARIO is the owner's user file name ("Usuario_0007.TXT").
PRAGMA page_size = 4096;

BEGIN;
CREATE TABLE BLOQUEOS (
  OBJETO  TEXT NOT NULL COLLATE SPANISH,
  VALOR   TEXT NOT NULL COLLATE SPANISH,
  USUARIO TEXT NOT NULL COLLATE SPANISH,
  PRIMARY KEY (OBJETO, VALOR)
);
CREATE INDEX BLOQUEOS_USUARIO ON BLOQUEOS (USUARIO);
COMMIT;
