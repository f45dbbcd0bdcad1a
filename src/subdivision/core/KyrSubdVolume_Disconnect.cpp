// Splitting a volume along the intersection skins placed inside it, through the
// three-dimensional decomposition graph.

#include <exception>
#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubd3DGraph.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTopOpInError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"

namespace {

// Splits a volume by turning its shells and inner skins into bars and connectors of a 3D graph,
// then having that graph build and export the resulting volumes. DisconnectInteriorKernel owns the
// graph and calls Create3DGraphObjects first, since every later graph step works on what that call
// puts into the connectors and the path. A skin that cannot cut the volume ends in the located
// split error. The path is released on failure inside Create3DGraphObjects, while exported volumes
// stay in a local array until nothing can fail any more, and only then reach the caller.
constexpr const char* kImpossibleSplit = "TopObInBoolImpossibleSplit_ERR_4501";
constexpr const char* kCatalog = "KyrTopologicalObjects";
constexpr const char* kBodyName = "KyrSubdVolume::Create3DGraphObjects()";
constexpr const char* kRule =
    " **********************************************"
    "***********************************************";

KyrSoftwareConfiguration* SessionConfiguration() { return KyrSubdSession::SafeGetConfig(); }

int LevelOf(const char* name) {
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  // With no configuration the answer sits one below the never-reached sentinel, so a test such as
  // level >= X passes for every X under that sentinel: the newest behaviour applies by default.
  return configuration ? configuration->GetOrxLevel(name) : kKyrOrxNeverReachedVersionLevel - 1;
}

// The reason a skin cannot split the volume, framed by two rules on the trace.
void TraceRefusal(const char* reason) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << KyrOrxEndl << kRule << KyrOrxEndl << reason << KyrOrxEndl << kRule << KyrOrxEndl
      << KyrOrxEndl;
}

// The split error, located on a body made of the offending model edges.
[[noreturn]] void ThrowImpossibleSplit(KyrListPtrKyrCell& cells) {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrBody* body = factory->CreateBody(0, kBodyName, __FILE__, __LINE__);
  if (!body) KyrSubdBlockThrowInternalError();
  // The domains are built under the session's configuration, and the edges need not form one
  // connected wire, as `domains` can receive several.
  KyrTopData data(SessionConfiguration());
  KyrRawCollint orientations;
  KyrListPtrKyrDomain domains;
  // When no tool can be created the error below is still thrown, only with a body that has
  // received no domains.
  if (KyrTopToolsCreateDomains* tool =
          KyrCreateTopCreateDomains(body, cells, orientations, &domains, data)) {
    tool->Run();
    tool->Release();
  }
  KyrListPtrKyrBody locations;
  locations.Append(body);
  KyrTopOpInError error(kImpossibleSplit, kCatalog);
  auto* diagnosis = new KyrOrxDiagnosis(kImpossibleSplit, kCatalog);
  diagnosis->SetLocationWithInputBodies(locations, KyrListPtrKyrBody());
  error.AddDiagnosis(diagnosis);
  throw error;
}

void AppendModelEdge(KyrListPtrKyrCell& cells, KyrSubdEdge* curve) {
  if (!curve) KyrSubdBlockThrowInternalError();
  // A curve without a model edge is skipped, so the list may end up shorter than the boundary it
  // comes from; a null curve is an error instead.
  KyrVqCell* cell = curve->GetClass();
  if (cell) cells.Append(static_cast<KyrCell*>(cell->GetInterface()));
}

// A connector that closes one skin on itself: both sides name the same bar and no other bar
// stands on it.
bool HoldsOneBarOnBothSides(KyrSubd3DConnector* connector) {
  KyrSubd3DBar* left = connector->GetLeft3DBar();
  KyrSubd3DBar* right = connector->GetRight3DBar();
  if (!left || !right || left != right) return false;
  // Null entries among the cutting bars are ignored. For a left and right bar A, the list {A,
  // null} is accepted and {A, B} is refused.
  KyrSubdArray3DBarP& cutting = connector->GetCutting3DBars();
  for (int i = 0; i < cutting.GetCount(); ++i)
    if (cutting[i] && cutting[i] != left) return false;
  return true;
}

}  // namespace

