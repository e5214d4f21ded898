-- The list windows of the declarants (F_DECLARANTE_LISTA) and of a declarant's recipients
-- (F_PERCEPTOR_LISTA): their captions in Spanish and Basque. Access keys are unique within each
-- window in each language.

INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
  ('F_DECLARANTE_LISTA', 'F_DECLARANTE_LISTA', -1, 'Lista de declarantes', 'Aitortzaileen zerrenda', 'FORM'),
  ('F_DECLARANTE_LISTA', 'lblTitulo', 0, 'Lista de Declarantes', 'Aitortzaileen zerrenda', 'LABEL'),
  ('F_DECLARANTE_LISTA', 'lblDat', 0, 'Retenciones e ingresos a cuenta - Modelo 180 - Ejercicio 2005',
                                      'Atxikipenak eta konturako sarrerak - 180 eredua - 2005 ekitaldia', 'LABEL'),
  ('F_DECLARANTE_LISTA', 'cmd', 0, '&Nuevo', '&Berria', 'BOTON'),
  ('F_DECLARANTE_LISTA', 'cmd', 1, '&Modificar', '&Aldatu', 'BOTON'),
  ('F_DECLARANTE_LISTA', 'cmd', 5, 'Modificar N&IF', '&IFZa aldatu', 'BOTON'),
  ('F_DECLARANTE_LISTA', 'cmd', 2, '&Borrar', '&Ezabatu', 'BOTON'),
  -- A double-height button: its caption in two lines.
  ('F_DECLARANTE_LISTA', 'cmd', 3, '&Resumen retenciones' || char(10) || 'e ingresos a cuenta',
                                   'Atxikipenen eta' || char(10) || 'sarreren &laburpena', 'BOTON'),
  ('F_DECLARANTE_LISTA', 'cmd', 6, '&Perceptores', '&Hartzaileak', 'BOTON'),
  ('F_DECLARANTE_LISTA', 'cmd', 7, '&Otras opciones', 'Beste a&ukera batzuk', 'BOTON'),
  ('F_DECLARANTE_LISTA', 'cmd', 4, '&Salir', 'I&rten', 'BOTON'),
  ('F_DECLARANTE_LISTA', 'mnuDAdjuntos', 1, 'Escrito de rectificación', 'Zuzentzeko idazkia', 'MENU'),
  ('F_DECLARANTE_LISTA', 'mnuDAdjuntos', 2, 'Contestación a requerimiento', 'Errekerimenduari erantzuna', 'MENU'),
  ('F_DECLARANTE_LISTA', 'mnuDAdjuntos', 3, 'Recurso de reposición', 'Berraztertzeko errekurtsoa', 'MENU'),
  ('F_PERCEPTOR_LISTA', 'F_PERCEPTOR_LISTA', -1, 'Lista de perceptores', 'Hartzaileen zerrenda', 'FORM'),
  ('F_PERCEPTOR_LISTA', 'lblTitulo', 0, 'Lista de Perceptores', 'Hartzaileen zerrenda', 'LABEL'),
  ('F_PERCEPTOR_LISTA', 'cmd', 0, '&Nuevo', '&Berria', 'BOTON'),
  ('F_PERCEPTOR_LISTA', 'cmd', 1, '&Modificar', '&Aldatu', 'BOTON'),
  ('F_PERCEPTOR_LISTA', 'cmd', 2, '&Borrar', '&Ezabatu', 'BOTON'),
  ('F_PERCEPTOR_LISTA', 'cmd', 3, 'Modificar N&IF', '&IFZa aldatu', 'BOTON'),
  ('F_PERCEPTOR_LISTA', 'cmd', 4, '&Salir', 'I&rten', 'BOTON');
