// Missing intersections of a shell: the intersection vertices whose partner on the other operand
// was not found. Each member explains some of them away (point solutions, already merged or
// reported vertices, pairs of missing vertices, tracks of the other side, the gap of the model,
// lone vertices) and takes the solved ones out of the list it is given.

#include <algorithm>
#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrLocation.h"
#include "KyrMassProperties1D.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayMissingDataP.h"
#include "KyrSubdArrayMissingToTrackDataP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdCuttingData.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdGraphObject.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdReportMissingIntError.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

// The session's parameters, which every step needs.
KyrSubdParameters* Parameters() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  return parameters;
}

// The configuration's level of `name`; the newest level without a configuration.
int LevelOf(const KyrSubdParameters* parameters, const char* name) {
  const KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  return configuration ? configuration->GetOrxLevel(name) : kKyrOrxCurrentVersionLevel;
}

// A range test on the enumerators: each operation from Posage to Healing counts as projection, so
// the order of KyrSubdOperation matters and an enumerator placed between the two joins the
// projection branches of every walk below.
bool IsProjectionMode(KyrSubdOperation operation) {
  return operation >= KyrSubdOperationPosage && operation <= KyrSubdOperationHealing;
}

// The vertex at `i`, which must be set and live.
KyrSubdIntersectionVertex* LiveAt(KyrSubdArrayIntersectionVertexP& vertices, int i) {
  KyrSubdIntersectionVertex* v = vertices[i];
  if (!KyrSubdOccurence::IsLive(v)) KyrSubdBlockThrowInternalError(0x2000d);
  return v;
}

// Raises instead of returning null, so callers compare and dereference the result without a test
// of their own.
KyrVqVertex* ModelVertexOf(KyrSubdIntersectionVertex* v) {
  KyrVqVertex* model = v->GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError(0x2000d);
  return model;
}

// Isolates the vertex first, then hands it to the garbage collector or deletes it. The pointer
// must be taken as gone afterwards: steps that drop an entry of their working list remove it from
// the list before calling this, and read what they still need from it beforehand.
void DestroyVertex(KyrSubdIntersectionVertex* v) {
  v->Isolate();
  KyrSubdOccurence* occurrence = v;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// Merges the model vertex `absorbed` into `kept` when they differ.
void MergeModelVertices(KyrVqVertex* kept, KyrVqVertex* absorbed) {
  if (!kept || !absorbed) KyrSubdBlockThrowInternalError(0x2000d);
  if (kept != absorbed) kept->Merge(absorbed, nullptr);
}

// A vertex is reported as soon as it has a successor in its report ring, the chain that
// InReportRing walks through GetReport.
bool IsReported(const KyrSubdIntersectionVertex* v) { return v->GetReport() != nullptr; }

// Deletes the records of `records` and empties it; a null record is a corrupted array.
void FreeRecords(KyrSubdArrayMissingDataP& records) {
  for (int i = 0; i < records.GetCount(); ++i) {
    if (!records[i]) KyrSubdBlockThrowInternalError();
    delete records[i];
  }
  // Emptying the array matters as much as the deletes: it is filled again for the next vertex, and
  // the LeftoverRecords guard over it would otherwise delete the same records a second time.
  records.RemoveAllFrom(0);
}

// Works as FreeRecords does, for tracks. Cells that have to outlive a track must be detached from
// it before this runs, as CompareMissingWithTrack does for the track that solved its vertex.
void FreeTracks(KyrSubdArrayMissingToTrackDataP& tracks) {
  for (int i = 0; i < tracks.GetCount(); ++i) {
    if (!tracks[i]) KyrSubdBlockThrowInternalError();
    delete tracks[i];
  }
  tracks.RemoveAllFrom(0);
}

// The records a step fills for itself: whatever is left in them when the step leaves by an
// error is deleted with them (on the ordinary road the step frees them as it goes).
template <typename Array>
class LeftoverRecords {
 public:
  // Holds only a reference, so the guard must be declared after its array: locals are destroyed in
  // reverse order, and the destructor still reads the array.
  explicit LeftoverRecords(Array& records) : records_(records) {}
  ~LeftoverRecords() {
    // A null entry is harmless here, and nothing is raised, because this may run while another
    // error is already unwinding the step.
    for (int i = 0; i < records_.GetCount(); ++i) delete records_[i];
  }
  // A copy would delete the same records twice.
  LeftoverRecords(const LeftoverRecords&) = delete;
  LeftoverRecords& operator=(const LeftoverRecords&) = delete;

 private:
  Array& records_;
};

// The common start of the walks over plain missing vertices: the vertex at `i` is passed over
// when it is no plain missing and leaves the list when it is reported. True when it was handled.
bool PassOrDropReported(KyrSubdArrayIntersectionVertexP& vertices, int& i) {
  // The index moves on only when the entry stays. After a removal the next entry has slid into
  // place i, so a caller that gets true must continue its loop without advancing. On false the
  // vertex at i is live, plain missing and unreported.
  KyrSubdIntersectionVertex* v = LiveAt(vertices, i);
  if (v->GetPotentialMissing() != KyrSubdBooleanFalse) {
    ++i;
    return true;
  }
  if (IsReported(v)) {
    vertices.RemoveByIndex(i);
    return true;
  }
  return false;
}

// The length along the common engine edge between the two compared vertices.
double LengthAlong(KyrSubdEdge* edge, KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b,
                   KyrSoftwareConfiguration* configuration) {
  KyrPointOnEdgeCurve* pa = a->RetrievePOECOnEdge(edge, 1);
  KyrPointOnEdgeCurve* pb = b->RetrievePOECOnEdge(edge, 1);
  if (!pa || !pb) KyrSubdBlockThrowInternalError(0x2000d);
  // Only a's curve is used, and b's parameter is measured on it, so both points must lie on the
  // same edge curve. The result is a length along that curve, not the straight distance between
  // the points.
  KyrEdgeCurve* curve = pa->GetEdgeCurve();
  if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
  KyrMassProperties1D properties(configuration, curve);
  return properties.GetLengthFromParams(pa->GetParam(), pb->GetParam());
}

// Whether `x` is a member of the report ring of `v`.
bool InReportRing(KyrSubdIntersectionVertex* x, KyrSubdIntersectionVertex* v) {
  // The walk ends when the ring closes on v or when a report is null. v itself is not counted as a
  // member, which is why callers compare with v separately. The guard stops a chain that closes on
  // some other vertex and would otherwise be walked forever.
  int guard = 0;
  for (KyrSubdIntersectionVertex* r = v->GetReport(); r && r != v; r = r->GetReport()) {
    if (r == x) return true;
    if (++guard > 1000000) KyrSubdBlockThrowInternalError(0x2000d);
  }
  return false;
}

// The compared vertices made for a comparison (reports on the common edge) are not kept. A
// compared vertex that is a member of v's or w's report ring is a report those vertices held
// before the comparison: it stays.
void DestroyComparedReports(KyrSubdIntersectionVertex* first, KyrSubdIntersectionVertex* second,
                            KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* w) {
  const auto madeHere = [v, w](KyrSubdIntersectionVertex* x) {
    return x && x != v && x != w && KyrSubdOccurence::IsLive(x) && !InReportRing(x, v) &&
           !InReportRing(x, w);
  };
  // Both verdicts are reached before either vertex is destroyed, since the ring walks read report
  // links that a destruction may change. The test against first keeps one vertex, returned for
  // both sides, from being destroyed twice.
  const bool dropFirst = madeHere(first);
  const bool dropSecond = second != first && madeHere(second);
  if (dropFirst) DestroyVertex(first);
  if (dropSecond) DestroyVertex(second);
}

}  // namespace

