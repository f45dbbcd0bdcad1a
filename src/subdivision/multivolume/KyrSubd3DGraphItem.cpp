// The base of the volume decomposition graph's items.

#include "KyrSubd3DGraphItem.h"

#include "KyrSubdInternalError.h"

namespace {
constexpr unsigned kNotOverridden = 0x20002;
}  // namespace

KyrSubd3DGraphItem::~KyrSubd3DGraphItem() noexcept(false) { _Set = nullptr; }

void KyrSubd3DGraphItem::PropagateOwner(KyrSubdConnected3DBarSet*) {
  KyrSubdBlockThrowInternalError(kNotOverridden);
}

void KyrSubd3DGraphItem::Unlink(int&) { KyrSubdBlockThrowInternalError(kNotOverridden); }
