// The position of a skin against the other operand's multi-volume, stored on the skin, and the
// removal of several-face skins left on the other's geometric boundary.

#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdVolume.h"

namespace {

bool IsOpen(KyrSubdPosition position) {
  return position == KyrSubdPositionUnknown || position == KyrSubdPositionUnset;
}

}  // namespace

KyrSubdPosition KyrSubdIntersectionSkin::PositionVsMultiVolume(KyrSubdMultiVolume* multiVolume) {
  if (!multiVolume) KyrSubdBlockThrowInternalError(0x2000d);
  if (!IsOpen(_PropagPosiVs3DDisco)) return _PropagPosiVs3DDisco;

  KyrSubdVolume* found = nullptr;
  const KyrSubdPosition position = PositionVsVolumes(multiVolume->GetVolumes(), found);
  _PropagPosiVs3DDisco = position;
  if (position >= KyrSubdPositionKeep && position <= KyrSubdPositionKeepBoundary)
    _Action = position;
  else if (position >= KyrSubdPositionOut && position <= KyrSubdPositionGeomBoundary)
    _Position = position;

  // An inside skin lies in the volume that holds it.
  if (found) {
    if (position != KyrSubdPositionIn) KyrSubdBlockThrowInternalError(0x2000d);
    if (!_Container)
      found->LinkLowerDimContent(this, 0);
    else if (_Container != found)
      KyrSubdBlockThrowInternalError(0x2000d);
  }
  return position;
}

KyrSubdPosition KyrSubdIntersectionSkin::RemoveIfSeveralFaces() {
  if (_SharedFaces.GetCount() < 2) return _PropagPosiVs3DDisco;
  _PropagPosiVs3DDisco = KyrSubdPositionRemove;
  _Action = KyrSubdPositionRemove;
  return KyrSubdPositionRemove;
}
