-- The presentation manager's set-up: the columns of the selection list (PRESENTACION_CAMPOS), its
-- filter combos (PRESENTACION_COMBOS) and the texts of its windows (PRESENTACION_MENSAJES, made
-- by 200_mensajes_componentes.sql). The list reads the write database's view LST04.
--
-- PRESENTACION_CAMPOS, one row per column, in ORDEN order: CAMPO the column's name; TIPO "STR"
-- for text (any other type filters as a number); LONGITUD its width in the printed list;
-- ALINEACION I/D/C; DES_* the description (sort dialog, combo tooltips); VISIBLE and ORDENABLE
-- S/N; ORDEN_INICIAL its place in the initial sort order (0: none); CAMPO_TABLA_* the view's
-- column in each language (empty: CAMPO, and the Spanish one for Basque); TIT_* the heading;
-- FORMATEO "IMPORTE" for amounts, shown in screen form.
-- The dates of the stamp are texts DD/MM/YYYY, which do not sort as dates: the visible date is
-- not sortable, and the hidden FECHA_ORDEN (YYYYMMDD HH:MM:SS) sorts in its place.

CREATE TABLE PRESENTACION_CAMPOS (
  CAMPO           TEXT NOT NULL PRIMARY KEY COLLATE SPANISH,
  TIPO            TEXT COLLATE SPANISH,
  LONGITUD        INTEGER,
  ALINEACION      TEXT COLLATE SPANISH,
  DES_CAS         TEXT COLLATE SPANISH,
  DES_EUS         TEXT COLLATE SPANISH,
  VISIBLE         TEXT COLLATE SPANISH,
  ORDENABLE       TEXT COLLATE SPANISH,
  ORDEN_INICIAL   INTEGER,
  CAMPO_TABLA_CAS TEXT COLLATE SPANISH,
  CAMPO_TABLA_EUS TEXT COLLATE SPANISH,
  TIT_CAS         TEXT COLLATE SPANISH,
  TIT_EUS         TEXT COLLATE SPANISH,
  FORMATEO        TEXT COLLATE SPANISH,
  ORDEN           INTEGER NOT NULL
);

INSERT INTO PRESENTACION_CAMPOS (CAMPO, TIPO, LONGITUD, ALINEACION, DES_CAS, DES_EUS, VISIBLE, ORDENABLE,
                                 ORDEN_INICIAL, CAMPO_TABLA_CAS, CAMPO_TABLA_EUS, TIT_CAS, TIT_EUS, FORMATEO, ORDEN) VALUES
  ('NIF', 'STR', 9, 'I', 'NIF del declarante', 'Aitorpen-egilearen IFZ', 'S', 'S', 2, '', '', 'NIF', 'IFZ', '', 1),
  ('NOMBRE', 'STR', 36, 'I', 'Nombre o razón social', 'Izen-abizenak edo sozietatearen izena', 'S', 'S', 1, '', '',
   'Nombre o razón social', 'Izena edo sozietatea', '', 2),
  ('EJERCICIO', 'NUM', 9, 'D', 'Ejercicio', 'Ekitaldia', 'S', 'S', 0, '', '', 'Ejercicio', 'Ekitaldia', '', 3),
  ('PROVINCIA', 'STR', 14, 'I', 'Provincia', 'Probintzia', 'S', 'S', 0, '', '', 'Provincia', 'Probintzia', '', 4),
  ('TOTAL_PERC', 'NUM', 11, 'D', 'Número de perceptores', 'Hartzaile kopurua', 'S', 'S', 0, '', '',
   'Perceptores', 'Hartzaileak', '', 5),
  ('IMPORTEBASE', 'NUM', 16, 'D', 'Base de las retenciones', 'Atxikipenen oinarria', 'S', 'S', 0, '', '',
   'Importe base', 'Oinarria', 'IMPORTE', 6),
  ('RETENCIONES', 'NUM', 16, 'D', 'Retenciones e ingresos a cuenta', 'Atxikipenak eta konturako sarrerak', 'S', 'S',
   0, '', '', 'Retenciones', 'Atxikipenak', 'IMPORTE', 7),
  ('ESTADO_DES', 'STR', 13, 'I', 'Presentación', 'Aurkezpena', 'S', 'S', 0, 'ESTADO_CAS', 'ESTADO_EUS',
   'Presentada', 'Aurkeztua', '', 8),
  ('FECHA', 'STR', 10, 'C', 'Fecha de presentación', 'Aurkezpen-data', 'S', 'N', 0, '', '', 'Fecha', 'Data', '', 9),
  ('HORA', 'STR', 8, 'C', 'Hora de presentación', 'Aurkezpen-ordua', 'N', 'N', 0, '', '', 'Hora', 'Ordua', '', 10),
  ('FECHA_ORDEN', 'STR', 17, 'I', 'Fecha y hora de presentación', 'Aurkezpenaren data eta ordua', 'N', 'S', 0, '',
   '', 'Fecha y hora', 'Data eta ordua', '', 11),
  ('ESTADO', 'STR', 1, 'I', 'Presentación (código)', 'Aurkezpena (kodea)', 'N', 'N', 0, '', '', 'Código',
   'Kodea', '', 12),
  ('PROVINCIA_COD', 'NUM', 2, 'D', 'Provincia (código)', 'Probintzia (kodea)', 'N', 'N', 0, '', '', 'Código',
   'Kodea', '', 13);

