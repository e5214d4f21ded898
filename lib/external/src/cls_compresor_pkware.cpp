/*
 * Runs relva::dcl over whole files and makes empty temporary files. In the two compressor methods
 * a std::exception gives a box and false, while a failed dcl result gives only false. The
 * temporary-file methods turn any exception into an empty string.
 */
#include "kestro_external/cls_compresor_pkware.h"

#include <exception>

#include "kestro_external/xgl_fic.h"
#include "relva/dcl/dcl.h"
#include "relva/forms/msgbox.h"
#include "relva/system/folders.h"

namespace kestro_external {

bool clsCompresorPkware::bPKWCompress(const std::string& sSource, const std::string& sDestiny) {
  try {
    int out = relva::dcl::CreateFile(sDestiny);
    int in = relva::dcl::OpenFile(sSource);
    bool ok = false;
    // Both 0 and -1 mean that there is no destination file; nothing is compressed then and the
    // result stays false.
    if (out != 0 && out != -1) {
      ok = relva::dcl::CompressH2H(in, out, 4096, 1) == relva::dcl::Result::Ok;
    }
    relva::dcl::CloseFile(out);
    relva::dcl::CloseFile(in);
    return ok;
  } catch (const std::exception& e) {
    relva::forms::MsgBox(e.what(), relva::forms::vbOKOnly);
    return false;
  }
}

bool clsCompresorPkware::bPKWExtract(const std::string& sSource, const std::string& sDestiny) {
  try {
    return relva::dcl::ExtractFile2File(sSource, sDestiny) == relva::dcl::Result::Ok;
  } catch (const std::exception& e) {
    relva::forms::MsgBox(e.what(), relva::forms::vbOKOnly);
    return false;
  }
}

std::string clsFicTemporal::strGetTempPath() {
  try {
    return relva::sys::TempFolder();
  } catch (...) {
    return {};
  }
}

std::string clsFicTemporal::strCrear() {
  try {
    std::string folder = strGetTempPath();
    if (folder.empty()) return {};
    int error = 0;
    // The error number is dropped here, so callers learn of a failure only from the empty name.
    return CrearFicheroUnico(folder, "QRM", error);
  } catch (...) {
    return {};
  }
}

}  // namespace kestro_external
