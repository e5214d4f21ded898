/*
 * Shows one record in a modal window, as a grid with the description, length and value of each
 * field. Show loads the form, whose Form_Load asks the viewer for the record's format and then
 * fills the grid field by field, or with the whole line when there is no format. objVisor,
 * strNombre and strRegistro are read during that load, so the caller sets them first. The form
 * refers back to the F_DatoFormat that owns it and must not outlive it.
 */
#include "kelt_viewer/f_dato_format.h"

#include "kelt_filing/cls_ges_msg.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kelt_viewer/cls_visor.h"
#include "kelt_viewer/impresion.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/grid.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"

namespace kelt_viewer {

namespace rf = relva::forms;
using relva::sys::Len;

namespace {

// The window, laid out as designed (twips).
class FrmDatoFormat : public rf::Form {
 public:
  explicit FrmDatoFormat(F_DatoFormat& owner) : Form("F_DatoFormat"), owner_(owner) {
    setTag("M_FRM_DATOF");
    setBorderStyle(rf::vbSizableToolWindow);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setStartUpPosition(rf::vbStartUpOwner);
    setEscapeCloses(true);  // it has no button: Esc closes it as its close box does
    Move(0, 0, 6150, 6405);
    lblLongitud = Add<rf::Label>("lblLongitud");
    lblLongitud->Move(240, 120, 5790, 255);
    lblLongitud->setTag("M_FRM_DATOF_LBL");
    lblLongitud->setCaption("#");
    GridValorCampo = Add<rf::FlexGrid>("GridValorCampo");
    GridValorCampo->Move(240, 450, 5790, 5505);
    GridValorCampo->setFixedCols(0);
    GridValorCampo->setCols(3);
    GridValorCampo->setFixedRows(1);
    GridValorCampo->setRows(2);
    GridValorCampo->setSelectionMode(rf::flexSelectionByRow);
  }

  void Form_Load() override;

  void Form_Resize() override {
    // The margins are negative until Form_Load has measured them, so earlier resizes are ignored.
    // Afterwards the grid keeps its distance to the window's edges: with margins of 360, a window
    // 8000 wide gives a grid of 7640.
    if (dW_ < 0) return;
    const long w = Width() - dW_, h = Height() - dH_;
    if (w > 0 && h > 0) GridValorCampo->Move(GridValorCampo->Left(), GridValorCampo->Top(), w, h);
  }

  void CargarGridValorCampo(const kelt_records::colDatos& descripciones, const kelt_records::colDatos& valores);
  void MostrarRegistroEntero(const std::string& registro);
  void ConfigurarColumnas();
  void PonerTotal(long total);

