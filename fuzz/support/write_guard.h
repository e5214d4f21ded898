#ifndef RELVA_FUZZ_WRITE_GUARD_H
#define RELVA_FUZZ_WRITE_GUARD_H
/* Arms and disarms the write guard (fuzz_support.h, WriteGuard). */
#ifdef __cplusplus
extern "C" {
#endif
void relva_fuzz_guard_begin(const char* folder);
void relva_fuzz_guard_end(void);
#ifdef __cplusplus
}
#endif
#endif
