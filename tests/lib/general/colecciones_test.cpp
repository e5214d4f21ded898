/*
 * Pins down a keyed collection, typed reads over a collection of Variants, texts by language and
 * the observer base classes. Keys ignore case, positions start at 1, and a repeated key keeps the
 * first entry. Failed lookups give null, zero or an empty text, while a value that cannot be
 * converted gives an empty optional.
 */
#include "kestro_general/colecciones.h"

#include <gtest/gtest.h>

#include "kestro_general/observador.h"

using namespace kestro_general;
using relva::sys::Collection;
using relva::sys::Currency;
using relva::sys::Null;
using relva::sys::Variant;

namespace {

TEST(Coleccion, KeysAndPositions) {
  clsColeccion<std::string> c;
  EXPECT_EQ(c.lngCount(), 0);
  EXPECT_EQ(c.Item(1), nullptr);
  c.Add("x", "A");
  c.Add("y");
  c.Add("z", "B");
  c.Add("w", "a");    // a key already present (case ignored): nothing added
  c.Add("v", "   ");  // a blank key: added without a key
  EXPECT_EQ(c.lngCount(), 4);
  EXPECT_EQ(c.strClave(1), "A");
  EXPECT_EQ(c.strClave(2), "");
  EXPECT_EQ(c.strClave(3), "B");
  EXPECT_EQ(c.strClave(9), "");
  EXPECT_EQ(c.lngIndice("A"), 1);
  EXPECT_EQ(c.lngIndice("b"), 3);
  EXPECT_EQ(c.lngIndice("nada"), 0);
  EXPECT_EQ(*c.Item("a"), "x");
  EXPECT_EQ(*c.Item(1), "x");
  EXPECT_EQ(c.Item("nada"), nullptr);

  // Positions and keys follow a removal; an item without a key can be removed by position.
  c.Remove("A");
  EXPECT_EQ(c.lngIndice("B"), 2);
  EXPECT_EQ(c.strClave(2), "B");
  c.Remove(1);
  EXPECT_EQ(c.lngCount(), 2);
  // With x and then y removed, z has moved from position 3 to 1 and v follows it.
  EXPECT_EQ(*c.Item(1), "z");
  c.Remove("nada");
  EXPECT_EQ(c.lngCount(), 2);

  std::vector<std::string> vistos;
  for (const std::string& s : c) vistos.push_back(s);
  EXPECT_EQ(vistos, (std::vector<std::string>{"z", "v"}));
  c.Clear();
  EXPECT_EQ(c.lngCount(), 0);
  EXPECT_EQ(c.begin(), c.end());
  // Clear also forgets the keys; otherwise "A" would count as a duplicate and be dropped.
  c.Add("again", "A");
  EXPECT_EQ(c.lngIndice("A"), 1);
}

TEST(ColPropiedades, TypedReads) {
  Collection<Variant> reg;
  reg.Add(Variant("12,5"), "TEXTO");
  reg.Add(Variant(), "VACIO");
  reg.Add(Variant(Null{}), "NULO");
  reg.Add(Variant(2.5), "DBL");
  reg.Add(Variant(*Currency::Parse("1234.5678")), "CUR");
  reg.Add(Variant("abc"), "LETRAS");
  reg.Add(Variant("1.234,5"), "MILES");
  reg.Add(Variant(std::int32_t{100000}), "GRANDE");

  clsColPropiedades p;
  EXPECT_EQ(p.Propiedad("TEXTO"), nullptr);  // no collection yet
  EXPECT_FALSE(p.booExiste("TEXTO"));
  p.colPropiedades(&reg);

  EXPECT_EQ(p.strPropiedad("TEXTO"), "12,5");
  EXPECT_EQ(p.dblPropiedad("texto"), 12.5);
  EXPECT_EQ(p.lngPropiedad("TEXTO"), 12);  // half to even
  EXPECT_EQ(p.intPropiedad("DBL"), 2);
  // The stored text has a decimal comma while Currency::Parse is given a point, and both must
  // reach the same amount.
  EXPECT_EQ(p.curPropiedad("TEXTO"), Currency::Parse("12.5"));
  EXPECT_EQ(p.curPropiedad("CUR"), Currency::Parse("1234.5678"));
  EXPECT_EQ(p.dblPropiedad("MILES"), 1234.5);
  EXPECT_EQ(p.strPropiedad("DBL"), "2,5");

  // Empty and Null entries exist but hold no value, and read as zero or an empty text. A missing
  // name reads as zero too, so booExiste is what tells them apart.
  EXPECT_EQ(p.strPropiedad("VACIO"), "");
  EXPECT_EQ(p.lngPropiedad("VACIO"), 0);
  EXPECT_EQ(p.dblPropiedad("NULO"), 0.0);
  EXPECT_TRUE(p.booExiste("VACIO"));
  EXPECT_FALSE(p.booTieneValor("VACIO"));
  EXPECT_FALSE(p.booTieneValor("NULO"));
  EXPECT_FALSE(p.booExiste("NADA"));
  EXPECT_EQ(p.lngPropiedad("NADA"), 0);

  // A text that is no number, and an overflow, have no value.
  EXPECT_FALSE(p.lngPropiedad("LETRAS").has_value());
  // 100000 is beyond the 16-bit limit of 32767, so the integer read has no value while the long
  // read succeeds.
  EXPECT_FALSE(p.intPropiedad("GRANDE").has_value());
  EXPECT_EQ(p.lngPropiedad("GRANDE"), 100000);

  Variant v;
  // DBL was the fourth entry added; the out parameter receives the Variant itself, unconverted.
  EXPECT_TRUE(p.booTieneValor(4, &v));
  EXPECT_EQ(v, Variant(2.5));
  ASSERT_NE(p.Propiedad("CUR"), nullptr);
}

TEST(TextoIdioma, OneTextPerLanguage) {
  clsTextoIdioma t;
  EXPECT_EQ(t.intCount(), 0);
  EXPECT_EQ(t.strTexto("C"), "");
  t.Add("C", "  Hola  ");
  t.Add("E", "Kaixo");
  // "c" matches the language "C" already present, so this text is dropped and the count stays at
  // 2.
  t.Add("c", "Otra");
  EXPECT_EQ(t.intCount(), 2);
  EXPECT_EQ(t.strTexto("C"), "Hola");
  EXPECT_EQ(t.strTexto("E"), "Kaixo");
  EXPECT_EQ(t.strTexto("F"), "");
}

TEST(Observadores, LibraryClassesDoNothing) {
  iObservable o;
  iObserver w;
  // Registering is accepted but stores nothing, and setChanged leaves the flag down, as the checks
  // below show.
  o.addObserver(&w, "w");
  o.setChanged();
  o.notifyObservers();
  EXPECT_EQ(o.countObserver(), 0);
  EXPECT_FALSE(o.hasChanged());

  struct Contador : iObserver {
    int veces = 0;
    void obsUpdate(const Variant&) override { ++veces; }
  } c;
  // The call goes through the base because the default argument is declared there; the override
  // has none, so c.obsUpdate() would not compile.
  iObserver& base = c;
  base.obsUpdate();
  EXPECT_EQ(c.veces, 1);
}

}  // namespace
