-- Messages of the return records and their windows: the controllers' ("CLS"), the list windows'
-- ("PAN") and the recipient list's declarant line ("GRP"). CLS 5, the question whether to take a
-- known person's data, is the shell's; a recipient stored already has a message of its own (8).

INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES
  ('CLS', 1, 'Ya existe un declarante con ese NIF: no se ha grabado.',
             'Badago IFZ hori duen aitortzaile bat: ez da grabatu.'),
  ('CLS', 8, 'Ese perceptor ya está grabado para este declarante: no se ha grabado de nuevo.',
             'Hartzaile hori aitortzaile honentzat grabatuta dago jada: ez da berriro grabatu.'),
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
