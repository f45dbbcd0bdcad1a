// The base of the volume decomposition graph's items.

#include "KyrSubd3DGraphObject.h"

#include "KyrSubdInternalError.h"

namespace {
constexpr unsigned kNotOverridden = 0x20002;
}  // namespace

KyrSubd3DGraphObject::~KyrSubd3DGraphObject() noexcept(false) { _Set = nullptr; }

void KyrSubd3DGraphObject::PropagateOwner(KyrSubdConnected3DBarSet*) {
  KyrSubdBlockThrowInternalError(kNotOverridden);
}

void KyrSubd3DGraphObject::Unlink(int&) { KyrSubdBlockThrowInternalError(kNotOverridden); }
