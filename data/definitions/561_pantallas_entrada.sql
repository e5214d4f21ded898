-- The entry windows of the return records: the declarant (F_DECLARANTE), the presenter
-- (F_PRESENTADOR), the return summary (F_DECLARACION) and a recipient (F_PERCEPTOR). Their typed
-- text boxes are bound to the properties the windows rely on, with the formats of
-- 501_formatos_pantalla.sql; the captions are in Spanish and Basque.

-- The person fields that the declarant and the presenter windows share, bound to each object.
INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION)
WITH campos (PROPIEDAD, INDICE, FORMATO, ALINEACION) AS (VALUES
  ('NIF', 0, 'NIF', ''),
  ('NOMBRE', 1, 'NOMBRE', ''),
  ('SIGLAS', 2, 'TEXTO_MAYUSCULAS', ''),
  ('VIA', 3, 'NOMBRE', ''),
  ('NUMERO', 4, 'NUMERO', 'DER'),
  ('LETRA', 5, 'TEXTO_MAYUSCULAS', ''),
  ('ESCALERA', 6, 'TEXTO_MAYUSCULAS', ''),
  ('PISO', 7, 'TEXTO_MAYUSCULAS', ''),
  ('MANO', 8, 'TEXTO_MAYUSCULAS', ''),
  ('DESCPROV', 9, 'NOMBRE', ''),
  ('MUNICIPIO', 10, 'NOMBRE', ''),
  ('COD_POS', 11, 'DIGITOS', ''),
  ('NOMB_PERS', 13, 'NOMBRE', ''),
  ('TELF_PERS', 14, 'TELEFONO', '')),
ventanas (PANTALLA, OBJETO) AS (VALUES ('F_DECLARANTE', 'DECLARANTE'), ('F_PRESENTADOR', 'PRESENTADOR'))
SELECT v.PANTALLA, v.OBJETO, c.PROPIEDAD, 'txt', c.INDICE, 'CUSTOM_TEXTBOX', c.FORMATO, c.ALINEACION
FROM ventanas v CROSS JOIN campos c;

