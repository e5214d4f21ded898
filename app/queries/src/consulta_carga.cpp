// The query run: the statement built from the output fields, the filled selection boxes and the
// saved sort order, and the result read into the list with its totals and status line.

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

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
    std::vector<std::string> columnas;
    for (std::size_t i = 1; i <= colCamposSalida.Count(); ++i)
      columnas.push_back(Corchetes(Item(*colCamposSalida.Item(i), salida::NOMBRE_BD)));
    const std::string origen = Corchetes(strConsultaDatos);
    // Each condition as its column and what follows it, so that it can name the column through
    // the source's alias too.
    std::vector<std::pair<std::string, std::string>> condiciones;
    for (forms::Control* c : ControlesLlamados(p_Form, "txt")) {
      const std::string texto = Trim(TextoControl(*c));
      if (texto.empty() || !booExisteCampoSeleccion(c->Index())) continue;
      const Fila& def = *colCamposSeleccion.Item("K_" + std::to_string(c->Index()));
      const std::string columna = Corchetes(Item(def, seleccion::NOMBRE_BD));
      const std::string op = Operador(Item(def, seleccion::OPERADOR));
      if (op == "LIKE") {
        condiciones.emplace_back(columna, " LIKE ? ESCAPE '\\'");
        s.parametros.add(db::Value(consultas::PatronContiene(texto)));
        continue;
      }
      db::Value valor;
      std::string error;
      if (!consultas::ValorCondicion(texto, consultas::TipoDe(Item(def, seleccion::TIPO_DATO_BD)), valor, error))
        Lanzar(error);
      condiciones.emplace_back(columna, " " + op + " ?");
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
    auto lista = [](const std::vector<std::string>& nombres, const std::string& alias) {
      std::string r;
      for (const std::string& n : nombres) r += (r.empty() ? "" : ", ") + alias + n;
      return r;
    };
    auto donde = [&](const std::string& alias) {
      std::string r;
      for (const auto& [columna, resto] : condiciones) r += (r.empty() ? " WHERE " : " AND ") + alias + columna + resto;
      return r;
    };
    const std::string campos = lista(columnas, ""), ordenPor = orden.empty() ? std::string() : " ORDER BY " + orden;
    s.sql = "SELECT " + campos + " FROM " + origen + donde("") + ordenPor;
    s.sqlRecuento = "SELECT 1 FROM " + origen + donde("");
    if (!Trim(strClaveConsulta).empty()) {
      const std::string clave = Corchetes(strClaveConsulta);
      s.sqlConClave = "SELECT " + campos + ", " + clave + " FROM " + origen + donde("") + ordenPor;
      s.sqlClaves = "SELECT " + clave + " FROM " + origen + donde("") + ordenPor;
      // The keys' list drives the read (CROSS JOIN keeps it the outer loop): one seek of the
      // key a row, whatever the conditions would rather use; each row's place in the list is its
      // last column.
      s.sqlPorClaves = "SELECT " + lista(columnas, "s.") + ", j.key FROM json_each(?) AS j CROSS JOIN " + origen +
                       " AS s ON s." + clave + " = j.value" + donde("s.");
    }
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

  // 2, 3. A new result: no lines, no totals but the definitions' own at 0.
  Paso(titulo, fallo, [&] {
    booExcesoAnchura_ = false;
    p_objListView.Clear();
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

  // 5-7. The rows. The first block is listed at once however many rows follow; the count then
  // gives the progress window its end, and the rest is listed in blocks, what was read between
  // two repaints. Without a key the whole result is one read, the count taken after the first
  // block. With one, the first block and the keys of the rest (their count) are one read, and
  // the rest is read by its keys a few thousand at a time, each its own read, so that another
  // workstation's save waits for one of them at most; a result the database sorts whole is
  // sorted once, as its keys alone, in that first read, and its first block is then read by its
  // keys too. The rows are then those that met the conditions when the load began, in the order
  // they had, each with its values as they were when it was read; one deleted, or changed so
  // that it no longer meets the conditions, before it was read is left out (and out of the
  // count), and one added meanwhile is not listed.
  db::Database* bd = DtbEscritura.get();
  const bool porClaves = !sentencia.sqlConClave.empty();
  bool ordenadoEntero = false;
  bool transaccion = false;
  db::Cursor cursor;
  std::int64_t leidas = 0;
  bool contado = false;
  auto poner = [&](std::int64_t n) {
    contado = true;
    lngNumRegistros_ = n > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(n);
  };
  auto clave = [&](const db::Cursor& c, std::size_t i) {
    const db::Value& v = c.field(i);
    if (v.type() != db::Value::Type::Integer) Lanzar("La clave '" + strClaveConsulta + "' no es un número entero.");
    return v.integer();
  };
  // The first block's keys, then those of the rows still to read, in the result's order.
  std::vector<std::int64_t> primeras, resto;
  auto leerClaves = [&] {
    resto.clear();
    db::Cursor claves;
    if (!bd->openCursor(sentencia.sqlClaves, claves, sentencia.parametros)) Lanzar(bd->lastError().description);
    std::sort(primeras.begin(), primeras.end());
    std::int64_t vistas = 0, n = 0;
    for (; !claves.eof(); claves.moveNext()) {
      const std::int64_t k = clave(claves, 0);
      // The keys' read may order rows alike in the sort otherwise than the first block's did:
      // a row already listed is left out wherever it comes.
      if (vistas < static_cast<std::int64_t>(primeras.size()) && std::binary_search(primeras.begin(), primeras.end(), k))
        ++vistas;
      else
        resto.push_back(k);
      if (++n % 16384 == 0) forms::DoEventsWithoutInput();
    }
    if (claves.errorNumber() != 0) Lanzar(claves.errorText());
    poner(leidas + static_cast<std::int64_t>(resto.size()));
  };
  auto terminarLectura = [&] {
    cursor.close();
    if (transaccion) IgnorarFallos([&] { bd->commitTrans(); });
    transaccion = false;
  };
  bool hay = false;
  if (!fallo)
    Paso(titulo, fallo, [&] {
      if (!bd || !bd->isOpen()) LanzarError(db::err::kCannotOpen);
      if (porClaves) {
        db::Cursor plan;
        if (bd->openCursor("EXPLAIN QUERY PLAN " + sentencia.sqlConClave, plan, sentencia.parametros))
          for (; !plan.eof(); plan.moveNext())
            if (plan.field(3).text().rfind("USE TEMP B-TREE FOR ORDER BY", 0) == 0) ordenadoEntero = true;
      }
      transaccion = bd->beginTrans();
      if (ordenadoEntero) {
        leerClaves();
        terminarLectura();
        hay = !resto.empty();
      } else {
        if (!bd->openCursor(porClaves ? sentencia.sqlConClave : sentencia.sql, cursor, sentencia.parametros))
          Lanzar(bd->lastError().description);
        if (cursor.errorNumber() != 0) Lanzar(cursor.errorText());
        hay = !cursor.eof();
      }
      if (hay) return;
      lngNumRegistros_ = 0;
      const std::string texto = Mensaje("PAN", 32, strIdioma);
      PonerCaption(p_Form, "lblEstado", 0, texto);
      MsgBox(texto, forms::vbInformation, p_Form.Caption());
    });

  if (!fallo && hay) {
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
    // Keys a read by keys asks for: some twenty milliseconds of work, the database's and the list's.
    constexpr std::size_t kLote = 4096;
    std::vector<forms::ModelListView::Row> bloque;
    bloque.reserve(kPrimerBloque);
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
    auto mostrarAvance = [&] {
      avance = std::make_unique<F_MENSAJES>();
      avance->strMensaje(Mensaje("PAN", 34, strIdioma));
      avance->lngMaximo(lngNumRegistros_);
      for (std::int64_t k = 0; k < leidas; ++k) avance->Incrementar();
      avance->Show(forms::vbModeless, &p_Form);
      avance->Refresh();
      forms::DoEventsWithoutInput();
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
      poner(n);
    };
    // A statement of the key reads it (or the row's place in the list of keys) after the output
    // fields.
    auto campos = [&](const db::Cursor& c) {
      return std::min(c.fieldCount() - (porClaves && c.fieldCount() > 0 ? 1 : 0), salida_.size());
    };
    Paso(titulo, fallo, [&] {
      std::vector<Total*> totales(salida_.size(), nullptr);
      for (const DefSalida& d : salida_)
        if (d.totalizar) totales[static_cast<std::size_t>(d.posicion - 1)] = colTotales_.Item("K_" + std::to_string(d.posicion));
      auto leer = [&](const db::Cursor& c) {
        if (avance) avance->Incrementar();
        ++leidas;
        forms::ModelListView::Row fila(columnas);
        const std::size_t n = campos(c);
        for (std::size_t i = 0; i < n; ++i) {
          const DefSalida& d = salida_[i];
          consultas::Celda celda = consultas::CeldaDe(c.field(i), d.tipo);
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
          for (std::size_t i = 0; i < n; ++i)
            if (!salida_[i].invisible && salida_[i].columna >= 1)
              elemento.Add(fila[static_cast<std::size_t>(salida_[i].columna - 1)], c.fieldName(i));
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
        return fila;
      };
      std::vector<std::pair<std::int64_t, std::size_t>> lote;
      std::vector<std::optional<forms::ModelListView::Row>> filas;
      auto pasar = [&] {
        for (std::optional<forms::ModelListView::Row>& f : filas)
          if (f) bloque.push_back(std::move(*f));
        filas.clear();
      };
      try {
        while (cursor.isOpen() && !cursor.eof()) {
          if (porClaves) primeras.push_back(clave(cursor, cursor.fieldCount() - 1));
          bloque.push_back(leer(cursor));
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
            if (porClaves) {
              cursor.close();
              leerClaves();
              terminarLectura();
            } else {
              contar(-1);
            }
            mostrarAvance();
          }
        }
        // The keys of a read in their own order, so that the database finds their rows in the
        // order it keeps them; each row then takes its place in the result's order.
        for (std::size_t desde = 0; desde < resto.size();) {
          const std::size_t n = std::min(desde == 0 && ordenadoEntero ? kPrimerBloque : kLote, resto.size() - desde);
          lote.clear();
          for (std::size_t k = 0; k < n; ++k) lote.emplace_back(resto[desde + k], k);
          std::sort(lote.begin(), lote.end());
          std::string lista = "[";
          for (std::size_t k = 0; k < n; ++k) lista += (k == 0 ? "" : ",") + std::to_string(lote[k].first);
          lista += "]";
          db::Params p;
          p.add(db::Value(std::move(lista)));
          for (const db::Value& v : sentencia.parametros.positional()) p.add(v);
          filas.assign(n, std::nullopt);
          db::Cursor c;
          if (!bd->openCursor(sentencia.sqlPorClaves, c, p)) Lanzar(bd->lastError().description);
          while (!c.eof()) {
            const std::int64_t en = c.field(c.fieldCount() - 1).integer();
            if (en < 0 || static_cast<std::size_t>(en) >= n) LanzarError(db::err::kOther);
            filas[lote[static_cast<std::size_t>(en)].second] = leer(c);
            if (!c.moveNext() && c.errorNumber() != 0) Lanzar(c.errorText());
          }
          if (c.errorNumber() != 0) Lanzar(c.errorText());
          c.close();
          pasar();
          if (desde == 0 && ordenadoEntero) {
            // The first block of a sorted result, listed before the progress window comes.
            volcar();
            mostrarAvance();
          } else if (bloque.size() >= 65536 || Reloj::now() - ultimo > std::chrono::milliseconds(100)) {
            volcar();
          }
          desde += n;
        }
        // Rows that left the result before they were read are not counted.
        if (porClaves && contado) poner(leidas);
      } catch (...) {
        pasar();
        volcar();  // the rows read before the failing one stay listed
        if (!contado) IgnorarFallos([&] { porClaves ? leerClaves() : contar(-1); });
        throw;
      }
      volcar();
    });
  }
  terminarLectura();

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