// The outer shell carries the path; the skins leave the volume's contents one by one and make
// their own bars. A skin with free borders inside the volume, or one that leaves the volume in
// one piece, cannot split it.
void KyrSubdVolume::Create3DGraphObjects(KyrSubdArray3DConnectorP* connectors,
                                         KyrSubd3DPath* path) {
  // One level, read once, drives both version tests of this method: the non-manifold marking and
  // the check for skins that do not separate.
  const int level = LevelOf("Orx_Versionning_BooleanCallsOneSimplif");
  // The flag makes the release happen once. The refusal branches call it before tracing, and the
  // error they throw then reaches the catch below, which calls it again.
  bool released = false;
  auto releasePath = [&]() {
    if (released || !path) return;
    released = true;
    // The bars go first because they are reached through the path, which no longer exists after
    // the next statement.
    path->DeleteBars(-1);
    delete path;
  };
  try {
    for (int i = 0; i < domains_.Size(); ++i) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      domains_.Access(i, domain, location);
      KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
      if (!shell) KyrSubdBlockThrowInternalError();
      // Only 1 and -1 are accepted as shell locations. The shell at 1 receives the path; one at -1
      // gets null and contributes through the connectors alone.
      if (location != 1 && location != -1) KyrSubdBlockThrowInternalError(0x20007);
      shell->Create3DGraphObjects(connectors, location == 1 ? path : nullptr);
    }

    // This pass must stay ahead of the skin loop. The connectors present here come from the
    // shells, so moving it after the loop would also mark the bars made from skins.
    if (level >= KyrOrxVersionLevel_NonManifold_Propagation_NewApproach && connectors) {
      for (int i = 0; i < connectors->GetCount(); ++i) {
        KyrSubd3DConnector* connector = (*connectors)[i];
        if (!connector) KyrSubdBlockThrowInternalError();
        if (KyrSubd3DBar* left = connector->GetLeft3DBar())
          left->SetNonManifoldMark(KyrSubdBooleanTrue);
        if (KyrSubd3DBar* right = connector->GetRight3DBar())
          right->SetNonManifoldMark(KyrSubdBooleanTrue);
      }
    }

    // Index 0 is read on each turn because the current skin is unlinked before the next turn. If
    // unlinking did not lower the count, the loop would meet the same skin again.
    while (GetLowerDimContentsCount() > 0) {
      KyrSubdOccurence* content = (*GetLowerDimContents())[0];
      KyrSubdIntersectionSkin* skin = content ? content->CastToIntersectionSkin() : nullptr;
      if (!IsLive(skin)) KyrSubdBlockThrowInternalError();
      if (skin->GetHasFreeEdges() == KyrSubdBooleanTrue) {
        releasePath();
        TraceRefusal(
            "Une skin ne peut decouper le volume car elle contient des bords libres immerges "
            "dans le volume");
        KyrSubdArrayEdgeP boundary(4);
        skin->CollectBoundaryEdgeCurves(boundary);
        KyrListPtrKyrCell cells;
        for (int k = 0; k < boundary.GetCount(); ++k) AppendModelEdge(cells, boundary[k]);
        ThrowImpossibleSplit(cells);
      }
      UnlinkLowerDimContent(skin, 0);
      // A null `connectors` is tolerated for a volume that holds no skin, but the first skin needs
      // it for its bar.
      if (!connectors) KyrSubdBlockThrowInternalError();
      skin->BuildVolumeGraphBar(connectors);
    }
    CompactLowerDimContents();

    // The check waits until all skins have their bars, since a later skin can add a cutting bar to
    // a connector and so change the answer of HoldsOneBarOnBothSides.
    if (connectors && level >= KyrOrxVersionLevel_SewSkin_TorusDisconnectError) {
      for (int i = 0; i < connectors->GetCount(); ++i) {
        KyrSubd3DConnector* connector = (*connectors)[i];
        if (!connector) KyrSubdBlockThrowInternalError();
        if (!HoldsOneBarOnBothSides(connector) || connector->IsNonSeparating() != 1) continue;
        releasePath();
        TraceRefusal(
            "Une skin ne peut decouper le volume car elle ne separe pas le volume en deux");
        // The test above has already established that the left bar exists, hence the direct call
        // on it.
        KyrSubdIntersectionSkin* skin = connector->GetLeft3DBar()->GetSkin();
        if (!IsLive(skin)) KyrSubdBlockThrowInternalError();
        KyrListPtrKyrCell cells;
        KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
        for (int k = 0; k < scar.GetCount(); ++k) {
          KyrSubdEdgeCurve* curve = scar[k];
          if (!curve) KyrSubdBlockThrowInternalError();
          if (KyrVqEdge* edge = curve->GetVqEdge()) {
            cells.Append(static_cast<KyrCell*>(edge->GetInterface()));
            edge->SetIsScar(-1);
          }
        }
        ThrowImpossibleSplit(cells);
      }
    }
  } catch (const KyrError&) {
    // After a modeler error the caller must not touch the path again. On success it is left alive,
    // and the caller passes it on to BuildConnectedBarSets.
    releasePath();
    throw;
  }
}

// Taking the address of a reference means the kernel's test for a null result array concerns its
// other callers, not this one.
KyrSubdStatus KyrSubdVolume::DisconnectInterior(KyrSubdArrayOccurenceP& results) {
  return DisconnectInteriorKernel(&results);
}

