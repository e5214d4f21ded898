#pragma once

// The window of the backup contents report and its column definitions.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kelt_screens/cls_manejador_controles.h"
#include "lista_ordenada.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/views.h"
#include "relva/forms/wait.h"

namespace kelt_backup {

// One column of the report, from a row of COPIASEGURIDAD_CAMPOS.
class clsCampoConsulta {
 public:
  std::string strNombre;
  std::string strIdioma;
  std::string strTipo;
  std::int32_t lngLongitud = 0;
  std::string strAlinecion;
  std::string strDescripcion;
  std::string strValorSeleccion;
  std::string strTitulo;
  bool booVisible = false;
  std::string strCampoTablaCas, strCampoTablaEus;

  bool booCargar(const FilaBAS& p_Valores);
  std::int32_t lngColAlignment() const;
  std::string strValorFormateado(const std::string& p_strValor) const;
  std::string strValorSQL() const;
  std::string strCampoTabla() const;
};

class F_INFORME_CS : public relva::forms::Form {
 public:
  F_INFORME_CS();

  const std::string& strIdioma() const { return strIdioma_; }
  void strIdioma(const std::string& p_strIdioma);
  void strTituloListaElementos(const std::string& p_strTitulo) { strTituloLista_ = p_strTitulo; }
  void strTituloNumElementos(const std::string& p_strTitulo) { strTituloNum_ = p_strTitulo; }

  std::string strBDE, strBDL, strConfiguracion, strRutaCs;
  relva::sys::Collection<std::string> colConsultas;
  relva::forms::Flag BooActivo;
  bool booAceptar = false;
  const std::string strNombre = "COPIASEGURIDAD_CAMPOS";

  void Form_Load() override;
  void Form_Resize() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // What the window holds, for its caller and its tests.
  relva::forms::Label* Lbl(int i) const { return FindAs<relva::forms::Label>("Lbl", i); }
  relva::forms::Label* LblDato(int i) const { return FindAs<relva::forms::Label>("LblDato", i); }
  relva::forms::Frame* Fra() const { return fra_; }
  relva::forms::ListView* LtCS() const { return ltcs_; }
  relva::forms::CommandButton* Cmd(int i) const { return FindAs<relva::forms::CommandButton>("Cmd", i); }
  clsListView& Lista() { return lista_; }
  const ColeccionFilas& colFilas() const { return colFilas_; }
  const relva::sys::Collection<clsCampoConsulta>& colCampos() const { return colCampos_; }
  static std::string strTexto(int p_intNumero);

 private:
  bool booInicializar();
  void CargarMensajes();
  void CargarPresentador(relva::db::Database& p_Dtb);
  void CargarDeclaraciones(relva::db::Database& p_Dtb);
  void LLenarLista();
  // The columns take the list's width: the room beyond their own widths goes first to the
  // columns whose texts are cut, then to the widest text column. None is made narrower than its
  // own width; a cell still cut shows its whole text as its tip.
  void AjustarColumnas();
  void MedirTextos();
  void ColumnaRedimensionada(int p_intColumna, int p_intPixeles);
  bool booRegistrada(const std::string& p_strConsulta) const;
  void ColumnaPulsada(int p_intColumna);

  std::string strIdioma_ = "C";
  int intBase_ = 100;
  std::string strTituloLista_, strTituloNum_;
  relva::sys::Collection<clsCampoConsulta> colCampos_;
  ColeccionFilas colFilas_;
  int intUltimaColumna_ = -1;
  long lngHueco_ = 0;
  // The columns' own widths in twips (the definitions', the saved ones, or the user's), which
  // the list keeps in its INI; what they are shown at may be wider.
  std::vector<long> anchosPropios_;
  bool booAjustando_ = false;
  // The room each cell's text takes, in pixels, row by row, for the rows of the last filling.
  std::vector<int> medidas_;
  int lngFilasMedidas_ = -1;
  clsListView lista_;
  kelt_screens::clsManejadorControles manejador_;
  relva::forms::Frame* fra_ = nullptr;
  relva::forms::ListView* ltcs_ = nullptr;
};

}  // namespace kelt_backup
