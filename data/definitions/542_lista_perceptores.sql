-- The recipient list of one declarant (view LST03). Its keys are the recipient's NIF, the
-- represented person's code, the payment's number and the declarant's NIF; the window sorts it
-- by name, shows column 6 in Spanish and column 7 in Basque, and totals the base and the
-- amount withheld in the printed listing.
INSERT INTO DefGListas (dgNombre, dgPosicion, dgOrigenDato, dgTabla, dgTipoDato, dgClave, dgAncho, dgAlineacion,
                        dgMaxLong, dgTextoCAS, dgTextoEUS) VALUES
  ('LST03_ITEM', 1, 'C020_NIF_PERCEPTOR', 'LST03', 'TX', 'X', 1100, 'I', 9, 'NIF perceptor', 'Hartzailearen IFZ'),
  ('LST03_ITEM', 2, 'C050_NOMBRE', 'LST03', 'TX', NULL, 2300, 'I', 30,
   'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena'),
  ('LST03_ITEM', 3, 'C010_COD_REPRESENTADO', 'LST03', 'TX', 'X', 450, 'C', 4, 'Repr.', 'Ordezk.'),
  ('LST03_ITEM', 4, 'C060_PROVINCIA', 'LST03', 'TX', NULL, 1300, 'I', 10, 'Provincia', 'Probintzia'),
  ('LST03_ITEM', 5, 'C100_EJERDEV', 'LST03', 'NE', NULL, 650, 'C', 4, 'Ejercicio', 'Ekitaldia'),
  -- The modality once in each language: each column is labelled in its own language only, so
  -- that the search and sort dialogs offer the shown one alone.
  ('LST03_ITEM', 6, 'C041_MODALIDAD_CAS', 'LST03', 'TX', NULL, 1000, 'I', 9, 'Modalidad', NULL),
  ('LST03_ITEM', 7, 'C042_MODALIDAD_EUS', 'LST03', 'TX', NULL, 1000, 'I', 9, NULL, 'Modalitatea'),
  ('LST03_ITEM', 8, 'C070_BASERET', 'LST03', 'IM', NULL, 1300, NULL, 14, 'Base de retención', 'Atxikipen-oinarria'),
  ('LST03_ITEM', 9, 'C080_PORCRET', 'LST03', 'PR2', NULL, 600, 'D', 6, '% Ret.', 'Atxik. %'),
  ('LST03_ITEM', 10, 'C090_RETINGR', 'LST03', 'IM', NULL, 1300, NULL, 14, 'Retenciones', 'Atxikipenak'),
  ('LST03_ITEM', 11, 'C110_NUM_PERCEPCION', 'LST03', 'NE', 'X', 0, NULL, 0, 'Núm. percepción', 'Ordainketa zk.'),
  ('LST03_ITEM', 12, 'C030_NIF_DECLARANTE', 'LST03', 'TX', 'X', 0, NULL, 0, 'NIF declarante', 'Aitorpen-egilearen IFZ');
-- Records alike in a column follow the name, and then the keys; alike in the representative's
-- code, they follow the recipient, then the name.
UPDATE DefGListas SET dgDesempate = 'C050_NOMBRE'
WHERE dgNombre = 'LST03_ITEM' AND dgOrigenDato IN ('C060_PROVINCIA', 'C100_EJERDEV', 'C041_MODALIDAD_CAS',
                                                    'C042_MODALIDAD_EUS', 'C070_BASERET', 'C080_PORCRET', 'C090_RETINGR');
UPDATE DefGListas SET dgDesempate = 'C020_NIF_PERCEPTOR, C050_NOMBRE'
WHERE dgNombre = 'LST03_ITEM' AND dgOrigenDato = 'C010_COD_REPRESENTADO';
