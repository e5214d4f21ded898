// Step 1's counter panel: a row of counters and a grid of accepted records for every entity,
// spread over the height of the step's frame, with the "Otros" row below them.
#include <cmath>

#include "comun.h"
#include "kelt_import/f_importar.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kelt_records/datos.h"
#include "relva/system/vbstring.h"

namespace kelt_import {

namespace rf = relva::forms;
namespace sys = relva::sys;
using detail::Callado;
using detail::Paso;

namespace {

constexpr long kHueco = 30;  // between rows

// Nearest whole number, a half to the even neighbour.
long Redondear(double v) { return static_cast<long>(std::nearbyint(v)); }

// These are the counter labels of a row, set to "0" on each build. Every name here also has to
// stand in kFila, or a rebuild would leave its old elements behind.
const char* const kContadores[] = {"lblProcesados", "lblCorrectos", "lblErroneos", "lblRechazados"};
// Everything that makes up one row. CargarDatosImportar unloads a row by this list, so a control
// added to the rows belongs here too.
const char* const kFila[] = {"lblEntidad",    "lblProcesados", "lblCorrectos", "lblErroneos",
                             "lblRechazados", "shaRectangulo", "GrdEntidad"};

}  // namespace

rf::FlexGrid* F_IMPORTAR::Grid(int p_intFila) const { return FindAs<rf::FlexGrid>("GrdEntidad", p_intFila); }

// Takes the element if it is already there and loads it otherwise, then shows, places and captions
// it. Each setting is a quiet step of its own, so one that the control refuses does not stop the
// others.
void F_IMPORTAR::CrearControl(const std::string& p_strNombre, int p_intIndice, long p_lngTop,
                              const std::string& p_strCaption) {
  rf::Control* c = nullptr;
  Callado([&] {
    c = Find(p_strNombre, p_intIndice);
    if (!c) c = LoadElement(p_strNombre, p_intIndice);
  });
  if (!c) return;
  Callado([&] { c->setVisible(true); });
  Callado([&] { c->setTop(p_lngTop); });
  // A grid or a rectangle has no caption.
  Callado([&] { c->SetProperty("Caption", rf::Value(p_strCaption)); });
}

// Lays the panel out from row 0, which is kept as the model: base heights first, then the stretch,
// then old rows out and new ones in. Row k belongs to the entity at position k of colEntidades.
// ProcesarFichero uses the same position for contadores_ and Grid, so the panel has to be built
// for those entities before a file is processed.
void F_IMPORTAR::CargarDatosImportar() {
  const char* titulo = "Cargar Datos Importar";
  rf::Control* rect0 = Find("shaRectangulo", 0);
  rf::Control* grid0 = Find("GrdEntidad", 0);
  rf::Control* rectOtros = Find("shaRectangulo", kFilaOtros);
  rf::Control* lblOtros = Find("lblEntidad", kFilaOtros);
  rf::Control* rechOtros = Find("lblRechazados", kFilaOtros);
  const long n = objGesImportacion ? static_cast<long>(objGesImportacion->colEntidades.Count()) : 0;

  Paso(titulo, [&] {
    // Back to the base heights, otherwise each rebuild would add its stretch to that of the last
    // one.
    grid0->setHeight(lngAltoGrid);
    rect0->setHeight(lngAltoRectangulo);
  });
  Paso(titulo, [&] {
    rectOtros->setTop(rect0->Top() + rect0->Height() + kHueco);
    lblOtros->setTop(rectOtros->Top() + 50);
    rechOtros->setTop(lblOtros->Top());
  });
  long libre = 0;
  // What the frame has left under the top of row 0 once the "Otros" row, its gap and a margin of
  // 60 are taken off.
  Paso(titulo, [&] { libre = Fra[1]->Height() - rect0->Top() - (rectOtros->Height() + kHueco) - 60; });
  // The free height is shared by the rows; without entities there is nothing to share.
  Paso(titulo, [&] {
    if (libre <= 0 || n <= 0) return;
    // The stretch of one row. With 3000 free, 4 entities and a rectangle of 500: 3000 / 4 - 30 =
    // 720, so extra is 220, and four rows of 720 with their gaps fill the 3000.
    long extra = Redondear(static_cast<double>(Redondear(static_cast<double>(libre) / n - kHueco)) - rect0->Height());
    // Rows are only ever stretched: when there are too many for the frame they keep the base
    // height.
    if (extra < 1) return;
    rect0->setHeight(rect0->Height() + extra);
    grid0->setHeight(grid0->Height() + extra);
    // Only row 0 lies above "Otros" at this point, so one stretch is enough; the other rows push
    // it down as they are made.
    rectOtros->setTop(rectOtros->Top() + extra);
    lblOtros->setTop(lblOtros->Top() + extra);
    rechOtros->setTop(lblOtros->Top());
  });
  // What an earlier build made goes; the first row and the "Otros" row stay.
  Paso(titulo, [&] {
    // The entity labels stand for the rows: the index of each one tells which row to unload.
    for (rf::Control* c : Array("lblEntidad")) {
      const int k = c->Index();
      if (k == 0) continue;
      if (k == kFilaOtros) {
        rechOtros->SetProperty("Caption", rf::Value(std::string("0")));
        continue;
      }
      for (const char* nombre : kFila) UnloadElement(nombre, k);
    }
  });
  contadores_.assign(static_cast<std::size_t>(n), Contadores{});
  otros_ = 0;
  // The names are kept by record format alone, so those read for an earlier choice of import
  // format must not serve the new one.
  camposGrid_.Clear();
  // Read after the stretch, since every further row is spaced by the final height.
  const long alto = rect0->Height();
  int k = 0;
  if (objGesImportacion) {
    for (const clsEntidad& e : objGesImportacion->colEntidades) {
      if (k == 0) {
        Paso(titulo, [&] {
          Find("lblEntidad", 0)->SetProperty("Caption", rf::Value(e.strDescripcionPlural));
          for (const char* c : kContadores) Find(c, 0)->SetProperty("Caption", rf::Value(std::string("0")));
        });
      } else {
        Paso(titulo, [&] {
          const long paso = alto + kHueco;
          // Each row is placed from the one before it, so rows have to be made in order. With a
          // height of 720 the step is 750, and row 2 lies 1500 below row 0.
          CrearControl("lblEntidad", k, Find("lblEntidad", k - 1)->Top() + paso, e.strDescripcionPlural);
          const long top = Find("lblEntidad", k)->Top();
          for (const char* c : kContadores) CrearControl(c, k, top, "0");
          CrearControl("shaRectangulo", k, Find("shaRectangulo", k - 1)->Top() + paso, "");
          // CrearControl shows whatever it makes, so the rectangle is hidden again; its top still
          // serves to place the next row's.
          Find("shaRectangulo", k)->setVisible(false);
          CrearControl("GrdEntidad", k, Find("GrdEntidad", k - 1)->Top() + paso, "");
          rectOtros->setTop(rectOtros->Top() + paso);
          lblOtros->setTop(lblOtros->Top() + paso);
          rechOtros->setTop(lblOtros->Top());
        });
      }
      if (rf::FlexGrid* g = Grid(k)) ConfigurarGrid(*g, e);
      ++k;
    }
  }
}

// Leaves the heading and one blank row, then sets up each column from the format's field at the
// same position. After a failed step the fields are not asked for, and with none known every
// column gets width 0.
void F_IMPORTAR::ConfigurarGrid(rf::FlexGrid& p_Grid, const clsEntidad& p_Entidad) {
  const char* titulo = "Configurar Grid";
  bool fallo = false;
  auto paso = [&](auto&& f) {
    if (!Paso(titulo, f)) fallo = true;
  };
  paso([&] {
    while (p_Grid.Rows() > 2) p_Grid.RemoveItem(1);
  });
  paso([&] {
    // AgregarFilaGrid knows the placeholder row by its blank first cell, so old text must not stay
    // in it.
    for (int c = 0; c < p_Grid.Cols(); ++c) p_Grid.setTextMatrix(1, c, "");
  });
  kelt_records::colDatos campos;
  paso([&] {
    std::shared_ptr<clsFtoImportacion> fto;
    if (!booFormatoElegido(fto)) throw std::runtime_error("No se ha elegido ningún formato.");
    if (!fallo) fto->objGesFicheros->ObtenerDatosFormato(p_Entidad.strTipoRegistro, campos);
  });
  const long ancho = TextWidth("X");
  for (int c = 0; c < p_Grid.Cols(); ++c) {
    paso([&] {
      // Columns count from 0 and fields from 1.
      const std::size_t i = static_cast<std::size_t>(c) + 1;
      const kelt_records::colDatos* campo = i <= campos.Count() ? kelt_records::ColeccionDe(campos, i) : nullptr;
      if (!campo || !booCampoMostrable(*campo)) {
        // A hidden field keeps its column at width 0, because AgregarFilaGrid writes a value for
        // every field and the later ones would otherwise shift.
        p_Grid.setColWidth(c, 0);
        return;
      }
      auto valor = [&](std::size_t v) {
        const std::string* t = kelt_records::TextoDe(*campo, v);
        return t ? *t : std::string();
      };
      const std::string descripcion = valor(9);
      p_Grid.setTextMatrix(0, c, descripcion);
      long w = 0;
      // Item 5 gives the width in characters. If an X is 120 wide, 8 characters take 960, while 2
      // would take 240 and get the minimum of 500. A field without description is hidden.
      if (!descripcion.empty()) w = std::max(500L, Redondear(sys::Val(valor(5)) * static_cast<double>(ancho)));
      p_Grid.setColWidth(c, w);
      p_Grid.setColAlignment(
          c, sys::UCase(sys::Trim(valor(6))) == "NUM" ? rf::flexAlignRightCenter : rf::flexAlignLeftCenter);
    });
  }
}

// Adds one record as a tab-separated row, its values in the order of the format's fields.
// p_strFormato is the key of the kept names; p_strFormatoMotor is the caller's working copy for
// the engine, set afresh before each call.
void F_IMPORTAR::AgregarFilaGrid(const std::string& p_strRegistro, const std::string& p_strFormato,
                                 rf::FlexGrid& p_Grid, std::string& p_strFormatoMotor) {
  const char* titulo = "Configurar Grid";
  // A grid shows its first records only; the counters go on counting.
  if (p_Grid.Rows() > kMaximoFilasGrid) return;
  std::shared_ptr<clsFtoImportacion> fto;
  bool ok = Paso(titulo, [&] {
    if (!booFormatoElegido(fto)) throw std::runtime_error("No se ha elegido ningún formato.");
  });
  if (!ok) return;
  kelt_records::clsProcesadorFicheros& proc = *fto->objGesFicheros;
  // The field names of the format, asked of the engine once.
  const std::vector<std::string>* nombres = camposGrid_.Item(p_strFormato);
  if (!nombres) {
    std::vector<std::string> lista;
    ok = Paso(titulo, [&] {
      kelt_records::colDatos campos;
      proc.ObtenerDatosFormato(p_strFormato, campos);
      for (const kelt_records::clsDato& d : campos) {
        const kelt_records::colDatos* campo = d.col();
        const std::string* nombre = campo ? kelt_records::TextoDe(*campo, 8) : nullptr;
        // A field without a name still takes its place in the list, so that values and columns
        // stay in step.
        lista.push_back(nombre ? *nombre : std::string());
      }
    });
    // Nothing is kept after a failure, so the next record asks the engine again.
    if (!ok) return;
    camposGrid_.Add(std::move(lista), p_strFormato);
    nombres = camposGrid_.Item(p_strFormato);
  }
  Paso(titulo, [&] {
    std::string fila;
    for (const std::string& nombre : *nombres) {
      fila += proc.strFTO_ExtraerCampo(p_strRegistro, nombre, "", 0, p_strFormatoMotor);
      fila += '\t';
    }
    // The record goes in before the blank row is taken out, so the grid never drops below a
    // heading and one row.
    p_Grid.AddItem(fila);
    // The empty row the grid was set up with goes once the first record is in.
    if (sys::UCase(sys::Trim(p_Grid.TextMatrix(1, 0))).empty() && p_Grid.Rows() > 2) p_Grid.RemoveItem(1);
  });
}

// A field shows only if its item 13 can be read and is neither of the two marks, compared exactly.
// Fewer than 13 items, or an exception, count as not showable.
bool F_IMPORTAR::booCampoMostrable(const kelt_records::colDatos& p_colCampo) const {
  try {
    if (p_colCampo.Count() < 13) return false;
    const std::string* atributos = kelt_records::TextoDe(p_colCampo, 13);
    if (!atributos) return false;
    return *atributos != "IMPORTACION_OCULTO" && *atributos != "FILLER";
  } catch (...) {
    return false;
  }
}

// Clears counts and captions together, including the "Otros" row's; the rows themselves and their
// grids are left alone.
void F_IMPORTAR::ReiniciarContadores() {
  for (Contadores& c : contadores_) c = Contadores{};
  otros_ = 0;
  Callado([&] {
    for (const char* nombre : {"lblRechazados", "lblProcesados", "lblCorrectos", "lblErroneos"})
      for (rf::Control* c : Array(nombre)) c->SetProperty("Caption", rf::Value(std::string("0")));
  });
}

// Copies the counts to the labels. ProcesarFichero calls it at intervals and once more at the end,
// so the last lines are shown too.
void F_IMPORTAR::MostrarContadores() {
  Callado([&] {
    auto poner = [&](const char* nombre, int fila, std::int64_t valor) {
      if (rf::Control* c = Find(nombre, fila)) c->SetProperty("Caption", rf::Value(std::to_string(valor)));
    };
    for (std::size_t i = 0; i < contadores_.size(); ++i) {
      const int fila = static_cast<int>(i);
      poner("lblProcesados", fila, contadores_[i].procesados);
      poner("lblCorrectos", fila, contadores_[i].correctos);
      poner("lblErroneos", fila, contadores_[i].erroneos);
      poner("lblRechazados", fila, contadores_[i].rechazados);
    }
    // otros_ grows with each line that ended with a message, so it includes records already
    // counted as rejected in their entity's row.
    poner("lblRechazados", kFilaOtros, otros_);
  });
}

}  // namespace kelt_import
