#include "KyrSubdArrayArrayBoundingFaceP.h"

#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdInternalError.h"

bool KyrSubdArrayArrayBoundingFaceP::ContainsBoundingFace(const KyrSubdBoundingFace* face) const {
  for (int i = 0; i < GetCount(); ++i) {
    const KyrSubdArrayBoundingFaceP* inner = (*this)[i];
    if (!inner) KyrSubdBlockThrowInternalError();
    for (int j = 0; j < inner->GetCount(); ++j)
      if ((*inner)[j] == face) return true;
  }
  return false;
}
