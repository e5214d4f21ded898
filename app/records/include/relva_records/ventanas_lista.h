#pragma once

// The list windows of the return records, child windows of the main window: the declarants
// (F_DECLARANTE_LISTA, list LST01_ITEM) and one declarant's recipients (F_PERCEPTOR_LISTA, list
// LST03_ITEM). Their buttons start the work on the selected record; creating and changing open
// the entry windows and wait for them, and while an entry window is open the list's own
// commands are disabled, so that no second window opens on the same record.
//
// The declarant list holds the user's lock on the declarant (object "DECLARANTE", its NIF) while
// a command works on it, and while the declarant's recipient list is open; the main window's
// ListaDeclarantes releases it.

#include <memory>
#include <string>
#include <vector>

#include "kelt_objects/tipos.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva_lista/ctrl_lista.h"
#include "relva_records/controladores.h"

namespace relva {

class F_DECLARANTE_LISTA : public forms::Form {
 public:
  F_DECLARANTE_LISTA();
  std::string strIdioma = "C";
  kelt_objects::colObjetos Datos;  // "DECLARANTE", not read
  bool booSeleccionar = false;
  std::string strNif;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_Unload(int& Cancel) override;

  forms::Frame* fra[1] = {};
  forms::PictureBox* imgEscudo = nullptr;
  forms::Label* lblTitulo = nullptr;
  forms::Label* lblDat = nullptr;
  ctrlLista* grdDeclarantes = nullptr;
  forms::CommandButton* cmd[8] = {};
  forms::Menu* mnu = nullptr;
  forms::Menu* mnuOtrasOpciones = nullptr;
  forms::Menu* mnuDAdjuntos[4] = {};  // 1 to 3

  // The entry window a command is waiting for, while it waits (for the tests).
  forms::Form* VentanaAbierta() const { return abierta_; }
  // The list's own commands, for the tests: a button press or the list's double click.
  void cmd_Click(int i);

 private:
  void Editar(int i, const std::string& nif);
  void Borrar(const std::string& nif);
  void Resumen(const std::string& nif);
  void ModificarNif(const std::string& nif);
  void Perceptores(const std::string& nif);
  void mnuDAdjuntos_Click(int i);
  void Seleccionar(const std::string& nif);
  // Shows the entry window and waits for it; once it is accepted the list is reloaded on the
  // declarant it saved.
  template <class V>
  void EsperarYRecargar(V& ventana, const std::string& nif, const std::string& titulo);

  clsDeclarante declarante_;
  clsDeclaracion declaracion_;
  clsPerceptor perceptor_;
  bool booPrimeraActivacion = true;
  forms::Form* abierta_ = nullptr;
};

class F_PERCEPTOR_LISTA : public forms::Form {
 public:
  F_PERCEPTOR_LISTA();
  std::string strIdioma = "C";
  kelt_objects::colObjetos Datos;  // "DECLARANTE" (NIF and NOMBRE read), "PERCEPTOR" not used

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_Unload(int& Cancel) override;

  forms::Frame* Fra[1] = {};
  forms::PictureBox* imgEscudo = nullptr;
  forms::Label* lblTitulo = nullptr;
  forms::Label* lblDat = nullptr;
  ctrlLista* grdPerceptores = nullptr;
  forms::CommandButton* cmd[5] = {};
  forms::Menu* Mnu = nullptr;

  forms::Form* VentanaAbierta() const { return abierta_; }
  void cmd_Click(int i);

 private:
  void Editar(bool nuevo, std::string nif, std::string codigo, std::int32_t numero);
  void Borrar(const std::string& nif, const std::string& codigo, std::int32_t numero);
  void ModificarNif(std::string nif, const std::string& codigo, std::int32_t numero);
  void RefrescarYPosicionar(const std::string& nif, const std::string& codigo, std::int32_t numero);

  clsPerceptor perceptor_;
  // The declarant whose lock this list keeps.
  std::string strRetenido_;
  bool booRetenido_ = false;
  forms::Form* abierta_ = nullptr;
};

}  // namespace relva
