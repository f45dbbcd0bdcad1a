// The position of a face next to one of its edges against the operands as they came in: a
// duplicated volume answers through the original it was duplicated from, so that a scar is
// judged against the operand's own volume.

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrSubdVolumeDuplicationMemory.h"
#include "KyrSurface.h"

KyrSubdPosition KyrSubdMultiVolume::PositionNearEdge(KyrSubdOccurence* face,
                                                     KyrSubdOccurence* edge) {
  if (!IsLive(face) || !IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  auto* subdFace = static_cast<KyrSubdFace*>(face);
  KyrSubdBoundingEdge* boundary = edge->CastToBoundingEdge();
  if (face->IsFace() != KyrSubdBooleanTrue || !boundary) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSurface* surface = subdFace->GetSupportSurface();
  if (!surface) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdVolumeDuplicationMemory* memory = KyrSubdVolumeDuplicationMemory::GetCurrent();
  if (_Volumes.GetCount() == 0) return KyrSubdPositionOut;
  bool allOut = true;
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = _Volumes[i];
    if (!IsLive(volume)) KyrSubdBlockThrowInternalError(0x2000d);
    if (memory) {
      volume = memory->GetOriginalVolume(volume);
      if (!IsLive(volume)) KyrSubdBlockThrowInternalError(0x2000d);
    }
    KyrSurParam param;
    KyrSubdPosition position = KyrSubdPositionUnknown;
    if (subdFace->ComputePointInside(boundary, 0.5, param) == 1)
      position = KyrSubdMultiVolumeWalk::PositionOfPointInVolume(surface->EvalPoint(param), volume);
    if (position == KyrSubdPositionIn || position == KyrSubdPositionBoundary) return position;
    if (position != KyrSubdPositionOut) allOut = false;
  }
  return allOut ? KyrSubdPositionOut : KyrSubdPositionUnknown;
}
