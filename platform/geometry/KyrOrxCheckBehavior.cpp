/*
 * Each object saves the kind it displaces and its destructor restores it, so lifetimes must nest
 * strictly.
 */
#include "KyrOrxCheckBehavior.h"

namespace {
int currentKind = 0;
}  // namespace

KyrOrxCheckBehavior::KyrOrxCheckBehavior(int kind) : kind_(kind), previous_(currentKind) {
  currentKind = kind;
}

KyrOrxCheckBehavior::~KyrOrxCheckBehavior() { currentKind = previous_; }

int KyrOrxCheckBehavior::GetCurrentKind() { return currentKind; }
