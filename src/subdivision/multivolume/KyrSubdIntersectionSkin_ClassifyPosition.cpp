// The position of a skin against the other operand's multi-volume, from the best source at
// hand: the face-versus-volume attributes, the position the three-dimensional disconnection
// propagated, the flat-wall test, the regularisation rule and last the geometry.

#include "KyrNotYetBuilt.h"
#include "KyrOrxAttribute.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdPosFaceVsVolAtt.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"

namespace {

int OnlyIfDisco3DThreshold() {
  static KyrReadOnce<int> once;
  return once.Get(
      [] { return KyrSubdBooleanThresholdLevel("SubdIS_RetrieveContainingVolume_OnlyIfDisco3D"); });
}

int ContainingVolumeFixThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdBooleanThresholdLevel("SubdIS_ContainingVolumeFix"); });
}

// Writes `position` by the store rule: the propagated position always, the position for a
// position code, the action for a decision code.
void Store(KyrSubdIntersectionSkin* skin, KyrSubdPosition position) {
  skin->SetPropagPosiVs3DDisco(position);
  if (position >= KyrSubdPositionKeep && position <= KyrSubdPositionKeepBoundary)
    skin->SetAction(position);
  else if (position == KyrSubdPositionOut ||
           (position >= KyrSubdPositionIn && position <= KyrSubdPositionGeomBoundary))
    skin->SetPosition(position);
}

// The operand flag of the session's filtering tools: 0 without tools.
int OperandFlag(KyrSubdParameters* parameters, int operand) {
  return parameters->GetOperandFlag(operand);
}

// The face-versus-volume record hung on `object`, null when none.
const KyrSubdPosFaceVsVolAtt* FaceVsVolumeRecord(const KyrOrxObject* object) {
  for (KyrOrxAttribute* a : KyrOrxObject::AttributesOf(object))
    if (auto* record = dynamic_cast<const KyrSubdPosFaceVsVolAtt*>(a)) return record;
  return nullptr;
}

// The first position other than UNKNOWN that a record of a model face of `faces` gives against
// a record of a face of a shell of one of `volumes`; `volume` receives that volume for IN.
KyrSubdPosition PositionByAttributes(KyrSubdArrayBoundingFaceP& faces,
                                     KyrSubdArrayVolumeP& volumes, KyrSubdVolume*& volume) {
  for (int i = 0; i < faces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = faces[i];
    if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrSubdPosFaceVsVolAtt* mine = FaceVsVolumeRecord(face->GetVqFace());
    if (!mine) continue;
    for (int v = 0; v < volumes.GetCount(); ++v) {
      KyrSubdPosition found = KyrSubdPositionUnknown;
      KyrSubdMultiVolumeWalk::EachShellOf(volumes[v], [&](KyrVqShell* shell) {
        for (int f = 1; f <= shell->GetNbFaces() && found == KyrSubdPositionUnknown; ++f) {
          const KyrSubdPosFaceVsVolAtt* theirs = FaceVsVolumeRecord(shell->GetFaceImpl(f));
          if (theirs) found = mine->GetPositionVs(theirs);
        }
      });
      if (found == KyrSubdPositionUnknown) continue;
      if (found == KyrSubdPositionIn) volume = volumes[v];
      return found;
    }
  }
  return KyrSubdPositionUnknown;
}

// Whether `operation` is one of the four booleans (intersection, union, difference, delta).
bool IsBooleanOperation(KyrSubdOperation operation) {
  return operation == KyrSubdOperationIntersection || operation == KyrSubdOperationUnion ||
         operation == KyrSubdOperationDifference || operation == KyrSubdOperationDelta;
}

}  // namespace

KyrSubdPosition KyrSubdIntersectionSkin::IsPositionnedByMultiVolume(
    KyrSubdMultiVolume* multiVolume) {
  return ComputePositionVsMultiVolume(multiVolume, 1);
}

void KyrSubdIntersectionSkin::SettleInVolume(KyrSubdVolume* volume, KyrSubdPosition position) {
  if (!volume) return;
  if (position != KyrSubdPositionIn) KyrSubdBlockThrowInternalError();
  if (!_Container)
    volume->LinkLowerDimContent(this, 0);
  else if (_Container != volume)
    KyrSubdBlockThrowInternalError();
}

