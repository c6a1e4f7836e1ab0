// The classic linear congruential generator of 15-bit values.
#include <w16/kernel.h>

namespace {
unsigned long RandomState = 1;
}

int Rand() {
  RandomState = (RandomState * 214013ul + 2531011ul) & 0xFFFFFFFFul;
  return int((RandomState >> 16) & 0x7FFF);
}

void Srand(unsigned seed) { RandomState = seed; }
