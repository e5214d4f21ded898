#include "kestro_general/observador.h"

namespace kestro_general {

iObserver::~iObserver() = default;
void iObserver::obsUpdate(const relva::sys::Variant&) {}

iObservable::~iObservable() = default;
void iObservable::addObserver(iObserver*, std::string_view) {}
void iObservable::deleteObserver(iObserver*, std::string_view) {}
void iObservable::deleteObservers() {}
std::int16_t iObservable::countObserver() { return 0; }
void iObservable::setChanged() {}
void iObservable::clearChanged() {}
bool iObservable::hasChanged() { return false; }
void iObservable::notifyObservers(const relva::sys::Variant&) {}

}  // namespace kestro_general
