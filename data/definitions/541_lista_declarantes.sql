-- The declarant list (view LST01). Its key is the declarant's NIF; the window sorts it by name.
INSERT INTO DefGListas (dgNombre, dgPosicion, dgOrigenDato, dgTabla, dgTipoDato, dgClave, dgAncho, dgAlineacion,
                        dgMaxLong, dgTextoCAS, dgTextoEUS) VALUES
  ('LST01_ITEM', 1, 'C010_NIF', 'LST01', 'TX', 'X', 1100, 'I', 9, 'NIF', 'IFZ'),
  ('LST01_ITEM', 2, 'C020_NOMBRE', 'LST01', 'TX', NULL, 2500, 'I', 30,
   'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena'),
  ('LST01_ITEM', 3, 'C030_FECHA', 'LST01', 'FE', NULL, 1000, NULL, 10, 'Fecha', 'Data'),
  ('LST01_ITEM', 4, 'C040_HORA', 'LST01', 'TX', NULL, 700, 'C', 8, 'Hora', 'Ordua'),
  ('LST01_ITEM', 5, 'C050_DESTINO', 'LST01', 'TX', NULL, 700, 'C', 7, 'Destino', 'Helmuga'),
  ('LST01_ITEM', 6, 'C060_PERCEPTORES', 'LST01', 'NE', NULL, 800, NULL, 6, 'Perceptores', 'Hartzaileak');
