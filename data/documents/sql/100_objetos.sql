-- The objects of the documents: the reply to a requirement (CONTESTACION), the rectification
-- (RECTIFICACION), the appeal for reconsideration (RECURSO) and the rows of the three lists of
-- saved documents. TAG names the screen where a property is entered (its mandatory check runs
-- there); CONTADOR is the field of the print layout that prints it (0: not printed). The person
-- properties are made from one list below, for each person of each document.
INSERT INTO OBJETOS (OBJETO, ORDEN, CAMPO, DES_CAS, DES_EUS, TIPO, OBLIGATORIO, VAL_DEF, NUM, TAG, CONTADOR,
                     TIPO_DATO, DECIMALES) VALUES
  -- the reply: header, texts and the place and date printed under the signature
  ('CONTESTACION', 10, 'CONT_SECUENCIA', 'Número de documento', 'Agiriaren zenbakia', 'LNG', 'N', '0', 9, '', 1, 'ENTERO', 0),
  ('CONTESTACION', 20, 'CONT_ORGANO', 'Órgano', 'Organoa', 'STR', 'S', '', 60, 'F_CAB_REQ', 2, 'TEXTO', 0),
  ('CONTESTACION', 30, 'CONT_NUM_REQ', 'Número de requerimiento', 'Agindeiaren zenbakia', 'STR', 'S', '', 20, 'F_CAB_REQ', 3, 'TEXTO', 0),
  ('CONTESTACION', 40, 'CONT_CONC_IMP', 'Concepto impositivo', 'Zerga kontzeptua', 'STR', 'S', '', 74, 'F_CAB_REQ', 4, 'TEXTO', 0),
  ('CONTESTACION', 50, 'CONT_EJERCICIO', 'Ejercicio', 'Ekitaldia', 'LNG', 'S', '0', 4, 'F_CAB_REQ', 5, 'ENTERO', 0),
  ('CONTESTACION', 60, 'CONT_PERIODO', 'Período', 'Aldia', 'STR', 'S', '', 3, 'F_CAB_REQ', 0, 'TEXTO', 0),
  ('CONTESTACION', 70, 'CONT_PER_DES', 'Descripción del período', 'Aldiaren izena', 'STR', 'N', '', 30, '', 6, 'TEXTO', 0),
  ('CONTESTACION', 500, 'CONT_CON_ALEG', 'Alegaciones', 'Alegazioak', 'STR', 'N', '', 131000, '', 0, 'TEXTO', 0),
  ('CONTESTACION', 510, 'CONT_CON_DOC', 'Documentación', 'Agiria', 'STR', 'N', '', 131000, '', 0, 'TEXTO', 0),
  ('CONTESTACION', 520, 'CONT_FIRMA_FEC', 'Lugar y fecha', 'Tokia eta data', 'STR', 'N', '', 60, '', 60, 'TEXTO', 0),
  -- the rectification: the reply's header without a requirement number
  ('RECTIFICACION', 10, 'RECT_SECUENCIA', 'Número de documento', 'Agiriaren zenbakia', 'LNG', 'N', '0', 9, '', 1, 'ENTERO', 0),
  ('RECTIFICACION', 20, 'RECT_ORGANO', 'Órgano', 'Organoa', 'STR', 'S', '', 60, 'F_CAB_REC', 2, 'TEXTO', 0),
  ('RECTIFICACION', 40, 'RECT_CONC_IMP', 'Concepto impositivo', 'Zerga kontzeptua', 'STR', 'S', '', 74, 'F_CAB_REC', 4, 'TEXTO', 0),
  ('RECTIFICACION', 50, 'RECT_EJERCICIO', 'Ejercicio', 'Ekitaldia', 'LNG', 'S', '0', 4, 'F_CAB_REC', 5, 'ENTERO', 0),
  ('RECTIFICACION', 60, 'RECT_PERIODO', 'Período', 'Aldia', 'STR', 'S', '', 3, 'F_CAB_REC', 0, 'TEXTO', 0),
  ('RECTIFICACION', 70, 'RECT_PER_DES', 'Descripción del período', 'Aldiaren izena', 'STR', 'N', '', 30, '', 6, 'TEXTO', 0),
  ('RECTIFICACION', 500, 'RECT_CON_ALEG', 'Alegaciones', 'Alegazioak', 'STR', 'N', '', 131000, '', 0, 'TEXTO', 0),
  ('RECTIFICACION', 510, 'RECT_CON_DOC', 'Documentación', 'Agiria', 'STR', 'N', '', 131000, '', 0, 'TEXTO', 0),
  ('RECTIFICACION', 520, 'RECT_FIRMA_FEC', 'Lugar y fecha', 'Tokia eta data', 'STR', 'N', '', 60, '', 60, 'TEXTO', 0),
  -- the appeal: the appellant's bank account (entered with the persons)
  ('RECURSO', 10, 'RECU_SECUENCIA', 'Número de documento', 'Agiriaren zenbakia', 'LNG', 'N', '0', 9, '', 1, 'ENTERO', 0),
  ('RECURSO', 220, 'RECU_REC_CODENT', 'Entidad bancaria', 'Banku erakundea', 'STR', 'N', '', 4, 'F_RECU_PERSONAS', 22, 'TEXTO', 0),
  ('RECURSO', 230, 'RECU_REC_CODSUC', 'Sucursal', 'Bulegoa', 'STR', 'N', '', 4, 'F_RECU_PERSONAS', 23, 'TEXTO', 0),
  ('RECURSO', 240, 'RECU_REC_DIGCON', 'Dígitos de control', 'Kontrol-digituak', 'STR', 'N', '', 2, 'F_RECU_PERSONAS', 24, 'TEXTO', 0),
  ('RECURSO', 250, 'RECU_REC_NUMCTA', 'Número de cuenta', 'Kontu-zenbakia', 'STR', 'N', '', 10, 'F_RECU_PERSONAS', 25, 'TEXTO', 0),
  -- the appealed act
  ('RECURSO', 500, 'RECU_ORGANO', 'Órgano ante el que se presenta el acto', 'Egintza aurkezten zaion organoa', 'STR', 'S', '', 60, 'F_IDENTIFICACION', 60, 'TEXTO', 0),
  ('RECURSO', 510, 'RECU_LIQ_ING_DEV', 'Liquidación a ingresar o devolver', 'Ordaintzeko edo itzultzeko likidazioa', 'STR', 'N', 'N', 1, 'F_IDENTIFICACION', 50, 'TEXTO', 0),
  ('RECURSO', 520, 'RECU_PROV_APRE', 'Providencia de apremio', 'Premiamendu-probidentzia', 'STR', 'N', 'N', 1, 'F_IDENTIFICACION', 51, 'TEXTO', 0),
  ('RECURSO', 530, 'RECU_EMBARGOS', 'Embargos', 'Enbargoak', 'STR', 'N', 'N', 1, 'F_IDENTIFICACION', 52, 'TEXTO', 0),
  ('RECURSO', 540, 'RECU_VALORACION', 'Valoración', 'Balorazioa', 'STR', 'N', 'N', 1, 'F_IDENTIFICACION', 53, 'TEXTO', 0),
  ('RECURSO', 550, 'RECU_COMPENSA', 'Compensación', 'Konpentsazioa', 'STR', 'N', 'N', 1, 'F_IDENTIFICACION', 54, 'TEXTO', 0),
  ('RECURSO', 560, 'RECU_SANCION', 'Sanción', 'Zehapena', 'STR', 'N', 'N', 1, 'F_IDENTIFICACION', 55, 'TEXTO', 0),
  ('RECURSO', 570, 'RECU_OTROS', 'Otros', 'Beste batzuk', 'STR', 'N', 'N', 1, 'F_IDENTIFICACION', 56, 'TEXTO', 0),
  ('RECURSO', 580, 'RECU_NUM_LIQ', 'Número de liquidación o expediente', 'Likidazio- edo espediente-zenbakia', 'STR', 'S', '', 20, 'F_IDENTIFICACION', 61, 'TEXTO', 0),
  ('RECURSO', 590, 'RECU_CONC_IMP', 'Concepto impositivo', 'Zerga kontzeptua', 'STR', 'S', '', 74, 'F_IDENTIFICACION', 62, 'TEXTO', 0),
  ('RECURSO', 600, 'RECU_EJERCICIO', 'Ejercicio', 'Ekitaldia', 'LNG', 'S', '0', 4, 'F_IDENTIFICACION', 63, 'ENTERO', 0),
  ('RECURSO', 610, 'RECU_PERIODO', 'Período', 'Aldia', 'STR', 'S', '', 3, 'F_IDENTIFICACION', 0, 'TEXTO', 0),
  ('RECURSO', 620, 'RECU_PER_DES', 'Descripción del período', 'Aldiaren izena', 'STR', 'N', '', 30, '', 64, 'TEXTO', 0),
  ('RECURSO', 630, 'RECU_IMPORTE', 'Importe', 'Zenbatekoa', 'CUR', 'N', '0', 13, 'F_IDENTIFICACION', 65, 'IMPORTE', 2),
  -- the suspension request and its guarantee
  ('RECURSO', 700, 'RECU_DEPOSITO', 'Depósito en dinero efectivo o valores públicos', 'Eskudiruzko edo balore publikoetako gordailua', 'STR', 'N', 'N', 1, 'F_SOL_SUSPENSION', 70, 'TEXTO', 0),
  ('RECURSO', 710, 'RECU_AVAL', 'Aval o fianza solidaria de una entidad de crédito', 'Kreditu-erakunde baten abala edo fidantza solidarioa', 'STR', 'N', 'N', 1, 'F_SOL_SUSPENSION', 71, 'TEXTO', 0),
  ('RECURSO', 720, 'RECU_FIANZA', 'Fianza personal y solidaria', 'Fidantza pertsonala eta solidarioa', 'STR', 'N', 'N', 1, 'F_SOL_SUSPENSION', 72, 'TEXTO', 0),
  ('RECURSO', 730, 'RECU_SEGURO', 'Seguro de caución', 'Kauzio-asegurua', 'STR', 'N', 'N', 1, 'F_SOL_SUSPENSION', 73, 'TEXTO', 0),
  ('RECURSO', 740, 'RECU_IMP_GARAN', 'Importe garantizado', 'Bermatutako zenbatekoa', 'CUR', 'N', '0', 13, 'F_SOL_SUSPENSION', 74, 'IMPORTE', 2),
  -- texts, the place and date of signature and the counts of additional sheets (print only)
  ('RECURSO', 800, 'RECU_ALEGACION', 'Alegaciones', 'Alegazioak', 'STR', 'N', '', 131000, '', 0, 'TEXTO', 0),
  ('RECURSO', 810, 'RECU_DOC', 'Documentación', 'Agiria', 'STR', 'N', '', 131000, '', 0, 'TEXTO', 0),
  ('RECURSO', 820, 'RECU_FIRMA_FEC', 'Lugar y fecha', 'Tokia eta data', 'STR', 'N', '', 60, '', 80, 'TEXTO', 0),
  ('RECURSO', 830, 'RECU_HOJAS_ALEG', 'Hojas adicionales de alegaciones', 'Alegazioen orri gehigarriak', 'STR', 'N', '', 4, '', 104, 'TEXTO', 0),
  ('RECURSO', 840, 'RECU_HOJAS_DOC', 'Hojas adicionales de documentación', 'Agiriaren orri gehigarriak', 'STR', 'N', '', 4, '', 112, 'TEXTO', 0),
  ('RECURSO', 850, 'RECU_HOJAS_DOC_TOT', 'Hojas adicionales que se acompañan', 'Eransten diren orri gehigarriak', 'STR', 'N', '', 4, '', 113, 'TEXTO', 0);

