-- The tax years and period types of form 180, and the periods. Form 180 is an annual summary:
-- its one period is the year. ORDEN is the period's code (never 0, which an empty code reads
-- as): the year 10, the quarters 21 to 24, the months 101 to 112.
INSERT INTO MOD_EJ_PER (MODELO, EJERCICIO, TIPO_PER) VALUES ('180', 2005, 'A');

INSERT INTO LISTA_PERIODOS (ORDEN, TXTCAS, TXTEUS, VALOR) VALUES
  (10, 'Anual', 'Urtekoa', '0'),
  (21, 'Primer trimestre', 'Lehen hiruhilekoa', '1'),
  (22, 'Segundo trimestre', 'Bigarren hiruhilekoa', '2'),
  (23, 'Tercer trimestre', 'Hirugarren hiruhilekoa', '3'),
  (24, 'Cuarto trimestre', 'Laugarren hiruhilekoa', '4'),
  (101, 'Enero', 'Urtarrila', 'M01'),
  (102, 'Febrero', 'Otsaila', 'M02'),
  (103, 'Marzo', 'Martxoa', 'M03'),
  (104, 'Abril', 'Apirila', 'M04'),
  (105, 'Mayo', 'Maiatza', 'M05'),
  (106, 'Junio', 'Ekaina', 'M06'),
  (107, 'Julio', 'Uztaila', 'M07'),
  (108, 'Agosto', 'Abuztua', 'M08'),
  (109, 'Septiembre', 'Iraila', 'M09'),
  (110, 'Octubre', 'Urria', 'M10'),
  (111, 'Noviembre', 'Azaroa', 'M11'),
  (112, 'Diciembre', 'Abendua', 'M12');
