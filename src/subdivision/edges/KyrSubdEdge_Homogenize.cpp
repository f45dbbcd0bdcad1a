// Homogenisation of an engine edge's cuttings: the intersections that put vertices and confusion
// zones on one edge ran independently, so before the edge is cut coincident vertices are merged
// and vertices inside a zone are taken into it. Also the queries that collect an edge's cuttings
// for the homogenisation of the cells around it.

#include <algorithm>
#include <vector>

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdEdgeTransferConfusionLimits.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdJoinableVertices.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertexInFace.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The cutting vertex at `index` of the edge's lower-dimension contents; a null entry is broken.
KyrSubdIntersectionVertex* CuttingAt(KyrSubdEdge* edge, int index) {
  KyrSubdOccurence* content = (*edge->GetLowerDimContents())[index];
  if (!content) KyrSubdBlockThrowInternalError();
  return content->CastToIntersectionVertex();
}

bool Holds(KyrSubdArrayIntersectionVertexP& vertices, KyrSubdVertex* vertex) {
  for (int i = 0; i < vertices.GetCount(); ++i)
    if (vertices[i] == vertex) return true;
  return false;
}

// Removal of duplicated confused edges of one class before the table is filled; it has no
// exported level, so it runs only when a level is forced for it.
KyrSubdEdgeSwitch removeDuplication("Boolean_RemoveDuplicationInHomogenisation");

// Two confused edges of one class on `edge`: the removable ones of each class (no confused
// partner, no flattened intersection edge, no projection onto an intersection edge) are
// isolated and collected; when every one of a class is removable, the last one stays.
void RemoveDuplicatedConfusions(KyrSubdEdge* edge) {
  std::vector<KyrSubdConfusedEdge*> confusions;
  for (int i = 0; i < edge->GetIsoDimContentsCount(); ++i) {
    KyrSubdOccurence* content = (*edge->GetIsoDimContents())[i];
    if (!content) KyrSubdBlockThrowInternalError();
    if (KyrSubdConfusedEdge* confused = content->CastToConfusedEdge())
      confusions.push_back(confused);
  }
  // The classes met twice, in the order they are first met twice.
  std::vector<KyrVqCell*> seen;
  std::vector<KyrVqCell*> duplicated;
  for (KyrSubdConfusedEdge* confused : confusions) {
    KyrVqCell* cell = confused->GetClass();
    if (std::find(seen.begin(), seen.end(), cell) == seen.end()) {
      seen.push_back(cell);
    } else if (std::find(duplicated.begin(), duplicated.end(), cell) == duplicated.end()) {
      duplicated.push_back(cell);
    }
  }
  for (KyrVqCell* cell : duplicated) {
    std::vector<KyrSubdConfusedEdge*> group;
    for (KyrSubdConfusedEdge* confused : confusions)
      if (confused->GetClass() == cell) group.push_back(confused);
    std::vector<KyrSubdConfusedEdge*> removable;
    for (KyrSubdConfusedEdge* confused : group)
      if (!confused->GetConfusedEdge() && !confused->GetFlattenedIE() &&
          !confused->GetProjectionResultEdge())
        removable.push_back(confused);
    if (removable.size() == group.size()) removable.pop_back();
    for (KyrSubdConfusedEdge* confused : removable) {
      if (!confused) KyrSubdBlockThrowInternalError();
      confused->Isolate();
      KyrSubdOccurence* dead = confused;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
  }
}

// The confusion limits of a removed intersection edge taken over by its partner only from this
// level on; it has no exported level.
KyrSubdEdgeSwitch transferLimitsOnAbsorb("Boolean_TransferCLEsOnAbsorb");

}  // namespace

