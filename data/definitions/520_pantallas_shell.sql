-- Captions of the main program's shell windows, in Spanish (DES_CAS) and Basque (DES_EUS), by
-- screen, control name and index (-1 outside a control array). TIPOCONTROL says what takes the
-- caption: FORM the window, LABEL, BOTON, FRAME, OPTION, CHECK and MENU their Caption.

-- The main window and its menus.
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
  ('MDI', 'Mdi', -1, 'Oldaneko Deze Zavezuza - Retenciones e ingresos a cuenta - Modelo 180 - Ejercicio 2005',
                     'Oldaneko Deze Zavezuza - Atxikipenak eta konturako sarrerak - 180 eredua - 2005 ekitaldia', 'FORM'),
  ('MDI', 'MnuDeclarante', 0, '&Declarante', '&Aitortzailea', 'MENU'),
  ('MDI', 'MnuDec', 1, '&Abrir', '&Ireki', 'MENU'),
  ('MDI', 'MnuDec', 2, '-', '-', 'MENU'),
  ('MDI', 'MnuDec', 3, '&Salir', 'I&rten', 'MENU'),
  ('MDI', 'mnuConsultas', 0, '&Consultas', '&Kontsultak', 'MENU'),
  ('MDI', 'mnuUtil', 0, '&Utilidades', '&Tresnak', 'MENU'),
  ('MDI', 'MnuHacerCopia', 0, 'Hacer Copias de Seguridad', 'Segurtasun-kopiak egin', 'MENU'),
  ('MDI', 'MnuRecuperarCopia', 0, 'Recuperar Copia de Seguridad', 'Segurtasun-kopia berreskuratu', 'MENU'),
  ('MDI', 'MnuImportarDatos', 0, 'Importar datos', 'Datuak inportatu', 'MENU'),
  ('MDI', 'mnuIdioma', 0, 'Idioma', 'Hizkuntza', 'MENU'),
  ('MDI', 'mnuIdCas', 0, 'Castellano', 'Gaztelania', 'MENU'),
  ('MDI', 'mnuIdEus', 0, 'Euskera', 'Euskara', 'MENU'),
  ('MDI', 'MnuVisor', 0, 'Examinar el contenido del fichero de Internet ó disquete para presentar',
                         'Aurkezteko Interneteko edo disketeko fitxategiaren edukia aztertu', 'MENU'),
  ('MDI', 'mnuImpresion', 0, '&Impresión/Internet', '&Inprimaketa/Internet', 'MENU'),
  ('MDI', 'MnuPresentador', 0, '&Presentador', 'Au&rkezlea', 'MENU'),
  ('MDI', 'mnuOtrasOpciones', 0, '&Otras Opciones', '&Beste aukera batzuk', 'MENU'),
  ('MDI', 'mnuEscrito', 0, 'Escrito de Rectificación', 'Zuzentzeko idazkia', 'MENU'),
  ('MDI', 'mnuContestacion', 0, 'Contestación a Requerimiento', 'Errekerimenduari erantzuna', 'MENU'),
  ('MDI', 'mnuRecurso', 0, 'Recurso de Reposición', 'Berraztertzeko errekurtsoa', 'MENU'),
  ('MDI', 'mnuAyuda', 0, '&Ayuda', '&Laguntza', 'MENU'),
  ('MDI', 'mnuAyInd', 0, 'Instrucciones', 'Jarraibideak', 'MENU'),
  ('MDI', 'mnuAyCons', 0, 'Atención a consultas', 'Kontsulten arreta', 'MENU');

-- First run: the kind of installation, and the shared folder of a network installation.
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
  ('F_RED', 'F_RED', -1, 'Instalación en Red', 'Sareko instalazioa', 'FORM'),
  ('F_RED', 'lblTitulo', -1, 'Instalación en Red', 'Sareko instalazioa', 'LABEL'),
  ('F_RED', 'lblPregunta', -1, 'Seleccione el tipo de Instalación', 'Aukeratu instalazio mota', 'LABEL'),
  ('F_RED', 'optTipo', 0, 'Instalación NO de Red', 'Sarekoa EZ den instalazioa', 'OPTION'),
  ('F_RED', 'optTipo', 1, 'Instalación en Red', 'Sareko instalazioa', 'OPTION'),
  ('F_RED', 'cmdContinuar', -1, '&Continuar', '&Jarraitu', 'BOTON'),
  ('F_RUTA_BD', 'F_RUTA_BD', -1, 'Instalación en Red', 'Sareko instalazioa', 'FORM'),
  ('F_RUTA_BD', 'lblTitulo', -1, 'Instalación en Red', 'Sareko instalazioa', 'LABEL'),
  ('F_RUTA_BD', 'lblRuta', -1, 'Indique la Carpeta de Red donde el programa ubicará los datos compartidos',
                               'Adierazi programak datu partekatuak zein sareko karpetatan jarriko dituen', 'LABEL'),
  ('F_RUTA_BD', 'cmd', 0, '&Examinar', '&Arakatu', 'BOTON'),
  ('F_RUTA_BD', 'cmd', 1, '&Aceptar', '&Onartu', 'BOTON'),
  ('F_RUTA_BD', 'cmd', 2, '&Cancelar', '&Utzi', 'BOTON');

