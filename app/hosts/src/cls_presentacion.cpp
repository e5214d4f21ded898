// The presentation host: checking the selection and one run from the print options to the
// run files kept under their fixed names.
#include "relva_hosts/cls_presentacion.h"

#include <cctype>

#include <optional>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_filing/cls_arbol_errores.h"
#include "kelt_filing/cls_ges_presentacion.h"
#include "kelt_filing/f_avance.h"
#include "kelt_filing/f_impresora.h"
#include "kelt_filing/f_seleccion.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_rules/ges_val_180.h"
#include "kestro_external/xgl_fic.h"
#include "kestro_general/ficheros.h"
#include "presentacion_interna.h"
#include "relva/database/database.h"
#include "relva/forms/msgbox.h"
#include "relva/system/folders.h"
#include "relva/system/vbstring.h"
#include "relva_shell/globales.h"
#include "relva_shell/lookups.h"
#include "relva_shell/programa.h"
#include "relva_shell/utilidades.h"

namespace relva {

using namespace anfitriones;
namespace rf = relva::forms;
using kelt_filing::FilaDeclaracion;

namespace {

// A column of a selection row (an unexpected failure when the row lacks it).
std::string Columna(const FilaDeclaracion& fila, const char* nombre) {
  const std::string* v = fila ? fila->Item(nombre) : nullptr;
  if (!v) Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": " + nombre);
  return *v;
}

// The period code of the run: its last character is the periodicity, the digits before it the
// period's number. False when the leading characters are not all digits or more than two.
bool booPeriodo(const std::string& codigo, std::string& periodicidad, std::int16_t& periodo) {
  if (codigo.empty()) return false;
  std::string digitos = codigo.substr(0, codigo.size() - 1);
  if (digitos.size() > 2) return false;
  for (char c : digitos)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  periodicidad = codigo.substr(codigo.size() - 1);
  periodo = static_cast<std::int16_t>(digitos.empty() ? 0 : std::stoi(digitos));
  return true;
}

// A date DD/MM/YYYY (day and month of one or two digits): false when it is not a date.
bool booFecha(const std::string& texto, int& dia, int& mes, int& anio) {
  std::string t = sys::Trim(texto);
  std::size_t a = t.find('/'), b = a == std::string::npos ? a : t.find('/', a + 1);
  if (b == std::string::npos) return false;
  auto numero = [](const std::string& s, std::size_t min, std::size_t max, int& out) {
    if (s.size() < min || s.size() > max) return false;
    for (char c : s)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = std::stoi(s);
    return true;
  };
  if (!numero(t.substr(0, a), 1, 2, dia) || !numero(t.substr(a + 1, b - a - 1), 1, 2, mes) ||
      !numero(t.substr(b + 1), 4, 4, anio))
    return false;
  return sys::Date::IsValid(anio, mes, dia);
}

}  // namespace

ClsPresentacion::ClsPresentacion() = default;
ClsPresentacion::~ClsPresentacion() = default;

bool ClsPresentacion::booValidarSeleccion(kelt_filing::ColeccionDeclaraciones& p_Datos, const std::string& p_strTipo,
                                          kelt_filing::ColeccionTextos& p_colErrores) {
  bool ok = Paso(titulos::kValidar, [&] {
    if (p_Datos.Empty()) p_colErrores.Add(Mensaje("VAL", 10, strIdioma));
    // An Internet file holds at most 100 returns.
    if (p_strTipo == "I" && p_Datos.Count() > 100) p_colErrores.Add(Mensaje("VAL", 11, strIdioma));
  });
  return ok && p_colErrores.Empty();
}

