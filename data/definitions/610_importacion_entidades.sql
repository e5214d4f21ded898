-- The entities an import file brings: declarants, each followed by its recipients. A record of
-- type TIPO_REGISTRO of the import format (F_ENT.TXT) belongs to the entity; PADRE names the
-- entity whose latest record it belongs to (its own name: none). The texts of the wizard's row,
-- its rejection text and the four texts of the wizard's step 2 ("-": no question) come in both
-- languages.
CREATE TABLE IMPORTACION_ENTIDADES (
  ORDEN            INTEGER NOT NULL PRIMARY KEY,
  ENTIDAD          TEXT NOT NULL UNIQUE COLLATE SPANISH,
  DES_CAS          TEXT COLLATE SPANISH,
  DES_EUS          TEXT COLLATE SPANISH,
  DES_PLURAL_CAS   TEXT COLLATE SPANISH,
  DES_PLURAL_EUS   TEXT COLLATE SPANISH,
  PADRE            TEXT NOT NULL COLLATE SPANISH,
  LISTA_MSG_CAS    TEXT COLLATE SPANISH,
  LISTA_MSG_EUS    TEXT COLLATE SPANISH,
  LISTA_CODIGO     TEXT COLLATE SPANISH,
  LISTA_CAMPO      TEXT COLLATE SPANISH,
  TIPO_REGISTRO    TEXT NOT NULL COLLATE SPANISH,
  RECHAZO_CAS      TEXT COLLATE SPANISH,
  RECHAZO_EUS      TEXT COLLATE SPANISH,
  FRASE1_CAS       TEXT COLLATE SPANISH,
  FRASE2_CAS       TEXT COLLATE SPANISH,
  FRASE3_CAS       TEXT COLLATE SPANISH,
  FRASE4_CAS       TEXT COLLATE SPANISH,
  FRASE1_EUS       TEXT COLLATE SPANISH,
  FRASE2_EUS       TEXT COLLATE SPANISH,
  FRASE3_EUS       TEXT COLLATE SPANISH,
  FRASE4_EUS       TEXT COLLATE SPANISH,
  ENTIDAD_ASOCIADA TEXT COLLATE SPANISH
);

INSERT INTO IMPORTACION_ENTIDADES VALUES
  (1, 'DECLARANTE', 'Declarante', 'Aitortzailea', 'Declarantes', 'Aitortzaileak', 'DECLARANTE',
   'Declarantes del programa', 'Programako aitortzaileak', 'LST_DECLARANTE', 'NIF', '1',
   'Declarante rechazado: falta su NIF. Tampoco se importan los registros que le siguen en el fichero.',
   'Aitortzailea baztertu da: ez du IFZrik. Fitxategian haren ondoren datozen erregistroak ere ez dira inportatzen.',
   'Alguno de los declarantes del fichero ya existe en el programa.',
   '¿Qué desea hacer si alguno de estos declarantes tiene perceptores grabados en el programa?',
   'Deseo agregar los perceptores del fichero a los que tengo en el programa.',
   'Deseo sustituir los perceptores que tengo en el programa por los del fichero.',
   'Fitxategiko aitortzaileetako batzuk programan daude jada.',
   'Zer egin nahi duzu aitortzaile horietakoren batek programan hartzaileak grabatuta baditu?',
   'Fitxategiko hartzaileak programan ditudanei gehitu nahi dizkiet.',
   'Programan ditudan hartzaileen ordez fitxategikoak jarri nahi ditut.',
   ''),
  (2, 'PERCEPTOR', 'Perceptor', 'Hartzailea', 'Perceptores', 'Hartzaileak', 'DECLARANTE',
   'Perceptores del programa', 'Programako hartzaileak', '', '', '2',
   'Perceptor rechazado: no tiene NIF, o su NIF de declarante no es el del declarante al que sigue en el fichero.',
   'Hartzailea baztertu da: ez du IFZrik, edo haren aitortzailearen IFZa ez da fitxategian aurretik duen aitortzailearena.',
   '-', '-', '-', '-', '-', '-', '-', '-',
   '');
