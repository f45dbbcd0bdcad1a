// The sewing diagnosis of the sewing of a skin: the volumes on the side of the sewn skins that
// is not kept change their marks, and a kept volume whose shells face the wrong way makes the
// sewing impossible. The pieces of the sewing are consumed on every road.

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdVolume.h"
#include "KyrTopOpInError.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"

namespace {

// The live federator of `composite`, required.
KyrSubdOccurence* LiveFederatorOf(KyrSubdCompositeVolume* composite) {
  if (!composite) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* federator = composite->GetFederator();
  if (!federator || !KyrSubdOccurence::IsLive(federator)) KyrSubdBlockThrowInternalError();
  return federator;
}

// The multi-volume at `i` of `pieces`, required.
KyrSubdMultiVolume* MultiVolumeAt(KyrSubdArrayOccurenceP& pieces, int i) {
  auto* multi = dynamic_cast<KyrSubdMultiVolume*>(pieces[i]);
  if (!multi) KyrSubdBlockThrowInternalError();
  return multi;
}

// Whether a shell of `volume` faces the wrong way: an outer shell whose composite shell turns
// inwards, or an inner one that turns outwards.
bool HasBadlyOrientedShell(KyrSubdVolume* volume) {
  KyrVqLocatedDomains* domains = volume->GetDomains();
  for (int j = 0; domains && j < domains->Size(); ++j) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(j, domain, location);
    KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
    if (!shell) continue;
    KyrSubdCompositeShell* composite = shell->GetComposite();
    if (!composite) KyrSubdBlockThrowInternalError();
    const int orientation = composite->CalculateShellOrientation();
    if (location == 1) {
      if (orientation == -1) return true;
    } else if (location == -1) {
      if (orientation == 1) return true;
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }
  return false;
}

}  // namespace

KyrTopOpInError* KyrSubdBooleanOperators::CheckImpossibleSewing(
    KyrTopOperator*, KyrSubdArrayOccurenceP* multiVolumes, int side,
    KyrSubdArrayIntersectionSkinP* skins) {
  if (!multiVolumes || !skins) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("Orx_Versionning_SewSkinIntersection_BadOrientation");
  // The volumes on the first and on the second side of the sewn skins.
  KyrSubdArrayOccurenceP left(4);
  KyrSubdArrayOccurenceP right(4);
  for (int i = 0; i < skins->GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = (*skins)[i];
    if (!skin) KyrSubdBlockThrowInternalError();
    KyrSubdCompositeVolume* first = nullptr;
    KyrSubdCompositeVolume* second = nullptr;
    KyrSubdCompositeShell* firstShell = nullptr;
    KyrSubdCompositeShell* secondShell = nullptr;
    skin->CollectNeighbourhood(first, second, firstShell, secondShell);
    if (!first || !second) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* firstFederator = LiveFederatorOf(first);
    KyrSubdOccurence* secondFederator = LiveFederatorOf(second);
    left.Add(firstFederator);
    right.Add(secondFederator);
  }
  KyrTopOpInError* error = nullptr;
  for (int i = 0; i < multiVolumes->GetCount() && !error; ++i) {
    KyrSubdArrayVolumeP& volumes = MultiVolumeAt(*multiVolumes, i)->GetVolumes();
    for (int k = 0; k < volumes.GetCount() && !error; ++k) {
      KyrSubdVolume* volume = volumes[k];
      if (!volume) KyrSubdBlockThrowInternalError();
      // The side that is not kept is the one whose mark turns over.
      if (left.Find(volume) >= 0) {
        if (side == -1)
          volume->ToggleSelection();
        else if (side != 1)
          KyrSubdBlockThrowInternalError();
      } else if (right.Find(volume) >= 0) {
        if (side == 1)
          volume->ToggleSelection();
        else if (side != -1)
          KyrSubdBlockThrowInternalError();
      } else {
        continue;
      }
      if (level >= KyrOrxVersionLevel_SewSkinIntersection_BadOrientation &&
          volume->RetrieveSelection() == KyrSubdBooleanTrue && HasBadlyOrientedShell(volume))
        error =
            new KyrTopOpInError("TopObInBoolImpossibleSewing_ERR_4505", "KyrTopologicalObjects");
    }
  }
  // The pieces have carried their volumes to the check: they go to the garbage collector.
  for (int i = 0; i < multiVolumes->GetCount(); ++i) {
    KyrSubdMultiVolume* multi = MultiVolumeAt(*multiVolumes, i);
    if (multi->GetShells().GetCount() != 0) {
      delete error;
      KyrSubdBlockThrowInternalError();
    }
    KyrSubdOccurence* piece = multi;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(piece);
  }
  multiVolumes->RemoveAllFrom(0);
  return error;
}