-- Previous-year recovery.
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
  ('F_IMPORTAR', 'F_IMPORTAR', -1, 'Recuperación de datos del ejercicio anterior',
                                   'Aurreko ekitaldiko datuak berreskuratzea', 'FORM'),
  ('F_IMPORTAR', 'LblDat', 0, 'Modelo 180 - Ejercicio', '180 eredua - Ekitaldia', 'LABEL'),
  ('F_IMPORTAR', 'Lbl', 0, '¿ Desea recuperar los datos del ejercicio anterior ?',
                           'Aurreko ekitaldiko datuak berreskuratu nahi dituzu?', 'LABEL'),
  ('F_IMPORTAR', 'Lbl', 1, 'SÍ, deseo recuperar una copia exacta de los datos que introduje el ejercicio anterior.',
                           'BAI, aurreko ekitaldian sartu nituen datuen kopia zehatza berreskuratu nahi dut.', 'LABEL'),
  ('F_IMPORTAR', 'Lbl', 2, 'SÍ, deseo recuperarlos, pero:', 'BAI, berreskuratu nahi ditut, baina:', 'LABEL'),
  ('F_IMPORTAR', 'Lbl', 3, 'NO deseo recuperarlos.', 'EZ ditut berreskuratu nahi.', 'LABEL'),
  ('F_IMPORTAR', 'Lbl', 4,
   'NOTA: Los importes del resumen anual de retenciones e ingresos a cuenta ingresados del ejercicio anterior no se recuperan.',
   'OHARRA: aurreko ekitaldiko atxikipenen eta konturako sarreren urteko laburpenean sartutako zenbatekoak ez dira berreskuratzen.',
   'LABEL'),
  ('F_IMPORTAR', 'Lbl', 5,
   'A) De los perceptores solo me interesa recuperar sus datos identificativos, ya que los datos económicos serán distintos.',
   'A) Hartzaileen identifikazio-datuak bakarrik berreskuratu nahi ditut, datu ekonomikoak desberdinak izango baitira.',
   'LABEL'),
  ('F_IMPORTAR', 'Lbl', 6,
   'NOTA: Los importes del resumen anual de retenciones e ingresos a cuenta ingresados del ejercicio anterior no se recuperan.',
   'OHARRA: aurreko ekitaldiko atxikipenen eta konturako sarreren urteko laburpenean sartutako zenbatekoak ez dira berreskuratzen.',
   'LABEL');

-- Where to turn with questions: the authority's office for the tax, the support service for the
-- program. One row of hours a block (Monday to Friday); the second rows stay hidden.
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
  ('F_ATTCON', 'F_ATTCON', -1, 'Atención a consultas', 'Kontsulten arreta', 'FORM'),
  ('F_ATTCON', 'Lbl', 0, 'INFORMACIÓN Y ATENCIÓN A CONSULTAS', 'INFORMAZIOA ETA KONTSULTEN ARRETA', 'LABEL'),
  ('F_ATTCON', 'Lbl', 4, 'Consultas sobre el impuesto: Oldaneko Deze Zavezuza',
                         'Zergari buruzko kontsultak: Oldaneko Deze Zavezuza', 'LABEL'),
  ('F_ATTCON', 'Lbl', 5, 'Lunes a viernes:', 'Astelehenetik ostiralera:', 'LABEL'),
  ('F_ATTCON', 'LblDat', 0, '8:30 a 14:00', '8:30etik 14:00etara', 'LABEL'),
  ('F_ATTCON', 'Lbl', 6, 'Viernes:', 'Ostirala:', 'LABEL'),
  ('F_ATTCON', 'LblDat', 1, '8:30 a 13:30', '8:30etik 13:30era', 'LABEL'),
  ('F_ATTCON', 'Lbl', 2, 'Teléfono:', 'Telefonoa:', 'LABEL'),
  ('F_ATTCON', 'LblDat', 2, '900 180 005 (*)', '900 180 005 (*)', 'LABEL'),
  ('F_ATTCON', 'Lbl', 3, 'Correo electrónico:', 'Posta elektronikoa:', 'LABEL'),
  ('F_ATTCON', 'LblDat', 3, 'modelo180@oldaneko.example', 'modelo180@oldaneko.example', 'LABEL'),
  ('F_ATTCON', 'Lbl', 7, 'Consultas sobre el programa: servicio de asistencia',
                         'Programari buruzko kontsultak: laguntza-zerbitzua', 'LABEL'),
  ('F_ATTCON', 'Lbl', 9, 'Lunes a viernes:', 'Astelehenetik ostiralera:', 'LABEL'),
  ('F_ATTCON', 'LblDat', 4, '9:00 a 14:00 y 15:00 a 18:00', '9:00etatik 14:00etara eta 15:00etatik 18:00etara', 'LABEL'),
  ('F_ATTCON', 'Lbl', 8, 'Viernes:', 'Ostirala:', 'LABEL'),
  ('F_ATTCON', 'LblDat', 5, '9:00 a 14:00', '9:00etatik 14:00etara', 'LABEL'),
  ('F_ATTCON', 'Lbl', 11, 'Teléfono:', 'Telefonoa:', 'LABEL'),
  ('F_ATTCON', 'LblDat', 6, '900 180 006 (*)', '900 180 006 (*)', 'LABEL'),
  ('F_ATTCON', 'Lbl', 10, 'Correo electrónico:', 'Posta elektronikoa:', 'LABEL'),
  ('F_ATTCON', 'LblDat', 7, 'soporte180@oldaneko.example', 'soporte180@oldaneko.example', 'LABEL'),
  ('F_ATTCON', 'Lbl', 1, '(*) Llamada gratuita', '(*) Doako deia', 'LABEL');

-- Changing a declarant's or a recipient's NIF.
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
  ('F_NIF', 'F_NIF', -1, 'Modificar Nif', 'IFZa aldatu', 'FORM'),
  ('F_NIF', 'Lbl', 1, 'Introduzca el nuevo Nif', 'Sartu IFZ berria', 'LABEL'),
  ('F_NIF', 'Lbl', 0, 'Nif', 'IFZ', 'LABEL'),
  ('F_NIF', 'Cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
  ('F_NIF', 'Cmd', 1, '&Cancelar', '&Utzi', 'BOTON');
