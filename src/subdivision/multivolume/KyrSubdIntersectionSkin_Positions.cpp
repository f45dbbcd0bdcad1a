// The isolation of a skin that the engine drops, the cleaning of a leftover skin and the
// boundaries of a skin (its faces).

#include "KyrSubd3DBar.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"

namespace {

// Hands the live equivalent faces of a skin to the garbage list and empties the array.
void DropEquivalentFaces(KyrSubdArrayBoundingFaceP& faces) {
  for (int i = 0; i < faces.GetCount(); ++i) {
    KyrSubdOccurence* face = faces[i];
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(face)) continue;
    face->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(face);
  }
  faces.RemoveAllFrom(0);
}

}  // namespace

void KyrSubdIntersectionSkin::Isolate() {
  if (_Container) _Container->UnlinkLowerDimContent(this, 0);
  bool duplicated = false;
  if (_Duplicate && _Duplicate->_Duplicate == this) {
    _Duplicate->_Duplicate = nullptr;
    duplicated = true;
  }
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = _SharedFaces[i];
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    if (face->GetShared() != this && face->GetShared() != nullptr) continue;
    face->SetShared(nullptr);
    if (duplicated) continue;
    face->SetOriVsShared(KyrSubdBooleanUnset);
    if (!face->GetConfusedFace()) face->SetOriVsClass(KyrSubdBooleanUnset);
  }
  if (_Scar.GetCount() != 0) KyrSubdBlockThrowInternalError(0x2000c);
  DropEquivalentFaces(_EquivalentFaces);
  if (KyrSubd3DBar* bar = _3DBar) {
    // The bar no longer names this skin before it goes, so that its teardown leaves it alone.
    ClearBarLinks(true);
    delete bar;
  }
}

KyrSubdBoolean KyrSubdIntersectionSkin::IsolateCleaner() {
  for (int i = 0; i < _SharedFaces.GetCount(); ++i)
    if (_SharedFaces[i]) _SharedFaces[i]->SetShared(nullptr);
  _SharedFaces.RemoveAllFrom(0);
  TakeOffScars();
  DropEquivalentFaces(_EquivalentFaces);
  return KyrSubdBooleanTrue;
}

void KyrSubdIntersectionSkin::GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension,
                                            KyrSubdBoolean recursive, KyrSubdArrayBoolean* flags) {
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = _SharedFaces[i];
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    if (dimension == KyrSubdBooleanUnset || dimension == KyrSubdBooleanFalse) {
      result.Add(face);
      if (flags) flags->Add(KyrSubdBooleanTrue);
    }
    if (recursive == KyrSubdBooleanTrue && dimension <= 1) {
      KyrSubdArrayOccurenceP below;
      KyrSubdArrayBoolean belowFlags;
      face->GetBoundaries(below, dimension, KyrSubdBooleanTrue, &belowFlags);
      for (int k = 0; k < below.GetCount(); ++k) result.Add(below[k]);
      if (flags)
        for (int k = 0; k < belowFlags.GetCount(); ++k) flags->Add(belowFlags[k]);
    }
  }
}
