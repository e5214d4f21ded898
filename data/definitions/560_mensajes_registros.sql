-- Messages of the return records and their windows: the controllers' ("CLS"), the list windows'
-- ("PAN") and the recipient list's declarant line ("GRP"). CLS 5, the question whether to take a
-- known person's data, is the shell's; a recipient stored already has a message of its own (8).
-- CLS 9, 10 and 11 (the recipient's, the declarant's and the presenter's window): "%1" stands for
-- the person's NIF and "%2" for the values another workstation changed, each with what it holds now.

INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES
  ('CLS', 1, 'Ya existe un declarante con ese NIF: no se ha grabado.',
             'Badago IFZ hori duen aitortzaile bat: ez da grabatu.'),
  ('CLS', 8, 'Ese perceptor ya está grabado para este declarante: no se ha grabado de nuevo.',
             'Hartzaile hori aitortzaile honentzat grabatuta dago jada: ez da berriro grabatu.'),
  ('CLS', 9, 'Otro puesto ha cambiado los datos de la persona de NIF %1 mientras tenía abierto este perceptor: %2. No se ha grabado nada. Revise los datos y pulse Aceptar para grabar los suyos en lugar de esos, o Cancelar para dejarlos como están.',
             'Beste postu batek IFZ %1 duen pertsonaren datuak aldatu ditu hartzaile hau irekita zenuen bitartean: %2. Ez da ezer grabatu. Berrikusi datuak eta sakatu Onartu zureak horien ordez grabatzeko, edo Utzi dauden bezala uzteko.'),
  ('CLS', 10, 'Otro puesto ha cambiado los datos de la persona de NIF %1 mientras tenía abierto este declarante: %2. No se ha grabado nada. Revise los datos y pulse Aceptar para grabar los suyos en lugar de esos, o Cancelar para dejarlos como están.',
              'Beste postu batek IFZ %1 duen pertsonaren datuak aldatu ditu aitortzaile hau irekita zenuen bitartean: %2. Ez da ezer grabatu. Berrikusi datuak eta sakatu Onartu zureak horien ordez grabatzeko, edo Utzi dauden bezala uzteko.'),
  ('CLS', 11, 'Otro puesto ha cambiado los datos de la persona de NIF %1 mientras tenía abiertos los datos del presentador: %2. No se ha grabado nada. Revise los datos y pulse Aceptar para grabar los suyos en lugar de esos, o Cancelar para dejarlos como están.',
              'Beste postu batek IFZ %1 duen pertsonaren datuak aldatu ditu aurkezlearen datuak irekita zenituen bitartean: %2. Ez da ezer grabatu. Berrikusi datuak eta sakatu Onartu zureak horien ordez grabatzeko, edo Utzi dauden bezala uzteko.'),
  ('PAN', 1, '¿Desea borrar el declarante seleccionado?', 'Hautatutako aitortzailea ezabatu nahi duzu?'),
  ('PAN', 2, 'El declarante tiene perceptores grabados. Si lo borra, se borrarán también todos sus perceptores. ¿Desea borrarlo?',
             'Aitortzaileak hartzaileak ditu grabatuta. Ezabatzen baduzu, haren hartzaile guztiak ere ezabatuko dira. Ezabatu nahi duzu?'),
  ('PAN', 10, 'Borrar declarante', 'Aitortzailea ezabatu'),
  ('PAN', 11, 'Borrar perceptor', 'Hartzailea ezabatu'),
  ('PAN', 20, '¿Desea borrar el perceptor seleccionado?', 'Hautatutako hartzailea ezabatu nahi duzu?'),
  ('PAN', 26, 'Siglas de la vía pública', 'Bide publikoaren motak'),
  ('PAN', 27, 'Provincias', 'Probintziak'),
  ('PAN', 60, 'Número de perceptores:', 'Hartzaile kopurua:'),
  ('PAN', 61, 'Número de declarantes:', 'Aitortzaile kopurua:'),
  ('GRP', 2, 'Declarante', 'Aitortzailea');
