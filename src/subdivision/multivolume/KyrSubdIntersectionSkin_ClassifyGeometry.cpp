// The geometric positioning of a skin against the volumes of the other operand: a point inside
// one of the skin's faces is placed against the shells of each volume.

#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqShell.h"

namespace {

// A point inside the first face of `faces` that gives one; false when none does.
bool PointOnSkin(KyrSubdArrayBoundingFaceP& faces, KyrMathPoint& point) {
  for (int i = 0; i < faces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = faces[i];
    if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSurface* surface = face->GetSupportSurface();
    KyrSurParam param;
    if (!surface || face->ReturnPointInside(param) != KyrSubdBooleanTrue) continue;
    point = surface->EvalPoint(param);
    return true;
  }
  return false;
}

}  // namespace

KyrSubdPosition KyrSubdIntersectionSkin::PositionVsContainer(KyrSubdVolume* volume) {
  KyrMathPoint point;
  if (!PointOnSkin(_SharedFaces, point)) return KyrSubdPositionUnknown;
  return KyrSubdMultiVolumeWalk::PositionOfPointInVolume(point, volume);
}

KyrSubdPosition KyrSubdIntersectionSkin::PositionVsVolumes(KyrSubdArrayVolumeP& volumes,
                                                           KyrSubdVolume*& found) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  if (volumes.GetCount() == 0) return KyrSubdPositionOut;

  // First the volumes that the scar touches.
  bool touched = false;
  for (int i = 0; i < volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = volumes[i];
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrSubdBoolean connected = IsConnectedToVolume(volume, 0);
    if (connected == KyrSubdBooleanFalse) continue;
    if (connected != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x20006);
    touched = true;
    const KyrSubdPosition position = PositionVsContainer(volume);
    switch (position) {
      case KyrSubdPositionBoundary:
        return KyrSubdPositionGeomBoundary;
      case KyrSubdPositionIn:
        found = volume;
        return KyrSubdPositionIn;
      case KyrSubdPositionGeomBoundary:
      case KyrSubdPositionKeep:
      case KyrSubdPositionRemove:
        return position;
      case KyrSubdPositionOut:
        break;
      default:
        KyrSubdBlockThrowInternalError(0x20003);
    }
  }
  if (touched) return KyrSubdPositionOut;

  // Then every volume, the scar touching none.
  const bool fastRun = KyrSubdMultiVolumeWalk::ActiveFastRunContext(parameters) != nullptr;
  const bool fixMissed = level >= KyrSubdMultiVolumeWalk::FixMissedConfusionsThreshold();
  for (int i = 0; i < volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = volumes[i];
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdPosition position = PositionVsContainer(volume);
    if (position == KyrSubdPositionBoundary) {
      if (fixMissed) {
        position = KyrSubdPositionGeomBoundary;
      } else if (fastRun) {
        if (_SharedFaces.GetCount() > 1) {
          _PropagPosiVs3DDisco = KyrSubdPositionRemove;
          _Action = KyrSubdPositionRemove;
          position = KyrSubdPositionRemove;
        } else {
          position = _PropagPosiVs3DDisco;
        }
      }
    }
    switch (position) {
      case KyrSubdPositionIn:
        found = volume;
        return KyrSubdPositionIn;
      case KyrSubdPositionGeomBoundary:
      case KyrSubdPositionKeep:
      case KyrSubdPositionRemove:
        return position;
      case KyrSubdPositionOut:
        break;
      default:
        KyrSubdBlockThrowInternalError(0x20003);
    }
  }
  return KyrSubdPositionOut;
}

KyrSubdPosition KyrSubdMultiVolumeWalk::PositionOfPointInVolume(const KyrMathPoint& point,
                                                                KyrSubdVolume* volume) {
  bool insideOuter = false;
  bool insideInner = false;
  bool onShell = false;
  KyrSubdMultiVolumeWalk::EachShellOf(volume, [&](KyrVqShell* shell) {
    if (onShell) return;
    const KyrSubdPosition position = shell->CalculatePosition(point, nullptr);
    if (position == KyrSubdPositionBoundary) {
      onShell = true;
    } else if (position == KyrSubdPositionIn) {
      if (shell->GetLocation() == -1)
        insideInner = true;
      else
        insideOuter = true;
    } else if (position != KyrSubdPositionOut) {
      KyrSubdBlockThrowInternalError(0x20003);
    }
  });
  if (onShell) return KyrSubdPositionBoundary;
  return insideOuter && !insideInner ? KyrSubdPositionIn : KyrSubdPositionOut;
}
