// Step 1's work: the data file read once, line by line. Every line is converted to the host
// character set, identified, checked against its record format, attached to the latest accepted
// record of its parent entity, checked by the host, counted, and kept (with a row in its
// entity's grid) or logged with its reasons.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "comun.h"
#include "kelt_filing/f_avance.h"
#include "kelt_import/f_importar.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kelt_records/datos.h"
#include "kestro_general/conversion_host.h"
#include "kestro_general/lector_lineas.h"
#include "kestro_external/xgl_fic.h"
#include "lectura.h"
#include "relva/forms/app.h"
#include "relva/system/files.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kelt_import {

namespace rf = relva::forms;
namespace sys = relva::sys;
using detail::Caja;
using detail::Callado;
using detail::Paso;
using detail::Sustituir;

namespace {

constexpr const char* kTitulo = "Procesar Fichero";
// The window is brought up to date at most this often: ten times a second keeps the counters
// and the cancel button live, and each time repaints the window.
constexpr auto kRefresco = std::chrono::milliseconds(100);

// The log of rejected records: written as the run goes, opened with its first entry. A log that
// cannot be written is said once; the run goes on without it.
class Log {
 public:
  Log(F_IMPORTAR& ventana, std::string ruta) : ventana_(ventana), ruta_(std::move(ruta)) {}
  ~Log() { Cerrar(); }

  void Entrada(std::int64_t numero, const std::string& registro, relva::sys::Collection<std::string>& mensajes) {
    if (fallido_) {
      mensajes.Clear();
      return;
    }
    if (!escritor_.IsOpen()) {
      sys::Result r = escritor_.Open(ruta_, false);
      if (!r) return Fallo(r);
    }
    char num[32];
    std::snprintf(num, sizeof num, "%7lld", static_cast<long long>(numero));
    std::string entrada = std::string(num) + "  " + registro + "\r\n \r\n";
    while (!mensajes.Empty()) {
      entrada += "          * " + *mensajes.Item(1) + "\r\n";
      mensajes.Remove(1);
    }
    entrada += " \r\n";
    sys::Result r = escritor_.Write(entrada);
    if (!r) Fallo(r);
  }

  void Cerrar() {
    if (!escritor_.IsOpen()) return;
    sys::Result r = escritor_.Close();
    if (!r) Fallo(r);
  }

 private:
  void Fallo(const sys::Result& r) {
    if (!fallido_) Caja(ventana_.strMsg("M_ERROR_LOG") + "\r\n" + ruta_ + "\r\n" + r.description, kTitulo);
    fallido_ = true;
  }

  F_IMPORTAR& ventana_;
  sys::TextWriter escritor_;
  std::string ruta_;
  bool fallido_ = false;
};

// The corrections of the record-format engine as error-tree items (description, field, value).
void ComoElementos(const kelt_records::colDatos& mods, colModificaciones& out) {
  out.Clear();
  for (const kelt_records::clsDato& d : mods) {
    const kelt_records::colDatos* m = d.col();
    if (!m) continue;
    auto t = [&](const char* clave) {
      const std::string* s = kelt_records::TextoDe(*m, clave);
      return s ? *s : std::string();
    };
    out.Add(kelt_filing::CrearElementoErrorArbol(t("ERROR_DESCRIPCION"), t("CAMPO_DESCRIPCION"), t("CAMPO_VALOR")));
  }
}

// The kept records of the ancestor walk, each depth looked for first where it was found last:
// a declarant's recipients one after another find the same ancestors in the same slots. The
// slot's key is checked, so another record there takes the plain lookup.
class Guardados {
 public:
  explicit Guardados(const relva::sys::Collection<clsDatoImp>& datos) : datos_(datos) {}
  const clsDatoImp* Item(std::size_t profundidad, const std::string& clave) {
    if (huecos_.size() <= profundidad) huecos_.resize(profundidad + 1, static_cast<std::size_t>(-1));
    return datos_.ItemHint(clave, huecos_[profundidad]);
  }

