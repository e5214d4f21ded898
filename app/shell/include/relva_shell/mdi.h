#pragma once

// The main window: the frame of the declarant and recipient lists, the menu bar of every
// command, and the program's current language. Its captions are those of screen "MDI"; the
// program ends when it unloads (the managers are released then).
//
// What its commands start comes from the other parts of the program through Componentes()
// (componentes.h); an entry whose component is not registered stays disabled. The list
// windows reach the main window through VentanaPrincipal() (relva_main.h) and open one another
// with ListaDeclarantes and ListaPerceptores.

#include <memory>
#include <string>
#include <vector>

#include "kelt_objects/tipos.h"
#include "relva/forms/form.h"

namespace relva::forms {
class Menu;
}

namespace relva {

class Mdi : public relva::forms::MdiForm {
 public:
  Mdi();
  ~Mdi() override;

  const std::string& strIdioma() const { return strIdioma_; }
  // "E" when the text, trimmed and in upper case, is "E"; otherwise "C". Reloads nothing.
  void strIdioma(const std::string& p_strIdioma);
  bool booEsperando() const { return booEsperando_; }
  bool booEscudoMostrado() const { return booEscudoMostrado_; }

  // Opens the declarant list as a child window, after releasing every declarant lock of this
  // workstation; with the flag it opens on the row of the record's "NIF".
  void ListaDeclarantes(kelt_objects::ValoresObjeto& p_Declarante, bool& p_booSeleccionar);
  // Opens the recipient list of the declarant as a child window.
  void ListaPerceptores(kelt_objects::ValoresObjeto& p_Declarante, kelt_objects::ValoresObjeto& p_Perceptor);

  // A menu entry by control name and index (every entry but MnuDec is element 0).
  relva::forms::Menu* Menu(const std::string& p_strNombre, int p_intIndice = 0) const;
  // Enables the entries whose components are registered (also run at load).
  void ActualizarMenus();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

 private:
  void CambiarIdioma(const std::string& elegido);
  void CargarTextos();
  // The commands.
  void AbrirDeclarantes();
  void Consultas();
  void HacerCopia();
  void RecuperarCopia();
  void ImportarDatos();
  void Visor();
  void Impresion();
  void Presentador();
  void Documento(int tipo);
  void Instrucciones();
  void AtencionConsultas();
  // The common rules.
  bool booComprobarPresentador();
  bool booAccesoExclusivo();
  void AccesoCompartido();
  void EmpezarEspera();
  void TerminarEspera();
  void ReabrirEscritura();
  std::vector<relva::forms::Form*> ListasAbiertas() const;
  void MostrarHija(std::unique_ptr<relva::forms::Form> lista);

  std::string strIdioma_ = "C";
  bool booEscudoMostrado_ = false;
  bool booEsperando_ = false;
  std::vector<std::unique_ptr<relva::forms::Form>> hijos_;
};

}  // namespace relva
