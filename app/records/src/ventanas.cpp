#include "ventanas.h"

#include <cmath>

#include "comun.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_rules/ges_val_180.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "kestro_general/valnif.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "relva_shell/bienvenida.h"
#include "relva_shell/globales.h"

namespace relva::registros {

using forms::Control;
using forms::Form;

kelt_screens::clsGestorPantallas& Pantallas() {
  if (!Globales().objGestorPantallas) Lanzar(91, "objGestorPantallas");
  return *Globales().objGestorPantallas;
}

bool Atrapar(const std::string& titulo, const std::function<void()>& paso) {
  bool fallo = false;
  Paso(titulo, fallo, paso);
  return !fallo;
}

void Ignorar(const std::function<void()>& paso) {
  try {
    paso();
  } catch (...) {
  }
}

bool InicializarVentana(Form& f, const std::string& pantalla, const std::string& idioma, const std::string& titulo) {
  bool captions = false, bindings = false;
  Atrapar(titulo, [&] {
    if (kelt_screens::clsDefinicionPantalla* d = Pantallas().Definicion(pantalla))
      captions = d->booInicializarPantalla(f, idioma, false);
  });
  Atrapar(titulo, [&] { bindings = Pantallas().InicializarInterfaz(f, Objetos(), pantalla, idioma); });
  return captions && bindings;
}

void PAN_MEM_Interfaz(Form& f, const std::string& pantalla, kelt_objects::colObjetos& set, const std::string& idioma) {
  kelt_screens::clsInterfazPantalla* i = Pantallas().Interfaz(pantalla);
  if (!i) Lanzar(sys::err::kInvalidCall, pantalla);
  i->booPAN_MEM(f, set, Objetos(), idioma);
}

void MEM_PAN_Interfaz(Form& f, const std::string& pantalla, const kelt_objects::colObjetos& set,
                      const std::string& idioma) {
  kelt_screens::clsInterfazPantalla* i = Pantallas().Interfaz(pantalla);
  if (!i) Lanzar(sys::err::kInvalidCall, pantalla);
  i->booMEM_PAN(f, set, Objetos(), idioma);
}

void EstiloTitulo(forms::Label& l) {
  l.setBackColor(kAzulOscuro);
  l.setForeColor(kBlanco);
  l.setFontSize(12);
  l.setFontBold(true);
  l.setAlignment(forms::vbCenter);
}

void VentanaHija(Form& f, const std::string& caption, long ancho, long alto, bool teclasPrimero) {
  f.setCaption(caption);
  f.setControlBox(false);
  f.setMinButton(false);
  f.setMaxButton(false);
  f.setKeyPreview(teclasPrimero);
  f.Move(0, 0, ancho, alto);
}

Cabecera CrearCabecera(Form& f, const std::string& marco, int indice, long ancho, long alto,
                       const std::string& titulo, bool lista) {
  Cabecera c;
  c.marco = f.Add<forms::Frame>(marco, indice);
  c.marco->Move(0, 0, ancho, alto);
  c.titulo = f.Add<forms::Label>("lblTitulo", 0, c.marco);
  c.titulo->setCaption(titulo);
  EstiloTitulo(*c.titulo);
  c.escudo = f.Add<forms::PictureBox>("imgEscudo", -1, c.marco, true);
  c.escudo->setStretch(true);
  c.escudo->setPicture(strRutaEscudo());
  if (lista) {
    c.escudo->Move(120, 160, 420, 500);
    c.titulo->Move(660, 160, ancho - 780, 380);
  } else {
    c.escudo->Move(120, 600, 520, 640);
    c.titulo->Move(120, 120, ancho - 240, 380);
  }
  return c;
}

void CrearBotonesAceptar(Form& f, forms::CommandButton* (&cmd)[2], Control* marco, long izquierda, long arriba,
                         long paso, long alto, int& tab, const std::function<void(int)>& click) {
  const char* botones[] = {"&Aceptar_", "&Cancelar_"};
  for (int i = 0; i < 2; ++i) {
    cmd[i] = f.Add<forms::CommandButton>("cmd", i, marco);
    cmd[i]->Move(izquierda + i * paso, arriba, 1200, alto);
    cmd[i]->setCaption(botones[i]);
    cmd[i]->setTabIndex(tab++);
    cmd[i]->Click = [click, i] { click(i); };
  }
}

ctrlLista* CrearLista(Form& f, const std::string& nombre, Control* marco, long alto) {
  ctrlLista* l = f.Add<ctrlLista>(nombre, -1, marco);
  BolsaPropiedades bolsa;
  bolsa.Escribir("widthlista", 7140L);
  bolsa.Escribir("heightlista", alto);
  l->ReadProperties(bolsa);
  l->Move(120, 960, 7140, alto + 1100);
  return l;
}

std::string strCampoSeleccionado(const ctrlLista& lista, const std::string& campo) {
  const std::optional<ElementoLista>& e = lista.colElementoSeleccionado();
  const db::Value* v = e ? e->Item(campo) : nullptr;
  return v ? sys::Trim(v->text()) : std::string();
}

clsGestorRed& Red() {
  if (!Globales().objGestorRed) Lanzar(91, "objGestorRed");
  return *Globales().objGestorRed;
}

void RellenarPersona(ctlTextBox* const* txt, const kelt_objects::Fila& fila) {
  for (int k = 0; k <= 11; ++k)
    if (const std::string* v = fila.Item(k + 1)) txt[k]->setText(*v);
}

void Centrar(Form& f, Control& marco, Control& boton) {
  marco.setLeft((f.ScaleWidth() - marco.Width()) / 2);
  marco.setTop((f.ScaleHeight() - marco.Height()) / 2 - boton.Height());
}

std::string strCodigoPostalAlSalir(const std::string& texto) {
  if (sys::Val(texto) == 0) return {};
  if (sys::Len(texto) == 4) return "0" + texto;
  return texto;
}

std::string strCodigoPostalNormalizado(const std::string& texto) {
  if (texto.empty() || sys::Len(texto) >= 5) return texto;
  std::string t = texto;
  double n = sys::Val(t);
  if (n < 10) t = "0" + std::to_string(static_cast<long long>(std::floor(n)));
  while (sys::Len(t) < 5) t += "0";
  return t;
}

std::string strProvinciaOldania(const std::string& texto) {
  return sys::UCase(sys::Trim(texto)) == "OLDANIA" ? std::string("OLDANEA") : texto;
}

std::string strNifFormateado(const std::string& texto) {
  kestro_general::clsValNIF v;
  v.booAutoFormato(true);
  v.strValor(texto);
  return v.strValor();
}

std::int32_t lngCodigoProvincia(const std::string& descripcion, const std::string& idioma, bool& encontrada) {
  encontrada = false;
  std::int32_t codigo = 0;
  const dovanic_storage::ListaCodigos* lista =
      Globales().colListas ? Globales().colListas->Item("PROVINCIAS") : nullptr;
  if (!lista) Lanzar(sys::err::kInvalidCall, "PROVINCIAS");
  Validaciones().booValidarProvincia(*lista, descripcion, encontrada, idioma, codigo);
  return encontrada ? codigo : 0;
}

void CrearCamposPersona(Form& f, Control* marco, CamposPersona& c, long arribaContacto, long arribaNombreContacto) {
  using forms::CommandButton;
  using forms::Label;
  struct Campo {
    int i;
    long left, top, width;
    const char *tag, *caption;
  };
  // Row by row: NIF and name; the address; the province, municipality and postcode.
  const Campo campos[] = {
      {0, 120, 240, 1300, "Nif", "Nif_"},
      {1, 1560, 240, 6700, "NOMBRE", "Apellidos y Nombre o Razón Social_"},
      {2, 120, 900, 560, "Siglas", "Siglas_"},
      {3, 1100, 900, 3400, "via publica", "Vía Pública_"},
      {4, 4580, 900, 760, "Numero", "Número_"},
      {5, 5420, 900, 560, "Letra", "Letra_"},
      {6, 6060, 900, 700, "Escalera", "Escalera_"},
      {7, 6840, 900, 640, "piso", "Piso_"},
      {8, 7560, 900, 700, "Mano", "Mano_"},
      {9, 120, 1560, 2980, "provincia", "Provincia_"},
      {10, 3520, 1560, 3600, "municipio", "Municipio_"},
      {11, 7200, 1560, 1060, "CP", "Código Postal_"},
      {13, 120, arribaNombreContacto, 6700, "PersonaContacto", "Apellidos y Nombre_"},
      {14, 120, arribaNombreContacto + 660, 1600, "TelefonoContacto", "Teléfono Contacto _"},
  };
  for (const Campo& k : campos) {
    Label* l = f.Add<Label>("lbl", k.i, marco);
    l->Move(k.left, k.top, k.width + 300, 240);
    l->setCaption(k.caption);
    ctlTextBox* t = f.Add<ctlTextBox>("txt", k.i, marco);
    t->Move(k.left, k.top + 240, k.width, 300);
    t->setTag(k.tag);
    c.lbl[k.i] = l;
    c.txt[k.i] = t;
  }
  // The pickers beside the abbreviation and the province; the windows put each one in the tab
  // order right after its field.
  const long pickers[2][2] = {{700, 1140}, {3120, 1800}};
  for (int i = 0; i < 2; ++i) {
    CommandButton* b = f.Add<CommandButton>("cmdL", i, marco);
    b->Move(pickers[i][0], pickers[i][1], 330, 300);
    b->setCaption("...");
    b->setFontName("Small Fonts");
    b->setFontSize(6.75);
    c.cmdL[i] = b;
  }
  c.Line1 = f.Add<forms::Line>("Line1", 0, marco);
  c.Line1->setPoints(120, arribaContacto, 8280, arribaContacto);
  c.lbl[15] = f.Add<Label>("lbl", 15, marco);
  c.lbl[15]->Move(120, arribaContacto + 80, 4000, 240);
  c.lbl[15]->setCaption("Persona de contacto_");
  c.lbl[15]->setFontBold(true);
}

void ElegirDeLista(Form& f, const std::string& pantalla, const std::string& objeto, const std::string& propiedad,
                   const std::string& lista, const std::string& titulo, const std::string& idioma,
                   bool poner_codigo, bool enfocar) {
  const dovanic_storage::ListaCodigos* l = Globales().colListas ? Globales().colListas->Item(lista) : nullptr;
  if (!l) Lanzar(sys::err::kInvalidCall, lista);
  std::string codigo, descripcion;
  if (!Pantallas().booDesplegarListaDescripciones(*l, idioma, codigo, descripcion, titulo, 0, 0, true, {}, {}))
    return;
  forms::Object* o = nullptr;
  if (!Pantallas().booObtenerReferenciaControl(f, pantalla, objeto, propiedad, o) || !o) return;
  o->SetProperty("Text", forms::Value(poner_codigo ? codigo : descripcion));
  o->SetProperty("strCodigo", forms::Value(codigo));
  if (auto* c = dynamic_cast<Control*>(o); c && enfocar) c->SetFocus();
}

ComandosSuspendidos::ComandosSuspendidos(Form& lista) {
  for (Control* c : lista.Controls()) {
    std::string tipo = c->TypeName();
    if (tipo != "CommandButton" && tipo != "ctrlLista") continue;
    estados_.emplace_back(c, c->Enabled());
    c->setEnabled(false);
  }
}

ComandosSuspendidos::~ComandosSuspendidos() {
  for (auto& [c, estado] : estados_) c->setEnabled(estado);
}

}  // namespace relva::registros