bool ClsPresentacion::booRealizarPresentacion(kelt_filing::ColeccionDeclaraciones& p_Datos, const std::string& p_strTipo,
                                              bool& p_booRefresh, kelt_filing::clsGesPresentacion& p_Presentacion) {
  manager_ = &p_Presentacion;
  Ejecucion e;
  e.seleccion = &p_Datos;
  e.tipo = p_strTipo;
  e.refresco = &p_booRefresh;
  e.gestor = &p_Presentacion;
  bool archivos = false;
  // The run's files, its year and its NIF: without them there is no run.
  if (!Paso(titulos::kRun, [&] {
    // Without a presenter there is nothing to run: the user enters one, and the selection
    // window closes with the manager.
    if (!booExistePresentador()) {
      rf::MsgBox(Mensaje("PAN", 23, strIdioma), rf::vbInformation, kTituloPrograma);
      MostrarDatosPresentador(strIdioma);
      if (kelt_filing::F_SELECCION* v = p_Presentacion.frmSeleccion()) v->Unload();
      p_Presentacion.Cerrar();
      e.fallo = true;
      return;
    }
    // The four run files, each new and empty from here on.
    kestro_general::clsFicheroTemporal temporal;
    const std::string carpeta = sys::TempFolder();
    for (std::string* f : {&e.datos, &e.parametros, &e.errores, &e.marcas}) {
      *f = temporal.strCrear(carpeta, std::string("QRM"), 0);
      if (f->empty()) {
        e.fallo = true;
        rf::MsgBox(Mensaje("PRS", prs::kFicherosTemporales, strIdioma) + "\r\n" + carpeta, rf::vbInformation,
                   titulos::kRun);
        return;
      }
    }
    archivos = true;
    e.individual = p_Datos.Count() == 1;
    const FilaDeclaracion* primera = p_Datos.Item(1);
    if (!primera) Lanzar(sys::ErrorDescription(sys::err::kSubscript));
    e.ejercicio = NumeroInicial(Columna(*primera, "EJERCICIO"));
    if (e.individual) e.nif = Columna(*primera, "NIF");
  }))
    e.fallo = true;

  if (!e.fallo) NombreFicheroInternet(e);
  if (!e.fallo && !booOpcionesImpresion(e)) e.fallo = true;
  if (!e.fallo && !booCrearOtros(e)) e.fallo = true;
  if (!e.fallo) GenerarFicheroDatos(e);

  kelt_filing::clsArbolErrores* arbol = e.gestor->booCerrado() ? nullptr : &e.gestor->objArbolErrores();
  if (!e.fallo && e.errorValidacion && arbol) arbol->MostrarVentana(&e.gestor->objGestorMensajes(), true);
  if (!e.fallo && !e.errorValidacion && !booEscribirINIParametros(e)) e.fallo = true;
  if (!e.fallo) EscribirMarcas(e);
  if (!e.fallo && !e.errorValidacion && booEjecutarModuloImpresion(e)) Estampar(e);
  if (archivos) MoverFicherosEjecucion(e);
  if (!p_Presentacion.booCerrado()) p_Presentacion.booActivarFormularioSeleccion();
  return !e.fallo && !e.errorValidacion;
}

// ---------------------------------------------------------------- Internet file name

void ClsPresentacion::NombreFicheroInternet(Ejecucion& e) {
  // A failure only shows its box and leaves the name empty: a paper run needs none, and an
  // Internet run without one stops below.
  static_cast<void>(Paso(titulos::kNombreInternet, [&] {
    e.internet.clear();
    std::string periodicidad;
    std::int16_t periodo = 0;
    const std::string modelo = "180";
    if (!booPeriodo("00A", periodicidad, periodo) || e.ejercicio < 0 || e.ejercicio > INT16_MAX || modelo.empty())
      return;
    const std::string carpeta = kestro_external::strComponerRuta(strCarpetaPrograma(), "INTERNET");
    // The print module writes the file there: a first Internet run makes the folder.
    if (e.tipo == "I" && !booEsDirectorio(carpeta) && !booCrearRutaCompleta(carpeta)) {
      rf::MsgBox(Mensaje("PRS", prs::kCarpetaInternet, strIdioma) + "\r\n" + carpeta, rf::vbInformation,
                 titulos::kNombreInternet);
      return;
    }
    // A manager of its own for this one call.
    kelt_filing::clsGesPresentacion nombres;
    nombres.strIdioma = strIdioma;
    e.internet = nombres.strNombreFicheroInternet(static_cast<std::int16_t>(e.ejercicio), periodicidad, periodo,
                                                  static_cast<std::int32_t>(e.seleccion->Count()), sys::Trim(e.nif),
                                                  modelo, carpeta);
  }));
  // An Internet run without its file's name would run as a paper run: it stops here.
  if (e.tipo == "I" && e.internet.empty()) {
    rf::MsgBox(Mensaje("PRS", prs::kSinNombreInternet, strIdioma), rf::vbInformation, titulos::kNombreInternet);
    e.fallo = true;
  }
}

// ---------------------------------------------------------------- print options

