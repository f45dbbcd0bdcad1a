/*
 * Collects, in the order offered, the bodies a running transaction takes over; a declined body
 * leaves the list unchanged.
 */
#include "KyrOrxMultiCopyPasteTransaction.h"

KyrOrxMultiCopyPasteTransaction::KyrOrxMultiCopyPasteTransaction(bool takeBodies)
    : KyrOrxTransaction(kKind, nullptr), takeBodies_(takeBodies) {}

KyrOrxMultiCopyPasteTransaction::~KyrOrxMultiCopyPasteTransaction() = default;

bool KyrOrxMultiCopyPasteTransaction::AddBodyForCompleted(KyrBody* body) {
  if (!body || !takeBodies_) return false;
  bodies_.push_back(body);
  return true;
}
