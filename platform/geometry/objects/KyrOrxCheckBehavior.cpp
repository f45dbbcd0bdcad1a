#include "KyrOrxCheckBehavior.h"

namespace {
const KyrOrxCheckBehavior* current = nullptr;
}  // namespace

KyrOrxCheckBehavior::KyrOrxCheckBehavior(int kind, unsigned filterFlags)
    : kind_(kind), filterFlags_(filterFlags), previous_(current) {
  current = this;
}

// A behaviour that dies before a newer one leaves the chain where it stands, so that the newer
// one later puts back the behaviour before it.
KyrOrxCheckBehavior::~KyrOrxCheckBehavior() {
  if (current == this) {
    current = previous_;
    return;
  }
  for (const KyrOrxCheckBehavior* newer = current; newer; newer = newer->previous_) {
    if (newer->previous_ == this) {
      const_cast<KyrOrxCheckBehavior*>(newer)->previous_ = previous_;
      return;
    }
  }
}

int KyrOrxCheckBehavior::GetCurrentKind() { return current ? current->kind_ : 0; }

const KyrOrxCheckBehavior* KyrOrxCheckBehavior::GetCurrentFilter() { return current; }
