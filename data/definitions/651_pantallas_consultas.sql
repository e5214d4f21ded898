-- The recipients' query window (F_CONSULTA_PER) and its sort-order dialog (F_ORDENAR_CONSULTA):
-- their captions in Spanish and Basque, and the binding of the query window's selection boxes to
-- the object CONSULTA_PER, whose formats turn what the user types into its screen form (amounts
-- with thousands marks and two decimals, the province with two digits).

INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION) VALUES
  ('F_CONSULTA_PER', 'CONSULTA_PER', 'NIF_DECLARANTE', 'txt', 0, 'CUSTOM_TEXTBOX', 'NIF', ''),
  ('F_CONSULTA_PER', 'CONSULTA_PER', 'NOMBRE_PERCEPTOR', 'txt', 1, 'CUSTOM_TEXTBOX', 'NOMBRE', ''),
  ('F_CONSULTA_PER', 'CONSULTA_PER', 'PRO_COD', 'txt', 2, 'CUSTOM_TEXTBOX', 'CODIGO_PROVINCIA', ''),
  ('F_CONSULTA_PER', 'CONSULTA_PER', 'EJERDEV', 'txt', 3, 'CUSTOM_TEXTBOX', 'EJERCICIO', 'CEN'),
  ('F_CONSULTA_PER', 'CONSULTA_PER', 'BASERET_DESDE', 'txt', 4, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER'),
  ('F_CONSULTA_PER', 'CONSULTA_PER', 'RETINGR_DESDE', 'txt', 5, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
  ('F_CONSULTA_PER', 'CONSULTA_PER', 'PORCRET_DESDE', 'txt', 6, 'CUSTOM_TEXTBOX', 'PORCENTAJE', 'DER'),
  ('F_CONSULTA_PER', 'CONSULTA_PER', 'BASERET_HASTA', 'txt', 7, 'CUSTOM_TEXTBOX', 'IMPORTE_SIGNO', 'DER'),
  ('F_CONSULTA_PER', 'CONSULTA_PER', 'RETINGR_HASTA', 'txt', 8, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
  ('F_CONSULTA_PER', 'CONSULTA_PER', 'PORCRET_HASTA', 'txt', 9, 'CUSTOM_TEXTBOX', 'PORCENTAJE', 'DER');

INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
  ('F_CONSULTA_PER', 'F_CONSULTA_PER', -1, 'Consulta-Listado de Declarados', 'Kontsulta - Aitortutakoen zerrenda', 'FORM'),
  ('F_CONSULTA_PER', 'lbl', 0, 'Retenedor', 'Atxikitzailea', 'LABEL'),
  ('F_CONSULTA_PER', 'lbl', 1, 'Datos de la consulta', 'Kontsultaren datuak', 'LABEL'),
  ('F_CONSULTA_PER', 'lbl', 2, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena', 'LABEL'),
  ('F_CONSULTA_PER', 'lbl', 3, 'Provincia', 'Probintzia', 'LABEL'),
  ('F_CONSULTA_PER', 'lbl', 4, 'Ejercicio devengo', 'Sortzapen-ekitaldia', 'LABEL'),
  ('F_CONSULTA_PER', 'lbl', 5, 'Base retenciones o ingresos a cuenta', 'Atxikipenen edo konturako sarreren oinarria', 'LABEL'),
  ('F_CONSULTA_PER', 'lbl', 6, 'Retenciones o ingresos a cuenta', 'Atxikipenak edo konturako sarrerak', 'LABEL'),
  ('F_CONSULTA_PER', 'lbl', 7, '% Retenciones', 'Atxikipen %', 'LABEL'),
  ('F_CONSULTA_PER', 'lbl', 8, 'Modalidad', 'Modalitatea', 'LABEL'),
  ('F_CONSULTA_PER', 'lbl', 9, 'Desde', 'Hemendik', 'LABEL'),
  ('F_CONSULTA_PER', 'lbl', 10, 'Hasta', 'Honaino', 'LABEL'),
  ('F_CONSULTA_PER', 'lbl', 11, 'Representante', 'Ordezkaria', 'LABEL'),
  ('F_CONSULTA_PER', 'chk', 0, 'Dinerario', 'Diruzkoa', 'CHECK'),
  ('F_CONSULTA_PER', 'chk', 1, 'En especie', 'Gauzazkoa', 'CHECK'),
  ('F_CONSULTA_PER', 'chk', 2, 'Sí', 'Bai', 'CHECK'),
  ('F_CONSULTA_PER', 'chk', 3, 'No', 'Ez', 'CHECK'),
  ('F_CONSULTA_PER', 'cmd', 0, '&Buscar ahora', '&Bilatu orain', 'BOTON'),
  ('F_CONSULTA_PER', 'cmd', 1, '&Imprimir', '&Inprimatu', 'BOTON'),
  ('F_CONSULTA_PER', 'cmd', 2, '&Salir', 'I&rten', 'BOTON'),
  ('F_CONSULTA_PER', 'cmd', 3, '&Vaciar campos', '&Eremuak hustu', 'BOTON'),
  ('F_CONSULTA_PER', 'cmd', 4, '&Ordenar por ...', '&Ordenatu ...', 'BOTON'),
  ('F_ORDENAR_CONSULTA', 'F_ORDENAR_CONSULTA', -1, 'Ordenar por ...', 'Ordenatu ...', 'FORM'),
  ('F_ORDENAR_CONSULTA', 'lbl', 0, 'Campos disponibles', 'Eremu erabilgarriak', 'LABEL'),
  ('F_ORDENAR_CONSULTA', 'lbl', 1, 'Campos por los que se ordenará la lista', 'Zerrenda ordenatzeko eremuak', 'LABEL'),
  ('F_ORDENAR_CONSULTA', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
  ('F_ORDENAR_CONSULTA', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON');
