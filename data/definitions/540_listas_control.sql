-- The list control's column definitions: one row per column of each list, read in order of
-- dgPosicion. dgTabla names the write database's view that holds the column's field;
-- dgTipoDato is the column's type code (TX text, NE whole number, IM amount, PR<d> percentage
-- with d decimals, FE date); dgClave "X" marks the fields that identify a record of the list;
-- dgAncho is the width in twips (0 hides the column); dgAlineacion I/D/C (blank: by type);
-- dgMaxLong is the least width of the column in the printed listing; dgDesempate names the fields
-- (comma-separated) whose order the records alike in the column follow when the list is sorted by
-- it, before its keys.
CREATE TABLE DefGListas (
  dgNombre     TEXT NOT NULL COLLATE SPANISH,
  dgPosicion   INTEGER NOT NULL,
  dgOrigenDato TEXT COLLATE SPANISH,
  dgTabla      TEXT COLLATE SPANISH,
  dgTipoDato   TEXT COLLATE SPANISH,
  dgClave      TEXT COLLATE SPANISH,
  dgAncho      INTEGER,
  dgAlineacion TEXT COLLATE SPANISH,
  dgMaxLong    INTEGER,
  dgTextoCAS   TEXT COLLATE SPANISH,
  dgTextoEUS   TEXT COLLATE SPANISH,
  dgDesempate  TEXT COLLATE SPANISH,
  PRIMARY KEY (dgNombre, dgPosicion)
);
