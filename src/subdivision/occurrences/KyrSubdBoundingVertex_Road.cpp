// Homogenisation of the intersection vertices placed at a bounding vertex, run by its edge
// before the edge's own cuttings are homogenised.

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingVertexP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdDisconnectIntError.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

void KyrSubdBoundingVertex::HomogenizeCuttings() {
  if (GetIsoDimContentsCount() < 2) return;
  HomogenizeIntersectionVertices(nullptr, nullptr);
}

namespace {

// Whether `vertex` is `member` or lies in its report ring.
bool InRingOf(KyrSubdIntersectionVertex* member, KyrSubdIntersectionVertex* vertex) {
  if (member == vertex) return true;
  for (KyrSubdIntersectionVertex* next = member->GetReport(); next && next != member;
       next = next->GetReport())
    if (next == vertex) return true;
  return false;
}

KyrSubdIntersectionVertex* PlacedIntersectionVertex(KyrSubdBoundingVertex* vertex, int i) {
  KyrSubdOccurence* content = (*vertex->GetIsoDimContents())[i];
  if (!content) KyrSubdBlockThrowInternalError();
  return content->CastToIntersectionVertex();
}

}  // namespace

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::ReportFromVertex(KyrSubdBoundingVertex* source,
                                                                   KyrSubdBoolean) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* image = nullptr;
  for (int i = 0; i < source->GetIsoDimContentsCount(); ++i) {
    KyrSubdIntersectionVertex* reported = PlacedIntersectionVertex(source, i);
    if (!reported) continue;
    if (!IsLive(reported)) KyrSubdBlockThrowInternalError();
    KyrVqVertex* model = reported->GetVqVertex();
    if (!model) KyrSubdBlockThrowInternalError();
    image = nullptr;
    for (int j = 0; j < GetIsoDimContentsCount(); ++j) {
      KyrSubdIntersectionVertex* placed = PlacedIntersectionVertex(this, j);
      if (!placed || placed->GetVqVertex() != model) continue;
      if (image) KyrSubdBlockThrowInternalError();  // one vertex of a model vertex at a place
      image = placed;
    }
    if (!image) image = KyrSubdIntersectionVertex::LinkOnEdge(reported, this);
    if (!IsLive(image)) KyrSubdBlockThrowInternalError();
    if (!InRingOf(reported, image)) reported->MergeReportRings(image);
  }
  return image;
}

// ---- Interior disconnection ---------------------------------------------------------------------

