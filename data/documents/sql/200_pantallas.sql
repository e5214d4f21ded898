-- The screens of the documents: which control of each window shows which property, in which
-- field format (INTERFACES_PAN), and the captions of every window in Spanish and Basque
-- (DEFINICIONES_PAN). Control names and indexes are the windows' own.

-- The persons windows of the three documents: the twelve boxes of each person, and for the
-- appeal the four boxes of the appellant's bank account.
INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION)
WITH CAJA (CLAVE, TITULAR, REPRESENTANTE, FORMATO) AS (VALUES
    ('NIF', 4, 14, 'NIF'), ('NOM', 5, 15, 'NOMBRE'), ('VIA', 6, 16, 'TEXTO_MAYUSCULAS'),
    ('NUM', 7, 17, 'TEXTO_MAYUSCULAS'), ('PISO', 8, 18, 'TEXTO_MAYUSCULAS'), ('CPO', 9, 19, 'CODIGO_POSTAL'),
    ('MUN', 10, 20, 'TEXTO_MAYUSCULAS'), ('PRO', 11, 21, 'TEXTO_MAYUSCULAS'), ('TEL', 12, 22, 'TELEFONO'),
    ('EMAIL', 13, 23, 'TEXTO'), ('ESC', 24, 26, 'TEXTO_MAYUSCULAS'), ('PTA', 25, 27, 'TEXTO_MAYUSCULAS')),
  PANTALLA (PANTALLA, OBJETO, TITULAR, REPRESENTANTE) AS (VALUES
    ('F_REQ_PERSONAS', 'CONTESTACION', 'CONT_CON_', 'CONT_REP_'),
    ('F_REC_PERSONAS', 'RECTIFICACION', 'RECT_CON_', 'RECT_REP_'),
    ('F_RECU_PERSONAS', 'RECURSO', 'RECU_REC_', 'RECU_REP_'))
SELECT P.PANTALLA, P.OBJETO, P.TITULAR || C.CLAVE, 'txt', C.TITULAR, 'CUSTOM_TEXTBOX', C.FORMATO, ''
  FROM PANTALLA P CROSS JOIN CAJA C
UNION ALL
SELECT P.PANTALLA, P.OBJETO, P.REPRESENTANTE || C.CLAVE, 'txt', C.REPRESENTANTE, 'CUSTOM_TEXTBOX', C.FORMATO, ''
  FROM PANTALLA P CROSS JOIN CAJA C;

INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION) VALUES
  ('F_RECU_PERSONAS', 'RECURSO', 'RECU_REC_CODENT', 'txt', 0, 'CUSTOM_TEXTBOX', 'DIGITOS', 'CEN'),
  ('F_RECU_PERSONAS', 'RECURSO', 'RECU_REC_CODSUC', 'txt', 1, 'CUSTOM_TEXTBOX', 'DIGITOS', 'CEN'),
  ('F_RECU_PERSONAS', 'RECURSO', 'RECU_REC_DIGCON', 'txt', 2, 'CUSTOM_TEXTBOX', 'DIGITOS', 'CEN'),
  ('F_RECU_PERSONAS', 'RECURSO', 'RECU_REC_NUMCTA', 'txt', 3, 'CUSTOM_TEXTBOX', 'DIGITOS', 'CEN'),
  -- the header windows of the reply and the rectification: the issuing body and the number
  ('F_CAB_REQ', 'CONTESTACION', 'CONT_ORGANO', 'txt', 0, 'CUSTOM_TEXTBOX', 'TEXTO_MAYUSCULAS', ''),
  ('F_CAB_REQ', 'CONTESTACION', 'CONT_NUM_REQ', 'txt', 2, 'CUSTOM_TEXTBOX', 'TEXTO_MAYUSCULAS', ''),
  ('F_CAB_REC', 'RECTIFICACION', 'RECT_ORGANO', 'txt', 0, 'CUSTOM_TEXTBOX', 'TEXTO_MAYUSCULAS', ''),
  -- the appealed act: the seven kinds, the body, the settlement or file number and the amount
  ('F_IDENTIFICACION', 'RECURSO', 'RECU_LIQ_ING_DEV', 'chk', 0, 'CHECK', '', ''),
  ('F_IDENTIFICACION', 'RECURSO', 'RECU_PROV_APRE', 'chk', 1, 'CHECK', '', ''),
  ('F_IDENTIFICACION', 'RECURSO', 'RECU_EMBARGOS', 'chk', 2, 'CHECK', '', ''),
  ('F_IDENTIFICACION', 'RECURSO', 'RECU_VALORACION', 'chk', 3, 'CHECK', '', ''),
  ('F_IDENTIFICACION', 'RECURSO', 'RECU_COMPENSA', 'chk', 4, 'CHECK', '', ''),
  ('F_IDENTIFICACION', 'RECURSO', 'RECU_SANCION', 'chk', 5, 'CHECK', '', ''),
  ('F_IDENTIFICACION', 'RECURSO', 'RECU_OTROS', 'chk', 6, 'CHECK', '', ''),
  ('F_IDENTIFICACION', 'RECURSO', 'RECU_ORGANO', 'txt', 0, 'CUSTOM_TEXTBOX', 'TEXTO_MAYUSCULAS', ''),
  ('F_IDENTIFICACION', 'RECURSO', 'RECU_NUM_LIQ', 'txt', 1, 'CUSTOM_TEXTBOX', 'TEXTO_MAYUSCULAS', ''),
  ('F_IDENTIFICACION', 'RECURSO', 'RECU_IMPORTE', 'txt', 4, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
  -- the suspension request: the four kinds of guarantee and the amount
  ('F_SOL_SUSPENSION', 'RECURSO', 'RECU_DEPOSITO', 'chk', 0, 'CHECK', '', ''),
  ('F_SOL_SUSPENSION', 'RECURSO', 'RECU_AVAL', 'chk', 1, 'CHECK', '', ''),
  ('F_SOL_SUSPENSION', 'RECURSO', 'RECU_FIANZA', 'chk', 2, 'CHECK', '', ''),
  ('F_SOL_SUSPENSION', 'RECURSO', 'RECU_SEGURO', 'chk', 3, 'CHECK', '', ''),
  ('F_SOL_SUSPENSION', 'RECURSO', 'RECU_IMP_GARAN', 'txt', 0, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER');

-- The grid rows of the lists of saved documents: one column per property, in property order.
INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION)
WITH LISTA (OBJETO, TERCERA) AS (VALUES ('LST_REQ', 'NUM_REQ'), ('LST_RECT', 'ORGANO'), ('LST_RECU', 'NUM_LIQUIDACION')),
  COLUMNA (N, CAMPO, FORMATO) AS (VALUES
    (1, 'NIF', ''), (2, 'NOMBRE', ''), (3, '', ''), (4, 'EJERCICIO', 'NUMERO'), (5, 'PERIODO_CAS', ''),
    (6, 'PERIODO_EUS', ''), (7, 'SECUENCIA', 'NUMERO'), (8, 'CONCEPTO', ''))
SELECT L.OBJETO, L.OBJETO, CASE C.N WHEN 3 THEN L.TERCERA ELSE C.CAMPO END, 'col', C.N, 'LABEL', C.FORMATO, ''
FROM LISTA L CROSS JOIN COLUMNA C;

-- Captions of the persons windows. The labels of the two persons are the same texts; the
-- appeal calls its taxpayer the appellant and shows the bank account row.
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL)
WITH ETIQUETA (TITULAR, REPRESENTANTE, DES_CAS, DES_EUS) AS (VALUES
    (0, 19, 'NIF', 'IFZ'),
    (1, 18, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena'),
    (2, 17, 'Domicilio fiscal', 'Egoitza fiskala'),
    (3, 16, 'Nº portal', 'Atari zk.'),
    (21, 23, 'Escalera', 'Eskailera'),
    (4, 15, 'Piso', 'Solairua'),
    (22, 24, 'Puerta', 'Atea'),
    (5, 14, 'Código postal', 'Posta-kodea'),
    (6, 13, 'Municipio', 'Udalerria'),
    (7, 12, 'Provincia', 'Probintzia'),
    (8, 11, 'Teléfono', 'Telefonoa'),
    (9, 10, 'Correo electrónico', 'Helbide elektronikoa')),
  PANTALLA (PANTALLA) AS (VALUES ('F_REQ_PERSONAS'), ('F_REC_PERSONAS'), ('F_RECU_PERSONAS'))
SELECT P.PANTALLA, 'lbl', E.TITULAR, E.DES_CAS, E.DES_EUS, 'LABEL' FROM PANTALLA P CROSS JOIN ETIQUETA E
UNION ALL
SELECT P.PANTALLA, 'lbl', E.REPRESENTANTE, E.DES_CAS, E.DES_EUS, 'LABEL' FROM PANTALLA P CROSS JOIN ETIQUETA E;

INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
  ('F_REQ_PERSONAS', 'F_PERSONAS', -1, 'Contribuyente y representante', 'Zergaduna eta ordezkaria', 'FORM'),
  ('F_REQ_PERSONAS', 'fra', 1, 'Contribuyente', 'Zergaduna', 'FRAME'),
  ('F_REQ_PERSONAS', 'fra', 2, 'Representante', 'Ordezkaria', 'FRAME'),
  ('F_REQ_PERSONAS', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
  ('F_REQ_PERSONAS', 'cmd', 1, '&Cancelar', '&Ezeztatu', 'BOTON'),
  ('F_REC_PERSONAS', 'F_PERSONAS', -1, 'Contribuyente y representante', 'Zergaduna eta ordezkaria', 'FORM'),
  ('F_REC_PERSONAS', 'fra', 1, 'Contribuyente', 'Zergaduna', 'FRAME'),
  ('F_REC_PERSONAS', 'fra', 2, 'Representante', 'Ordezkaria', 'FRAME'),
  ('F_REC_PERSONAS', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
  ('F_REC_PERSONAS', 'cmd', 1, '&Cancelar', '&Ezeztatu', 'BOTON'),
  ('F_RECU_PERSONAS', 'F_PERSONAS', -1, 'Recurrente y representante', 'Errekurtsogilea eta ordezkaria', 'FORM'),
  ('F_RECU_PERSONAS', 'fra', 1, 'Recurrente', 'Errekurtsogilea', 'FRAME'),
  ('F_RECU_PERSONAS', 'fra', 2, 'Representante', 'Ordezkaria', 'FRAME'),
  ('F_RECU_PERSONAS', 'lbl', 20, 'Datos bancarios (entidad, sucursal, D.C., cuenta)',
                                 'Banku datuak (erakundea, bulegoa, K.D., kontua)', 'LABEL'),
  ('F_RECU_PERSONAS', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
  ('F_RECU_PERSONAS', 'cmd', 1, '&Cancelar', '&Ezeztatu', 'BOTON'),

  -- the list of saved documents (the sort button's caption comes from messages PAN 3 and 4)
  ('F_LISTA', 'F_LISTA', -1, 'Documentos guardados', 'Gordetako agiriak', 'FORM'),
  ('F_LISTA', 'cmd', 0, '&Imprimir listado', '&Inprimatu zerrenda', 'BOTON'),
  ('F_LISTA', 'cmd', 2, '&Modificar', '&Aldatu', 'BOTON'),
  ('F_LISTA', 'cmd', 3, '&Salir', 'I&rten', 'BOTON'),

  -- the main windows of the three documents
  ('F_REQUER', 'F_REQUER', -1, 'Contestación a Requerimiento', 'Agindei erantzuna', 'FORM'),
  ('F_REQUER', 'lbl', 0, 'Datos del requerimiento', 'Agindeiaren datuak', 'LABEL'),
  ('F_REQUER', 'lbl', 1, 'Contribuyente y representante', 'Zergaduna eta ordezkaria', 'LABEL'),
  ('F_REQUER', 'lbl', 2, 'Alegaciones', 'Alegazioak', 'LABEL'),
  ('F_REQUER', 'lbl', 3, 'Documentación', 'Agiria', 'LABEL'),
  ('F_REQUER', 'cmd', 5, '&Salir', 'I&rten', 'BOTON'),
  ('F_RECTIF', 'F_RECTIF', -1, 'Escrito de Rectificación', 'Zuzentze idazkia', 'FORM'),
  ('F_RECTIF', 'lbl', 0, 'Datos de la rectificación', 'Zuzenketaren datuak', 'LABEL'),
  ('F_RECTIF', 'lbl', 1, 'Contribuyente y representante', 'Zergaduna eta ordezkaria', 'LABEL'),
  ('F_RECTIF', 'lbl', 2, 'Alegaciones', 'Alegazioak', 'LABEL'),
  ('F_RECTIF', 'lbl', 3, 'Documentación', 'Agiria', 'LABEL'),
  ('F_RECTIF', 'cmd', 5, '&Salir', 'I&rten', 'BOTON'),
  ('F_RECURSO', 'F_RECURSO', -1, 'Recurso de Reposición', 'Berraztertzeko errekurtsoa', 'FORM'),
  ('F_RECURSO', 'lbl', 0, 'Recurrente y representante', 'Errekurtsogilea eta ordezkaria', 'LABEL'),
  ('F_RECURSO', 'lbl', 1, 'Identificación del acto recurrido', 'Errekurritutako egintzaren identifikazioa', 'LABEL'),
  ('F_RECURSO', 'lbl', 2, 'Alegaciones', 'Alegazioak', 'LABEL'),
  ('F_RECURSO', 'lbl', 3, 'Documentación', 'Agiria', 'LABEL'),
  ('F_RECURSO', 'lbl', 4, 'Solicitud de suspensión', 'Etetea eskatzea', 'LABEL'),
  ('F_RECURSO', 'cmd', 6, '&Salir', 'I&rten', 'BOTON'),

  -- the header windows of the reply and the rectification
  ('F_CAB_REQ', 'F_CAB_REQ', -1, 'Datos del requerimiento', 'Agindeiaren datuak', 'FORM'),
  ('F_CAB_REQ', 'lblCab', 0, 'Órgano', 'Organoa', 'LABEL'),
  ('F_CAB_REQ', 'lblCab', 1, 'Concepto impositivo', 'Zerga kontzeptua', 'LABEL'),
  ('F_CAB_REQ', 'lblCab', 2, 'Nº de requerimiento', 'Agindeiaren zk.', 'LABEL'),
  ('F_CAB_REQ', 'lblCab', 3, 'Ejercicio', 'Ekitaldia', 'LABEL'),
  ('F_CAB_REQ', 'lblCab', 4, 'Período', 'Aldia', 'LABEL'),
  ('F_CAB_REQ', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
  ('F_CAB_REQ', 'cmd', 1, '&Cancelar', '&Ezeztatu', 'BOTON'),
  ('F_CAB_REC', 'F_CAB_REC', -1, 'Datos de la rectificación', 'Zuzenketaren datuak', 'FORM'),
  ('F_CAB_REC', 'lblCab', 0, 'Órgano', 'Organoa', 'LABEL'),
  ('F_CAB_REC', 'lblCab', 1, 'Concepto impositivo', 'Zerga kontzeptua', 'LABEL'),
  ('F_CAB_REC', 'lblCab', 2, 'Ejercicio', 'Ekitaldia', 'LABEL'),
  ('F_CAB_REC', 'lblCab', 3, 'Período', 'Aldia', 'LABEL'),
  ('F_CAB_REC', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
  ('F_CAB_REC', 'cmd', 1, '&Cancelar', '&Ezeztatu', 'BOTON'),

  -- the identification of the appealed act
  ('F_IDENTIFICACION', 'F_IDENTIFICACION', -1, 'Identificación del acto recurrido',
                       'Errekurritutako egintzaren identifikazioa', 'FORM'),
  ('F_IDENTIFICACION', 'lbl', 0,
   'Quien suscribe, cuyos datos se han consignado, y de acuerdo con lo dispuesto en los artículos 156 y siguientes de la Norma General Tributaria, mediante el presente escrito INTERPONE Recurso de Reposición contra el siguiente acto administrativo:',
   'Behean sinatzen duenak, bere datuak goian adierazi direlarik, eta Zergei buruzko Foru Arau Orokorraren 156. artikuluan eta hurrengoetan xedatutakoarekin bat, idazki honen bidez BERRAZTERTZEKO ERREKURTSOA AURKEZTEN DU administrazio-egintza honen aurka:',
   'LABEL'),
  ('F_IDENTIFICACION', 'lbl', 1, 'Descripción:', 'Deskribapena:', 'LABEL'),
  ('F_IDENTIFICACION', 'chk', 0, 'Liquidación a ingresar o devolver', 'Ordaintzeko edo itzultzeko likidazioa', 'CHECK'),
  ('F_IDENTIFICACION', 'chk', 1, 'Providencia de apremio', 'Premiamendu-probidentzia', 'CHECK'),
  ('F_IDENTIFICACION', 'chk', 2, 'Embargos', 'Enbargoak', 'CHECK'),
  ('F_IDENTIFICACION', 'chk', 3, 'Valoración', 'Balorazioa', 'CHECK'),
  ('F_IDENTIFICACION', 'chk', 4, 'Compensación', 'Konpentsazioa', 'CHECK'),
  ('F_IDENTIFICACION', 'chk', 5, 'Sanción', 'Zehapena', 'CHECK'),
  ('F_IDENTIFICACION', 'chk', 6, 'Otros', 'Beste batzuk', 'CHECK'),
  ('F_IDENTIFICACION', 'lbl', 2, 'Órgano ante el que se presenta el acto:', 'Egintza aurkezten zaion organoa:', 'LABEL'),
  ('F_IDENTIFICACION', 'lbl', 3, 'Nº de liquidación/expediente:', 'Likidazio/espediente zk.:', 'LABEL'),
  ('F_IDENTIFICACION', 'lbl', 4, 'Concepto impositivo:', 'Zerga kontzeptua:', 'LABEL'),
  ('F_IDENTIFICACION', 'lbl', 5, 'Ejercicio', 'Ekitaldia', 'LABEL'),
  ('F_IDENTIFICACION', 'lbl', 6, 'Importe:', 'Zenbatekoa:', 'LABEL'),
  ('F_IDENTIFICACION', 'lbl', 7, 'Período', 'Aldia', 'LABEL'),
  ('F_IDENTIFICACION', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
  ('F_IDENTIFICACION', 'cmd', 1, '&Cancelar', '&Ezeztatu', 'BOTON'),

  -- the suspension request
  ('F_SOL_SUSPENSION', 'F_SOL_SUSPENSION', -1, 'Solicitud de Suspensión', 'Etetea eskatzea', 'FORM'),
  ('F_SOL_SUSPENSION', 'lbl', 0,
   'En el supuesto de solicitar la SUSPENSIÓN DE LA EJECUCIÓN del acto administrativo que se impugna, cumplimente la siguiente información correspondiente a la GARANTÍA que se aporta:',
   'Aurkaratzen den administrazio-egintzaren BETEARAZPENA ETETEA eskatzen baduzu, bete itzazu ematen den BERMEARI buruzko datu hauek:',
   'LABEL'),
  ('F_SOL_SUSPENSION', 'chk', 0, 'Depósito en dinero efectivo o valores públicos en la Tesorería.',
                       'Eskudirutan edo balore publikotan egindako gordailua Diruzaintzan.', 'CHECK'),
  ('F_SOL_SUSPENSION', 'chk', 1,
   'Aval ó fianza de carácter solidaria prestado por una entidad de crédito ó Sociedad de Garantía Recíproca.',
   'Kreditu-erakunde batek edo Elkarrekiko Berme Sozietate batek emandako abala edo fidantza solidarioa.', 'CHECK'),
  ('F_SOL_SUSPENSION', 'chk', 2, 'Fianza personal y solidaria.', 'Fidantza pertsonala eta solidarioa.', 'CHECK'),
  ('F_SOL_SUSPENSION', 'chk', 3, 'Seguro de caución.', 'Kauzio-asegurua.', 'CHECK'),
  ('F_SOL_SUSPENSION', 'lbl', 1, 'NOTA: No olvide adjuntar el justificante de la garantía constituida.',
                       'OHARRA: Ez ahaztu eratutako bermearen egiaztagiria eranstea.', 'LABEL'),
  ('F_SOL_SUSPENSION', 'lbl', 2, 'Importe garantizado:', 'Bermatutako zenbatekoa:', 'LABEL'),
  ('F_SOL_SUSPENSION', 'lbl', 3,
   'NO será necesario aportar garantía para suspender el procedimiento en los supuestos detallados en el artículo 11.2 del Decreto por el que se regula el recurso de reposición previo al económico-administrativo',
   'EZ da bermerik eman beharko prozedura eteteko, ekonomia-administrazioko erreklamazioaren aurreko berraztertzeko errekurtsoa arautzen duen Dekretuaren 11.2 artikuluan zehaztutako kasuetan',
   'LABEL'),
  ('F_SOL_SUSPENSION', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
  ('F_SOL_SUSPENSION', 'cmd', 1, '&Cancelar', '&Ezeztatu', 'BOTON');
