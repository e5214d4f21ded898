#pragma once

// Symbols are hidden by default; the public classes and functions of a library carry this mark.
#define RELVA_EXPORT __attribute__((visibility("default")))