-- The twelve person properties of each person of each document: document prefix, person part
-- ("CON_" taxpayer, "REC_" appellant, "REP_" representative) and key. The persons screen of the
-- document holds them; the taxpayer's or appellant's name and address are mandatory there.
-- CPO is a whole number (read as one by the representative rules), shown with its five digits.
INSERT INTO OBJETOS (OBJETO, ORDEN, CAMPO, DES_CAS, DES_EUS, TIPO, OBLIGATORIO, VAL_DEF, NUM, TAG, CONTADOR,
                     TIPO_DATO, DECIMALES)
WITH CLAVE (N, CLAVE, DES_CAS, DES_EUS, TIPO, VAL_DEF, NUM, TIPO_DATO, OBLIGATORIA) AS (VALUES
    (0, 'NIF', 'NIF', 'IFZ', 'STR', '', 9, 'TEXTO', 1),
    (1, 'NOM', 'Apellidos y nombre o razón social', 'abizenak eta izena edo sozietatearen izena', 'STR', '', 40, 'TEXTO', 1),
    (2, 'VIA', 'Domicilio fiscal', 'egoitza fiskala', 'STR', '', 40, 'TEXTO', 1),
    (3, 'NUM', 'Número de portal', 'atariaren zenbakia', 'STR', '', 5, 'TEXTO', 0),
    (4, 'ESC', 'Escalera', 'eskailera', 'STR', '', 2, 'TEXTO', 0),
    (5, 'PISO', 'Piso', 'solairua', 'STR', '', 2, 'TEXTO', 0),
    (6, 'PTA', 'Puerta', 'atea', 'STR', '', 2, 'TEXTO', 0),
    (7, 'CPO', 'Código postal', 'posta-kodea', 'LNG', '0', 5, 'CODIGO', 1),
    (8, 'MUN', 'Municipio', 'udalerria', 'STR', '', 30, 'TEXTO', 1),
    (9, 'PRO', 'Provincia', 'probintzia', 'STR', '', 30, 'TEXTO', 1),
    (10, 'TEL', 'Teléfono', 'telefonoa', 'STR', '', 9, 'TEXTO', 0),
    (11, 'EMAIL', 'Correo electrónico', 'helbide elektronikoa', 'STR', '', 50, 'TEXTO', 0)),
  PERSONA (OBJETO, PREFIJO, ORDEN0, CONTADOR0, PANTALLA, DE_CAS, DE_EUS, PRINCIPAL) AS (VALUES
    ('CONTESTACION', 'CONT_CON_', 100, 10, 'F_REQ_PERSONAS', ' del contribuyente', 'Zergadunaren ', 1),
    ('CONTESTACION', 'CONT_REP_', 300, 30, 'F_REQ_PERSONAS', ' del representante', 'Ordezkariaren ', 0),
    ('RECTIFICACION', 'RECT_CON_', 100, 10, 'F_REC_PERSONAS', ' del contribuyente', 'Zergadunaren ', 1),
    ('RECTIFICACION', 'RECT_REP_', 300, 30, 'F_REC_PERSONAS', ' del representante', 'Ordezkariaren ', 0),
    ('RECURSO', 'RECU_REC_', 100, 10, 'F_RECU_PERSONAS', ' del recurrente', 'Errekurtsogilearen ', 1),
    ('RECURSO', 'RECU_REP_', 300, 30, 'F_RECU_PERSONAS', ' del representante', 'Ordezkariaren ', 0))