void KyrSubdEdgeTransferConfusionLimits(KyrSubdIntersectionEdge* target,
                                        KyrSubdConfusionLimitEdge* limit0,
                                        KyrSubdConfusionLimitEdge* limit1,
                                        KyrSubdConfusionLimitEdge* limit2,
                                        KyrSubdConfusionLimitEdge* limit3) {
  if (!KyrSubdOccurence::IsLive(target)) KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitEdge* const limits[4] = {limit0, limit1, limit2, limit3};
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitEdge* x = limits[corner];
    if (!KyrSubdOccurence::IsLive(x) || !x->RetrieveEdgeDomain()) continue;
    if (KyrSubdConfusionLimitEdge* y = target->GetConfusionLimit(corner)) {
      if (y->RetrieveIE() != target) KyrSubdBlockThrowInternalError(0x2000c);
      if (KyrSubdOccurence::IsLive(y)) {
        // A limit that still bounds a loop keeps its corner.
        if (y->RetrieveEdgeDomain()) continue;
        target->DetachConfusionLimit(corner);
        KyrSubdEdgeSetContainer(y, nullptr);
        y->Isolate();
        KyrSubdOccurence* dead = y;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      } else {
        target->DetachConfusionLimit(corner);
      }
    }
    target->LinkConfusionLimit(corner, x);
  }
}

void KyrSubdEdge::_HomogenizeCuttings() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const int kind = parameters->_OperationType;
  const int iso = GetIsoDimContentsCount();
  const int z = KyrSubdEdgeSessionLevel("Orx_Versionning_Projection_ZTreatment");
  const bool zTreatment = z >= KyrOrxVersionLevel_Projection_ZTreatment;
  const bool projection = ReturnWire() && (kind == 4 || (kind > 4 && kind < 7 && zTreatment));
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  KyrSubdArrayIntersectionVertexP plain, confusion;
  KyrSubdHomogenizationTable* table = nullptr;
  try {
    // A projected edge curve keeps its extremities as the projection left them.
    const bool keepExtremities =
        IsEC() == KyrSubdBooleanTrue && kind != 4 && kind != 7 && projection && zTreatment;
    if (!keepExtremities) {
      GetStart()->HomogenizeCuttings();
      GetEnd()->HomogenizeCuttings();
    }
    RetrieveLowerContents(&plain, &confusion);
    if (plain.GetCount() > 1) HomogenizeVertexVsVertex(&plain);
    if (iso > 1 || (plain.GetCount() >= 1 && iso >= 1)) {
      table = InitHomogenizationTable(KyrSubdBooleanTrue);
      if (!table) KyrSubdBlockThrowInternalError();
      if (iso > 1) HomogenizeConfusionVsConfusion(table, KyrSubdBooleanTrue, KyrSubdBooleanFalse);
      HomogenizeConfusionVsVertex(table, &plain);
      if (projection)
        table->HomogenizeForProjection();
      else
        table->Homogenize();
      delete table;
      table = nullptr;
    }
  } catch (...) {
    delete table;
    throw;
  }
}

KyrSubdHomogenizationTable* KyrSubdEdge::InitHomogenizationTable(KyrSubdBoolean direction) {
  if (GetIsoDimContentsCount() == 0) return nullptr;
  if (!GetIsoDimContents()) KyrSubdBlockThrowInternalError();
  auto* table = new KyrSubdHomogenizationTable(this, direction);
  try {
    if (KyrSubdEdgeSessionLevel("Orx_Versionning_Boolean_RemoveDuplicationInHomogenisation") >=
        removeDuplication.Threshold())
      RemoveDuplicatedConfusions(this);
    const int count = GetIsoDimContentsCount();
    for (int i = 0; i < count; ++i) {
      KyrSubdOccurence* content = (*GetIsoDimContents())[i];
      KyrSubdConfusedEdge* confused = content ? content->CastToConfusedEdge() : nullptr;
      if (!confused) KyrSubdBlockThrowInternalError();
      table->Fill(KyrSubdHomogenizationInterval::CreateForEdge(confused));
    }
  } catch (...) {
    delete table;
    throw;
  }
  return table;
}

KyrSubdHomogenizationTable* KyrSubdEdge::InitHomogenizationTable() {
  return InitHomogenizationTable(KyrSubdBooleanTrue);
}