// Drives the clean-up of a list of missing vertices: optional report on the faces, removal of
// point solutions and reported vertices, the solving steps of Missing, then the coupling step.
// Whatever survives all of them is a real missing intersection and raises 0x20001. An empty list
// returns at once and leaves dangling unwritten, so the caller gives it a value beforehand.
void KyrVqShell::EpureMissingList(KyrSubdArrayIntersectionVertexP* vertices,
                                  KyrListPtrKyrFace* faces, unsigned char* dangling) {
  if (!vertices) KyrSubdBlockThrowInternalError(0x2000d);
  if (vertices->GetCount() == 0) return;
  if (faces) ReportMissings(vertices, faces);
  EliminatePointSolutionsAndReported(*vertices);
  Missing(vertices, nullptr);
  // Taken between Missing and the coupling step, so the answer describes the vertices as Missing
  // left them, not the final list.
  if (dangling) *dangling = HasDanglingIntersectionVertex(*vertices) == KyrSubdBooleanTrue ? 1 : 0;
  MonoCouplingAndTouchAndGo(vertices);
  // Runs a second time because the steps in between can leave vertices reported or turned into
  // point solutions, and these must not count as missing in the test that follows.
  EliminatePointSolutionsAndReported(*vertices);
  if (vertices->GetCount() > 0)
    throw *KyrSubdReportMissingIntError(0x20001).Setup(__FILE__, __LINE__);
}

