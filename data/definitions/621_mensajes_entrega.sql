-- Messages of the presentation host's hand-off to the print module ("PRS"): a parameter that
-- cannot be written, an Internet file that the run did not leave whole, and a stamp that marked
-- no declarant.

INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES
  ('PRS', 15, 'No se ha podido escribir en el fichero de parámetros del módulo de impresión la clave',
              'Ezin izan da inprimatze-moduluaren parametro-fitxategian gako hau idatzi:'),
  ('PRS', 16, 'El módulo de impresión no ha dejado completo el fichero para presentar por Internet:',
              'Inprimatze-moduluak ez du osorik utzi Internet bidez aurkezteko fitxategia:'),
  ('PRS', 17, 'Es el fichero de una presentación anterior: esta presentación no lo ha generado.',
              'Aurreko aurkezpen baten fitxategia da: aurkezpen honek ez du sortu.'),
  ('PRS', 18, 'No contiene un único documento XML completo.',
              'Ez dauka XML dokumentu oso bakar bat.'),
  ('PRS', 19, 'La base de datos no ha marcado la declaración como presentada: no la ha encontrado tal como se seleccionó, o la ha dejado sin marcar.',
              'Datu-baseak ez du aitorpena aurkeztutzat markatu: ez du aurkitu hautatu zen bezala, edo markatu gabe utzi du.');
