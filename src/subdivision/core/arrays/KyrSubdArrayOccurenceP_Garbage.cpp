/*
 * Forwards both cleanups to KyrSubdArrayGarbage, which must take the array by reference because
 * copying raises 0x20002.
 */
#include "KyrSubdArrayGarbage.h"
#include "KyrSubdArrayOccurenceP.h"

void KyrSubdArrayOccurenceP::CleanGarbage() { KyrSubdArrayGarbage::CleanGarbage(*this); }

void KyrSubdArrayOccurenceP::DestroyAll(KyrSubdArrayOccurenceP* replacements) {
  KyrSubdArrayGarbage::DestroyAll(*this, replacements);
}
