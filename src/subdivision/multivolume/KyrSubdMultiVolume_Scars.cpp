// Decisions of skins taken from their scars, and the check that the skins met across the scars
// of a set of skins are positioned as the other operand says.

#include <memory>

#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrSubdSession.h"
#include "KyrTopOpInError.h"

namespace {

using KyrSubdMultiVolumeWalk::ThrowIfNull;

bool IsOpen(KyrSubdPosition position) {
  return position == KyrSubdPositionUnknown || position == KyrSubdPositionUnset;
}

bool IsDecided(KyrSubdPosition position) {
  return position == KyrSubdPositionIn || position == KyrSubdPositionOut;
}

// Whether the side of a scar edge of `skin` across its twin contradicts `multiVolume`: the
// twin's face lies in a skin positioned IN or OUT, and a point of that face next to the twin is
// positioned otherwise.
bool CrossesInaccurately(KyrSubdEdgeCurve* edge, KyrSubdMultiVolume* multiVolume) {
  KyrSubdEdgeCurve* twin = edge->GetTwin(KyrSubdBooleanFalse);
  if (!KyrSubdOccurence::IsLive(twin)) return false;
  KyrSubdBoundingFace* face = twin->RetrieveFace();
  if (!KyrSubdOccurence::IsLive(face) || face->IsFace() != KyrSubdBooleanTrue) return false;
  KyrSubdIntersectionSkin* neighbour = face->GetShared();
  if (!KyrSubdOccurence::IsLive(neighbour)) return false;
  const KyrSubdPosition expected = neighbour->GetPropagPosiVs3DDisco();
  if (!IsDecided(expected)) return false;
  ThrowIfNull(multiVolume);
  const KyrSubdPosition found = multiVolume->PositionNearEdge(face, twin);
  return IsDecided(found) && found != expected;
}

}  // namespace

void KyrSubdMultiVolume::TakeDecisionsAnalysingScars(KyrSubdMultiVolume* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdOperation operation = parameters->_OperationType;
  if (operation != KyrSubdOperationIntersection && operation != KyrSubdOperationUnion &&
      operation != KyrSubdOperationDifference)
    KyrSubdBlockThrowInternalError(0x2000d);

  std::unique_ptr<KyrAdaptiveHashTable> own(RetrieveIS(1, 0));
  std::unique_ptr<KyrAdaptiveHashTable> theirs(other->RetrieveIS(1, 0));
  if (!own || !theirs) KyrSubdBlockThrowInternalError(0x2000d);

  for (KyrSubdMultiVolume* multiVolume : {this, other}) {
    if (!KyrSubdMultiVolumeWalk::IsAliveMultiVolume(multiVolume)) continue;
    KyrSubdMultiVolumeWalk::EachSkinOf(
        multiVolume, true, false, [&](KyrSubdIntersectionSkin* skin) {
          if (IsOpen(skin->GetPropagPosiVs3DDisco()))
            skin->TakeDecisionAnalysingScars(operation, own.get(), theirs.get());
        });
  }
  own->RemoveAll();
  theirs->RemoveAll();
}

KyrTopOpInError* KyrSubdMultiVolume::CheckMissingCrossingBetweenShells(
    KyrSubdArrayIntersectionSkinP& skins, KyrSubdMultiVolume* multiVolume,
    KyrSoftwareConfiguration* configuration) {
  bool inaccurate = false;
  for (int i = 0; i < skins.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = skins[i];
    ThrowIfNull(skin);
    KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
    for (int k = 0; k < scar.GetCount(); ++k) {
      ThrowIfNull(scar[k]);
      if (CrossesInaccurately(scar[k], multiVolume)) inaccurate = true;
    }
  }
  if (!inaccurate) return nullptr;

  // The skins' faces locate the error.
  KyrListPtrKyrTopology located;
  for (int i = 0; i < skins.GetCount(); ++i) skins[i]->AddTopologiesToList(located);
  return KyrSubdBooleanOperators::ThrowTopOpInError(
      configuration, located, "TopObInTopoInaccurateContact_ERR_4526", "KyrTopologicalObjects");
}