bool ClsPresentacion::booOpcionesImpresion(Ejecucion& e) {
  bool aceptado = false;
  bool ok = Paso(titulos::kImpresora, [&] {
    kelt_filing::F_IMPRESORA& w = e.gestor->frmImpresora();
    w.strIdioma = strIdioma;
    w.booImpresion = e.tipo == "P";
    w.strValorParametro("FIN", e.internet);
    e.gestor->MostrarFormularioImpresion();
    if (!w.booAceptarPulsado) return;
    relva::sys::Collection<std::string>& o = e.colOpcionesImpresion;
    o.Clear();
    if (w.booImpresion) {
      int dia = 0, mes = 0, anio = 0;
      const std::string fecha = w.strValorParametro("FEC");
      if (!booFecha(fecha, dia, mes, anio)) Lanzar(sys::ErrorDescription(13) + ": " + fecha);
      const dovanic_storage::ListaCodigos* meses = Globales().colListas ? Globales().colListas->Item("MESES") : nullptr;
      const kelt_objects::Fila* fila = meses ? meses->Item(static_cast<std::size_t>(mes)) : nullptr;
      const std::string* nombre = fila ? fila->Item(strIdioma == "C" ? "DES_CAS" : "DES_EUS") : nullptr;
      if (!nombre) Lanzar(sys::ErrorDescription(sys::err::kSubscript) + ": MESES " + std::to_string(mes));
      for (const char* k : {"LOC", "FEC", "IMP", "INT", "ADM"}) o.Add(w.strValorParametro(k), k);
      o.Add(std::to_string(dia), "DIA");
      o.Add(*nombre, "MES");
      o.Add(std::to_string(anio), "ANIO");
      o.Add(std::string(), "FICNET");
    } else {
      for (const char* k : {"LOC", "FEC"}) o.Add(std::string(), k);
      o.Add(w.strValorParametro("IMP"), "IMP");
      for (const char* k : {"INT", "ADM", "DIA", "MES", "ANIO"}) o.Add(std::string(), k);
      o.Add(e.internet, "FICNET");
    }
    aceptado = true;
  });
  if (!ok) e.colOpcionesImpresion.Clear();
  return ok && aceptado;
}

// ---------------------------------------------------------------- the OTROS record

bool ClsPresentacion::booCrearOtros(Ejecucion& e) {
  return Paso(titulos::kRun, [&] {
    e.otros = Crear("OTROS");
    auto opcion = [&](const char* k) {
      const std::string* v = e.colOpcionesImpresion.Item(k);
      return v ? *v : std::string();
    };
    ValoresObjeto& o = e.otros;
    Asignar("OTROS", "MODELO", Variant(std::string("180")), o);
    Asignar("OTROS", "EJERCICIO", Variant(e.ejercicio), o);
    for (const char* sufijo : {"_6", "_8"}) {
      const std::string s = sufijo;
      Asignar("OTROS", "FIRMA_LOCALIDAD" + s, Variant(opcion("LOC")), o);
      Asignar("OTROS", "FIRMA_FECHA_DIA" + s, Variant(opcion("DIA")), o);
      Asignar("OTROS", "FIRMA_FECHA_MES" + s, Variant(opcion("MES")), o);
      Asignar("OTROS", "FIRMA_FECHA_ANYO" + s, Variant(opcion("ANIO")), o);
    }
    for (const char* t : {"0", "1", "2", "6", "8"})
      Asignar("OTROS", std::string("TIPO_REG_") + t, Variant(std::string(t)), o);
  });
}

// ---------------------------------------------------------------- the data file under way

void ClsPresentacion::GenerarFicheroDatos(Ejecucion& e) {
  e.grupo = 1;
  e.carpetaPerceptores = 1;
  e.textoPresentador = Mensaje("GRP", 1, strIdioma) + ": ";
  e.textoDeclarante = Mensaje("GRP", 2, strIdioma) + ": ";
  e.textoCarpeta = Mensaje("GRP", 3, strIdioma) + ": ";
  e.textoPerceptor = Mensaje("GRP", 4, strIdioma) + ": ";
  e.textoSinPerceptores = Mensaje("GRP", 5, strIdioma);
  e.gestor->objArbolErrores().Inicializar();
  kelt_filing::F_AVANCE& avance = e.gestor->frmAvance();
  avance.lngIncremento = 1;
  avance.lngMaximo = 10000;
  avance.lngMinimo = 1;
  avance.booAutoReverse = true;
  avance.booAutoIncremento = true;
  e.gestor->MostrarFormularioAvance();

  {
    // One read of the write database for the whole file: every record comes from the same state
    // of the data, and each query does not take and release the database's lock of its own.
    relva::db::Database* bd = nullptr;
    if (!Paso(titulos::kRun, [&] { bd = &Escritura().Dtb(); })) e.fallo = true;
    std::optional<relva::db::Transaction> lectura;
    if (bd) lectura.emplace(*bd);
    // No code list changes while the file is made: each province name is looked up once.
    struct Lote {
      kelt_rules::clsGesVal180* v = Globales().objGestorValidaciones.get();
      Lote() {
        if (v) v->AbrirLote();
      }
      ~Lote() {
        if (v) v->CerrarLote();
      }
    } lote;
    if (!e.fallo && !e.individual && !booCargarPresentador(e)) e.fallo = true;
    for (const FilaDeclaracion& fila : *e.seleccion) {
      if (e.fallo) break;
      ProcesarDeclarante(e, fila);
    }
  }
  avance.Descargar(true);
  if (!e.individual && !booUltimarPresentador(e)) e.fallo = true;
}

}  // namespace relva