void KyrSubdEdge::HomogenizeVertexVsVertex(KyrSubdArrayIntersectionVertexP* plain) {
  if (!plain) KyrSubdBlockThrowInternalError();
  if (plain->GetCount() < 2) return;
  KyrSubdSetSortingEdge(this);
  plain->Sort(KyrSubdCompareVerticesOnSortingEdge);
  KyrSubdSetSortingEdge(nullptr);
  // Sorted along the edge, a vertex can only coincide with the ones that follow it closely:
  // the first one that is not confused with it ends its walk.
  for (int i = 0; i < plain->GetCount() - 1; ++i) {
    KyrSubdIntersectionVertex* kept = (*plain)[i];
    for (int j = i + 1; j < plain->GetCount();) {
      KyrSubdIntersectionVertex* other = (*plain)[j];
      if (!IsLive(kept) || !IsLive(other)) KyrSubdBlockThrowInternalError();
      const int confused = kept->AreConfused(other, 1);
      if (confused == KyrSubdBooleanFalse) break;
      if (confused != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
      KyrVqCell* keptClass = kept->GetClass();
      KyrVqCell* otherClass = other->GetClass();
      if (!keptClass || !otherClass) KyrSubdBlockThrowInternalError();
      // Vertices of model vertices that cannot be one are two cuts, however near their
      // points on this edge.
      if (!KyrSubdModelVerticesMayJoin(keptClass, otherClass)) break;
      if (otherClass != keptClass) keptClass->Merge(otherClass, nullptr);
      KyrSubdIntersectionVertex::HomogenizeVsVertex(kept, other);
      plain->RemoveByIndex(j);
      other->Isolate();
      KyrSubdOccurence* collected = other;
      AddInGlobalGarbageCollectorOrDelete(collected);
    }
  }
}

void KyrSubdEdge::HomogenizeConfusionVsVertex(KyrSubdHomogenizationTable* table,
                                              KyrSubdArrayIntersectionVertexP* plain) {
  if (!table) return;
  if (!plain) KyrSubdBlockThrowInternalError();
  // A plain vertex that falls into a confusion interval is taken into it and leaves the list;
  // it goes unless it bounds a confusion itself.
  for (int i = 0; i < plain->GetCount();) {
    KyrSubdIntersectionVertex* v = (*plain)[i];
    if (!IsLive(v)) KyrSubdBlockThrowInternalError();
    if (KyrSubdIntersectionVertex::InsertMissing(v, table, KyrSubdBooleanTrue, KyrSubdBooleanTrue,
                                                 KyrSubdBooleanFalse) != KyrSubdBooleanTrue) {
      ++i;
      continue;
    }
    KyrSubdVertex* link = v->GetTwin();
    if (KyrSubdIntersectionVertex* twin = link ? link->CastToIntersectionVertex() : nullptr)
      KyrSubdIntersectionVertex::CopyPointSolutionData(twin, v);
    plain->RemoveByIndex(i);
    if (KyrSubdVertexHasConfusionLimit(v) == KyrSubdBooleanFalse) {
      v->Isolate();
      KyrSubdOccurence* collected = v;
      AddInGlobalGarbageCollectorOrDelete(collected);
    }
  }
}

void KyrSubdEdge::HomogenizeConfusionVsConfusion(KyrSubdHomogenizationTable* table,
                                                 KyrSubdBoolean first, KyrSubdBoolean second) {
  if (!table || table->GetIntervals().GetCount() < 2) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const int kind = parameters->_OperationType;
  // In a projection onto a wire only the confusions whose projection result is a free junction
  // edge take part: the others are the projection's own business.
  bool filter = false;
  if (ReturnWire() && (kind == 5 || kind == 6))
    filter = KyrSubdEdgeSessionLevel("Orx_Versionning_Projection_ZTreatment") >=
             KyrOrxVersionLevel_Projection_ZTreatment;
  // The limits in table order; two intervals that touch give their common limit once.
  KyrSubdArrayIntersectionVertexP limits;
  KyrSubdIntersectionVertex* previousEnd = nullptr;
  KyrSubdArrayIntervalP& intervals = table->GetIntervals();
  for (int i = 0; i < intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = intervals[i];
    if (!interval) KyrSubdBlockThrowInternalError();
    if (filter) {
      KyrSubdConfusedEdge* confusion = interval->Confusion;
      KyrSubdIntersectionEdge* result =
          IsLive(confusion) ? confusion->GetProjectionResultEdge() : nullptr;
      KyrVqEdge* model = result ? result->GetVqEdge() : nullptr;
      if (!result || result->GetContainer() || !model || model->GetJunctionStatus() != 1) continue;
    }
    if (interval->InfLimit != previousEnd) limits.Add(interval->InfLimit);
    limits.Add(interval->SupLimit);
    previousEnd = interval->SupLimit;
  }
  // Each limit goes into the other intervals that cover it.
  for (int i = 0; i < limits.GetCount(); ++i) {
    KyrSubdIntersectionVertex* limit = limits[i];
    if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex::InsertMissing(limit, table, KyrSubdBooleanFalse, first, second);
  }
}

void KyrSubdEdge::SecondHomogenizeCuttingsForProjection() {
  // A projected junction edge whose ends hang free of the rest of the model, while the zone it
  // stands for closed onto one model vertex, is a leftover of the projection: it goes. Its
  // destruction takes its sources along, this edge's confused edges among them, so the walk
  // starts again after each one.
  for (int i = 0; i < GetIsoDimContentsCount(); ++i) {
    KyrSubdOccurence* content = (*GetIsoDimContents())[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedEdge* confused = content->CastToConfusedEdge();
    if (!confused) continue;
    KyrSubdIntersectionEdge* result = confused->GetProjectionResultEdge();
    if (!result) continue;
    KyrVqEdge* model = result->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    if (model->GetJunctionStatus() != 1) continue;
    KyrSubdBoundingVertex* start = result->GetStart();
    KyrSubdBoundingVertex* end = result->GetEnd();
    if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
    KyrVqVertex* startClass = start->GetVqVertex();
    KyrVqVertex* endClass = end->GetVqVertex();
    if (!startClass || !endClass) KyrSubdBlockThrowInternalError();
    if (startClass->IsConnectedToOther(model) == KyrSubdBooleanTrue &&
        endClass->IsConnectedToOther(model) == KyrSubdBooleanTrue)
      continue;
    KyrSubdIntersectionVertex* first = confused->GetExtremityLimit(1);
    KyrSubdIntersectionVertex* second = confused->GetExtremityLimit(-1);
    KyrVqCell* firstClass = first ? first->GetClass() : nullptr;
    if (!firstClass || !second || second->GetClass() != firstClass) continue;
    result->Destroy(nullptr);
    KyrSubdOccurence* dead = result;
    AddInGlobalGarbageCollectorOrDelete(dead);
    i = -1;
  }
}

// After a degenerate edge died at a model vertex, the intersection edges that leave that vertex
// are homogenised again.
void KyrSubdEdge::MarkEdgesAdjoiningDegenerateEdgeToHomogenize() {
  static KyrSubdEdgeSwitch markSwitch("MarkAdjoiningEdgesAfterEliminateDegenerate");
  if (KyrSubdEdgeSessionLevel("") < markSwitch.Threshold()) return;
  if (!IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  KyrVqCell* startClass = start_->GetClass();
  KyrVqCell* endClass = end_->GetClass();
  if (!startClass || !endClass) KyrSubdBlockThrowInternalError();
  KyrVqVertex* vertex = startClass->CastToVertex();
  if (startClass != endClass || !vertex) return;
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (occurrence == start_ || occurrence == end_) continue;
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    KyrSubdIntersectionEdge* inter = edge ? edge->CastToIntersectionEdge() : nullptr;
    if (!inter || !IsLive(inter->GetStart()) || !IsLive(inter->GetEnd())) continue;
    if (inter->GetStart()->GetClass() == inter->GetEnd()->GetClass()) continue;
    if (inter->GetHomogenize() == KyrSubdBooleanTrue || !inter->HasContainer()) continue;
    inter->SetHomogenize(KyrSubdBooleanTrue);
  }
}

void KyrSubdEdge::AbsorbHomogenizedCuttingAndRemoveInter(KyrSubdFace* face,
                                                         KyrSubdIntersectionEdge*& absorbed) {
  (void)face;  // the absorption of the edge takes the cutting alone
  if (!absorbed) KyrSubdBlockThrowInternalError();
  // The absorption may destroy the absorbed edge's twin with it, and the twin is read after it:
  // in a session without a garbage collector the twin would be deleted at once, so a collector
  // holds the dead for the length of this step (and frees them at its end).
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* own = nullptr;
  if (parameters && !parameters->_GarbageCollector) {
    own = new KyrSubdGarbageCollector();
    parameters->_GarbageCollector = own;
  }
  const auto release = [&] {
    if (!own) return;
    parameters->_GarbageCollector = nullptr;
    delete own;  // flushes what was collected
    own = nullptr;
  };
  // The absorption, then the removal of one of the two twins left behind.
  const auto work = [&] {
    const int level = KyrSubdEdgeSessionLevel("");
    KyrSubdIntersectionEdge* a = nullptr;
    KyrSubdIntersectionEdge* b = nullptr;
    if (IsIE() == KyrSubdBooleanTrue) {
      a = GetInter();
      b = absorbed->GetInter();
    }
    AbsorbHomogenizedCutting(0, absorbed);
    if (!a || !b) return;
    // One of the two twins left behind goes: the absorbed edge's, unless it carries projections
    // or lies nowhere; then this edge's, and this edge and the absorbed one's twin pair up.
    const auto removable = [](KyrSubdIntersectionEdge* edge, KyrSubdIntersectionEdge* other) {
      return IsLive(edge) && edge->HasContainer() && IsLive(other) && !edge->GetProjectionSources();
    };
    KyrSubdIntersectionEdge* removed = nullptr;
    KyrSubdIntersectionEdge* remaining = nullptr;
    if (removable(b, a)) {
      removed = b;
      remaining = a;
    } else if (removable(a, b)) {
      removed = a;
      remaining = b;
      SetInter(b);
      b->SetInter(CastToIntersectionEdge());
    } else {
      return;
    }
    KyrSubdConfusionLimitEdge* limits[4];
    for (int corner = 0; corner < 4; ++corner) limits[corner] = removed->GetConfusionLimit(corner);
    // The pairing goes on both sides: the absorbed cutting must not keep a twin that is
    // collected.
    KyrSubdIntersectionEdge* partner = removed->GetInter();
    if (partner && partner->GetInter() == removed) partner->SetInter(nullptr);
    removed->SetInter(nullptr);
    removed->Isolate();
    if (level >= transferLimitsOnAbsorb.Threshold())
      KyrSubdEdgeTransferConfusionLimits(remaining, limits[0], limits[1], limits[2], limits[3]);
    KyrSubdOccurence* dead = removed;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  };
  try {
    work();
  } catch (...) {
    release();
    throw;
  }
  release();
}

void KyrSubdEdge::RetrieveCuttings(KyrSubdHomogenizationTable* table,
                                   KyrSubdArrayIntersectionVertexP* plain,
                                   KyrSubdArrayIntersectionVertexP* confusion,
                                   KyrSubdArrayIntersectionVertexP* third) {
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  RetrieveLowerContents(plain, confusion);
  // Then what lies at the two ends and at their adjacent vertices, sorted the same way. Each
  // bounding vertex is gathered once: on a closed edge alone in its domain the two ends are each
  // other's adjacent vertices (or one vertex), and gathering them again would list the same
  // cuttings twice, so that a cutting would later be asked to absorb itself.
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  KyrSubdBoundingVertex* ends[4] = {start, end, start->GetAdjacentVertex(),
                                    end->GetAdjacentVertex()};
  for (int i = 0; i < 4; ++i) {
    KyrSubdBoundingVertex* vertex = ends[i];
    if (!vertex) continue;
    bool seen = false;
    for (int k = 0; k < i; ++k) seen = seen || ends[k] == vertex;
    if (!seen) vertex->DistributeCuttings(table, plain, confusion, third);
  }
}

void KyrSubdEdge::RetrieveLowerContents(KyrSubdArrayIntersectionVertexP* plain,
                                        KyrSubdArrayIntersectionVertexP* confusion) {
  if (!plain || !confusion) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const int mode = parameters->_SortingMode;
  if (mode != 1 && mode != -1) KyrSubdBlockThrowInternalError();
  const int kind = parameters->_OperationType;
  const int count = GetLowerDimContentsCount();
  for (int i = 0; i < count; ++i) {
    KyrSubdIntersectionVertex* v = CuttingAt(this, i);
    if (!v) continue;
    const bool bounding = KyrSubdVertexHasConfusionLimit(v) == KyrSubdBooleanTrue;
    if (bounding || (mode == 1 && v->GetReport())) {
      confusion->Add(v);
      continue;
    }
    KyrSubdVertex* twin = mode == 1 && kind == 8 ? v->GetTwin() : nullptr;
    if (twin && Holds(*plain, twin)) continue;
    plain->Add(v);
  }
}

int KyrSubdEdge::GetCuttingVerticesInInterior(KyrSubdArrayOccurenceP& result) {
  int appended = 0;
  const int count = GetLowerDimContentsCount();
  for (int i = 0; i < count; ++i) {
    KyrSubdIntersectionVertex* v = CuttingAt(this, i);
    if (!v || KyrSubdVertexHasConfusionLimit(v) == KyrSubdBooleanTrue) continue;
    result.Add(v);
    ++appended;
  }
  return appended;
}

int KyrSubdEdge::GetCuttingVerticesInBoundary(KyrSubdArrayOccurenceP& result) {
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  int appended = 0;
  for (KyrSubdBoundingVertex* end : {GetStart(), GetEnd()}) {
    // The intersection vertices placed at a bounding vertex are its contents of dimension 0.
    const int count = end->GetIsoDimContentsCount();
    for (int i = 0; i < count; ++i) {
      KyrSubdOccurence* content = (*end->GetIsoDimContents())[i];
      if (!content) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* v = content->CastToIntersectionVertex();
      if (!v || KyrSubdVertexHasConfusionLimit(v) == KyrSubdBooleanTrue) continue;
      result.Add(v);
      ++appended;
    }
  }
  return appended;
}

int KyrSubdEdge::GetCuttingVertices(KyrSubdArrayOccurenceP& result) {
  const int inner = GetCuttingVerticesInInterior(result);
  return inner + GetCuttingVerticesInBoundary(result);
}

int KyrSubdEdge::GetCuttingEdges(KyrSubdArrayOccurenceP& result) {
  const int level = KyrSubdEdgeSessionLevel("Orx_Versionning_Boolean_InterWireWireStabilize");
  int appended = 0;
  const int count = GetIsoDimContentsCount();
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* content = (*GetIsoDimContents())[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* confused = content->CastToEdge();
    KyrSubdEdge* partner = confused ? confused->GetConfusedEdge() : nullptr;
    if (!partner) continue;
    if (KyrSubdIntersectionEdge* inter = partner->CastToIntersectionEdge()) {
      // An intersection edge that a confusion limits is cut through its limits, not here.
      if (inter->HasConfusionLimit() == KyrSubdBooleanTrue) continue;
      result.Add(inter);
    } else {
      result.Add(level < KyrOrxVersionLevel_Boolean_InterWireWireStabilize ? partner : confused);
    }
    ++appended;
  }
  return appended;
}

void KyrSubdEdge::RetrieveCuttingOccurences(KyrSubdArrayIntersectionEdgeP& result) {
  KyrVqEdge* cls = GetVqEdge();
  if (!cls) KyrSubdBlockThrowInternalError();
  KyrSubdArrayEdgeP leaders;
  cls->RetrieveLeaderEdges(this, KyrSubdBooleanFalse, KyrSubdBooleanFalse, &leaders);
  for (int i = 0; i < leaders.GetCount(); ++i) {
    KyrSubdEdge* leader = leaders[i];
    if (!IsLive(leader)) KyrSubdBlockThrowInternalError();
    if (KyrSubdIntersectionEdge* inter = leader->CastToIntersectionEdge()) result.Add(inter);
  }
}