 private:
  const relva::sys::Collection<clsDatoImp>& datos_;
  std::vector<std::size_t> huecos_;
};

// Whether the record and its ancestors are as they were handed to the host: the record's own
// image first under its entity, then each ancestor's as stored, under its entity, and no more.
bool Intacto(const colDatosRegistro& datos, const std::string& entidad, const std::vector<std::string>& cadena,
             Guardados& guardados) {
  if (datos.Count() != cadena.size() + 1) return false;
  auto i = datos.begin();
  const std::string* k = i.Key();
  if (!k || *k != entidad) return false;
  for (std::size_t n = 0; n < cadena.size(); ++n) {
    const std::string& clave = cadena[n];
    ++i;
    const clsDatoImp* d = guardados.Item(n, clave);
    k = i.Key();
    if (!d || !k || *k != d->strEntidad || !booMismaImagen(*i, d->colMac)) return false;
  }
  return true;
}

// How many records a file of this length holds when its lines are as long as its first, and at
// most as many as it can hold of its shortest format's records (a kept record has its format's
// length, a byte a character, and a line end); 0 when the formats give no length.
std::size_t RegistrosPrevistos(std::int64_t longitud, std::int64_t primera,
                               const kelt_records::clsProcesadorFicheros& proc) {
  std::int64_t minimo = 0;
  for (std::int32_t i = 1; i <= proc.lngNumFormatos(); ++i) {
    const std::int64_t l = proc.lngLongitudFormato(proc.strNombreFormato(static_cast<std::int16_t>(i)));
    if (l > 0 && (minimo == 0 || l < minimo)) minimo = l;
  }
  if (minimo == 0 || primera <= 0 || longitud <= 0) return 0;
  return static_cast<std::size_t>(std::min(longitud / primera, longitud / (minimo + 1)));
}

}  // namespace

