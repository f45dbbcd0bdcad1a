#include "KyrSubdArrayArrayBoundingFaceP.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdInternalError.h"

// Each inner array is walked up to the count it has when its walk starts; the faces write their
// two shells into the same pair of pointers, set to null once before the walk.
bool KyrSubdArrayArrayBoundingFaceP::ContainsFaceLyingOnShell(KyrVqShell* shell) const {
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  for (int i = 0; i < GetCount(); ++i) {
    KyrSubdArrayBoundingFaceP* faces = (*this)[i];
    if (!faces) KyrSubdBlockThrowInternalError();
    const int count = faces->GetCount();
    for (int j = 0; j < count; ++j) {
      KyrSubdBoundingFace* face = (*faces)[j];
      if (!face) KyrSubdBlockThrowInternalError();
      face->RetrieveShells(first, second);
      if (first == shell || second == shell) return true;
    }
  }
  return false;
}
