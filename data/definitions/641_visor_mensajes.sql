-- The viewer's messages (VISOR.MDB): code, Spanish and Basque text. "%1", "%2" ... stand for the
-- values the viewer puts in (a line number, a record type, a file name, a reason).

CREATE TABLE VISOR_MENSAJES (
  TAG     TEXT NOT NULL PRIMARY KEY COLLATE SPANISH,
  DES_CAS TEXT COLLATE SPANISH,
  DES_EUS TEXT COLLATE SPANISH
);

INSERT INTO VISOR_MENSAJES (TAG, DES_CAS, DES_EUS) VALUES
  -- The viewer window, its buttons and the open dialog.
  ('M_FRM_ARCHIVOS', 'Visor de ficheros de presentación - Modelo 180', 'Aurkezpen-fitxategien ikustailea - 180 eredua'),
  ('M_LBLBUSCAR', '&Abrir fichero', '&Fitxategia ireki'),
  ('M_LBLMOSTRAR', '&Ver registro', '&Erregistroa ikusi'),
  ('M_LBLSALIR', '&Salir', 'I&rten'),
  ('M_LBLIMPRIMIR', '&Imprimir', '&Inprimatu'),
  ('M_TIPO_INT', 'Ficheros de presentación por Internet', 'Internet bidezko aurkezpen-fitxategiak'),
  ('M_TIPO_DIS', 'Ficheros de presentación en disquete', 'Disketeko aurkezpen-fitxategiak'),
  ('M_ERR_TREE', 'Seleccione primero un registro del árbol.', 'Hautatu lehenik zuhaitzeko erregistro bat.'),
  -- The progress window while a file is read and while the tree is emptied.
  ('M_CONFIGURACION', 'Leyendo el fichero de presentación', 'Aurkezpen-fitxategia irakurtzen'),
  ('M_VACIADO_PANTALLA', 'Vaciando la pantalla', 'Pantaila husten'),
  ('M_ESPERE', 'Espere, por favor...', 'Itxaron, mesedez...'),
  ('M_CANCELAR', '&Cancelar', '&Utzi'),
  -- The record detail window.
  ('M_FRM_DATOF', 'Datos del registro', 'Erregistroaren datuak'),
  ('M_FRM_DATOF_LBL', 'Longitud total del registro:', 'Erregistroaren luzera osoa:'),
  ('M_REGISTRO', 'Registro completo', 'Erregistro osoa'),
  -- Records the tree shows as they are, with their line in the file.
  ('M_NODO_DESCONOCIDO', 'Línea %1: registro de un tipo desconocido', '%1. lerroa: mota ezezaguneko erregistroa'),
  ('M_NODO_LONGITUD', 'Línea %1: registro de tipo «%2» de %3 caracteres; su tipo tiene %4',
                      '%1. lerroa: «%2» motako erregistroa, %3 karakterekoa; mota horrek %4 ditu'),
  ('M_NODO_XML', 'Línea %1: elemento XML de registro sin cerrar', '%1. lerroa: itxi gabeko erregistro-elementu XMLa'),
  ('M_NODO_ERRONEO', 'Línea %1: registro de tipo «%2» con datos que no cumplen su formato (%3)',
                     '%1. lerroa: «%2» motako erregistroa, bere formatua betetzen ez duten datuekin (%3)'),
  -- Files that cannot be shown.
  ('M_SIN_PADRE', 'Línea %1: el registro de tipo «%2» no va precedido de ningún registro de tipo «%3». La lectura del fichero se detiene aquí.',
                  '%1. lerroa: «%2» motako erregistroaren aurretik ez dago «%3» motako erregistrorik. Fitxategiaren irakurketa hemen gelditzen da.'),
  ('M_FUERA_DE_LUGAR', 'Línea %1: un registro de tipo «%2» no puede ir en este lugar del fichero. La lectura del fichero se detiene aquí.',
                       '%1. lerroa: «%2» motako erregistro bat ezin da fitxategiaren leku honetan egon. Fitxategiaren irakurketa hemen gelditzen da.'),
  ('M_SIN_REGISTROS', 'El fichero «%1» no contiene ningún registro de presentación.',
                      '«%1» fitxategiak ez du aurkezpen-erregistrorik.'),
  ('M_SIN_REGISTROS_MARCADAS', 'El fichero «%1» no contiene ningún registro de presentación. Líneas con forma de registro que no se pueden mostrar: %2; la primera: %3.',
                               '«%1» fitxategiak ez du aurkezpen-erregistrorik. Erakutsi ezin diren erregistro-itxurako lerroak: %2; lehena: %3.'),
  ('M_ERR_DESCOMPRIMIR', 'No se puede leer el fichero de presentación por Internet «%1»: %2',
                         'Ezin da irakurri Internet bidezko «%1» aurkezpen-fitxategia: %2'),
  ('M_ERR_CARPETA', 'No se puede crear la carpeta temporal donde se lee el fichero: %1',
                    'Ezin da sortu fitxategia irakurtzeko aldi baterako karpeta: %1'),
  ('M_ERR_LECTURA', 'No se puede leer el fichero «%1»: %2', 'Ezin da irakurri «%1» fitxategia: %2');
