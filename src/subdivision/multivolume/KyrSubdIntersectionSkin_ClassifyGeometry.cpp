// The geometric positioning of a skin against the volumes of the other operand: the skin's
// faces are placed against each volume, and the position of a point against a volume's shells.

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

// The skin's faces against the volume (the volume's position of a container): a point of each
// face away from its scars first, then samples beside each face's edges, so that a skin that only
// touches the other operand's boundary is not taken for a boundary skin because one point of
// one face lies there.
KyrSubdPosition KyrSubdIntersectionSkin::PositionVsContainer(KyrSubdVolume* volume) {
  if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
  return volume->CalculateContainerPosition(this);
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
