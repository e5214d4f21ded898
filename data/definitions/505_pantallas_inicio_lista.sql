-- Captions of the start-up window and of the code-list picker, in both languages. The two
-- windows set these same texts themselves when they open; the rows let a window of the program
-- give them again, for instance after a change of language.
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
  ('F_INICIO', 'lblCaption', -1, 'Oldaneko Deze Zavezuza', 'Oldaneko Deze Zavezuza', 'LABEL'),
  ('F_LISTA', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
  ('F_LISTA', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON'),
  ('F_LISTA', 'opt', 0, 'Ordenar por código', 'Ordenatu kodearen arabera', 'OPTION'),
  ('F_LISTA', 'opt', 1, 'Ordenar por descripción', 'Ordenatu deskripzioaren arabera', 'OPTION');
