-- The field formats of the windows. Amounts take two decimals and the property's digits; codes
-- are typed as digits; texts take their property's length.
INSERT INTO INTERFACES_PAN_FORMATOS (FORMATO, FORMATO_GENERICO, SEPARADORES_MILES, SIGNO, LONGITUD, DECIMALES,
  CEROS_IZQUIERDA, CEROS_DERECHA, MAYUSCULAS, MOSTRAR_CERO, PUNTO_COMA, CUALQUIER_CARACTER, ALFABETICOS, DIGITOS,
  ESPACIOS, OTROS_CARACTERES, PROHIBIDOS) VALUES
  -- amounts: "1.234,56"; a point typed alone is the decimal comma
  ('IMPORTE',          'IMPORTE', 'S', 'N', 0, 0, 'N', 'N', 'N', 'N', 'S', 'S', 'N', 'N', 'N', '', ''),
  ('IMPORTE_SIGNO',    'IMPORTE', 'S', 'S', 0, 0, 'N', 'N', 'N', 'N', 'S', 'S', 'N', 'N', 'N', '', ''),
  ('IMPORTE_CERO',     'IMPORTE', 'S', 'N', 0, 0, 'N', 'N', 'N', 'S', 'S', 'S', 'N', 'N', 'N', '', ''),
  -- whole numbers and numbers with the property's decimals
  ('NUMERO',           'NUMERO',  'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'S', 'S', 'N', 'N', 'N', '', ''),
  ('NUMERO_MILES',     'NUMERO',  'S', 'N', 0, 0, 'N', 'N', 'N', 'N', 'S', 'S', 'N', 'N', 'N', '', ''),
  ('NUMERO_CERO',      'NUMERO',  'N', 'N', 0, 0, 'N', 'N', 'N', 'S', 'S', 'S', 'N', 'N', 'N', '', ''),
  ('PORCENTAJE',       'NUMERO',  'N', 'N', 0, 2, 'N', 'N', 'N', 'N', 'S', 'S', 'N', 'N', 'N', '', ''),
  -- codes: digits only, of a fixed length where the code has one
  ('CODIGO',           'CODIGO',  'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', ''),
  ('CODIGO_POSTAL',    'CODIGO',  'N', 'N', 5, 0, 'S', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', ''),
  ('CODIGO_PROVINCIA', 'CODIGO',  'N', 'N', 2, 0, 'S', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', ''),
  ('EJERCICIO',        'CODIGO',  'N', 'N', 4, 0, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', ''),
  ('TELEFONO',         'CODIGO',  'N', 'N', 9, 0, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', ''),
  -- dates and times
  ('FECHA',            'FECHA',   'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', ''),
  ('HORA',             'HORA',    'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', ''),
  -- texts
  ('TEXTO',            'TEXTO',   'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', ''),
  ('TEXTO_MAYUSCULAS', 'TEXTO',   'N', 'N', 0, 0, 'N', 'N', 'S', 'N', 'N', 'S', 'N', 'N', 'N', '', ''),
  ('NIF',              'TEXTO',   'N', 'N', 0, 0, 'N', 'N', 'S', 'N', 'N', 'N', 'S', 'S', 'N', '', ''),
  ('NOMBRE',           'TEXTO',   'N', 'N', 0, 0, 'N', 'N', 'S', 'N', 'N', 'N', 'S', 'S', 'S', '.,-/&ºª()', ''),
  ('REFERENCIA',       'TEXTO',   'N', 'N', 0, 0, 'N', 'N', 'S', 'N', 'N', 'N', 'S', 'S', 'N', '', ''),
  ('DIGITOS',          'TEXTO',   'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'S', 'N', '', '');