// Drops reported vertices and deals with the point solutions among the plain missing ones. A point
// solution either just leaves the list, when its surroundings show it is not missing on this
// shell, or is destroyed, sometimes with its partner, and the model edges around it are marked to
// be reported again.
void KyrVqShell::EliminatePointSolutionsAndReported(KyrSubdArrayIntersectionVertexP& vertices) {
  KyrSubdParameters* parameters = Parameters();
  // One configuration level, read under this single name, is compared with all four thresholds
  // below.
  const int level = LevelOf(parameters, "Orx_Versionning_SplitCuttingByPointSolution");
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int splitLevel = KyrSubdBooleanThresholdLevel("SplitCuttingByPointSolution");
  const int cuttingPointLevel = KyrSubdBooleanThresholdLevel("Intersection_CuttingPoint");
  const int interPointLevel = KyrSubdBooleanThresholdLevel("Boolean_InterPointSolution");
  const int reportToDeleteLevel = KyrSubdBooleanThresholdLevel("IVwithReportToDelete");
  for (int i = 0; i < vertices.GetCount();) {
    if (PassOrDropReported(vertices, i)) continue;
    KyrSubdIntersectionVertex* v = vertices[i];
    if (v->IsPointSolution() != KyrSubdBooleanTrue) {
      ++i;
      continue;
    }
    const int dimension = v->GetContainerDimension();
    // Handled before the rest because the code further down requires a live container. The vertex
    // is destroyed without a look at its partner or at the edges around it.
    if (dimension < 0) {
      vertices.RemoveByIndex(i);
      DestroyVertex(v);
      continue;
    }
    if (dimension == 0) {
      KyrSubdOccurence* container = v->GetContainer();
      KyrSubdBoundingVertex* bv = container ? container->CastToBoundingVertex() : nullptr;
      if (!KyrSubdOccurence::IsLive(bv)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdArrayBoundingEdgeP freeEdges;
      bv->RetrieveFreeEdges(this, &freeEdges);
      // With free edges at the bounding vertex the point solution leaves the list but stays alive,
      // and its partner is not touched. The same holds for the branch on an edge below.
      if (freeEdges.GetCount() > 0) {
        vertices.RemoveByIndex(i);
        continue;
      }
    } else if (dimension == 1) {
      if (level >= splitLevel && v->IsNotMissingOn(this) == KyrSubdBooleanTrue) {
        vertices.RemoveByIndex(i);
        continue;
      }
    }
    // The point solution goes, and with it its partner on the other side when that one is no
    // more than a point inside an edge or a face.
    KyrSubdVertex* link = v->GetInterLink();
    KyrSubdIntersectionVertex* partner = link ? link->CastToIntersectionVertex() : nullptr;
    if (partner && KyrSubdOccurence::IsLive(partner)) {
      // A partner on a vertex, dimension 0, matches neither branch and stays. One inside an edge
      // goes from cuttingPointLevel on, unless it is not missing on the face that carries it. One
      // inside a face is marked to go at any level.
      const int partnerDimension = partner->GetContainerDimension();
      bool goes = false;
      if (partnerDimension == 1) {
        goes = level >= cuttingPointLevel;
        if (goes) {
          KyrSubdOccurence* carrier = partner->GetContainer();
          KyrVqCell* cell = carrier ? carrier->GetClass() : nullptr;
          // The cell is passed on as a face only when its dimension is 2; otherwise the question
          // is asked with null.
          KyrVqTopology* face = cell && cell->GetDimension() == 2 ? cell : nullptr;
          if (partner->IsNotMissingOn(face) == KyrSubdBooleanTrue) goes = false;
        }
      } else if (partnerDimension == 2) {
        goes = true;
      }
      // A last veto for newer levels: a partner in a face gets true above, yet stays from
      // interPointLevel on if it is not itself a point solution.
      if (goes && level >= interPointLevel && partner->IsPointSolution() != KyrSubdBooleanTrue)
        goes = false;
      if (goes) {
        // The report is read through the partner, so it has to be fetched and destroyed before the
        // partner goes.
        KyrSubdIntersectionVertex* report = partner->GetReport();
        if (level >= reportToDeleteLevel && report && KyrSubdOccurence::IsLive(report))
          DestroyVertex(report);
        DestroyVertex(partner);
      }
    }
    // The container and its cell are read now because v is destroyed a few lines below, while the
    // reset of the edges still needs both.
    KyrSubdOccurence* container = v->GetContainer();
    if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqCell* cell = container->GetClass();
    if (!cell) KyrSubdBlockThrowInternalError(0x2000d);
    vertices.RemoveByIndex(i);
    DestroyVertex(v);
    // The cuttings of the model edges around the point are out of date.
    auto resetEdge = [&](KyrSubdOccurence* carrier) {
      if (!carrier || carrier->IsEC() != KyrSubdBooleanTrue) return;
      KyrSubdEdge* edge = carrier->CastToEdge();
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      // Called after the point has been destroyed, so the touched state is worked out without it.
      // An edge that is still touched by something else keeps its report mark; only a clear false
      // reopens the model edge.
      if (edge->CalculateTouched(configuration, static_cast<KyrSubdBoolean>(-1)) !=
          KyrSubdBooleanFalse)
        return;
      KyrVqEdge* model = edge->GetVqEdge();
      if (!model) KyrSubdBlockThrowInternalError(0x2000d);
      model->SetReportDone(KyrSubdBooleanFalse);
    };
    if (dimension == 0) {
      KyrVqVertex* model = cell->CastToVertex();
      if (!model) KyrSubdBlockThrowInternalError(0x2000d);
      // A point at a model vertex concerns each occurrence of that vertex, so the support of each
      // one is offered to resetEdge, which passes over supports that are not EC.
      KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
      for (int k = 0; k < occurrences.GetCount(); ++k) {
        KyrSubdVertex* sv = occurrences[k];
        if (!sv) KyrSubdBlockThrowInternalError();
        resetEdge(sv->GetSupportOccurence());
      }
    } else if (dimension == 1) {
      resetEdge(container);
    } else {
      // A point solution that reaches this stage must lie on a vertex or an edge; any other
      // dimension is an error.
      KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
}

// Below the threshold level, reported plain missing vertices simply leave the list. From the
// threshold on, a weakly connected one stays and is marked as potential missing instead, so that
// later walks pass over it rather than drop it. Vertices that are already potential, or not
// reported, are left as they are.
void KyrVqShell::EliminateReported(KyrSubdArrayIntersectionVertexP& vertices,
                                   KyrSubdOperation operation, short level) {
  const bool projection = IsProjectionMode(operation);
  const int threshold = KyrSubdBooleanThresholdLevel("Projection_NoReportOnPointSolution");
  for (int i = 0; i < vertices.GetCount();) {
    KyrSubdIntersectionVertex* v = LiveAt(vertices, i);
    if (v->GetPotentialMissing() != KyrSubdBooleanFalse || !IsReported(v)) {
      ++i;
      continue;
    }
    if (level < threshold) {
      vertices.RemoveByIndex(i);
      continue;
    }
    KyrVqVertex* model = ModelVertexOf(v);
    KyrSubdArrayVqEdgeP edges;
    model->GetBoundedEdges(&edges);
    const bool wireEnd = projection && model->IsProjectionOfExtremityWire() == KyrSubdBooleanTrue;
    // All three conditions are needed to stay. With one bounded edge, off the shell boundary and
    // not at a projected wire end, the vertex becomes potential missing; with two bounded edges it
    // leaves the list whatever the other answers are.
    if (edges.GetCount() < 2 && model->IsOnBoundaryShell() != KyrSubdBooleanTrue && !wireEnd) {
      v->SetPotentialMissing(KyrSubdBooleanTrue);
      ++i;
    } else {
      vertices.RemoveByIndex(i);
    }
  }
}

// Takes off the list the potential missing vertices that no step has solved, among them those
// marked by EliminateReported. They are not destroyed. To be run after the steps that can still
// solve them, since those work from the list.
void KyrVqShell::EliminateNonSolvedPotentialMissing(KyrSubdArrayIntersectionVertexP& vertices) {
  for (int i = 0; i < vertices.GetCount();) {
    KyrSubdIntersectionVertex* v = LiveAt(vertices, i);
    if (v->GetPotentialMissing() == KyrSubdBooleanTrue)
      vertices.RemoveByIndex(i);
    else
      ++i;
  }
}

// Finds missing vertices already settled through another vertex: a reported intersection vertex on
// the same model vertex that sits on the same container cell or shares an edge. Such a missing
// vertex leaves the list.
void KyrVqShell::EliminateAlreadyMergedMissing(KyrSubdArrayIntersectionVertexP& vertices) {
  KyrSubdParameters* parameters = Parameters();
  const int level = LevelOf(parameters, "Orx_Versionning_Projection_ProjEdgeEdge");
  for (int i = 0; i < vertices.GetCount();) {
    KyrSubdIntersectionVertex* v = LiveAt(vertices, i);
    if (v->GetPotentialMissing() != KyrSubdBooleanFalse) {
      ++i;
      continue;
    }
    KyrVqVertex* model = ModelVertexOf(v);
    KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
    bool merged = false;
    for (int k = 0; k < occurrences.GetCount() && !merged; ++k) {
      KyrSubdVertex* sv = occurrences[k];
      if (!sv) KyrSubdBlockThrowInternalError();
      // v is among the occurrences of its own model vertex and must not be matched with itself.
      if (sv == v || sv->IsIV() != KyrSubdBooleanTrue) continue;
      if (!KyrSubdOccurence::IsLive(sv)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdIntersectionVertex* w = sv->CastToIntersectionVertex();
      if (!w || !IsReported(w)) continue;
      bool qualifies = false;
      // When both are iso-dimensional their containers can be compared directly by model cell. In
      // the mixed or opposite case the link is a common edge instead.
      if (v->GetIsoDimContainer() == KyrSubdBooleanTrue &&
          w->GetIsoDimContainer() == KyrSubdBooleanTrue) {
        KyrSubdOccurence* vc = v->GetContainer();
        KyrSubdOccurence* wc = w->GetContainer();
        if (!vc || !wc) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqCell* a = vc->GetClass();
        KyrVqCell* b = wc->GetClass();
        if (!a || !b) KyrSubdBlockThrowInternalError(0x2000d);
        qualifies = a == b;
      } else {
        qualifies = KyrSubdIntersectionVertex::FindCommonEdge(v, w) != nullptr;
      }
      if (!qualifies) continue;
      // Below this level the match alone is enough and EliminateRedundancy is not called. From it
      // on, only the answer 2 settles the vertex; any other answer lets the search go on with the
      // next occurrence.
      if (level < KyrOrxVersionLevel_Projection_ProjEdgeEdge ||
          w->EliminateRedundancy(parameters->_SoftwareConfiguration, v) == 2)
        merged = true;
    }
    if (!merged) {
      ++i;
      continue;
    }
    vertices.RemoveByIndex(i);
    // A mixed vertex only leaves the list and stays alive; one whose mixed state is false is
    // destroyed.
    if (v->GetMixed() == KyrSubdBooleanFalse) DestroyVertex(v);
  }
}

// Tries to place each plain missing vertex among the vertices of its edge, using a homogenization
// table made for that edge. A vertex that is placed leaves the list. Iso-dimensional vertices are
// passed over, and so are vertices whose edge gives no table.
void KyrVqShell::InsertMissing(KyrSubdArrayIntersectionVertexP& vertices) {
  // This method owns the table. It is declared outside the try block so that the handler can
  // delete it, and it is set back to null after each delete so that a later error does not delete
  // it again.
  KyrSubdHomogenizationTable* table = nullptr;
  try {
    for (int i = 0; i < vertices.GetCount();) {
      KyrSubdIntersectionVertex* v = LiveAt(vertices, i);
      if (v->GetPotentialMissing() != KyrSubdBooleanFalse) {
        ++i;
        continue;
      }
      const KyrSubdBoolean iso = v->GetIsoDimContainer();
      if (iso == KyrSubdBooleanTrue) {
        ++i;
        continue;
      }
      // The iso-dimensional state has more than two values: true was passed over above, false goes
      // on, and anything else is an error.
      if (iso != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdOccurence* container = v->GetContainer();
      KyrSubdEdge* edge = container ? container->CastToEdge() : nullptr;
      if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
      table = edge->InitHomogenizationTable();
      if (!table) {
        ++i;
        continue;
      }
      if (KyrSubdIntersectionVertex::InsertMissing(v, table, -1, -1, -1) != KyrSubdBooleanTrue) {
        delete table;
        table = nullptr;
        ++i;
        continue;
      }
      KyrSubdIntersectionVertex* merged = nullptr;
      v->InsertInHomogenizationTable(table, merged);
      KyrSubdIntersectionVertex::InsertMissingOnFaces(v);
      vertices.RemoveByIndex(i);
      if (merged) {
        // The search runs after v was removed, so k is a position in the shortened list. Example:
        // v was at 3 and merged is at 1. The next vertex to treat is now at 3, and removing entry
        // 1 moves it to 2, so i must drop to 2 or that vertex would be skipped. With k equal to or
        // above i nothing before i moves.
        const int k = vertices.Find(merged);
        if (k >= 0) {
          vertices.RemoveByIndex(k);
          if (k < i) --i;
        }
        DestroyVertex(merged);
      }
      delete table;
      table = nullptr;
    }
  } catch (...) {
    delete table;
    throw;
  }
}

// Settles missing vertices against each other in two passes: first those on the same container
// cell, then pairs found along a common edge. In projection, pairs without such an edge can also
// be joined when they coincide on a face. Vertices that are no candidates stay unless they are
// reported plain missing ones.
void KyrVqShell::CompareMissingWithMissing(KyrSubdArrayIntersectionVertexP& vertices,
                                           KyrSubdArrayConnectorP* connectors) {
  KyrSubdParameters* parameters = Parameters();
  const double resolution = GetFactoryResolution();
  const KyrSubdOperation operation = parameters->_OperationType;
  const int level = LevelOf(parameters, "Orx_Versionning_Projection_ProjEdgeEdge");
  const bool projection = IsProjectionMode(operation);
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;

  // A later vertex that is no candidate leaves the list when it is a reported plain missing.
  auto dropReported = [&](int j) -> bool {
    // True means the entry is gone and the index must stay where it is. The inner loops use it for
    // j above i, so the position of v is not disturbed.
    KyrSubdIntersectionVertex* w = vertices[j];
    if (w->GetPotentialMissing() == KyrSubdBooleanFalse && IsReported(w)) {
      vertices.RemoveByIndex(j);
      return true;
    }
    return false;
  };

  // Pass 1: missing vertices on the same vertex absorb each other.
  for (int i = 0; i + 1 < vertices.GetCount();) {
    KyrSubdIntersectionVertex* v = LiveAt(vertices, i);
    if (v->IsMissingCandidate(operation, level) != KyrSubdBooleanTrue) {
      if (!dropReported(i)) ++i;
      continue;
    }
    const KyrSubdBoolean iso = v->GetIsoDimContainer();
    // Not on a container of its own dimension, so there is no cell to compare here; such a vertex
    // waits for the second pass.
    if (iso == KyrSubdBooleanFalse) {
      ++i;
      continue;
    }
    if (iso != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdOccurence* vc = v->GetContainer();
    if (!vc) KyrSubdBlockThrowInternalError(0x2000d);
    for (int j = i + 1; j < vertices.GetCount();) {
      KyrSubdIntersectionVertex* w = LiveAt(vertices, j);
      if (w->IsMissingCandidate(operation, level) != KyrSubdBooleanTrue) {
        if (!dropReported(j)) ++j;
        continue;
      }
      KyrSubdOccurence* wc = w->GetContainer();
      if (w->GetIsoDimContainer() == KyrSubdBooleanTrue && wc && wc->GetClass() == vc->GetClass()) {
        MergeModelVertices(ModelVertexOf(v), ModelVertexOf(w));
        if (LevelOf(parameters, "Orx_Versionning_SmartProject_ReportShellMissing") >=
                KyrOrxVersionLevel_SmartProject_ReportShellMissing &&
            (operation == KyrSubdOperationPosage || operation == KyrSubdOperationProjection ||
             operation == KyrSubdOperationSmartProjection || operation == KyrSubdOperationHealing))
          KyrSubdIntersectionVertex::ComputeConnectionWithCandidateClass(v, w, nullptr);
        // Only w leaves the list. v stays and can absorb further vertices on the same cell, and j
        // already names the next entry.
        vertices.RemoveByIndex(j);
        continue;
      }
      ++j;
    }
    ++i;
  }

  // Pass 2: pairs of missing vertices along a common edge.
  KyrSubdArrayMissingDataP own;
  KyrSubdArrayMissingDataP others;
  LeftoverRecords<KyrSubdArrayMissingDataP> ownLeftovers(own);
  LeftoverRecords<KyrSubdArrayMissingDataP> othersLeftovers(others);
  for (int i = 0; i + 1 < vertices.GetCount();) {
    KyrSubdIntersectionVertex* v = LiveAt(vertices, i);
    if (v->IsMissingCandidate(operation, level) != KyrSubdBooleanTrue) {
      if (!dropReported(i)) ++i;
      continue;
    }
    KyrVqVertex* vModel = ModelVertexOf(v);
    // Gathered once for v and used for each w of the inner loop, then freed after it. In
    // projection neither array is filled and the calls to FreeRecords find nothing to delete.
    if (!projection) vModel->RetrieveCuttingFaces(this, &own);
    bool solved = false;
    for (int j = i + 1; j < vertices.GetCount() && !solved;) {
      KyrSubdIntersectionVertex* w = LiveAt(vertices, j);
      if (w->IsMissingCandidate(operation, level) != KyrSubdBooleanTrue) {
        if (!dropReported(j)) ++j;
        continue;
      }
      KyrSubdIntersectionVertex* first = nullptr;
      KyrSubdIntersectionVertex* second = nullptr;
      // Besides the edge, the call gives the two vertices to compare on it. These may be v and w
      // or reports of theirs on that edge, which is why a failed comparison ends in
      // DestroyComparedReports.
      KyrSubdEdge* common =
          KyrSubdIntersectionVertex::FindMissingPairEdge(v, this, w, first, second);
      if (!common) {
        // Without a common edge, projection can still join two vertices that lie on the same face,
        // provided their points coincide within the resolution of the factory.
        if (projection && level >= KyrOrxVersionLevel_Projection_ConnectExtremitiesInBuildWire &&
            v->RetrieveFace() && v->RetrieveFace() == w->RetrieveFace()) {
          KyrMathPoint pv;
          KyrMathPoint pw;
          KyrError* error = v->ComputePoint(pv);
          if (!error) error = w->ComputePoint(pw);
          // The error object belongs to this method once returned. A point that cannot be computed
          // is no failure of the step: the pair is passed over. w is computed only if v succeeded,
          // so there is at most one error to delete.
          if (error) {
            delete error;
            ++j;
            continue;
          }
          KyrVqVertex* wModel = ModelVertexOf(w);
          if (KyrWithinResolution::IsWithin(pv.DistanceTo(pw), resolution) && vModel != wModel) {
            KyrSubdGraphObject* vGraph = vModel->GetGraphObject();
            KyrSubdGraphObject* wGraph = wModel->GetGraphObject();
            if (connectors && vGraph && wGraph) {
              auto* vConnector = dynamic_cast<KyrSubdConnector*>(vGraph);
              auto* wConnector = dynamic_cast<KyrSubdConnector*>(wGraph);
              if (!vConnector || !wConnector) KyrSubdBlockThrowInternalError(0x2000d);
              // When both model vertices have graph objects and the caller keeps connectors, the
              // join is made in the graph: w's connector is absorbed, taken out of the caller's
              // array and only then deleted, so the array does not keep a dead pointer. In the
              // other cases the model vertices are merged.
              vConnector->ConnectWithCandidateClass(wConnector, configuration);
              connectors->Remove(wConnector);
              delete wConnector;
            } else {
              MergeModelVertices(vModel, wModel);
            }
            KyrSubdIntersectionVertex::ComputeConnectionWithCandidateClass(v, w, nullptr);
            // v is not marked as solved, so it goes on gathering further coincident vertices and
            // stays in the list.
            vertices.RemoveByIndex(j);
            continue;
          }
        }
        ++j;
        continue;
      }
      // Two missing vertices on one model vertex are duplicates: w is destroyed and v goes on
      // alone. From the ProjEdgeEdge level on, projection compares them like any other pair
      // instead.
      if (w->GetVqVertex() == vModel &&
          (!projection || level < KyrOrxVersionLevel_Projection_ProjEdgeEdge)) {
        vertices.RemoveByIndex(j);
        DestroyVertex(w);
        continue;
      }
      if (!KyrSubdOccurence::IsLive(first) || !KyrSubdOccurence::IsLive(second))
        KyrSubdBlockThrowInternalError(0x2000d);
      const double length = LengthAlong(common, first, second, configuration);
      int outcome = 1;
      KyrSubdBoolean answer;
      if (!projection) {
        // Filled anew for each w, so each answer below frees it before the next one is tried; on
        // an error the guard does.
        ModelVertexOf(w)->RetrieveCuttingFaces(this, &others);
        KyrSubdEdge* closing = nullptr;
        answer = v->CompareMissing(w, common->GetClass(), &own, &others, 1, 1, length, closing,
                                   outcome, -1);
      } else {
        answer = v->CompareMissingForProjection(w, common->GetClass(), length, outcome);
      }
      if (answer == KyrSubdBooleanTrue) {
        // Outcome 2 means the two ends are one point: the model vertices are merged, v's being
        // kept, and w is destroyed. With another outcome w only leaves the list. Either way w is
        // removed at j, above i, so i still names v when it is removed after the loop.
        if (outcome == 2) {
          MergeModelVertices(vModel, ModelVertexOf(w));
          vertices.RemoveByIndex(j);
          DestroyVertex(w);
        } else {
          vertices.RemoveByIndex(j);
        }
        FreeRecords(others);
        solved = true;
      } else if (answer == KyrSubdBooleanFalse) {
        // The vertices may have been made just for this comparison; since it failed, those that v
        // and w did not already hold as reports are destroyed.
        DestroyComparedReports(first, second, v, w);
        FreeRecords(others);
        ++j;
      } else {
        KyrSubdBlockThrowInternalError(0x2000d);
      }
    }
    FreeRecords(own);
    if (solved)
      vertices.RemoveByIndex(i);
    else
      ++i;
  }
}

namespace {

// The level from which the comparison of missing vertices with their tracks skips a track already
// joined by a cutting edge: the forced level of its name, else its exported constant, else 0.
int ConnectionCheckLevel() {
  // Worked out once, at the first call, and kept for the life of the process, so a level forced
  // later has no effect. The value -2 stands for no forced level.
  static const int level = [] {
    const int forced = Get_BOO_Versionning_OrxLevel("ComputeConnectionWithCandidatClass");
    if (forced != -2) return forced;
    int exported = 0;
    KyrOrxFindVersionLevel("ComputeConnectionWithCandidatClass", exported);
    return exported;
  }();
  return level;
}

}  // namespace

// Looks for a partner for each missing vertex on the tracks found from its container edges. The
// nearest track is tried first and the first one that compares well settles the vertex. Unlike the
// other walks, reported vertices are passed over and not removed, except potential missing ones,
// which are still tried.
void KyrVqShell::CompareMissingWithTrack(KyrSubdArrayIntersectionVertexP& vertices) {
  KyrSubdParameters* parameters = Parameters();
  const bool projection = IsProjectionMode(parameters->_OperationType);
  const int level = LevelOf(parameters, "Orx_Versionning_ComputeConnectionWithCandidatClass");
  // No exported constant bears the name of the connection check: unless a level is forced for
  // it, every configuration reaches it. A track whose met vertex is already joined to the
  // missing vertex by a cutting edge is then no missing intersection.
  const bool connectionCheck = level >= ConnectionCheckLevel();
  const int nonManifoldFix = KyrSubdBooleanThresholdLevel("Missing_NonManifold_Fix");
  KyrSubdArrayMissingToTrackDataP tracks;
  KyrSubdArrayMissingDataP own;
  KyrSubdArrayMissingDataP others;
  LeftoverRecords<KyrSubdArrayMissingToTrackDataP> tracksLeftovers(tracks);
  LeftoverRecords<KyrSubdArrayMissingDataP> ownLeftovers(own);
  LeftoverRecords<KyrSubdArrayMissingDataP> othersLeftovers(others);
  for (int i = 0; i < vertices.GetCount();) {
    KyrSubdIntersectionVertex* v = LiveAt(vertices, i);
    if (IsReported(v) && v->GetPotentialMissing() != KyrSubdBooleanTrue) {
      ++i;
      continue;
    }
    KyrVqVertex* vModel = ModelVertexOf(v);
    KyrSubdEdge* firstContainer = nullptr;
    KyrSubdEdge* secondContainer = nullptr;
    v->RetrieveContainer(&firstContainer, &secondContainer);
    // Older levels demand a live first container and raise without one. From this level on such a
    // vertex is passed over by the next test.
    if (level < KyrOrxVersionLevel_Projection_ConnectExtremitiesInBuildWire &&
        !KyrSubdOccurence::IsLive(firstContainer))
      KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(firstContainer)) {
      ++i;
      continue;
    }
    firstContainer->SortVerticesContents();
    if (KyrSubdOccurence::IsLive(secondContainer)) secondContainer->SortVerticesContents();

    KyrSubdIntersectionVertex::CloseScarFromIntersect(v, -1, &tracks, nullptr);
    // The order decides the result, because the loop stops at the first success. The sort is
    // stable so that tracks at equal distance keep the order in which they were gathered and the
    // same input gives the same choice.
    std::stable_sort(tracks.Data(), tracks.Data() + tracks.GetCount(),
                     [](const KyrSubdMissingTrack* a, const KyrSubdMissingTrack* b) {
                       return a->distance < b->distance;
                     });
    if (!projection) {
      // From this level on the cutting faces are gathered over the shells around the container's
      // model edge, not over this shell alone, which matters when more shells than this one meet
      // there.
      if (level >= nonManifoldFix) {
        KyrSubdArrayVqShellP shells;
        KyrVqEdge* model = firstContainer->GetVqEdge();
        if (!model) KyrSubdBlockThrowInternalError(0x2000d);
        model->RetrieveShells(&shells);
        vModel->RetrieveCuttingFaces(&shells, &own);
      } else {
        vModel->RetrieveCuttingFaces(this, &own);
      }
    }
    bool solved = false;
    int outcome = 1;
    for (int t = 0; t < tracks.GetCount() && !solved; ++t) {
      KyrSubdMissingTrack* track = tracks[t];
      if (!track) KyrSubdBlockThrowInternalError();
      KyrSubdOccurence* cell = track->GetCell();
      KyrSubdIntersectionVertex* met = cell ? cell->CastToIntersectionVertex() : nullptr;
      if (!KyrSubdOccurence::IsLive(met) || !KyrSubdOccurence::IsLive(track->otherCell))
        KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqVertex* metModel = ModelVertexOf(met);
      if (connectionCheck) {
        const KyrSubdBoolean incident = v->CompareIncidentCuttings(met);
        if (incident == KyrSubdBooleanTrue) continue;
        if (incident != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(0x2000d);
        bool other = false;
        // If another entry of the list sits on the met model vertex, this is a pair of missing
        // vertices and not a missing vertex against a sound one, so the track is not used.
        for (int k = 0; k < vertices.GetCount() && !other; ++k)
          other = k != i && vertices[k] && vertices[k]->GetVqVertex() == metModel;
        if (other) continue;
      }
      // Reset for each track because it is read again after the loop: once solved is set the loop
      // ends, so the value then belongs to the track that settled v.
      outcome = 1;
      KyrSubdBoolean answer;
      if (!projection) {
        metModel->RetrieveCuttingFaces(this, &others);
        KyrSubdEdge* closing = nullptr;
        // The track carries its model cell as a plain word, so this cast is right only if the word
        // was stored from a KyrVqCell pointer.
        answer = v->CompareMissing(met, reinterpret_cast<KyrVqCell*>(track->word), &own, &others, 1,
                                   1, track->distance, closing, outcome, -1);
      } else {
        answer = v->CompareMissingForProjection(met, reinterpret_cast<KyrVqCell*>(track->word),
                                                track->distance, outcome);
      }
      FreeRecords(others);
      if (answer == KyrSubdBooleanTrue) {
        // The met vertex is kept and v's model vertex absorbed, because with outcome 2 it is v
        // that is destroyed below.
        if (outcome == 2) MergeModelVertices(metModel, vModel);
        // Cells owned by the solving track are detached before FreeTracks deletes it, so that they
        // do not go with it now that the solution uses them.
        if (track->GetCellOwned() == 1) track->SetCell(nullptr);
        if (track->otherCellOwned == 1) track->otherCell = nullptr;
        solved = true;
      }
    }
    FreeTracks(tracks);
    FreeRecords(own);
    if (solved) {
      vertices.RemoveByIndex(i);
      if (outcome == 2) DestroyVertex(v);
    } else {
      ++i;
    }
  }
}

// Last comparison of pairs, outside projection only: vertices that share no direct edge but for
// which FindMissingPairEdge still finds one are tested against the gap. A pair that succeeds
// leaves the list as a whole; neither vertex is destroyed.
void KyrVqShell::CompareMissingWithMissingUsingGap(KyrSubdArrayIntersectionVertexP& vertices) {
  KyrSubdParameters* parameters = Parameters();
  if (IsProjectionMode(parameters->_OperationType)) return;
  KyrSubdArrayMissingDataP own;
  KyrSubdArrayMissingDataP others;
  LeftoverRecords<KyrSubdArrayMissingDataP> ownLeftovers(own);
  LeftoverRecords<KyrSubdArrayMissingDataP> othersLeftovers(others);
  for (int i = 0; i + 1 < vertices.GetCount();) {
    if (PassOrDropReported(vertices, i)) continue;
    KyrSubdIntersectionVertex* v = vertices[i];
    KyrVqVertex* vModel = ModelVertexOf(v);
    vModel->RetrieveCuttingData(this, &own);
    bool solved = false;
    for (int j = i + 1; j < vertices.GetCount() && !solved;) {
      KyrSubdIntersectionVertex* w = vertices[j];
      // Looser than LiveAt: a dead or null entry is dropped without an error, and a reported one
      // is dropped even when it is only potential missing.
      if (!KyrSubdOccurence::IsLive(w) || IsReported(w)) {
        vertices.RemoveByIndex(j);
        continue;
      }
      if (w->GetPotentialMissing() != KyrSubdBooleanFalse ||
          KyrSubdIntersectionVertex::FindCommonEdge(v, w)) {
        ++j;
        continue;
      }
      KyrSubdIntersectionVertex* first = nullptr;
      KyrSubdIntersectionVertex* second = nullptr;
      KyrSubdEdge* pair = KyrSubdIntersectionVertex::FindMissingPairEdge(v, this, w, first, second);
      if (!pair) {
        ++j;
        continue;
      }
      if (w->GetVqVertex() == vModel) {
        vertices.RemoveByIndex(j);
        DestroyVertex(w);
        continue;
      }
      ModelVertexOf(w)->RetrieveCuttingData(this, &others);
      const KyrSubdBoolean answer = v->CompareMissingUsingGap(w, pair->GetClass(), &own, &others);
      if (answer == KyrSubdBooleanTrue) {
        // The higher index goes first. With i at 2 and j at 5, removing entry 2 first would move w
        // to 4 and the second removal would hit the wrong vertex.
        vertices.RemoveByIndex(j);
        vertices.RemoveByIndex(i);
        solved = true;
      } else if (answer == KyrSubdBooleanFalse) {
        DestroyComparedReports(first, second, v, w);
        ++j;
      } else {
        KyrSubdBlockThrowInternalError(0x2000d);
      }
      FreeRecords(others);
    }
    FreeRecords(own);
    // After a success both entries are gone and i already names the next vertex.
    if (!solved) ++i;
  }
}

// Solves at most one vertex per call and returns at the first success, so a caller that wants more
// has to call again. It does nothing when connectors are given, or in projection below the
// ProjEdgeEdge level.
void KyrVqShell::AloneMissingUsingGap(KyrSubdArrayIntersectionVertexP& vertices,
                                      KyrSubdArrayIntersectionVertexP& created,
                                      KyrSubdArrayConnectorP* connectors,
                                      KyrSubdArrayMemEdgeP* memoryEdges) {
  KyrSubdParameters* parameters = Parameters();
  const bool projection = IsProjectionMode(parameters->_OperationType);
  const int level = LevelOf(parameters, "Orx_Versionning_ComputeConnectionWithCandidatClass");
  if (projection && level < KyrOrxVersionLevel_Projection_ProjEdgeEdge) return;
  if (connectors) return;
  for (int i = 0; i < vertices.GetCount();) {
    if (PassOrDropReported(vertices, i)) continue;
    KyrSubdIntersectionVertex* v = vertices[i];
    KyrSubdIntersectionVertex* made = nullptr;
    const KyrSubdBoolean answer =
        projection ? KyrSubdIntersectionVertex::SolveAloneMissingForProjection(v, this, made)
                   : KyrSubdIntersectionVertex::SolveAloneMissing(v, this);
    if (answer == KyrSubdBooleanTrue) {
      if (memoryEdges) {
        // The edge that carries the solved vertex is remembered for the caller, if it asked for
        // that and the vertex has one.
        if (KyrSubdEdge* carrier = v->GetCarrier()) memoryEdges->Add(carrier);
      }
      vertices.RemoveByIndex(i);
      // Only the projection variant can fill made; outside projection it stays null and created is
      // unchanged.
      if (made) created.Add(made);
      return;
    }
    if (answer != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(0x2000d);
    ++i;
  }
}

// Tells whether some vertex has a bounding link on exactly one of its two sides. Links on both
// sides, or on neither, do not count as dangling, and vertices with a confusion limit are left
// out. The list is only read.
KyrSubdBoolean KyrVqShell::HasDanglingIntersectionVertex(
    KyrSubdArrayIntersectionVertexP& vertices) {
  for (int i = 0; i < vertices.GetCount(); ++i) {
    KyrSubdIntersectionVertex* v = vertices[i];
    if (!v) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrSubdVertexHasConfusionLimit(v) == KyrSubdBooleanTrue) continue;
    const bool start = v->GetBoundingLink(1) != nullptr;
    const bool end = v->GetBoundingLink(-1) != nullptr;
    if (start != end) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

// Couples the intersection vertices at skin corners. For each given edge it collects the
// neighbouring edges and treats those that qualify, each with its own shell as the session's
// current shell. Since that shell is shared session state, it is put back on the normal way out
// and on an error.
void KyrVqShell::ManageSkinCorner(KyrSubdArrayArrayEdgePP& edges,
                                  KyrSubdArrayIntersectionVertexP& vertices) {
  KyrSubdParameters* parameters = Parameters();
  KyrVqShell* saved = parameters->_CurrentShell;
  // Treats one edge around a corner: its loop is opened again, then its end vertices couple
  // their intersection vertices with the shell of the edge as current shell.
  auto treat = [&](KyrSubdEdge* around) {
    KyrSubdBoundingEdge* edge = around ? around->CastToBoundingEdge() : nullptr;
    KyrVqLoop* loop = edge ? edge->ReturnLoop() : nullptr;
    if (!loop) return;
    KyrSurface* surface = loop->RetrieveSurface();
    if (!surface) KyrSubdBlockThrowInternalError(0x2000d);
    // Done before the shell is looked up, so the loop is opened even when no monome shell is found
    // and the coupling is left out.
    loop->Dishermetise();
    // The search starts from the saved shell and not from _CurrentShell, which an earlier call of
    // treat may have replaced.
    KyrVqShell* monome = edge->RetrieveMonomeShell(saved);
    if (!monome) return;
    parameters->_CurrentShell = monome;
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);
    start->CoupleCornerVertices(vertices);
    end->CoupleCornerVertices(vertices);
  };
  try {
    for (int a = 0; a < edges.GetCount(); ++a) {
      KyrSubdArrayEdgeP* array = edges[a];
      if (!array) continue;
      for (int e = 0; e < array->GetCount(); ++e) {
        KyrSubdEdge* edge = (*array)[e];
        if (!edge) KyrSubdBlockThrowInternalError();
        KyrSubdArrayBoundingEdgeP binomial;
        KyrSubdArrayEdgeP monomial;
        KyrSubdArrayEdgeP third;
        edge->RetrieveBinomialAndMonomialEdges(&binomial, &monomial, &third,
                                               static_cast<KyrSubdBoolean>(-1), edge);
        for (int k = 0; k < monomial.GetCount(); ++k) treat(monomial[k]);
        // This array is read in steps of two and only the first edge of each pair is looked at:
        // with four entries, those at 0 and 2. Such an edge is treated only when its loop has the
        // full location, a test the monomial edges do not have to pass.
        for (int k = 0; k < third.GetCount(); k += 2) {
          KyrSubdBoundingEdge* be = third[k] ? third[k]->CastToBoundingEdge() : nullptr;
          KyrVqLoop* loop = be ? be->ReturnLoop() : nullptr;
          if (loop && loop->GetLocation() == KyrLocationFull) treat(third[k]);
        }
      }
    }
  } catch (...) {
    parameters->_CurrentShell = saved;
    throw;
  }
  parameters->_CurrentShell = saved;
}

// A dangling end of an intersection curve can go when it sits at a corner of this shell: three
// faces of the shell are cut at the end's model vertex and the curve runs on one of them, so
// the scar it starts cannot be continued on the shell.
bool KyrVqShell::IsRemovableWireEnd(KyrSubdIntersectionEdge* edge, KyrVqVertex* vertex) {
  if (!edge || !vertex) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayFaceP faces;
  vertex->ExtractCuttingFaces(this, &faces);
  // Exactly three faces are required: two or four answer false just as none does.
  if (faces.GetCount() != 3) return false;
  KyrSubdFace* face = edge->RetrieveFace();
  return face && faces.Find(face) >= 0;
}
