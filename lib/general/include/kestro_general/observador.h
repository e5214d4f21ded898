#pragma once

// The observer pair, for classes that watch another object or can be watched. The library's
// own classes do nothing; an implementing class decides how observers are kept and notified.

#include <cstdint>
#include <string_view>

#include "relva/system/variant.h"
#include "relva_export.h"

namespace kestro_general {

class RELVA_EXPORT iObserver {
 public:
  virtual ~iObserver();
  virtual void obsUpdate(const relva::sys::Variant& p_varDatos = relva::sys::Variant(std::int16_t{0}));
};

class RELVA_EXPORT iObservable {
 public:
  virtual ~iObservable();
  virtual void addObserver(iObserver* p_obs, std::string_view p_strClave);
  virtual void deleteObserver(iObserver* p_obj, std::string_view p_strClave);
  virtual void deleteObservers();
  virtual std::int16_t countObserver();
  virtual void setChanged();
  virtual void clearChanged();
  virtual bool hasChanged();
  virtual void notifyObservers(const relva::sys::Variant& p_varDatos = relva::sys::Variant(std::int16_t{0}));
};

}  // namespace kestro_general