namespace {

// The levels from which the newer behaviours of the interior disconnection apply. The walk's
// propagation is exported by no constant and applies only where a level is forced for it.
KyrReadOnce<int> gFrozenVertex;
KyrReadOnce<int> gDuplicateEdge;

KyrReadOnce<int> gFixDuplicate;
KyrReadOnce<int> gPropagate;

int SwitchLevel(KyrReadOnce<int>& once, const char* name) {
  return once.Get([name] { return KyrSubdBooleanThresholdLevel(name); });
}

// The duplication of the model edges at a frozen model vertex through the shell, and by the
// model vertex itself: the forced level when there is one, else the exported constant, else
// every level. The older road duplicates the vertex's own edge only, so that the model vertex
// the intersection vertex absorbs stays on the frozen edges of the other faces at the corner,
// and their loops no longer chain.
int ReachedLevel(KyrReadOnce<int>& once, const char* name) {
  return once.Get([name] {
    const int forced = Get_BOO_Versionning_OrxLevel(name);
    if (forced != -2) return forced;
    int level = 0;
    KyrOrxFindVersionLevel(name, level);
    return level;
  });
}

// The duplication of the model edges at the model vertex `model` by the sheets it belongs to:
// from `start` in `shell`, the edges around each (shell, vertex) pair are sorted against its
// shell; from the propagation level on, the edges newly met add the pairs of their classes that
// stand for the model vertex. Then every edge met has its class duplicated when necessary.
void DuplicateByShells(KyrSubdBoundingVertex* start, KyrVqShell* shell, KyrVqVertex* model,
                       int level) {
  KyrSubdArrayEdgeP without;
  KyrSubdArrayEdgeP with;
  KyrSubdArrayVqShellP shells;
  KyrSubdArrayBoundingVertexP vertices;
  shells.Add(shell);
  vertices.Add(start);
  const bool propagate = level >= SwitchLevel(gPropagate, "Boolean_PropagateIfNecessary");
  int resumeWithout = 0;
  int resumeWith = 0;
  auto askNewEdges = [&](KyrSubdArrayEdgeP& edges, int& resume) {
    for (; resume < edges.GetCount(); ++resume) {
      KyrSubdEdge* edge = edges[resume];
      if (!edge) continue;
      KyrSubdBoundingEdge* bounding = edge->CastToBoundingEdge();
      if (bounding) bounding->FindShellsAndBV(model, &vertices, &shells);
    }
  };
  for (int k = 0; k < vertices.GetCount(); ++k) {
    KyrSubdBoundingVertex* vertex = vertices[k];
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000c);
    KyrVqShell* around = k < shells.GetCount() ? shells[k] : nullptr;
    try {
      vertex->SortEdgesAround(around, &without, &with, 1);
    } catch (KyrError& error) {
      // A platform error of the sort is dropped and the walk goes on; the engine's own errors
      // and owed members are not the platform's.
      if (KyrTopObjInternalError::IsNotYetBuilt(error) ||
          dynamic_cast<KyrSubdInternalError*>(&error))
        throw;
      error.Flush();
    }
    if (propagate) {
      askNewEdges(without, resumeWithout);
      askNewEdges(with, resumeWith);
    }
  }
  for (KyrSubdArrayEdgeP* edges : {&without, &with}) {
    for (int i = 0; i < edges->GetCount(); ++i) {
      KyrSubdEdge* edge = (*edges)[i];
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      edge->DuplicateClassIfNecessary();
    }
  }
}

int SessionLevel(KyrSubdParameters* parameters, const char* name) {
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

// The side of a vertex of orientation `own` on an edge of orientation `material`.
int SideOf(int own, int material) {
  if (material == 0) return 0;
  if (material == 2 || own == 2) return 2;
  return own * material;
}

}  // namespace