void F_IMPORTAR::ProcesarFichero() {
  bool booError = false;
  bool booHayErrores = false;
  auto fallo = [&](const std::string& texto) {
    Caja(texto, kTitulo);
    booError = true;
  };
  // A step of the run: a C++ failure is the step's failure.
  auto paso = [&](auto&& f) {
    if (!Paso(kTitulo, f)) booError = true;
  };

  // A. Set-up.
  booExistentes = false;
  booHayDatos = false;
  rechazados_ = 0;
  lineasLeidas_ = 0;
  colDatosImp.Clear();
  std::shared_ptr<clsFtoImportacion> fto;
  std::string strFicheroFormato;
  paso([&] {
    if (!booFormatoElegido(fto)) throw std::runtime_error(strMsg("M_SELECCIONAR_FORMATO"));
    strFicheroFormato = fto->strFichero;
  });
  IAppImportacion* host = objGesImportacion ? objGesImportacion->objAppImportacion.get() : nullptr;
  paso([&] {
    if (!host) throw std::runtime_error("No se ha establecido el objeto de importación.");
  });
  if (objGesImportacion) objGesImportacion->objArbolErrores.Inicializar();
  if (host) paso([&] { host->CargarFormato(strFicheroFormato); });
  const std::string fichero = lblFichero->Caption();
  std::int64_t lngLongitud = 0, lngPosicion = 0;
  if (!booError) {
    Callado([&] { kestro_external::booBorrarFichero(strFicheroLog); });
    sys::Result r = sys::FileLen(fichero, lngLongitud);
    if (!r) fallo(r.description);
    ReiniciarContadores();
  }
  std::int64_t lngContador = 0;
  relva::sys::Collection<std::string> colUltimaClave;
  if (objGesImportacion)
    for (const clsEntidad& e : objGesImportacion->colEntidades) colUltimaClave.Add(std::string(), e.strNombre);
  if (booError) return;

  rf::SetMousePointer(rf::vbHourglass);
  for (rf::CommandButton* b : cmd) b->setEnabled(false);
  lblProgreso->setVisible(true);
  host->booRechazarTodo = false;
  kelt_filing::F_AVANCE avance;
  const detail::Juego juego = strJuegoElegido() == "ASCII" ? detail::Juego::ASCII : detail::Juego::ANSI;
  kestro_general::LectorLineas lector;
  bool abierto = false;
  // A file the chosen character set would read as wrong letters is not read at all.
  if (detail::ProblemaJuego p = detail::ComprobarJuego(fichero)) {
    fallo(strRazonJuego(p));
  } else if (std::string razon; !lector.Abrir(fichero, razon)) {
    fallo(sys::Result::Error(sys::PathErrorFromErrno(errno, fichero), fichero).description);
  } else {
    abierto = true;
  }
  if (abierto) {
    paso([&] {
      avance.strTitulo(Caption());
      avance.lngMinimo = 1;
      avance.lngMaximo = static_cast<long>(lngLongitud);
      avance.booHabilitarCancelar = true;
      avance.strCancelar(strMsg("M_CANCELAR"));
      avance.Show();
    });
  }

  // What each line needs, made once.
  kelt_records::clsProcesadorFicheros& proc = *fto->objGesFicheros;
  const detail::Conversor conversor(juego);
  Log log(*this, strFicheroLog);
  const std::string textoRechazarTodo = kTextoRechazarTodo;
  const std::string textoNoTratable = strMsg("M_FORMATO_NO_TRATABLE");
  const std::string textoDesconocido = strMsg("M_TIPO_DESCONOCIDO");
  const std::string textoAsociar = strMsg("M_ERROR_ASOCIAR");
  const std::string textoLongitud = strMsg("M_LONGITUD_REGISTRO");
  std::vector<const clsEntidad*> entidades;
  for (const clsEntidad& e : objGesImportacion->colEntidades) entidades.push_back(&e);
  // The entities' grids, looked for by name again only when the window's controls change.
  std::vector<rf::FlexGrid*> grids(entidades.size(), nullptr);
  std::optional<std::uint64_t> generacionGrids;
  auto grid = [&](std::size_t i) {
    if (generacionGrids != ControlsGeneration()) {
      for (std::size_t k = 0; k < grids.size(); ++k) grids[k] = Grid(static_cast<int>(k));
      generacionGrids = ControlsGeneration();
    }
    return grids[i];
  };

  std::string_view bytes;
  std::string texto, strFormatoRegistro, formatoMotor;
  // The last record handed to the host, with the keys of its ancestors.
  colDatosRegistro colDatos;
  std::vector<std::string> cadena, cadenaAnterior;
  std::vector<const clsDatoImp*> ancestros;  // cadena's records, valid until the next record is kept
  Guardados guardados(colDatosImp);
  const clsEntidad* entidadAnterior = nullptr;
  bool intacto = false;
  relva::sys::Collection<std::string> colMensajesRegistro;
  kelt_records::colTextos errores;
  kelt_records::colDatos modificaciones;
  colModificaciones colModificacionesHost;
  std::int64_t consumidos = 0, pendiente = 0;
  auto ultimo = std::chrono::steady_clock::now();

  // Brings the window up to date: the bytes read, the percentage, the counters.
  auto refrescar = [&] {
    Callado([&] {
      const std::string mascara = "###,###,###,###,##0";
      avance.Incrementar(static_cast<long>(pendiente), sys::FormatInteger(lngPosicion, mascara) + " / " +
                                                           sys::FormatInteger(lngLongitud, mascara) + " Bytes.");
      pendiente = 0;
      double p = 100.0;
      if (lngLongitud > 0)
        p = std::round(static_cast<double>(lngPosicion) / static_cast<double>(lngLongitud) * 10000.0) / 100.0;
      lblProgreso->setCaption(sys::Format(p, "###,###,###,##0.00") + "%");
      MostrarContadores();
    });
    rf::DoEvents();
    ultimo = std::chrono::steady_clock::now();
  };

  // B. Every line, as long as nothing has failed; cancelling is seen before each line.
  while (abierto && !booError) {
    if (avance.booCancelarPulsado) break;
    const std::int64_t antes = lector.Leidos();
    if (!lector.LeerBytes(bytes)) {
      if (!lector.Error().empty())
        fallo(sys::Result::Error(sys::ErrorFromErrno(lector.NumeroError()), fichero).description);
      break;
    }
    consumidos = lector.Leidos() - antes;
    ++lineasLeidas_;
    // The kept records' table is made at its size once: grown by doubling, it would copy every
    // record kept so far each time, into memory touched for the first time.
    // The error tree likewise: the host adds about a group for each record it checks.
    if (lineasLeidas_ == 1) {
      const std::size_t previstos = RegistrosPrevistos(lngLongitud, consumidos, proc);
      colDatosImp.Reserve(previstos);
      objGesImportacion->objArbolErrores.colErrores().Reserve(previstos + previstos / 8);
    }
    lngPosicion += consumidos;
    if (lngPosicion > lngLongitud) lngPosicion = lngLongitud;
    pendiente += consumidos;
    if (std::chrono::steady_clock::now() - ultimo >= kRefresco) refrescar();

    conversor.Convertir(bytes, texto);
    kestro_general::booConvertirCadenaHOSTEstricta(texto);
    colMensajesRegistro.Clear();
    modificaciones.Clear();
    bool booVerificado = false;
    bool booIdentificado = false;
    strFormatoRegistro.clear();

    bool rechazarTodo = false;
    paso([&] { rechazarTodo = host->booRechazarTodo; });
    if (rechazarTodo) {
      colMensajesRegistro.Add(textoRechazarTodo);
    } else {
      bool especial = false;
      paso([&] {
        especial = host->booIdentificarRegistrosEspeciales(texto, strFormatoRegistro, false, strFicheroFormato);
      });
      if (!especial) strFormatoRegistro.clear();
      if (strFormatoRegistro.empty()) strFormatoRegistro = proc.strFormato(texto);
      if (strFormatoRegistro.empty()) {
        colMensajesRegistro.Add(textoDesconocido);
      } else {
        // A line longer or shorter than its record would lose or misplace fields.
        const std::int64_t largo = static_cast<std::int64_t>(detail::Caracteres(texto));
        const std::int64_t esperado = proc.lngLongitudFormato(strFormatoRegistro);
        if (esperado > 0 && largo != esperado) {
          colMensajesRegistro.Add(
              Sustituir(textoLongitud, {std::to_string(largo), strFormatoRegistro, std::to_string(esperado)}));
        } else {
          // A record that passes needs no correction; one that does not is corrected where its
          // format allows and checked again as corrected.
          errores.Clear();
          formatoMotor = strFormatoRegistro;
          booVerificado = proc.booVerificarRegistro_Extendida(texto, errores, formatoMotor);
          if (!booVerificado) {
            std::string corregido = proc.strCorregirErroresFormato(texto, strFormatoRegistro, modificaciones);
            if (!corregido.empty() && corregido != texto) {
              texto = std::move(corregido);
              errores.Clear();
              formatoMotor = strFormatoRegistro;
              booVerificado = proc.booVerificarRegistro_Extendida(texto, errores, formatoMotor);
            }
          }
          for (const std::string& e : errores) colMensajesRegistro.Add(e);
        }
      }

      // C. The entity whose record type is this format.
      if (booVerificado) {
        const std::string tipo = sys::UCase(sys::Trim(strFormatoRegistro));
        std::size_t i = 0;
        while (i < entidades.size() && entidades[i]->strTipoRegistro != tipo) ++i;
        if (i < entidades.size()) {
          const clsEntidad& entidad = *entidades[i];
          Contadores& cuenta = contadores_[i];
          ++cuenta.procesados;
          ++lngContador;
          std::string strClave = "K_" + std::to_string(lngContador);
          std::string strClavePadre;
          bool padreConocido = true;
          if (!entidad.booRaiz()) {
            if (const std::string* u = colUltimaClave.Item(entidad.strPadre)) {
              strClavePadre = *u;
            } else {
              padreConocido = false;
              fallo(relva::sys::Result::Error(relva::sys::err::kInvalidCall, entidad.strPadre).description);
            }
          }
          if (std::string* u = colUltimaClave.Item(entidad.strNombre)) *u = strClave;
          ImagenRegistro mac;
          formatoMotor = strFormatoRegistro;
          proc.booFTO_MAC(texto, mac, formatoMotor);

          // The record with its ancestors: the parent is the latest record of the parent entity,
          // and every further ancestor the one stored with it, as the import run will hand them.
          // The record's own image goes to the host and comes back: a copy would be kept with the
          // room a copy makes for changes.
          bool asociado = padreConocido;
          cadena.clear();
          ancestros.clear();
          if (asociado && !entidad.booRaiz()) {
            const std::string* k = &strClavePadre;
            if (k->empty()) asociado = false;
            while (asociado && !k->empty()) {
              const clsDatoImp* d = guardados.Item(cadena.size(), *k);
              if (!d) {
                asociado = false;
                break;
              }
              cadena.push_back(*k);
              ancestros.push_back(d);
              k = &d->strClavePadre;
            }
          }
          // The ancestors' copies of the last record serve again when they are the same records
          // and the host left them as they were made (a declarant's recipients one after another).
          if (asociado && intacto && entidadAnterior == &entidad && cadena == cadenaAnterior) {
            *colDatos.Item(std::size_t{1}) = std::move(mac);
          } else {
            colDatos = colDatosRegistro();
            colDatos.Add(std::move(mac), entidad.strNombre);
            for (const clsDatoImp* d : ancestros)
              if (!colDatos.Add(d->colMac, d->strEntidad)) {
                asociado = false;
                break;
              }
          }
          intacto = false;
          entidadAnterior = &entidad;
          cadenaAnterior.swap(cadena);
          if (!asociado) {
            ++cuenta.rechazados;
            colMensajesRegistro.Add(textoAsociar);
          } else {
            bool booRechazar = false, booExiste = false, booValido = false;
            ComoElementos(modificaciones, colModificacionesHost);
            paso([&] {
              booValido = host->booValidar(colDatos, entidad.strNombre, *objGesImportacion, strClave, strClavePadre,
                                           booRechazar, booExiste, colModificacionesHost);
            });
            intacto = Intacto(colDatos, entidad.strNombre, cadenaAnterior, guardados);
            if (booRechazar) {
              ++cuenta.rechazados;
              colMensajesRegistro.Add(entidad.strMensajeRechazo);
            } else {
              if (booExiste) booExistentes = true;
              // What the host left in the record's own image is what is imported; an image the
              // host took away is the record's as read.
              if (ImagenRegistro* propio = colDatos.Item(entidad.strNombre)) {
                mac = std::move(*propio);
              } else {
                formatoMotor = strFormatoRegistro;
                proc.booFTO_MAC(texto, mac, formatoMotor);
              }
              Paso("Almacenar Dato", [&] {
                clsDatoImp dato;
                dato.colMac = std::move(mac);
                dato.strEntidad = entidad.strNombre;
                dato.strClave = strClave;
                dato.strClavePadre = strClavePadre;
                auto st = colDatosImp.Add(std::move(dato), strClave);
                if (!st) throw std::runtime_error(relva::sys::ErrorDescription(st.Number()));
              });
              if (rf::FlexGrid* g = grid(i)) {
                formatoMotor = strFormatoRegistro;
                AgregarFilaGrid(texto, strFormatoRegistro, *g, formatoMotor);
              }
              if (booValido) {
                ++cuenta.correctos;
              } else {
                ++cuenta.erroneos;
                booHayErrores = true;
              }
              booHayDatos = true;
              if (!modificaciones.Empty()) booHayErrores = true;
            }
          }
          booIdentificado = true;
        }
      }
    }
    if (!booIdentificado) colMensajesRegistro.Add(textoNoTratable);
    if (!colMensajesRegistro.Empty()) {
      ++rechazados_;
      ++otros_;
      if (otros_ <= kMaximoEntradasLog) log.Entrada(rechazados_, texto, colMensajesRegistro);
    }
  }

  // D. End of the run.
  lector.Cerrar();
  log.Cerrar();
  if (abierto) {
    refrescar();
    Callado([&] { avance.Descargar(false); });
  }
  MostrarContadores();
  for (rf::CommandButton* b : cmd) b->setEnabled(true);
  cmd[0]->setEnabled(false);
  cmd[3]->setEnabled(rechazados_ > 0);
  cmd[4]->setEnabled(booHayErrores);
  cmd[1]->setEnabled(booHayDatos);
  lblProgreso->setVisible(false);
  rf::SetMousePointer(rf::vbDefault);
}

}  // namespace kelt_import
