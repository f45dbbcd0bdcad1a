// The touch-down of a skin multi-volume on a body: the skin's free edges are laid down, shell
// against shell, on the faces of the body within a tolerance.

#include <algorithm>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrTopOpInError.h"
#include "KyrVqShell.h"

using KyrSubdMultiVolumeWalk::ThrowIfNull;

namespace {

// The box of `shell` on its support.
KyrMathBox BoxOf(KyrVqShell* shell) {
  KyrSubdBoundingBox* box = shell->CalculateBoxOnSupport();
  KyrSubdBoundingBoxXYZ* xyz = box ? box->GetBoxXYZ() : nullptr;
  ThrowIfNull(xyz);
  return xyz->GetBox();
}

// Lays the free edges `freeEdges` of the skin shell `skin` down on the body shell `target`,
// appending what it finds to `found`; both shells are then touched. Answers whether anything
// was found.
bool LayDownOnShell(KyrVqShell* skin, KyrSubdArrayArrayEdgePP* freeEdges, KyrVqShell* target,
                    double tolerance, KyrSubdBoolean side, KyrSubdArrayOccurenceP& found,
                    KyrSubdArrayEdgeP* edges) {
  KyrSubdArrayOccurenceP local(20);
  target->TouchDownTopology(freeEdges, nullptr, tolerance, side, &local, edges);
  if (local.GetCount() == 0) return false;
  for (int k = 0; k < local.GetCount(); ++k) found.Add(local[k]);
  local.Reset();
  skin->SetTouched(true);
  target->SetTouched(true);
  return true;
}

}  // namespace

void KyrSubdMultiVolume::TouchDownTopology(KyrSubdOccurence* otherOccurrence,
                                           KyrSubdBoolean layDownBody, KyrSubdBoolean side,
                                           KyrSubdArrayOccurenceP& results, double tolerance,
                                           KyrSubdArrayEdgeP* edges) {
  (void)layDownBody;
  auto* other = dynamic_cast<KyrSubdMultiVolume*>(otherOccurrence);
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  ThrowIfNull(parameters);
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  ThrowIfNull(configuration);
  if (other->GetShells().GetCount() == 0 || other->GetVolumes().GetCount() > 0)
    KyrSubdBlockThrowInternalError(0x2000d);

  KyrMathBox ownBox, otherBox;
  GetMathBox(ownBox);
  other->GetMathBox(otherBox);

  // The tolerance: the engine's lay-down tolerance unless one is given, never below the
  // factory's resolution from the level on.
  const double standard = KyrSubdGetLayDownTolerance();
  const int level = configuration->GetOrxLevel(
      "Orx_Versionning_MissedProjection_NoJunctionStatus, Orx_Versionning_SewSkin_via_Disco3D");
  double used = standard;
  if (tolerance >= 0) {
    used = tolerance;
    KyrGeoFactory* factory = GetFactory();
    const double resolution = factory ? factory->GetResolution() : 0;
    if (used < resolution && level >= KyrOrxVersionLevel_Projection_UnderResolutionTolerance)
      used = resolution;
  }

  // The sewing widens the boxes by what its tolerance adds to the standard one.
  const double margin =
      parameters->_OperationType == KyrSubdOperationSewing ? std::max(0.0, used - standard) : 0.0;
  if (!ownBox.Intersects(otherBox, margin))
    KYR_THROW(KyrTopOpInError("TopObInBoolNoLayDown_ERR_4509", "KyrTopologicalObjects"));

  static const int dontTouchByBox = KyrSubdBooleanThresholdLevel("SewSkin_DontTouchShellByBBox");
  std::vector<KyrSubdArrayArrayEdgePP*> freeEdges;
  try {
    KyrSubdArrayVqShellP& skins = other->GetShells();
    for (int i = 0; i < skins.GetCount(); ++i) {
      KyrVqShell* skin = skins[i];
      ThrowIfNull(skin);
      const KyrMathBox skinBox = BoxOf(skin);
      auto* sets = new KyrSubdArrayArrayEdgePP();
      freeEdges.push_back(sets);
      skin->RetrieveFreeEdges(configuration, sets, 0);
      for (int v = 0; v < _Volumes.GetCount(); ++v) {
        KyrSubdVolume* volume = _Volumes[v];
        ThrowIfNull(volume);
        KyrMathBox volumeBox;
        volume->GetMathBox(volumeBox);
        if (!volumeBox.Intersects(otherBox, margin) || !volumeBox.Intersects(skinBox, margin))
          continue;
        KyrSubdMultiVolumeWalk::EachShellOf(volume, [&](KyrVqShell* target) {
          // A volume shell met by the boxes but not laid on is touched between the two levels.
          if (!LayDownOnShell(skin, sets, target, used, side, results, edges) &&
              level >= KyrOrxVersionLevel_MultiVolume_TouchedNonSew &&
              level < dontTouchByBox)
            target->SetTouched(true);
        });
      }
      for (int t = 0; t < _Shells.GetCount(); ++t) {
        KyrVqShell* target = _Shells[t];
        ThrowIfNull(target);
        if (!BoxOf(target).Intersects(otherBox, margin)) continue;
        LayDownOnShell(skin, sets, target, used, side, results, edges);
      }
    }
    KYR_NOT_YET_BUILT(
        "KyrSubdMultiVolume::TouchDownTopology (reports, homogenisation and check of the "
        "lay-down)");
  } catch (...) {
    for (KyrSubdArrayArrayEdgePP* sets : freeEdges) {
      for (int k = 0; k < sets->GetCount(); ++k) delete (*sets)[k];
      delete sets;
    }
    throw;
  }
}
