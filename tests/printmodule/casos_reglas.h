/*
 * Builds the table of cases from which the process tests make data files and take the error codes
 * they expect. A runner creates a sample with the case's numbers of returns and recipients,
 * applies `cambio`, matches the totals if `cuadrar` is set, runs the program and compares the
 * codes it reads back with `codigos`. Cases ending in "102" break nothing: they pin what has to be
 * accepted, so a rule that becomes too strict fails too. Cases of one return may be gathered into
 * one presentation, so their changes have to stay inside that return.
 */
#pragma once
// The form's rules, each broken once in a data file that is otherwise valid: the change, and the
// codes the error file lists after its start note.
#include <functional>
#include <string>
#include <vector>

#include "mirkan_prueba.h"

namespace prueba_mirkan {

using Cambio = std::function<void(Datos&)>;
// Filled by position in the table below, so the order of the fields matters; `detiene` is last and
// has a default, which lets most rows leave it out.
struct Caso {
  const char* que;
  // Size of the sample before the change. `cambio` indexes it unchecked: a row that touches `P(d,
  // 0, 1)` needs 2 recipients, and one that touches `declaraciones[1]` needs 2 returns.
  int declarantes, perceptores;
  // Edits the sample in place. With `declarantes` 1 it may be given a `Datos` that holds that
  // return and no presenter, and only `declaraciones[0]` is kept afterwards, so it must not touch
  // `r0` or `r6`.
  Cambio cambio;
  // False where a declared total is itself what the case breaks, since matching the totals again
  // would undo the change.
  bool cuadrar;  // declared totals made to match the records after the change
  // Compared in order and in full. The last entry is the run's closing note, "102" or "103";
  // runners drop it to get the items of the return alone, so the list must not be empty.
  std::vector<std::string> codigos;
  // Such a case cannot share a presentation with others, as the returns after it would go unread.
  // It runs with a second return behind it, and the presenter's totals then fail too: {"834",
  // "099", "103"} is expected as 094, 834, 099, 800, 801, 103.
  bool detiene = false;  // the record is refused, which stops the reading of the data file
};

// Both indexes count from 0, so `P(d, 0, 1)` is the second recipient of the first return. It
// returns a reference, so chained `Pon` calls change the sample itself; adding records may
// invalidate it.
inline Registro& P(Datos& d, int decl, int perc) { return d.declaraciones[decl].r2[perc]; }

// A case of one return (`declarantes` 1) whose declared totals follow its records (`cuadrar`)
// and whose record is not refused (`detiene`) fails in that return alone.
inline std::vector<Caso> CasosReglas() {
  // Captured by value below, because the lambdas outlive this function inside the returned vector.
  const std::string nifPersona = NifPersona(12345678);
  // Amounts are in cents and percentages in hundredths: 100000 at 749 is 1,000.00 at 7.49 %, which
  // gives 7490. Rows that test the percentage set the matching withholding so that 838 stays out.
  // For 100.00 at 15 % the exact withholding is 15.00: 1800 is accepted, while 1801 and 1199 give
  // 838.
  return {
      // ---- recipients' amounts (the declared totals follow the records)
      {"modality 0", 1, 2, [](Datos& d) { P(d, 0, 0).Pon("MODALIDAD", 0); }, true, {"825", "099", "103"}},
      {"modality 3", 1, 2, [](Datos& d) { P(d, 0, 1).Pon("MODALIDAD", 3); }, true, {"825", "099", "103"}},
      {"base 0 with nothing withheld", 1, 2,
       [](Datos& d) { P(d, 0, 0).Pon("BASE_RETENCIONES", 0).Pon("PORCENTAJE", 0).Pon("RETENCIONES", 0); }, true,
       {"824", "817", "099", "103"}},
      {"negative base without accrual year", 1, 2,
       [](Datos& d) { P(d, 0, 0).Pon("SIGNO_BASE", "N").Pon("PORCENTAJE", 0).Pon("RETENCIONES", 0); }, true,
       {"822", "826", "099", "103"}},
      {"negative base at 15 %", 1, 2,
       [](Datos& d) { P(d, 0, 0).Pon("SIGNO_BASE", "n").Pon("EJERDEV", 2004); }, true, {"823", "099", "103"}},
      {"percentage 7.49", 1, 2,
       [](Datos& d) { P(d, 0, 0).Pon("BASE_RETENCIONES", 100000).Pon("PORCENTAJE", 749).Pon("RETENCIONES", 7490); },
       true, {"820", "099", "103"}},
      {"percentage 16", 1, 2,
       [](Datos& d) { P(d, 0, 0).Pon("BASE_RETENCIONES", 100000).Pon("PORCENTAJE", 1600).Pon("RETENCIONES", 16000); },
       true, {"820", "099", "103"}},
      {"percentage 0 with a positive base", 1, 2,
       [](Datos& d) { P(d, 0, 0).Pon("PORCENTAJE", 0).Pon("RETENCIONES", 0); }, true, {"821", "099", "103"}},
      {"percentage without withholding", 1, 2, [](Datos& d) { P(d, 0, 0).Pon("RETENCIONES", 0); }, true,
       {"819", "838", "099", "103"}},
      {"withholding equal to the base", 1, 2,
       [](Datos& d) { P(d, 0, 0).Pon("RETENCIONES", P(d, 0, 0).Valor("BASE_RETENCIONES")); }, true,
       {"817", "838", "099", "103"}},
      {"withholding 18.01 on 100.00 at 15 %", 1, 2,
       [](Datos& d) { P(d, 0, 0).Pon("BASE_RETENCIONES", 10000).Pon("RETENCIONES", 1801); }, true,
       {"838", "099", "103"}},
      {"withholding 11.99 on 100.00 at 15 %", 1, 2,
       [](Datos& d) { P(d, 0, 0).Pon("BASE_RETENCIONES", 10000).Pon("RETENCIONES", 1199); }, true,
       {"838", "099", "103"}},
      {"accrual year 1994", 1, 2, [](Datos& d) { P(d, 0, 0).Pon("EJERDEV", 1994); }, true, {"830", "099", "103"}},
      {"accrual year 2006", 1, 2, [](Datos& d) { P(d, 0, 0).Pon("EJERDEV", 2006); }, true, {"827", "099", "103"}},
      {"negative base with accrual year 2005", 1, 2,
       [](Datos& d) { P(d, 0, 0).Pon("SIGNO_BASE", "N").Pon("PORCENTAJE", 0).Pon("RETENCIONES", 0).Pon("EJERDEV", 2005); },
       true, {"102"}},
      {"percentage 7.5", 1, 2,
       [](Datos& d) { P(d, 0, 0).Pon("BASE_RETENCIONES", 100000).Pon("PORCENTAJE", 750).Pon("RETENCIONES", 7500); },
       true, {"102"}},
      {"withholding 18.00 on 100.00 at 15 %", 1, 2,
       [](Datos& d) { P(d, 0, 0).Pon("BASE_RETENCIONES", 10000).Pon("RETENCIONES", 1800); }, true, {"102"}},
      {"accrual years 1995 and 2004", 1, 2,
       [](Datos& d) {
         // The accepted neighbours of the accrual years refused elsewhere in the table (1994 with
         // 830, 2006 with 827), one per recipient so that a single run covers both.
         P(d, 0, 0).Pon("EJERDEV", 1995);
         P(d, 0, 1).Pon("EJERDEV", 2004);
       },
       true, {"102"}},
      // ---- recipients' identity
      {"no recipient NIF", 1, 2, [](Datos& d) { P(d, 0, 0).Pon("NIF_PERCEPTOR", ""); }, true, {"813", "099", "103"}},
      {"both NIFs", 1, 2, [](Datos& d) { P(d, 0, 0).Pon("NIF_REPRESENTANTE", NifPersona(7)); }, true,
       {"813", "099", "103"}},
      {"recipient NIF with a wrong letter", 1, 2, [](Datos& d) { P(d, 0, 0).Pon("NIF_PERCEPTOR", "30010001A"); },
       true, {"810", "099", "103"}},
      {"representative of two words", 1, 2,
       [nifPersona](Datos& d) {
         // The recipient's own NIF is emptied because having both NIFs gives 813. The
         // representative's NIF is valid, which leaves the two-word name as the only thing to
         // complain about.
         P(d, 0, 0).Pon("NIF_PERCEPTOR", "").Pon("NIF_REPRESENTANTE", nifPersona).Pon("NOMBRE", "GARCIA JUAN");
       },
       true, {"012", "099", "103"}},
      {"foreigner of one word", 1, 2,
       [](Datos& d) { P(d, 0, 0).Pon("NIF_PERCEPTOR", NieExtranjero(1234567)).Pon("NOMBRE", "SMITH"); }, true,
       {"013", "099", "103"}},
      {"foreigner of two words", 1, 2,
       [](Datos& d) { P(d, 0, 0).Pon("NIF_PERCEPTOR", NieExtranjero(1234567)).Pon("NOMBRE", "SMITH JOHN"); }, true,
       {"102"}},
      {"an entity of one word", 1, 2,
       [](Datos& d) { P(d, 0, 0).Pon("NIF_PERCEPTOR", CifEntidad('A', 55)).Pon("NOMBRE", "ACME"); }, true, {"102"}},
      {"a natural person's NIF with a wrong letter and a short name", 1, 2,
       [](Datos& d) { P(d, 0, 0).Pon("NIF_PERCEPTOR", "30010001A").Pon("NOMBRE", "GARCIA JUAN"); }, true,
       {"810", "012", "099", "103"}},
      {"declarant NIF of the recipient record", 1, 2,
       [](Datos& d) { P(d, 0, 1).Pon("NIF_DECLARANTE", CifEntidad('B', 999)); }, true, {"814", "099", "103"}},
      {"recipient is the declarant", 1, 2,
       [](Datos& d) { P(d, 0, 1).Pon("NIF_PERCEPTOR", d.declaraciones[0].r1.Valor("NIF")); }, true,
       {"815", "099", "103"}},
      {"recipient of another exercise", 1, 2, [](Datos& d) { P(d, 0, 0).Pon("EJERCICIO", 2004); }, true,
       {"834", "099", "103"}},
      // ---- declarant and return
      {"declarant of another exercise", 1, 2, [](Datos& d) { d.declaraciones[0].r1.Pon("EJERCICIO", 2004); }, true,
       {"834", "099", "103"}, true},
      {"declarant NIF invalid in both records", 1, 2,
       [](Datos& d) {
         // Loops over pointers, as a braced list of the records themselves would hold copies and
         // leave the sample unchanged. Both records get the same NIF, yet 833 is still expected
         // after 802.
         for (auto* r : {&d.declaraciones[0].r1, &d.declaraciones[0].r8}) r->Pon("NIF", "B00000001");
         // The recipients follow the new NIF, so they do not add the mismatch that 814 stands for
         // in its own case.
         for (auto& x : d.declaraciones[0].r2) x.Pon("NIF_DECLARANTE", "B00000001");
       },
       true, {"802", "833", "099", "103"}, true},
      {"type-8 NIF of another declarant", 1, 2,
       [](Datos& d) { d.declaraciones[0].r8.Pon("NIF", CifEntidad('A', 4242)); }, true, {"833", "099", "103"}, true},
      {"complementary mark X", 1, 2, [](Datos& d) { d.declaraciones[0].r1.Pon("DECL_COMPLEMENTARIA", "X"); }, true,
       {"835", "099", "103"}},
      {"substitutive mark X", 1, 2, [](Datos& d) { d.declaraciones[0].r1.Pon("DECL_SUSTITUTIVA", "X"); }, true,
       {"836", "099", "103"}},
      {"complementary and substitutive", 1, 2,
       [](Datos& d) { d.declaraciones[0].r1.Pon("DECL_COMPLEMENTARIA", "C").Pon("DECL_SUSTITUTIVA", "s"); }, true,
       {"837", "099", "103"}},
      {"one recipient more declared", 1, 2,
       [](Datos& d) { d.declaraciones[0].r1.Pon("TOTAL_PERCEPTORES", 3); }, false, {"801", "099", "103"}},
      {"declared base a cent off", 1, 2,
       [](Datos& d) {
         // `Valor` gives text, and `std::stoll` throws on an empty one, so the sample's total must
         // be filled in before the change. One more is one cent too many.
         d.declaraciones[0].r1.Pon("BASE_RETENCIONES", std::stoll(d.declaraciones[0].r1.Valor("BASE_RETENCIONES")) + 1);
       },
       false, {"840", "099", "103"}},
      {"declared withholdings a cent off", 1, 2,
       [](Datos& d) {
         // One cent too few here, against one too many for the base, so the two cases cover a
         // difference in each direction.
         d.declaraciones[0].r1.Pon("RETENCIONES", std::stoll(d.declaraciones[0].r1.Valor("RETENCIONES")) - 1);
       },
       false, {"841", "099", "103"}},
      // ---- presenter and presentation (a presenter record that fails its rules stops the reading,
      // so the presentation has presenter records and no return: "851")
      {"presenter with one declared return", 2, 1, [](Datos& d) { d.r0->Pon("TOTAL_DECLARANTES", 1); }, false,
       {"847", "851", "103"}},
      {"three returns declared, two read", 2, 1, [](Datos& d) { d.r0->Pon("TOTAL_DECLARANTES", 3); }, false,
       {"800", "103"}},
      {"presenter's recipients off", 2, 1, [](Datos& d) { d.r0->Pon("TOTAL_PERCEPTORES", 5); }, false,
       {"801", "103"}},
      {"two returns of one declarant", 2, 1,
       [](Datos& d) {
         // Copies the whole return, not just its NIF, so the recipients still name their own
         // declarant and only 832 is raised.
         d.declaraciones[1] = d.declaraciones[0];
         // A reference of its own for the copy, so that what repeats is the declarant and not the
         // reference.
         d.declaraciones[1].r1.Pon("REFERENCIA", "R000000000009");
       },
       true, {"832", "103"}},
      {"contact person of one word", 2, 1, [](Datos& d) { d.r0->Pon("NOMBRE_CONTACTO", "MIKEL"); }, true,
       {"848", "851", "103"}},
      {"presenter's NIFs differ", 2, 1, [](Datos& d) { d.r6->Pon("NIF", CifEntidad('B', 1111)); }, true,
       {"811", "851", "103"}},
      {"presenter's NIF invalid", 2, 1,
       [](Datos& d) {
         // Both presenter records take the same invalid NIF. Changing one alone would make them
         // differ, which gives 811 as well and would hide whether the NIF itself was checked.
         d.r0->Pon("NIF", "B76543210");
         d.r6->Pon("NIF", "B76543210");
       },
       true, {"811", "851", "103"}},
      {"presenter's type-6 record of another exercise", 2, 1, [](Datos& d) { d.r6->Pon("EJERCICIO", 2004); }, true,
       {"834", "851", "103"}},
      {"two returns without a presenter", 2, 1,
       [](Datos& d) {
         // Both presenter records go, leaving two returns with nothing before them. `cuadrar` is
         // set, so the totals are matched with `r0` already empty.
         d.r0.reset();
         d.r6.reset();
       },
       true, {"850", "103"}},
      // ---- required data
      {"exercise 0000", 1, 2, [](Datos& d) { P(d, 0, 1).Pon("EJERCICIO", 0); }, true, {"095", "834", "099", "103"}},
  };
}

}  // namespace prueba_mirkan
