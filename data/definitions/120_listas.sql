-- Code lists: each table holds a code, its Spanish and Basque texts, and is read in the order
-- of its order column (the code itself, or CONTADOR for municipalities).

CREATE TABLE LISTA_SIGLAS (
  CODIGO TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
  TXT_CAS TEXT COLLATE NOCASE,
  TXT_EUS TEXT COLLATE NOCASE
);

CREATE TABLE LISTA_PROVINCIAS (
  CODIGO INTEGER NOT NULL PRIMARY KEY,
  TXT_CAS TEXT COLLATE NOCASE,
  TXT_EUS TEXT COLLATE NOCASE
);

CREATE TABLE LISTA_MUNICIPIOS (
  CONTADOR INTEGER NOT NULL PRIMARY KEY,
  PROVINCIA INTEGER,
  TXT_CAS TEXT COLLATE NOCASE,
  TXT_EUS TEXT COLLATE NOCASE
);

CREATE TABLE LISTA_PERIODOS (
  CODIGO TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
  TXTCAS TEXT COLLATE NOCASE,
  TXTEUS TEXT COLLATE NOCASE
);

CREATE TABLE LISTA_MESES (
  CODIGO TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
  TXT_CAS TEXT COLLATE NOCASE,
  TXT_EUS TEXT COLLATE NOCASE
);

INSERT INTO LISTA_SIGLAS (CODIGO, TXT_CAS, TXT_EUS) VALUES
  ('AV', 'Avenida', 'Etorbidea'),
  ('CL', 'Calle', 'Kalea'),
  ('PZ', 'Plaza', 'Plaza'),
  ('PS', 'Paseo', 'Pasealekua'),
  ('CR', 'Carretera', 'Errepidea'),
  ('BO', 'Barrio', 'Auzoa');

INSERT INTO LISTA_PROVINCIAS (CODIGO, TXT_CAS, TXT_EUS) VALUES
  (1, 'Araba/Álava', 'Araba'),
  (2, 'Albacete', 'Albacete'),
  (3, 'Alicante/Alacant', 'Alacant'),
  (4, 'Almería', 'Almería'),
  (5, 'Ávila', 'Ávila'),
  (6, 'Badajoz', 'Badajoz'),
  (7, 'Illes Balears', 'Balear Uharteak'),
  (8, 'Barcelona', 'Barcelona'),
  (9, 'Burgos', 'Burgos'),
  (10, 'Cáceres', 'Cáceres'),
  (11, 'Cádiz', 'Cádiz'),
  (12, 'Castellón/Castelló', 'Castelló'),
  (13, 'Ciudad Real', 'Ciudad Real'),
  (14, 'Córdoba', 'Córdoba'),
  (15, 'A Coruña', 'A Coruña'),
  (16, 'Cuenca', 'Cuenca'),
  (17, 'Girona', 'Girona'),
  (18, 'Granada', 'Granada'),
  (19, 'Guadalajara', 'Guadalajara'),
  (20, 'Gipuzkoa', 'Gipuzkoa'),
  (21, 'Huelva', 'Huelva'),
  (22, 'Huesca', 'Huesca'),
  (23, 'Jaén', 'Jaén'),
  (24, 'León', 'León'),
  (25, 'Lleida', 'Lleida'),
  (26, 'La Rioja', 'Errioxa'),
  (27, 'Lugo', 'Lugo'),
  (28, 'Madrid', 'Madrid'),
  (29, 'Málaga', 'Málaga'),
  (30, 'Murcia', 'Murcia'),
  (31, 'Navarra', 'Nafarroa'),
  (32, 'Ourense', 'Ourense'),
  (33, 'Asturias', 'Asturias'),
  (34, 'Palencia', 'Palencia'),
  (35, 'Las Palmas', 'Las Palmas'),
  (36, 'Pontevedra', 'Pontevedra'),
  (37, 'Salamanca', 'Salamanca'),
  (38, 'Santa Cruz de Tenerife', 'Santa Cruz de Tenerife'),
  (39, 'Cantabria', 'Cantabria'),
  (40, 'Segovia', 'Segovia'),
  (41, 'Sevilla', 'Sevilla'),
  (42, 'Soria', 'Soria'),
  (43, 'Tarragona', 'Tarragona'),
  (44, 'Teruel', 'Teruel'),
  (45, 'Toledo', 'Toledo'),
  (46, 'Valencia/València', 'València'),
  (47, 'Valladolid', 'Valladolid'),
  (48, 'Bizkaia', 'Bizkaia'),
  (49, 'Zamora', 'Zamora'),
  (50, 'Zaragoza', 'Zaragoza'),
  (51, 'Ceuta', 'Ceuta'),
  (52, 'Melilla', 'Melilla');

INSERT INTO LISTA_PERIODOS (CODIGO, TXTCAS, TXTEUS) VALUES
  ('0A', 'Anual', 'Urtekoa');

INSERT INTO LISTA_MESES (CODIGO, TXT_CAS, TXT_EUS) VALUES
  ('01', 'Enero', 'Urtarrila'),
  ('02', 'Febrero', 'Otsaila'),
  ('03', 'Marzo', 'Martxoa'),
  ('04', 'Abril', 'Apirila'),
  ('05', 'Mayo', 'Maiatza'),
  ('06', 'Junio', 'Ekaina'),
  ('07', 'Julio', 'Uztaila'),
  ('08', 'Agosto', 'Abuztua'),
  ('09', 'Septiembre', 'Iraila'),
  ('10', 'Octubre', 'Urria'),
  ('11', 'Noviembre', 'Azaroa'),
  ('12', 'Diciembre', 'Abendua');