  F_DatoFormat& owner_;
  rf::Label* lblLongitud;
  rf::FlexGrid* GridValorCampo;
  long dW_ = -1, dH_ = -1;
  // The label's text as loaded, kept apart so that PonerTotal builds each caption from it and not
  // from the previous total.
  std::string etiqueta_;
};

void FrmDatoFormat::ConfigurarColumnas() {
  const bool eus = owner_.objVisor->strIdioma == "E";
  const char* cabeceras[] = {eus ? "Eremua" : "Campo", eus ? "Luzera" : "Longitud", eus ? "Balioa" : "Valor"};
  const int alineaciones[] = {rf::flexAlignLeftCenter, rf::flexAlignCenterTop, rf::flexAlignLeftCenter};
  const long anchos[] = {1600, 1600, 20100};
  for (int c = 0; c < 3; ++c) {
    GridValorCampo->setTextMatrix(0, c, cabeceras[c]);
    GridValorCampo->setColAlignment(c, alineaciones[c]);
    GridValorCampo->setColWidth(c, anchos[c]);
  }
}

void FrmDatoFormat::PonerTotal(long total) {
  const bool eus = owner_.objVisor->strIdioma == "E";
  lblLongitud->setCaption(etiqueta_ + " " + relva::sys::Format(total, "###,###,##0") +
                          (eus ? " Karaktere." : " Caracteres."));
}

void FrmDatoFormat::CargarGridValorCampo(const kelt_records::colDatos& descripciones,
                                         const kelt_records::colDatos& valores) {
  GridValorCampo->Clear();
  GridValorCampo->setRows(2);
  ConfigurarColumnas();
  // Descriptions and values are paired by position, so the shorter list sets the number of fields.
  const std::size_t n = std::min(descripciones.Count(), valores.Count());
  // One heading row plus the fields, with at least one row below the heading because row 1 is
  // selected at the end: no fields give 2 rows, five give 6.
  GridValorCampo->setRows(static_cast<int>(std::max<std::size_t>(n, 1) + 1));
  long total = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    const kelt_records::colDatos* d = kelt_records::ColeccionDe(descripciones, static_cast<long long>(i));
    const kelt_records::colDatos* v = kelt_records::ColeccionDe(valores, static_cast<long long>(i));
    // The row number follows i, so a skipped pair leaves its row blank and does not shift the
    // later ones.
    if (!d || !v) continue;
    const std::string* atributos = kelt_records::TextoDe(*d, 13);
    bool oculto = false;
    for (const std::string& p : PiezasAtributos(atributos ? *atributos : std::string()))
      if (relva::sys::UCase(p) == "OCULTO") oculto = true;
    const std::string* descripcion = kelt_records::TextoDe(*d, 9);
    const std::string* valor = kelt_records::TextoDe(*v, "VALOR");
    const std::string texto = valor ? *valor : std::string();
    const int fila = static_cast<int>(i);
    // A hidden field keeps its row and its length, and still counts in the total. Only its
    // description and value are left blank.
    GridValorCampo->setTextMatrix(fila, 0, oculto || !descripcion ? std::string() : *descripcion);
    GridValorCampo->setTextMatrix(fila, 1, std::to_string(Len(texto)));
    GridValorCampo->setTextMatrix(fila, 2, oculto ? std::string() : texto);
    // The total adds the lengths the format declares, not those of the values: a field declared as
    // 10 whose value is "ABC" shows 3 in its row and adds 10. A length that is not a number adds
    // 0.
    const std::string* largo = kelt_records::TextoDe(*d, 5);
    if (largo) total += relva::sys::CLng(relva::sys::Trim(*largo)).value_or(0);
  }
  PonerTotal(total);
  // Row and Col fix one corner of the selection before RowSel and ColSel stretch it over the three
  // columns.
  GridValorCampo->setRow(1);
  GridValorCampo->setCol(0);
  GridValorCampo->setRowSel(1);
  GridValorCampo->setColSel(2);
  GridValorCampo->setTopRow(1);
}

// A line that is no record of a known format is shown whole, as one value.
void FrmDatoFormat::MostrarRegistroEntero(const std::string& registro) {
  GridValorCampo->Clear();
  GridValorCampo->setRows(2);
  ConfigurarColumnas();
  GridValorCampo->setTextMatrix(1, 0, owner_.objVisor->Mensaje("M_REGISTRO"));
  GridValorCampo->setTextMatrix(1, 1, std::to_string(Len(registro)));
  GridValorCampo->setTextMatrix(1, 2, registro);
  // With no field definitions to add up, the total is the length of the line itself.
  PonerTotal(static_cast<long>(Len(registro)));
  GridValorCampo->setRow(1);
  GridValorCampo->setCol(0);
  GridValorCampo->setColSel(2);
}

void FrmDatoFormat::Form_Load() {
  // Measured before anything that can fail, while the grid still has its designed size.
  dW_ = Width() - GridValorCampo->Width();
  dH_ = Height() - GridValorCampo->Height();
  clsVisor& visor = *owner_.objVisor;
  auto fallo = [] { rf::MsgBox("Error en la carga de Col ", rf::vbInformation, "Frm Grid Datos"); };
  try {
    visor.objGesMsg().CargarMensajes(*this, Tag());
    // Read only after CargarMensajes, which may have replaced the designed caption.
    etiqueta_ = lblLongitud->Caption();
    setCaption(Caption() + " " + owner_.strNombre);
  } catch (...) {
    fallo();
  }
  // A separate step, so the record is still shown when loading the texts has failed.
  try {
    // strObtenerFormato handles its own exceptions and then returns an empty name, so such a
    // failure also ends in the whole line being shown.
    const std::string formato = visor.strObtenerFormato(owner_.strRegistro);
    if (formato.empty()) {
      MostrarRegistroEntero(owner_.strRegistro);
      return;
    }
    kelt_records::colDatos descripciones, valores;
    visor.GesFicheros().ObtenerDatosFormato(formato, descripciones);
    // The values are read under the same format name as the descriptions, which is what lets the
    // grid pair them by position.
    if (visor.GesFicheros().booFTO_CamposValoresCOL(owner_.strRegistro, valores, formato))
      CargarGridValorCampo(descripciones, valores);
  } catch (...) {
    fallo();
  }
}

}  // namespace

struct F_DatoFormat::Impl {
  std::unique_ptr<FrmDatoFormat> frm;
};

F_DatoFormat::F_DatoFormat() : d_(std::make_unique<Impl>()) {}
F_DatoFormat::~F_DatoFormat() = default;

void F_DatoFormat::Load() {
  if (!objVisor) return;
  // The form is made once and used again by later calls.
  if (!d_->frm) d_->frm = std::make_unique<FrmDatoFormat>(*this);
  d_->frm->Load();
}

void F_DatoFormat::Show(relva::forms::Form* p_Propietario) {
  Load();
  // Without objVisor, Load makes no form and nothing is shown. Being modal, the call returns when
  // the window closes.
  if (d_->frm) d_->frm->Show(rf::vbModal, p_Propietario);
}

// Null until Load has made the form, which remains owned by this object.
relva::forms::Form* F_DatoFormat::Formulario() const { return d_->frm.get(); }

}  // namespace kelt_viewer