-- PRESENTACION_COMBOS, one row per filter combo, in ORDEN order: NOMBRE its name; DES_* the
-- caption above it; CAMPO_CODIGO the column whose value filters the list and CAMPO_DESCRIPCION
-- the one the combo shows (names of PRESENTACION_CAMPOS); OPCION_TODOS "S" for an entry that
-- removes the filter; ANCHURA its width in twips (0: the design width).
CREATE TABLE PRESENTACION_COMBOS (
  NOMBRE            TEXT NOT NULL PRIMARY KEY COLLATE SPANISH,
  DES_CAS           TEXT COLLATE SPANISH,
  DES_EUS           TEXT COLLATE SPANISH,
  CAMPO_CODIGO      TEXT COLLATE SPANISH,
  CAMPO_DESCRIPCION TEXT COLLATE SPANISH,
  OPCION_TODOS      TEXT COLLATE SPANISH,
  ANCHURA           INTEGER,
  ORDEN             INTEGER NOT NULL
);

INSERT INTO PRESENTACION_COMBOS (NOMBRE, DES_CAS, DES_EUS, CAMPO_CODIGO, CAMPO_DESCRIPCION, OPCION_TODOS, ANCHURA,
                                 ORDEN) VALUES
  ('ESTADO', 'Presentación', 'Aurkezpena', 'ESTADO', 'ESTADO_DES', 'S', 2400, 1),
  ('PROVINCIA', 'Provincia', 'Probintzia', 'PROVINCIA_COD', 'PROVINCIA', 'S', 2400, 2);

-- The texts of the selection window, its printed list, the sort-order dialog, the online
-- filing prompt, the progress window of a run and the payment-form dialogs.
INSERT INTO PRESENTACION_MENSAJES (CODIGO, DES_CAS, DES_EUS) VALUES
  ('(TODOS)', '(TODOS)', '(GUZTIAK)'),
  ('M_SEL_TODAS', 'Seleccionar' || char(10) || '&todas', '&Denak' || char(10) || 'hautatu'),
  ('M_SELECCIONAR_TODAS', 'Selecciona todas las declaraciones de la lista',
   'Zerrendako aitorpen guztiak hautatzen ditu'),
  ('M_LISTA', 'Imprimir &lista', '&Zerrenda' || char(10) || 'inprimatu'),
  ('M_IMPRIMIR_LISTA', 'Imprime la lista de las declaraciones mostradas', 'Erakusten diren aitorpenen zerrenda inprimatzen du'),
  ('M_TECLAS', 'Para seleccionar varias declaraciones, haga clic sobre ellas con la tecla Ctrl pulsada; con Mayús, un grupo seguido.',
   'Aitorpen bat baino gehiago hautatzeko, egin klik haien gainean Ktrl tekla sakatuta; Maius teklarekin, jarraian dauden talde bat.'),
  ('M_ORDENAR', '&Ordenar por ...', '&Ordenatu...'),
  ('M_FORMA_PAGO', '&Modificar forma de pago', 'Ordainketa mota &aldatu'),
  ('M_IMPRIMIR', '&IMPRIMIR declaraciones', 'Aitorpenak &INPRIMATU'),
  ('M_INTERNET', 'Obtener &fichero para presentar por INTERNET', 'INTERNET bidez aurkezteko &fitxategia lortu'),
  ('M_FP_SELUNA', 'Seleccione una sola declaración para cambiar su forma de pago.',
   'Aukeratu aitorpen bakarra haren ordainketa mota aldatzeko.'),
  ('M_IMPRESO_TITULO', 'RELACIÓN DE DECLARACIONES - MODELO 180', 'AITORPENEN ZERRENDA - 180 EREDUA'),
  ('M_IMPRESO_NUMERO', 'Número de declaraciones', 'Aitorpen kopurua'),
  ('M_FORM_ORDEN', 'Definición de la ordenación de la lista', 'Zerrendaren ordena zehaztea'),
  ('M_LISTA_DISP', 'Campos disponibles', 'Eremu erabilgarriak'),
  ('M_LISTA_ORDEN', 'Campos por los que se ordenará la lista', 'Zerrenda ordenatzeko eremuak'),
  ('M_KOLMENET_PREGUNTA', '¿Desea acceder a la página de Kolmenet para realizar la transmisión de la declaración?',
   'Kolmeneteko orrira sartu nahi duzu aitorpena bidaltzeko?'),
  ('M_KOLMENET_CHECK', 'No volver a preguntar.', 'Ez galdetu berriro.'),
  ('M_KOLMENET_AVISO', 'Para transmitir por Internet, debe estar dado de alta en el sistema Kolmenet',
   'Internet bidez bidaltzeko, Kolmenet sisteman alta emanda egon behar duzu'),
  ('M_TRANSMISION', 'Preparando la presentación de las declaraciones', 'Aitorpenen aurkezpena prestatzen'),
  ('M_MENTITULO', 'Forma de pago', 'Ordainketa mota'),
  ('M_MENSAJE1', 'Declaraciones con domiciliación bancaria: ', 'Banku-helbideratzea duten aitorpenak: '),
  ('M_MENSAJE2', 'Declaraciones con carta de pago: ', 'Ordain-gutuna duten aitorpenak: '),
  ('M_MENTITULO2', 'Forma de pago', 'Ordainketa mota'),
  ('M_FP_NO_CAMBIA', 'La forma de pago de esta declaración no se puede cambiar.',
   'Aitorpen honen ordainketa mota ezin da aldatu.');