// The graph is driven through its whole chain; the exported volumes whose single shell flattens
// away are dropped. After any failure of the modeler no new volume survives.
KyrSubdStatus KyrSubdVolume::DisconnectInteriorKernel(KyrSubdArrayOccurenceP* results) {
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  // A volume closed to modification must not hold a touched shell. This is checked before
  // UpdateLinks, so a refusal here comes before any change made by this method.
  if (IsModifiable() == KyrSubdBooleanFalse) {
    for (int i = 0; i < domains_.Size(); ++i) {
      KyrVqDomain* domain = domains_[i];
      KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
      if (shell && shell->IsTouched()) KyrSubdBlockThrowInternalError();
    }
  }
  // The count is taken before the graph runs and judged only after the export, where any value
  // other than 0 becomes an error.
  const int isoDimCount = GetIsoDimContentsCount();
  UpdateLinks(1);

  // These live outside the try block so that the catch can still reach the graph and the volumes
  // already exported.
  KyrSubdArrayOccurenceP exported;
  std::unique_ptr<KyrSubd3DGraph> graph;
  std::exception_ptr kept;
  auto dropVolume = [&](int index) {
    KyrSubdOccurence* volume = exported[index];
    KyrVqLocatedDomains* domains = volume->GetDomains();
    // Only a volume with exactly one domain may be dropped. If one of two shells flattens, Size()
    // is 2 and the call ends in an internal error rather than losing the other shell.
    if (!domains || domains->Size() != 1) KyrSubdBlockThrowInternalError();
    // The entry leaves the array before the volume is destroyed, so the array never keeps a
    // pointer to a volume already handed over for deletion.
    exported.RemoveByIndex(index);
    volume->Destroy(nullptr);
    AddInGlobalGarbageCollectorOrDelete(volume);
  };
  try {
    graph.reset(new KyrSubd3DGraph());
    if (!graph) KyrSubdBlockThrowInternalError();
    auto* path = new KyrSubd3DPath();
    if (!path) KyrSubdBlockThrowInternalError();
    Create3DGraphObjects(&graph->GetConnectors(), path);
    graph->BuildConnectedBarSets(path);
    graph->ComputeContours();
    graph->BuildContourTree();
    graph->BuildGraphVolumes();
    graph->ExportGraphVolumes(this, &exported);
    graph->Clean(-1);
    // The graph is gone before the volumes are examined, and the pointer is then null, so a
    // failure in the loop below does not clean it a second time.
    graph.reset();

    // The index advances only when a volume is kept. With {A, B, C} and B dropped at index 1, C
    // takes index 1 and is examined next.
    for (int i = 0; i < exported.GetCount();) {
      KyrSubdOccurence* volume = exported[i];
      if (!IsLive(volume)) KyrSubdBlockThrowInternalError();
      KyrVqLocatedDomains* domains = volume->GetDomains();
      if (!domains || domains->Size() == 0) KyrSubdBlockThrowInternalError();
      bool flattened = false;
      for (int k = 0; k < domains->Size(); ++k) {
        KyrVqDomain* domain = (*domains)[k];
        KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
        // There is no early exit once a shell has flattened, because Flatten acts on the shell and
        // each shell must get its turn.
        if (shell && shell->Flatten(configuration) == KyrSubdStatusReplaced) flattened = true;
      }
      if (flattened)
        dropVolume(i);
      else
        ++i;
    }
  } catch (const KyrError&) {
    kept = std::current_exception();
    try {
      if (graph) {
        graph->Clean(1);
        graph.reset();
      }
      // Going from the end keeps the lower indices valid while dropVolume removes entries.
      for (int i = exported.GetCount() - 1; i >= 0; --i)
        if (IsLive(exported[i])) dropVolume(i);
    } catch (const KyrError&) {
      // The first failure is the one the caller hears of.
    }
  }

  if (isoDimCount != 0 && !kept) {
    try {
      // Thrown and caught on the spot, so that this failure is stored like one from the graph and
      // passes through the same cleanup before it leaves the method.
      KyrSubdBlockThrowInternalError(0x2000d);
    } catch (const KyrError&) {
      kept = std::current_exception();
    }
  }
  if (!results && !kept) {
    try {
      KyrSubdBlockThrowInternalError();
    } catch (const KyrError&) {
      kept = std::current_exception();
    }
  }
  // A failure found after the export leaves no new volume either: those exported, which nobody
  // would hold, are destroyed as after a failure in the graph.
  if (kept) {
    try {
      for (int i = exported.GetCount() - 1; i >= 0; --i)
        if (IsLive(exported[i])) dropVolume(i);
    } catch (const KyrError&) {
      // The first failure is the one the caller hears of.
    }
    std::rethrow_exception(kept);
  }
  // The caller's array is touched only here, so a call that throws leaves it as it was. The status
  // is the same even when no volume was exported.
  for (int i = 0; i < exported.GetCount(); ++i) results->Add(exported[i]);
  return KyrSubdStatusReplaced;
}
