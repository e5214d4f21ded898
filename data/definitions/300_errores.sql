-- Error definitions of the validation rules: each code with its Spanish and Basque text, its
-- grade (GRAVE stops the filing, AVISO warns, MENSAJE informs) and its order among the errors
-- of one field (lower first). The texts name the fault; the error tree adds the field.

CREATE TABLE LISTA_ERRORES (
  CODIGO  INTEGER NOT NULL PRIMARY KEY,
  TXT_CAS TEXT    NOT NULL COLLATE SPANISH,
  TXT_EUS TEXT    NOT NULL COLLATE SPANISH,
  TIPO    TEXT    NOT NULL COLLATE SPANISH CHECK (upper(trim(TIPO)) IN ('GRAVE', 'AVISO', 'MENSAJE')),
  ORDEN   INTEGER NOT NULL
);

-- The objects errors can concern; ORDEN decides which erroneous object is shown first. Their
-- fields and field descriptions are the rows of OBJETOS.
CREATE TABLE MAESTRO_OBJETOS (
  OBJETO  TEXT    NOT NULL PRIMARY KEY COLLATE SPANISH,
  DES_CAS TEXT    NOT NULL COLLATE SPANISH,
  DES_EUS TEXT    NOT NULL COLLATE SPANISH,
  ORDEN   INTEGER NOT NULL UNIQUE
);

INSERT INTO MAESTRO_OBJETOS (OBJETO, DES_CAS, DES_EUS, ORDEN) VALUES
  ('PRESENTADOR', 'Presentador', 'Aurkezlea', 1),
  ('DECLARANTE', 'Declarante', 'Aitorpen-egilea', 2),
  ('DEC_180', 'Declaración', 'Aitorpena', 3),
  ('PERCEPTOR', 'Perceptor', 'Hartzailea', 4),
  ('OTROS', 'Otros datos', 'Beste datu batzuk', 5);

INSERT INTO LISTA_ERRORES (CODIGO, TXT_CAS, TXT_EUS, TIPO, ORDEN) VALUES
  (1, 'Falta un dato obligatorio', 'Derrigorrezko datu bat falta da', 'GRAVE', 1),
  (2, 'El dato no es correcto', 'Datua ez da zuzena', 'GRAVE', 2),
  (3, 'El nombre debe tener al menos dos palabras (nombre y apellido)',
      'Izenak gutxienez bi hitz izan behar ditu (izena eta abizena)', 'GRAVE', 3),
  (4, 'El nombre de una persona física debe tener al menos tres palabras (dos apellidos y nombre)',
      'Pertsona fisiko baten izenak gutxienez hiru hitz izan behar ditu (bi abizen eta izena)', 'GRAVE', 4),
  (5, 'Falta la razón social', 'Sozietatearen izena falta da', 'GRAVE', 5),
  (7, 'Si la persona de contacto es el propio presentador, su NIF debe ser el de una persona física',
      'Harremanetarako pertsona aurkezlea bera bada, haren IFZak pertsona fisiko batena izan behar du', 'GRAVE', 7),
  (8, 'Si la persona de contacto es el propio declarante, su NIF debe ser el de una persona física',
      'Harremanetarako pertsona aitorpen-egilea bera bada, haren IFZak pertsona fisiko batena izan behar du', 'GRAVE', 8),
  (10, 'Las retenciones deben ser inferiores a la base de retención',
       'Atxikipenek atxikipen-oinarria baino txikiagoak izan behar dute', 'GRAVE', 10),
  (11, 'Las retenciones no pueden ser negativas', 'Atxikipenak ezin dira negatiboak izan', 'GRAVE', 11),
  (12, 'No puede haber retenciones con un porcentaje de retención cero',
       'Ezin da atxikipenik egon atxikipen-ehunekoa zero denean', 'GRAVE', 12),
  (13, 'El porcentaje de retención debe ser 7,5 o 15', 'Atxikipen-ehunekoak 7,5 edo 15 izan behar du', 'GRAVE', 13),
  (14, 'Con una base de retención negativa el porcentaje debe ser cero',
       'Atxikipen-oinarria negatiboa denean ehunekoak zero izan behar du', 'GRAVE', 14),
  (17, 'La base de retención no puede superar 10.000.000.000,00',
       'Atxikipen-oinarriak ezin du 10.000.000.000,00 gainditu', 'GRAVE', 17),
  (18, 'La modalidad debe ser 1 o 2', 'Modalitateak 1 edo 2 izan behar du', 'GRAVE', 18),
  (19, 'Una base de retención negativa debe llevar un ejercicio de devengo anterior a 2005',
       'Atxikipen-oinarri negatiboak 2005 baino lehenagoko sortzapen-ekitaldia eraman behar du', 'GRAVE', 19),
  (20, 'El ejercicio de devengo no puede ser posterior a 2005',
       'Sortzapen-ekitaldia ezin da 2005 baino geroagokoa izan', 'GRAVE', 20),
  (21, 'El ejercicio de devengo debe ser posterior a 1994',
       'Sortzapen-ekitaldiak 1994 baino geroagokoa izan behar du', 'GRAVE', 21),
  (22, 'La base de retención no puede ser cero', 'Atxikipen-oinarria ezin da zero izan', 'GRAVE', 22),
  (30, 'Indique si ha habido retenciones o ingresos a cuenta',
       'Adierazi atxikipenik edo konturako sarrerarik izan den', 'GRAVE', 30),
  (31, 'Ha indicado que hay retenciones, pero la declaración no tiene importes',
       'Atxikipenak daudela adierazi duzu, baina aitorpenak ez du zenbatekorik', 'GRAVE', 31),
  (32, 'Ha indicado que no hay retenciones, pero la declaración tiene importes',
       'Atxikipenik ez dagoela adierazi duzu, baina aitorpenak zenbatekoak ditu', 'GRAVE', 32),
  (66, 'Domicilio incompleto: con cualquier dato del domicilio son obligatorios el tipo de vía, la vía, la provincia, el municipio y el código postal',
       'Helbidea osatu gabe dago: helbideko edozein daturekin derrigorrezkoak dira bide-mota, bidea, probintzia, udalerria eta posta-kodea', 'GRAVE', 66),
  (68, 'El código postal no corresponde a ninguna provincia', 'Posta-kodea ez dagokio inongo probintziari', 'GRAVE', 68),
  (71, 'El importe supera el máximo permitido', 'Zenbatekoak baimendutako gehienekoa gainditzen du', 'GRAVE', 71),
  (72, 'La base de retención no puede ser inferior a -10.000.000.000,00',
       'Atxikipen-oinarria ezin da -10.000.000.000,00 baino txikiagoa izan', 'GRAVE', 72),
  (73, 'El signo de la base solo puede estar en blanco o ser N',
       'Oinarriaren zeinua hutsik egon daiteke edo N izan', 'GRAVE', 73),
  (74, 'El NIF del perceptor no puede ser el del declarante',
       'Hartzailearen IFZa ezin da aitorpen-egilearena izan', 'GRAVE', 74);
