// The engine's record of a face shared by the operands of a dynamic boolean.

#include "KyrSubdSharedFaceData.h"

#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdInternalError.h"

namespace {
// The serial of the next record; process-wide.
int32_t gNextSharedFaceData = 0;
}  // namespace

KyrSubdSharedFaceData::KyrSubdSharedFaceData(KyrSubdFace* face, KyrSubdVolume* volume1,
                                             KyrSubdVolume* volume2)
    : _Serial(gNextSharedFaceData++), _Face(face), _Volume1(volume1), _Volume2(volume2) {}

KyrSubdSharedFaceData::~KyrSubdSharedFaceData() { Clear(); }

void KyrSubdSharedFaceData::AddBoundingFace(KyrSubdBoundingFace* face) {
  if (!face) KyrSubdBlockThrowInternalError();
  if (!_BoundingFaces) {
    _BoundingFaces = new KyrSubdArrayBoundingFaceP(4);
    if (!_BoundingFaces) KyrSubdBlockThrowInternalError();
  }
  _BoundingFaces->Add(face);
}

void KyrSubdSharedFaceData::Clear() {
  if (_BoundingFaces) {
    delete _BoundingFaces;
    _BoundingFaces = nullptr;
  }
  _Face = nullptr;
  _Volume1 = nullptr;
  _Volume2 = nullptr;
}
