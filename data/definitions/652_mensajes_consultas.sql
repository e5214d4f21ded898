-- Messages of the recipients' query: the province picker's title, the query's result and
-- progress, and the titles of its printout.
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES
  ('PAN', 29, 'Provincias', 'Probintziak'),
  ('PAN', 32, 'Ningún perceptor cumple las condiciones de la consulta.',
              'Ez dago kontsultaren baldintzak betetzen dituen hartzailerik.'),
  -- The status line puts the count straight after this text, and messages are read trimmed, so
  -- the text ends in a no-break space.
  ('PAN', 33, 'Perceptores encontrados:' || char(160), 'Aurkitutako hartzaileak:' || char(160)),
  ('PAN', 34, 'Cargando los perceptores de la consulta...', 'Kontsultaren hartzaileak kargatzen...'),
  ('PAN', 50, 'Perceptores del retenedor', 'Atxikitzailearen hartzaileak'),
  ('PAN', 62, 'Modelo 180 - Retenciones e ingresos a cuenta - Resumen anual 2005',
              '180 eredua - Atxikipenak eta konturako sarrerak - 2005eko urteko laburpena'),
  ('LIS', 1, 'Consulta de perceptores', 'Hartzaileen kontsulta'),
  ('LIS', 2, 'Número de perceptores:', 'Hartzaile kopurua:');
