-- Messages of the document library. "CON": the library's general texts (its global and local
-- group); "GRV" and "AVI": the validation errors and the warning; "CLS": the documents'
-- storage; "PAN": captions and printed titles of the list of saved documents.
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES
  ('CON', 1, 'Aceptar', 'Onartu'),
  ('CON', 2, 'Cancelar', 'Ezeztatu'),
  ('CON', 3, 'Salir', 'Irten'),
  ('GRV', 1, 'Falta un dato obligatorio', 'Nahitaezko datu bat falta da'),
  ('GRV', 2, 'El NIF no es correcto', 'IFZa ez da zuzena'),
  ('GRV', 3, 'Los datos bancarios no son correctos', 'Banku datuak ez dira zuzenak'),
  ('GRV', 4, 'Marque un tipo de acto recurrido, y solo uno', 'Markatu errekurritutako egintza mota bat, eta bakarra'),
  ('GRV', 5, 'Ha marcado un tipo de garantía: el importe garantizado debe ser mayor que cero',
             'Berme mota bat markatu duzu: bermatutako zenbatekoak zero baino handiagoa izan behar du'),
  ('GRV', 6, 'El NIF del representante no puede ser el del contribuyente',
             'Ordezkariaren IFZa ezin da zergadunaren IFZ bera izan'),
  ('AVI', 1, 'No ha escrito alegaciones ni documentación. ¿Desea continuar?',
             'Ez duzu alegaziorik ez agiririk idatzi. Jarraitu nahi duzu?'),
  ('CLS', 1, 'Ya hay un documento guardado con ese número: no se ha guardado',
             'Zenbaki hori duen agiri bat gordeta dago jada: ez da gorde'),
  ('PAN', 3, '&Ordenar por NIF', 'IFZren arabera &ordenatu'),
  ('PAN', 4, '&Ordenar por nombre', 'Izenaren arabera &ordenatu'),
  ('PAN', 5, 'Contestaciones a requerimientos', 'Agindeiei emandako erantzunak'),
  ('PAN', 6, 'Número de contestaciones:', 'Erantzun kopurua:'),
  ('PAN', 7, 'Escritos de rectificación', 'Zuzentze idazkiak'),
  ('PAN', 8, 'Número de escritos:', 'Idazki kopurua:'),
  ('PAN', 9, 'Recursos de reposición', 'Berraztertzeko errekurtsoak'),
  ('PAN', 10, 'Número de recursos:', 'Errekurtso kopurua:');
