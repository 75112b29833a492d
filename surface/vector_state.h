#pragma once

// Clean upper vector state for the program's own point loops. Qt's painting, as some
// distributions build it (QImage::fill among others), stores through the 256-bit registers and
// returns without clearing their upper halves. Until they are cleared, every 128-bit (non-VEX)
// instruction that follows on such a CPU either waits to merge with them or carries a false
// dependency on them, and the scalar double arithmetic of a curve run slows two- to five-fold.
// clearUpperVectorState() clears them where the program returns from Qt's painting into its own
// loops. It changes no value: only the upper halves, which no code of the program uses, are
// zeroed.

namespace zorvel
{

inline void clearUpperVectorState()
{
#if defined(__x86_64__) || defined(__i386__)
    // vzeroupper is an AVX instruction, which a CPU without AVX would not execute; such a CPU has
    // no upper halves to clear either.
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx) {
        __asm__ volatile("vzeroupper");
    }
#endif
}

} // namespace zorvel