SELECT P.OBJETO, P.ORDEN0 + 10 * C.N, P.PREFIJO || C.CLAVE, C.DES_CAS || P.DE_CAS, P.DE_EUS || C.DES_EUS, C.TIPO,
       CASE WHEN P.PRINCIPAL = 1 AND C.OBLIGATORIA = 1 THEN 'S' ELSE 'N' END, C.VAL_DEF, C.NUM, P.PANTALLA,
       P.CONTADOR0 + C.N, C.TIPO_DATO, 0
FROM PERSONA P CROSS JOIN CLAVE C
ORDER BY P.OBJETO, P.ORDEN0, C.N;

-- The rows of the lists of saved documents, in their grid's column order: the seventh property
-- is the document's number, by which a row is found again after the list is sorted anew.
INSERT INTO OBJETOS (OBJETO, ORDEN, CAMPO, DES_CAS, DES_EUS, TIPO, OBLIGATORIO, VAL_DEF, NUM, TAG, CONTADOR,
                     TIPO_DATO, DECIMALES)
WITH LISTA (OBJETO, TERCERA, DES3_CAS, DES3_EUS, NUM3) AS (VALUES
    ('LST_REQ', 'NUM_REQ', 'Nº requerimiento', 'Agindei zk.', 20),
    ('LST_RECT', 'ORGANO', 'Órgano', 'Organoa', 60),
    ('LST_RECU', 'NUM_LIQUIDACION', 'Nº liquidación/expediente', 'Likidazio/espediente zk.', 20)),
  COLUMNA (N, CAMPO, DES_CAS, DES_EUS, TIPO, VAL_DEF, NUM, TIPO_DATO) AS (VALUES
    (1, 'NIF', 'NIF', 'IFZ', 'STR', '', 9, 'TEXTO'),
    (2, 'NOMBRE', 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena', 'STR', '', 40, 'TEXTO'),
    (3, '', '', '', 'STR', '', 0, 'TEXTO'),
    (4, 'EJERCICIO', 'Ejercicio', 'Ekitaldia', 'LNG', '0', 4, 'ENTERO'),
    (5, 'PERIODO_CAS', 'Período', 'Aldia (gaztelaniaz)', 'STR', '', 30, 'TEXTO'),
    (6, 'PERIODO_EUS', 'Período (euskera)', 'Aldia', 'STR', '', 30, 'TEXTO'),
    (7, 'SECUENCIA', 'Nº documento', 'Agiri zk.', 'LNG', '0', 9, 'ENTERO'),
    (8, 'CONCEPTO', 'Concepto impositivo', 'Zerga kontzeptua', 'STR', '', 60, 'TEXTO'))
SELECT L.OBJETO, 10 * C.N, CASE C.N WHEN 3 THEN L.TERCERA ELSE C.CAMPO END,
       CASE C.N WHEN 3 THEN L.DES3_CAS ELSE C.DES_CAS END, CASE C.N WHEN 3 THEN L.DES3_EUS ELSE C.DES_EUS END,
       C.TIPO, 'N', C.VAL_DEF, CASE C.N WHEN 3 THEN L.NUM3 ELSE C.NUM END, '', 0, C.TIPO_DATO, 0
FROM LISTA L CROSS JOIN COLUMNA C
ORDER BY L.OBJETO, C.N;
