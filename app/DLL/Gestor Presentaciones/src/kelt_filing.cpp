// The library Kelt_Filing holds the presentation manager and the shared dialogs whole: their
// code is built in the static libraries kelt_filing_presentacion and kelt_filing_helpers, and
// this library exports their public classes.