KyrSubdPosition KyrSubdIntersectionSkin::ComputePositionVsMultiVolume(
    KyrSubdMultiVolume* multiVolume, unsigned char geometric) {
  if (!KyrSubdMultiVolumeWalk::IsAliveMultiVolume(multiVolume))
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  KyrSubdPosition result = KyrSubdPositionUnknown;
  KyrSubdVolume* volume = nullptr;

  // Face-versus-volume attributes, when the operation hangs them on the faces.
  if (parameters && parameters->_AttributeKeyForFaceVsVolPosition != 0 &&
      OperandFlag(parameters, 1) != 1 && OperandFlag(parameters, 2) != 1)
    result = PositionByAttributes(_SharedFaces, multiVolume->GetVolumes(), volume);

  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Compatible_VolumesConnectedByFull")
                    : 0;
  KyrSubdArrayVolumeP& volumes = multiVolume->GetVolumes();
  // An attribute's answer is final.
  if (result != KyrSubdPositionUnknown) {
    SettleInVolume(volume, result);
    return result;
  }
  const KyrSubdPosition propagated = _PropagPosiVs3DDisco;
  switch (propagated) {
    case KyrSubdPositionOut:
    case KyrSubdPositionIn:
    case KyrSubdPositionBoundary:
    case KyrSubdPositionGeomBoundary:
    case KyrSubdPositionKeep:
    case KyrSubdPositionRemove: {
      result = propagated;
      if (propagated != KyrSubdPositionIn) break;
      const KyrSubdOperation operation =
          parameters ? parameters->_OperationType : KyrSubdOperationUnset;
      if (level >= OnlyIfDisco3DThreshold()) {
        if (multiVolume->GetDisco3DAllowed()) volume = RetrieveContainingVolume(volumes);
      } else if (level < ContainingVolumeFixThreshold()) {
        // The compatible operation and the engine's other operations search as the newer levels
        // do: the strict contact test alone names no volume for a skin whose scar runs along
        // edges of its own operand only (a box's piece cut by the wall between two cubes), nor
        // for some skins inside a single volume (a cube's corner inside a box), and a skin left
        // without a container is read outside by the three-dimensional disconnection.
        if (!KyrSubdMultiVolumeWalk::ActiveFastRunContext(parameters))
          volume = IsBooleanOperation(operation) ? FindConnectedVolume(volumes)
                                                 : RetrieveContainingVolume(volumes);
      } else {
        if (operation == KyrSubdOperationDelta) {
          if (level < KyrOrxVersionLevel_BooleanDeltaMigration)
            volume = RetrieveContainingVolume(volumes);
        } else if (operation != KyrSubdOperationIntersection &&
                   operation != KyrSubdOperationUnion &&
                   operation != KyrSubdOperationDifference) {
          volume = RetrieveContainingVolume(volumes);
        }
      }
      break;
    }
    case KyrSubdPositionUnknown:
    case KyrSubdPositionUnset: {
      _PropagPosiVs3DDisco = KyrSubdPositionUnknown;
      _Position = KyrSubdPositionUnknown;
      const KyrSubdBoolean flattened = DetectFlattened(-1);
      if (flattened == KyrSubdBooleanTrue) break;
      if (flattened != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
      if (level >= KyrOrxVersionLevel_RegularizeFillShell && !HasFaceWithSeveralBoundaryEdges()) {
        _PropagPosiVs3DDisco = KyrSubdPositionRemove;
        _Action = KyrSubdPositionRemove;
        result = KyrSubdPositionRemove;
        break;
      }
      if (!geometric) break;
      KyrSubdVolume* found = nullptr;
      result = PositionVsVolumes(volumes, found);
      Store(this, result);
      SettleInVolume(found, result);
      break;
    }
    default:
      KyrSubdBlockThrowInternalError(0x20003);
  }
  SettleInVolume(volume, result);
  return result;
}

KyrSubdVolume* KyrSubdIntersectionSkin::RetrieveContainingVolume(KyrSubdArrayVolumeP& volumes) {
  if (_PropagPosiVs3DDisco != KyrSubdPositionIn) KyrSubdBlockThrowInternalError();
  if (_Container) return _Container->CastToVolume();
  if (volumes.GetCount() == 1) return volumes[0];
  if (KyrSubdVolume* connected = FindConnectedVolume(volumes)) return connected;
  KyrSubdVolume* found = nullptr;
  if (PositionVsVolumes(volumes, found) == KyrSubdPositionIn) return found;
  return nullptr;
}
