// The touch-down of a skin multi-volume on a body: the skin's free edges are laid down, shell
// against shell, on the faces of the body within a tolerance; the projections are reported and
// the cuttings homogenised, and a skin whose free edges were not all laid down is refused with a
// body that shows the lay-down.

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayTouchDownDataP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdCutting.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSubdTouchDownData.h"
#include "KyrSubdVolume.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"

using KyrSubdMultiVolumeWalk::ThrowIfNull;

namespace {

constexpr const char* kIncompleteLayDown = "TopObInBoolIncompleteLayDown_ERR_4504";
constexpr const char* kObjectsCatalog = "KyrTopologicalObjects";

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
  // factory's resolution from the level on; from the edge-on-edge projection on, the rest of
  // the session lays down within it.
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
  if (level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge) parameters->_TouchDownThreshold = used;
  // A body of free shells only is not checked: its free edges need not all be laid down.
  const int checkMode = _Volumes.GetCount() == 0 && _Shells.GetCount() > 0 ? -1 : 1;

  // The sewing widens the boxes by what its tolerance adds to the standard one.
  const double margin =
      parameters->_OperationType == KyrSubdOperationSewing ? std::max(0.0, used - standard) : 0.0;
  if (!ownBox.Intersects(otherBox, margin))
    KYR_THROW(KyrTopOpInError("TopObInBoolNoLayDown_ERR_4509", "KyrTopologicalObjects"));

  static const int dontTouchByBox = KyrSubdBooleanThresholdLevel("SewSkin_DontTouchShellByBBox");
  std::vector<KyrSubdArrayArrayEdgePP*> freeEdges;
  auto release = [&freeEdges] {
    for (KyrSubdArrayArrayEdgePP* sets : freeEdges) {
      for (int k = 0; k < sets->GetCount(); ++k) delete (*sets)[k];
      delete sets;
    }
    freeEdges.clear();
  };
  bool incomplete = false;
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
              level >= KyrOrxVersionLevel_MultiVolume_TouchedNonSew && level < dontTouchByBox)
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

    // The body's shells of volumes, then its free shells, in order.
    auto eachOwnShell = [this](auto visit) {
      for (int v = 0; v < _Volumes.GetCount(); ++v) {
        ThrowIfNull(_Volumes[v]);
        KyrSubdMultiVolumeWalk::EachShellOf(_Volumes[v], visit);
      }
      for (int t = 0; t < _Shells.GetCount(); ++t) {
        ThrowIfNull(_Shells[t]);
        visit(_Shells[t]);
      }
    };
    eachOwnShell([](KyrVqShell* shell) { shell->Dishermetise(); });
    eachOwnShell([&results](KyrVqShell* shell) {
      if (shell->IsTouched()) shell->ProjectionReport(&results, KyrSubdBooleanTrue);
    });
    for (int i = 0; i < skins.GetCount(); ++i) {
      KyrVqShell* skin = skins[i];
      ThrowIfNull(skin);
      if (skin->IsTouched()) skin->ReportAndMissingOnFreeEdges(freeEdges[i], &results);
    }
    HomogenizeCuttings(&results);
    if (level >= KyrOrxVersionLevel_SewSkin_ManageTouched) ManageTouchForSewSkin(&results);
    // A free edge of the skin that the lay-down left uncovered makes it incomplete.
    if (checkMode == 1) {
      for (int i = 0; i < skins.GetCount(); ++i) {
        KyrSubdArrayTouchDownDataP records;
        KyrSubdBoolean answer = KyrSubdBooleanFalse;
        try {
          answer = skins[i]->CheckTouchDown(*freeEdges[i], records, &skins);
        } catch (...) {
          for (int k = 0; k < records.GetCount(); ++k) delete records[k];
          throw;
        }
        for (int k = 0; k < records.GetCount(); ++k) delete records[k];
        if (answer == KyrSubdBooleanTrue) incomplete = true;
      }
    }
  } catch (...) {
    release();
    throw;
  }
  release();

  if (!incomplete && layDownBody != KyrSubdBooleanTrue) return;
  // The laid-down scars made into wires of a new frozen body, which shows where the lay-down
  // went (it stays in the factory for the caller).
  KyrGeoFactory* factory = GetFactory();
  ThrowIfNull(factory);
  KyrBody* shown = factory->CreateBody(0, "Unknown");
  KyrVqBody* body = shown ? KyrOrxTopologyImpl::GetImplementVqBody(shown) : nullptr;
  ThrowIfNull(body);
  {
    KyrSubdArrayArrayEdgePP chains(3);
    KyrSubdArrayInt branchEnds(3);
    KyrSubdArrayVqVertexP starts(5), ends(5);
    auto freeChains = [&chains] {
      for (int i = 0; i < chains.GetCount(); ++i) delete chains[i];
      chains.Reset();
    };
    int count = 0;
    try {
      KyrSubdIntersectWiresAndShells(body, KyrSubdBooleanTrue, 1, KyrSubdBooleanFalse, -1, &results,
                                     &count, &chains, &branchEnds, &starts, &ends, 0);
    } catch (...) {
      freeChains();
      throw;
    }
    freeChains();
  }
  const KyrTopData data(configuration, nullptr);
  body->Completed(1, "KyrSubdMultiVolume::TouchDownTopology()", &data);
  if (!incomplete) return;
  KyrListPtrKyrBody located;
  located.Append(shown);
  auto* diagnosis = new KyrOrxDiagnosis(kIncompleteLayDown, kObjectsCatalog);
  diagnosis->SetLocationWithInputBodies(located, KyrListPtrKyrBody());
  KyrTopOpInError error(kIncompleteLayDown, kObjectsCatalog);
  error.AddDiagnosis(diagnosis);
  error.SetSource(__FILE__, __LINE__);
  throw error;
}
