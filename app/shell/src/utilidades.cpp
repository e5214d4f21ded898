#include "relva_shell/utilidades.h"

#include "relva_shell/programa.h"

#include "relva/forms/app.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/ini.h"
#include "relva/system/vbstring.h"

namespace relva {

using relva::sys::Trim;

VersionPrograma Version() {
  VersionPrograma v;
  v.Major = RELVA_VERSION_MAJOR;
  v.Minor = RELVA_VERSION_MINOR;
  v.Revision = RELVA_VERSION_REVISION;
  return v;
}

bool booDocumentosBorrador() {
  return sys::UCase(Trim(sys::GetProfileString(strFicheroINIPrograma(), "Documentos", "Borrador", "N"))) == "S";
}

void DescomponerCadena(std::string_view p_strCadena, std::string_view p_strSeparador,
                       relva::sys::Collection<std::string>& p_col, std::int16_t p_intMinimo, bool p_booTrim,
                       bool p_booClave) {
  p_col.Clear();
  char sep = p_strSeparador.empty() ? '|' : p_strSeparador.front();
  std::string resto(p_strCadena);
  auto anadir = [&](std::string pieza) {
    auto st = p_booClave ? p_col.Add(pieza, pieza) : p_col.Add(std::move(pieza));
    if (!st)
      forms::MsgBox(sys::ErrorDescription(st.Number()), forms::vbInformation,
                    "Funciones generales de cadenas de caracteres:DescomponerCadena");
    return static_cast<bool>(st);
  };
  while (!resto.empty()) {
    std::size_t p = resto.find(sep);
    std::string cabeza = p == std::string::npos ? resto : resto.substr(0, p);
    resto = p == std::string::npos ? std::string() : resto.substr(p + 1);
    if (p_booTrim) {
      cabeza = Trim(cabeza);
      resto = Trim(resto);
    }
    anadir(std::move(cabeza));
  }
  while (static_cast<long>(p_col.Count()) < p_intMinimo) {
    if (p_booClave && p_col.Exists(std::string())) break;
    if (!anadir(std::string())) break;
  }
}

void EscribirINIRuta(const std::string& p_strFicheroINI, const std::string& p_strSeccion,
                     const std::string& p_strClave, const std::string& p_strValor) {
  sys::Result r = sys::WriteProfileString(p_strFicheroINI, p_strSeccion, p_strClave, p_strValor);
  if (!r) forms::MsgBox(r.description, forms::vbInformation, "Leer INI");
}

void EnviarTecla_Tab(int& KeyAscii) {
  forms::SendTab();
  KeyAscii = 0;
}

std::string strTextoVersion(const VersionPrograma& v) {
  if (v.Revision == 0) return " (v" + std::to_string(v.Major) + "." + std::to_string(v.Minor) + ")";
  return " (Test v" + std::to_string(v.Major) + "." + std::to_string(v.Minor) + "." + std::to_string(v.Revision) +
         ")";
}

void PonerVersionEnTitulo(forms::Form& p_Form, const VersionPrograma& p_Version) {
  p_Form.setCaption(p_Form.Caption() + strTextoVersion(p_Version));
}

void PonerVersionEnTitulo(forms::Form& p_Form) { PonerVersionEnTitulo(p_Form, Version()); }

std::string strRutaCorta(const std::string& p_strRuta) { return Trim(sys::ShortPath(p_strRuta)); }

bool booEsDirectorio(const std::string& p_strRuta) {
  auto a = sys::GetAttr(p_strRuta);
  return a && (*a & sys::attr::kDirectory) != 0;
}

std::string strDirectorioSystem() {
  std::string s = sys::SystemFolder();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

void CrearDirectorio(const std::string& p_strRuta) { (void)sys::MkDir(p_strRuta); }

bool booCrearDirectorio(const std::string& p_strRuta) { return static_cast<bool>(sys::MkDir(p_strRuta)); }

bool booCrearRutaCompleta(const std::string& p_strRuta) {
  std::string ruta = p_strRuta;
  if (ruta.empty()) return true;
  if (ruta.back() != '/') ruta += '/';
  for (std::size_t i = 0; i < ruta.size(); ++i) {
    if (ruta[i] != '/') continue;
    std::string nivel = ruta.substr(0, i);
    if (nivel.empty() || nivel == "/" || nivel == "//" || nivel.back() == '/') continue;
    if (booEsDirectorio(nivel)) continue;
    if (!booCrearDirectorio(nivel)) return false;
  }
  return true;
}

}  // namespace relva