-- The person fields' captions, the same in both windows but for the contact's telephone.
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL)
WITH textos (CONTROL, INDICE, DES_CAS, DES_EUS) AS (VALUES
  ('lbl', 0, 'NIF', 'IFZ'),
  ('lbl', 1, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena'),
  ('lbl', 2, 'Siglas', 'Mota'),
  ('lbl', 3, 'Vía pública', 'Bide publikoa'),
  ('lbl', 4, 'Número', 'Zenbakia'),
  ('lbl', 5, 'Letra', 'Letra'),
  ('lbl', 6, 'Escalera', 'Eskailera'),
  ('lbl', 7, 'Piso', 'Solairua'),
  ('lbl', 8, 'Mano', 'Eskua'),
  ('lbl', 9, 'Provincia', 'Probintzia'),
  ('lbl', 10, 'Municipio', 'Udalerria'),
  ('lbl', 11, 'Código postal', 'Posta kodea'),
  ('lbl', 13, 'Apellidos y nombre', 'Abizenak eta izena'),
  ('cmd', 0, '&Aceptar', '&Onartu'),
  ('cmd', 1, '&Cancelar', '&Utzi'))
SELECT v.PANTALLA, t.CONTROL, t.INDICE, t.DES_CAS, t.DES_EUS, CASE t.CONTROL WHEN 'cmd' THEN 'BOTON' ELSE 'LABEL' END
FROM (SELECT 'F_DECLARANTE' AS PANTALLA UNION ALL SELECT 'F_PRESENTADOR') v CROSS JOIN textos t;

INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
  ('F_DECLARANTE', 'F_DECLARANTE', -1, 'Datos del declarante', 'Aitortzailearen datuak', 'FORM'),
  ('F_DECLARANTE', 'lblTitulo', 0, 'Datos del Declarante', 'Aitortzailearen datuak', 'LABEL'),
  ('F_DECLARANTE', 'lbl', 14, 'Teléfono de contacto', 'Harremanetarako telefonoa', 'LABEL'),
  ('F_DECLARANTE', 'lbl', 15, 'Persona de contacto', 'Harremanetarako pertsona', 'LABEL'),
  ('F_DECLARANTE', 'fra', 1, 'Tipo de declaración', 'Aitorpen mota', 'FRAME'),
  ('F_DECLARANTE', 'optTipo', 0, 'Normal', 'Arrunta', 'OPTION'),
  ('F_DECLARANTE', 'optTipo', 1, 'Complementaria', 'Osagarria', 'OPTION'),
  ('F_DECLARANTE', 'optTipo', 2, 'Sustitutiva', 'Ordezkoa', 'OPTION'),
  ('F_DECLARANTE', 'opt', 0, 'Es la misma que tiene el presentador', 'Aurkezlearena bera da', 'OPTION'),
  ('F_DECLARANTE', 'opt', 1, 'Es el declarante', 'Aitortzailea bera da', 'OPTION'),
  ('F_DECLARANTE', 'opt', 2, 'Es otra persona', 'Beste pertsona bat da', 'OPTION'),
  ('F_PRESENTADOR', 'F_PRESENTADOR', -1, 'Datos del presentador', 'Aurkezlearen datuak', 'FORM'),
  ('F_PRESENTADOR', 'lbl', 14, 'Teléfono', 'Telefonoa', 'LABEL'),
  ('F_PRESENTADOR', 'lbl', 15, 'Persona de contacto', 'Harremanetarako pertsona', 'LABEL'),
  ('F_PRESENTADOR', 'Opt', 0, 'Es el presentador', 'Aurkezlea bera da', 'OPTION'),
  ('F_PRESENTADOR', 'Opt', 1, 'Es otra persona', 'Beste pertsona bat da', 'OPTION');

-- The return summary: the declarant, the year, the twelve periods and their total.
INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION) VALUES
  ('F_DECLARACION', 'DECLARANTE', 'NIF', 'txt', 0, 'CUSTOM_TEXTBOX', 'NIF', ''),
  ('F_DECLARACION', 'DEC_180', 'EJERCICIO', 'txt', 1, 'CUSTOM_TEXTBOX', 'EJERCICIO', 'CEN'),
  ('F_DECLARACION', 'DECLARANTE', 'NOMBRE', 'txt', 2, 'CUSTOM_TEXTBOX', 'NOMBRE', ''),
  ('F_DECLARACION', 'DEC_180', 'IMP_RESUMEN_01', 'txt', 3, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER'),
  ('F_DECLARACION', 'DEC_180', 'IMP_RESUMEN_02', 'txt', 4, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER'),
  ('F_DECLARACION', 'DEC_180', 'IMP_RESUMEN_03', 'txt', 5, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER'),
  ('F_DECLARACION', 'DEC_180', 'IMP_RESUMEN_04', 'txt', 6, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER'),
  ('F_DECLARACION', 'DEC_180', 'IMP_RESUMEN_05', 'txt', 7, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER'),
  ('F_DECLARACION', 'DEC_180', 'IMP_RESUMEN_06', 'txt', 8, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER'),
  ('F_DECLARACION', 'DEC_180', 'IMP_RESUMEN_07', 'txt', 9, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER'),
  ('F_DECLARACION', 'DEC_180', 'IMP_RESUMEN_08', 'txt', 10, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER'),
  ('F_DECLARACION', 'DEC_180', 'IMP_RESUMEN_09', 'txt', 11, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER'),
  ('F_DECLARACION', 'DEC_180', 'IMP_RESUMEN_10', 'txt', 12, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER'),
  ('F_DECLARACION', 'DEC_180', 'IMP_RESUMEN_11', 'txt', 13, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER'),
  ('F_DECLARACION', 'DEC_180', 'IMP_RESUMEN_12', 'txt', 14, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER'),
  ('F_DECLARACION', 'DEC_180', 'IMP_RESUMEN_TOTAL', 'txt', 15, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER');

INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
  ('F_DECLARACION', 'F_DECLARACION', -1, 'Resumen de retenciones e ingresos a cuenta',
                                         'Atxikipenen eta konturako sarreren laburpena', 'FORM'),
  ('F_DECLARACION', 'lblTitulo', 0, 'Resumen', 'Laburpena', 'LABEL'),
  ('F_DECLARACION', 'lbl', 0, 'Nombre', 'Izena', 'LABEL'),
  ('F_DECLARACION', 'lbl', 1, 'NIF', 'IFZ', 'LABEL'),
  ('F_DECLARACION', 'lbl', 2, 'Ejercicio', 'Ekitaldia', 'LABEL'),
  ('F_DECLARACION', 'lbl', 4, 'Periodo', 'Aldia', 'LABEL'),
  ('F_DECLARACION', 'lbl', 5, 'Periodo', 'Aldia', 'LABEL'),
  ('F_DECLARACION', 'lbl', 6, 'Periodo', 'Aldia', 'LABEL'),
  ('F_DECLARACION', 'lbl', 7, 'Importe', 'Zenbatekoa', 'LABEL'),
  ('F_DECLARACION', 'lbl', 8, 'Importe', 'Zenbatekoa', 'LABEL'),
  ('F_DECLARACION', 'lbl', 9, 'Importe', 'Zenbatekoa', 'LABEL'),
  ('F_DECLARACION', 'lbl', 10, 'Enero', 'Urtarrila', 'LABEL'),
  ('F_DECLARACION', 'lbl', 11, 'Febrero', 'Otsaila', 'LABEL'),
  ('F_DECLARACION', 'lbl', 12, 'Marzo', 'Martxoa', 'LABEL'),
  ('F_DECLARACION', 'lbl', 13, 'Abril', 'Apirila', 'LABEL'),
  ('F_DECLARACION', 'lbl', 14, 'Mayo', 'Maiatza', 'LABEL'),
  ('F_DECLARACION', 'lbl', 15, 'Junio', 'Ekaina', 'LABEL'),
  ('F_DECLARACION', 'lbl', 16, 'Julio', 'Uztaila', 'LABEL'),
  ('F_DECLARACION', 'lbl', 17, 'Agosto', 'Abuztua', 'LABEL'),
  ('F_DECLARACION', 'lbl', 18, 'Septiembre', 'Iraila', 'LABEL'),
  ('F_DECLARACION', 'lbl', 19, 'Octubre', 'Urria', 'LABEL'),
  ('F_DECLARACION', 'lbl', 20, 'Noviembre', 'Azaroa', 'LABEL'),
  ('F_DECLARACION', 'lbl', 21, 'Diciembre', 'Abendua', 'LABEL'),
  ('F_DECLARACION', 'lbl', 22, '1º Trimestre', '1. hiruhilekoa', 'LABEL'),
  ('F_DECLARACION', 'lbl', 23, '2º Trimestre', '2. hiruhilekoa', 'LABEL'),
  ('F_DECLARACION', 'lbl', 24, '3º Trimestre', '3. hiruhilekoa', 'LABEL'),
  ('F_DECLARACION', 'lbl', 25, '4º Trimestre', '4. hiruhilekoa', 'LABEL'),
  ('F_DECLARACION', 'lbl', 26, 'Total (EUROS)', 'Guztira (EUROAK)', 'LABEL'),
  ('F_DECLARACION', 'lbl', 27, '¿Ha ingresado las retenciones con el modelo 115?',
                               'Atxikipenak 115 ereduarekin ordaindu dituzu?', 'LABEL'),
  ('F_DECLARACION', 'chk', 0, 'Sí', 'Bai', 'CHECK'),
  ('F_DECLARACION', 'chk', 1, 'No', 'Ez', 'CHECK'),
  ('F_DECLARACION', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
  ('F_DECLARACION', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON');

-- A recipient: the NIF, the names and provinces of the person and of a represented person, the
-- amounts and the year of accrual.
INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION) VALUES
  ('F_PERCEPTOR', 'PERCEPTOR', 'NIFPERC', 'txt', 0, 'CUSTOM_TEXTBOX', 'NIF', ''),
  ('F_PERCEPTOR', 'PERCEPTOR', 'NOMBRE_PERCEPTOR', 'txt', 1, 'CUSTOM_TEXTBOX', 'NOMBRE', ''),
  ('F_PERCEPTOR', 'PERCEPTOR', 'NOMBRE_REPRESENTADO', 'txt', 2, 'CUSTOM_TEXTBOX', 'NOMBRE', ''),
  ('F_PERCEPTOR', 'PERCEPTOR', 'DESC_PROV_PERC', 'txt', 3, 'CUSTOM_TEXTBOX', 'NOMBRE', ''),
  ('F_PERCEPTOR', 'PERCEPTOR', 'DESC_PROV_REP', 'txt', 4, 'CUSTOM_TEXTBOX', 'NOMBRE', ''),
  ('F_PERCEPTOR', 'PERCEPTOR', 'BASERET', 'txt', 6, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER'),
  ('F_PERCEPTOR', 'PERCEPTOR', 'PORCRET', 'txt', 7, 'CUSTOM_TEXTBOX', 'PORCENTAJE', 'DER'),
  ('F_PERCEPTOR', 'PERCEPTOR', 'RETINGR', 'txt', 8, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER'),
  ('F_PERCEPTOR', 'PERCEPTOR', 'EJERDEV', 'txt', 9, 'CUSTOM_TEXTBOX', 'EJERCICIO', 'CEN');

INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
  ('F_PERCEPTOR', 'F_PERCEPTOR', -1, 'Datos del perceptor', 'Hartzailearen datuak', 'FORM'),
  ('F_PERCEPTOR', 'lblTitulo', 0, 'Datos del Perceptor', 'Hartzailearen datuak', 'LABEL'),
  ('F_PERCEPTOR', 'lbl', 4, 'Declarante:', 'Aitortzailea:', 'LABEL'),
  ('F_PERCEPTOR', 'lbl', 0, 'NIF', 'IFZ', 'LABEL'),
  ('F_PERCEPTOR', 'chk', 0, 'Representante legal', 'Legezko ordezkaria', 'CHECK'),
  ('F_PERCEPTOR', 'lbl', 5,
   'Márquelo cuando el perceptor no tenga NIF y se declare con el NIF de su representante legal.',
   'Markatu hartzaileak IFZrik ez duenean eta bere legezko ordezkariaren IFZarekin aitortzen denean.', 'LABEL'),
  ('F_PERCEPTOR', 'lbl', 1, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena', 'LABEL'),
  ('F_PERCEPTOR', 'lbl', 3, 'Provincia', 'Probintzia', 'LABEL'),
  ('F_PERCEPTOR', 'lbl', 6, 'Base', 'Oinarria', 'LABEL'),
  ('F_PERCEPTOR', 'lbl', 7, '%', '%', 'LABEL'),
  ('F_PERCEPTOR', 'lbl', 8, 'Cuota', 'Kuota', 'LABEL'),
  ('F_PERCEPTOR', 'lbl', 2, 'Ejercicio devengo', 'Sortzapen-ekitaldia', 'LABEL'),
  ('F_PERCEPTOR', 'fra', 5, 'Modalidad de pago', 'Ordainketa-modalitatea', 'FRAME'),
  ('F_PERCEPTOR', 'ChkMod', 0, 'Dinerario', 'Diruzkoa', 'CHECK'),
  ('F_PERCEPTOR', 'ChkMod', 1, 'En especie', 'Gauzazkoa', 'CHECK'),
  ('F_PERCEPTOR', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
  ('F_PERCEPTOR', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON');
