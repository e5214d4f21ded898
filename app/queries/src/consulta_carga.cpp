// The query run: the statement built from the output fields, the filled selection boxes and the
// saved sort order, and the result read into the list with its totals and status line.

#include <chrono>

#include "comun.h"
#include "kelt_screens/func_conversion.h"
#include "relva/database/sqltext.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/modelview.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "relva_queries/f_mensajes.h"

namespace relva {

using forms::MsgBox;
using sys::Trim;
using sys::UCase;

namespace {

const std::string& Item(const Fila& f, int posicion) {
  static const std::string vacio;
  const std::string* v = f.Item(posicion);
  return v ? *v : vacio;
}

std::string Corchetes(const std::string& nombre) {
  std::optional<std::string> n = consultas::IdentificadorValido(nombre) ? db::SqlName(Trim(nombre)) : std::nullopt;
  if (!n) Lanzar("El nombre '" + nombre + "' no es válido en una consulta.");
  return *n;
}

// The comparisons a selection field may name.
std::string Operador(const std::string& texto) {
  std::string o = UCase(Trim(texto));
  for (const char* valido : {"=", "<>", "<", "<=", ">", ">=", "LIKE"})
    if (o == valido) return o;
  Lanzar("El operador '" + texto + "' no es válido en una consulta.");
}

using Reloj = std::chrono::steady_clock;

}  // namespace

bool clsConsultas::booGenerarConsulta(forms::Form& p_Form, SentenciaConsulta& p_Sentencia) {
  bool fallo = false;
  Paso("Generar Consulta", fallo, [&] {
    SentenciaConsulta s;
    std::string campos;
    for (std::size_t i = 1; i <= colCamposSalida.Count(); ++i) {
      if (!campos.empty()) campos += ", ";
      campos += Corchetes(Item(*colCamposSalida.Item(i), salida::NOMBRE_BD));
    }
    const std::string origen = Corchetes(strConsultaDatos);
    std::string condiciones;
    for (forms::Control* c : ControlesLlamados(p_Form, "txt")) {
      const std::string texto = Trim(TextoControl(*c));
      if (texto.empty() || !booExisteCampoSeleccion(c->Index())) continue;
      const Fila& def = *colCamposSeleccion.Item("K_" + std::to_string(c->Index()));
      const std::string columna = Corchetes(Item(def, seleccion::NOMBRE_BD));
      const std::string op = Operador(Item(def, seleccion::OPERADOR));
      if (!condiciones.empty()) condiciones += " AND ";
      if (op == "LIKE") {
        condiciones += columna + " LIKE ? ESCAPE '\\'";
        s.parametros.add(db::Value(consultas::PatronContiene(texto)));
        continue;
      }
      db::Value valor;
      std::string error;
      if (!consultas::ValorCondicion(texto, consultas::TipoDe(Item(def, seleccion::TIPO_DATO_BD)), valor, error))
        Lanzar(error);
      condiciones += columna + " " + op + " ?";
      s.parametros.add(std::move(valor));
    }
    std::string orden;
    for (const ElementoOrden& e : colOrden_) {
      const std::string* campo = e.Item("CAMPO");
      const std::string* tipo = e.Item("TIPO_ORDEN");
      if (!campo || !tipo) continue;
      const std::string direccion = UCase(Trim(*tipo));
      if (direccion != "ASC" && direccion != "DESC") continue;
      bool esSalida = false;
      for (const DefSalida& d : salida_)
        if (booMismoCampo(*campo, d.nombre)) esSalida = true;
      if (!esSalida) continue;
      if (!orden.empty()) orden += ", ";
      orden += Corchetes(*campo) + " " + direccion;
    }
    const std::string donde = condiciones.empty() ? std::string() : " WHERE " + condiciones;
    s.sql = "SELECT " + campos + " FROM " + origen + donde + (orden.empty() ? std::string() : " ORDER BY " + orden);
    s.sqlRecuento = "SELECT 1 FROM " + origen + donde;
    p_Sentencia = std::move(s);
  });
  return !fallo;
}

std::string clsConsultas::strEstado(std::int32_t p_lngCodMen) {
  std::string estado = Mensaje("PAN", p_lngCodMen == -1 ? 33 : p_lngCodMen, strIdioma) +
                       std::to_string(lngNumRegistros_) + "  ";
  auto linea = [&](const std::string& descripcion, const std::string& importe) {
    if (strIdioma == "C") estado += "  Total " + descripcion + ": " + importe + "  ";
    else if (strIdioma == "E") estado += "  " + descripcion + " guztira: " + importe + "  ";
  };
  for (const DefSalida& d : salida_) {
    if (!d.totalizar) continue;
    if (const Total* t = colTotales_.Item("K_" + std::to_string(d.posicion)))
      linea(t->DESCRIPCION, kelt_screens::strCUR_PAN(t->VALOR, true, 2, true));
  }
  if (objControlConsultas) {
    objControlConsultas->ObtenerTotalesAdicionales(colTotalesAdicionales_);
    CompletarTotalesAdicionales(colTotalesAdicionales_);
    for (const Total& t : colTotalesAdicionales_)
      linea(t.DESCRIPCION, t.TIPO && *t.TIPO == "IMP" ? kelt_screens::strCUR_PAN(t.VALOR, true, 2, true)
                                                      : Trim(t.VALOR.ToText(4)));
  }
  return estado;
}

bool clsConsultas::booCargarListView(forms::Form& p_Form, forms::ModelListView& p_objListView,
                                     std::int32_t p_lngCodMen, bool p_booOrdenar) {
  const std::string titulo = "Cargar ListView";
  bool fallo = false;
  forms::Hourglass reloj;
  booCargando_ = true;
  std::unique_ptr<F_MENSAJES> avance;

  // 2, 3. A new result: no lines, no totals but the definitions' own at 0. The lines of the last
  // result are freed once the first lines of this one show (a million of them take a while).
  std::vector<forms::ModelListView::Row> anteriores;
  Paso(titulo, fallo, [&] {
    booExcesoAnchura_ = false;
    anteriores = p_objListView.TakeRows();
    colTotalesAdicionales_.Clear();
    if (objControlConsultas) objControlConsultas->IniciarConsulta();
  });
  Paso(titulo, fallo, [&] {
    colTotales_.Clear();
    for (const DefSalida& d : salida_)
      if (d.totalizar)
        colTotales_.Add(Total{Currency(), d.tituloAbreviado, std::nullopt}, "K_" + std::to_string(d.posicion));
  });
  // 4.
  SentenciaConsulta sentencia;
  if (!booGenerarConsulta(p_Form, sentencia)) fallo = true;
  if (!fallo) ultima_ = sentencia;

  // 5-7. The rows, in one read transaction with their count. The first block is listed before
  // the count is taken, so that it shows at once however many rows follow; the count then gives
  // the progress window its end, and the rest is listed in blocks, what was read between two
  // repaints.
  db::Database* bd = DtbEscritura.get();
  bool transaccion = false;
  db::Cursor cursor;
  if (!fallo)
    Paso(titulo, fallo, [&] {
      if (!bd || !bd->isOpen()) LanzarError(db::err::kCannotOpen);
      transaccion = bd->beginTrans();
      if (!bd->openCursor(sentencia.sql, cursor, sentencia.parametros)) Lanzar(bd->lastError().description);
      if (cursor.errorNumber() != 0) Lanzar(cursor.errorText());
      if (!cursor.eof()) return;
      lngNumRegistros_ = 0;
      const std::string texto = Mensaje("PAN", 32, strIdioma);
      PonerCaption(p_Form, "lblEstado", 0, texto);
      MsgBox(texto, forms::vbInformation, p_Form.Caption());
    });

  if (!fallo && cursor.isOpen() && !cursor.eof()) {
    // The printed width that every row has, and the numbers that must fit their columns whole.
    const int ancho = intAnchoLinea();
    long anchoFijo = 1;
    std::vector<std::pair<int, std::int32_t>> numeros;  // list column (0-based), print width
    for (int c = 1; c <= p_objListView.ColumnCount(); ++c) {
      std::int16_t idx = intIdxColSalida(c);
      if (idx < 1) continue;
      const DefSalida& d = salida_[static_cast<std::size_t>(idx - 1)];
      if (d.anchoImpreso == 0) continue;
      anchoFijo += d.anchoImpreso + 1;
      if (d.tipo == consultas::Tipo::Importe || d.tipo == consultas::Tipo::Importe4 || d.tipo == consultas::Tipo::Numero)
        numeros.emplace_back(c - 1, d.anchoImpreso);
    }
    const std::size_t columnas = static_cast<std::size_t>(p_objListView.ColumnCount());
    constexpr std::size_t kPrimerBloque = 64;
    std::vector<forms::ModelListView::Row> bloque;
    bloque.reserve(kPrimerBloque);
    std::int64_t leidas = 0;
    bool contado = false;
    Reloj::time_point ultimo = Reloj::now();
    auto volcar = [&] {
      if (bloque.empty()) return;
      p_objListView.AppendRows(std::move(bloque));
      bloque = {};
      bloque.reserve(4096);
      if (avance) avance->Refresh();
      forms::DoEventsWithoutInput();
      ultimo = Reloj::now();
    };
    // The count of the same selection, in the same read: the rows the load lists. It steps over
    // the rows of a statement that reads no field, for which the database leaves out the outer
    // joins that a COUNT(*) of the query source would still make.
    auto contar = [&](std::int64_t n) {
      if (n < 0) {
        db::Cursor recuento;
        if (!bd->openCursor(sentencia.sqlRecuento, recuento, sentencia.parametros)) Lanzar(bd->lastError().description);
        for (n = 0; !recuento.eof(); recuento.moveNext())
          if (++n % 16384 == 0) forms::DoEventsWithoutInput();
        if (recuento.errorNumber() != 0) Lanzar(recuento.errorText());
      }
      contado = true;
      lngNumRegistros_ = n > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(n);
    };
    Paso(titulo, fallo, [&] {
      const std::size_t campos = std::min(cursor.fieldCount(), salida_.size());
      std::vector<Total*> totales(salida_.size(), nullptr);
      for (const DefSalida& d : salida_)
        if (d.totalizar) totales[static_cast<std::size_t>(d.posicion - 1)] = colTotales_.Item("K_" + std::to_string(d.posicion));
      try {
        while (!cursor.eof()) {
          if (avance) avance->Incrementar();
          ++leidas;
          forms::ModelListView::Row fila(columnas);
          for (std::size_t i = 0; i < campos; ++i) {
            const DefSalida& d = salida_[i];
            consultas::Celda celda = consultas::CeldaDe(cursor.field(i), d.tipo);
            if (Total* t = totales[i]) {
              std::optional<Currency> suma = t->VALOR.Plus(celda.valor);
              if (!suma) LanzarError(sys::err::kOverflow);
              t->VALOR = *suma;
            }
            if (!d.invisible && d.columna >= 1 && static_cast<std::size_t>(d.columna) <= columnas)
              fila[static_cast<std::size_t>(d.columna - 1)] = std::move(celda.texto);
          }
          if (objControlConsultas) {
            sys::Collection<std::string> elemento;
            for (std::size_t i = 0; i < campos; ++i)
              if (!salida_[i].invisible && salida_[i].columna >= 1)
                elemento.Add(fila[static_cast<std::size_t>(salida_[i].columna - 1)], cursor.fieldName(i));
            objControlConsultas->ElementoListado(elemento);
            std::size_t k = 0;
            for (const std::string& texto : elemento)
              if (k < columnas) fila[k++] = texto;
          }
          if (!booExcesoAnchura_) {
            if (anchoFijo > ancho) booExcesoAnchura_ = true;
            for (const auto& [columna, w] : numeros)
              if (sys::Len(fila[static_cast<std::size_t>(columna)]) > static_cast<std::size_t>(w)) booExcesoAnchura_ = true;
          }
          bloque.push_back(std::move(fila));
          if (!cursor.moveNext() && cursor.errorNumber() != 0) Lanzar(cursor.errorText());
          if (contado) {
            // The window is repainted ten times a second while the rest is read.
            if (bloque.size() >= 65536 ||
                (bloque.size() % 256 == 0 && Reloj::now() - ultimo > std::chrono::milliseconds(100)))
              volcar();
          } else if (cursor.eof()) {
            contar(leidas);  // the whole result was in the first block
          } else if (bloque.size() >= kPrimerBloque) {
            volcar();
            std::vector<forms::ModelListView::Row>().swap(anteriores);
            contar(-1);
            avance = std::make_unique<F_MENSAJES>();
            avance->strMensaje(Mensaje("PAN", 34, strIdioma));
            avance->lngMaximo(lngNumRegistros_);
            for (std::int64_t k = 0; k < leidas; ++k) avance->Incrementar();
            avance->Show(forms::vbModeless, &p_Form);
            avance->Refresh();
            forms::DoEventsWithoutInput();
          }
        }
      } catch (...) {
        volcar();  // the rows read before the failing one stay listed
        if (!contado) IgnorarFallos([&] { contar(-1); });
        throw;
      }
      volcar();
    });
  }
  cursor.close();
  if (transaccion) IgnorarFallos([&] { bd->commitTrans(); });

  // 9, 10. Buttons and status line, when the run went through.
  if (!fallo)
    Paso(titulo, fallo, [&] {
      const bool hay = p_objListView.Count() > 0;
      Habilitar(p_Form, "cmd", 1, hay);
      if (p_booOrdenar) Habilitar(p_Form, "cmd", 4, hay);
    });
  if (!fallo && lngNumRegistros_ > 0) Paso(titulo, fallo, [&] { PonerCaption(p_Form, "lblEstado", 0, strEstado(p_lngCodMen)); });
  // 11-13.
  if (avance) IgnorarFallos([&] { avance->Unload(); });
  IgnorarFallos([&] { p_objListView.setBackColor(0xFFFFFF); });
  booCargando_ = false;
  return !fallo;
}

}  // namespace relva