KyrSubdStatus KyrSubdBoundingVertex::DisconnectInterior(KyrSubdArrayOccurenceP& results) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const int level = SessionLevel(parameters, "Orx_Versionning_Intersect_CouplingEE");

  // Two or more intersection vertices come down to one: the first of a class other than this
  // vertex's survives, and the following ones of its class or of this vertex's go.
  if (GetIsoDimContentsCount() >= 2) {
    KyrVqCell* own = RetrieveClass();
    KyrSubdArrayOccurenceP* contents = GetIsoDimContents();
    if (!own || !contents) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* survivor = nullptr;
    for (int i = 0; i < contents->GetCount() && !survivor; ++i) {
      KyrSubdIntersectionVertex* placed = PlacedIntersectionVertex(this, i);
      if (!placed || !placed->GetClass()) KyrSubdBlockThrowInternalError();
      if (placed->GetClass() != own) survivor = placed;
    }
    KyrVqCell* kept = survivor ? survivor->GetClass() : nullptr;
    if (!survivor) survivor = PlacedIntersectionVertex(this, 0);
    for (int i = 0; i < contents->GetCount();) {
      KyrSubdIntersectionVertex* placed = PlacedIntersectionVertex(this, i);
      if (placed == survivor) {
        ++i;
        continue;
      }
      if (!IsLive(placed)) KyrSubdBlockThrowInternalError();
      if (placed->GetClass() != kept && placed->GetClass() != own) break;
      placed->Isolate();
      KyrSubdOccurence* gone = placed;
      AddInGlobalGarbageCollectorOrDelete(gone);
    }
  }
  const int count = GetIsoDimContentsCount();
  if (count == 0) {
    results.Add(this);
    return KyrSubdStatusKept;
  }
  if (count > 1) throw *KyrSubdDisconnectIntError(0x20005).Setup(__FILE__, __LINE__);

  KyrSubdIntersectionVertex* single = PlacedIntersectionVertex(this, 0);
  if (!IsLive(single) || !IsLive(edge_)) KyrSubdBlockThrowInternalError();
  const int material = edge_->RetrieveOriVsMaterial();
  KyrVqCell* model = GetClass();
  if (!model || !single->GetClass()) KyrSubdBlockThrowInternalError(0x2000c);
  model->SetTouched(false);

  // The model edges at the model vertex are duplicated where it becomes a point of the result.
  KyrVqDomain* highest = nullptr;
  if (edge_->IsEC() == KyrSubdBooleanTrue && edge_->RetrieveEdgeDomain()) highest = GetHighestDomain();
  if (parameters->_JournalMode == 1 &&
      !(model->IsFrozen() && level >= ReachedLevel(gFrozenVertex, "Fillet_FrozenVertex")))
    highest = nullptr;
  KyrVqShell* sheet = highest ? dynamic_cast<KyrVqShell*>(highest) : nullptr;
  if (level < ReachedLevel(gDuplicateEdge, "Intersect_DuplicateEdge") || !sheet)
    edge_->DuplicateClassIfNecessary();
  else if (level < ReachedLevel(gFixDuplicate, "SubdBV_DiscoInterior_FixDuplicate"))
    DuplicateByShells(this, sheet, model->CastToVertex(), level);
  else if (KyrVqVertex* vertex = model->CastToVertex())
    vertex->DuplicateIncidentEdgesIfNecessary();
  else
    KyrSubdBlockThrowInternalError(0x2000c);
  // Without a sheet (the edge's face lies in two shells, as a wall between two volumes does) only
  // the vertex's own edge was duplicated; a frozen model vertex that the intersection vertex's
  // model vertex absorbs below would still end the frozen edges of the other faces at the corner
  // while the merge moves their uses away, and the freeze of the result could no longer bind
  // them. From the level of the model vertex's own duplication, its incident edges are
  // duplicated here as well.
  if (!sheet && model->IsFrozen() && single->GetClass() != model &&
      level >= ReachedLevel(gFixDuplicate, "SubdBV_DiscoInterior_FixDuplicate"))
    if (KyrVqVertex* vertex = model->CastToVertex()) vertex->DuplicateIncidentEdgesIfNecessary();

  // The vertex's twin link is the intersection vertex.
  if (!twinData_) CreateTwinData();
  twinData_->LinkTwinInter(single, material == 2 ? 2 : SideOf(oriVsEdge_, material));
  results.Add(this);

  KyrSubdBoundingVertex* adjacent = adjacentVertex_;
  if (adjacent) {
    KyrSubdEdge* next = adjacent->GetEdge();
    if (!IsLive(next)) KyrSubdBlockThrowInternalError(0x2000c);
    const int nextMaterial = next->RetrieveOriVsMaterial();
    const int side = material == 0 ? 0 : SideOf(adjacent->GetOriVsEdge(), nextMaterial);
    if (!adjacent->GetTwinData()) adjacent->CreateTwinData();
    next->DuplicateClassIfNecessary();
    adjacent->GetTwinData()->LinkInter(single, side);
    twinData_->LinkTwin(adjacent);
  }

  // A free intersection vertex on an edge that cleans its twins leaves no twin data behind.
  if (edge_->NeedCleanTwin() == KyrSubdBooleanTrue && single->IsFree() == KyrSubdBooleanTrue) {
    for (KyrSubdBoundingVertex* vertex : {static_cast<KyrSubdBoundingVertex*>(this), adjacent}) {
      if (!vertex) continue;
      KyrSubdTwinVertexData* data = vertex->GetTwinData();
      if (!data || data->IsMultiConfused() == KyrSubdBooleanFalse)
        vertex->CleanTwin(KyrSubdBooleanTrue);
    }
  }
  single->Isolate();
  KyrSubdOccurence* gone = single;
  AddInGlobalGarbageCollectorOrDelete(gone);
  return KyrSubdStatusKept;
}
