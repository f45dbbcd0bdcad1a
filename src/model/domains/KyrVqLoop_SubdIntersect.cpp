// The topology intersection of a loop with another loop of its face or with one engine edge,
// the removal of redundant intersection vertices after it, and the coupling of the vertices of
// the loop's edges through their reports.

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrLocation.h"
#include "KyrMathBox2D.h"
#include "KyrMathTreeDim.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayCurveP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdRoundedTolerance.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrSurLimits.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain_SubdWalks.h"
#include "KyrVqLoop.h"

namespace {
using KyrVqEdgeDomainSubdWalks::ForEachEdge;
using KyrVqEdgeDomainSubdWalks::ForEachGap;

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

/// The box on the surface of `occurrence` as a parameter box; none raises 0x2000d.
const KyrSubdBoundingBoxUV* BoxUVOf(KyrSubdBoundingBox* box) {
  KyrSubdBoundingBoxUV* uv = box ? box->GetBoxUV() : nullptr;
  if (!uv) KyrSubdBlockThrowInternalError();
  return uv;
}

/// Whether the two boxes meet: true for TRUE, false for FALSE; any other answer raises 0x2000d.
bool BoxesMeet(const KyrSubdBoundingBoxUV* a, const KyrSubdBoundingBoxUV* b) {
  const KyrSubdBoolean meet = a->IsIntersecting(b);
  if (meet == KyrSubdBooleanFalse) return false;
  if (meet != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  return true;
}

/// The session's parameters for the length of one intersection. With detection, the list of
/// created intersection vertices is a fresh one and the journal is off, so that what the work
/// makes can be discarded without trace; the former list and journal come back when the scope
/// ends, also by error.
class IntersectionScope {
 public:
  IntersectionScope(KyrSubdParameters* parameters, int* found)
      : parameters_(parameters),
        previousVertices_(parameters->_IntersectionVertices),
        previousJournal_(parameters->_Journal),
        found_(found) {
    if (!found_) return;
    *found_ = 0;
    fresh_ = std::make_unique<KyrSubdArrayIntersectionVertexP>();
    parameters_->_IntersectionVertices = fresh_.get();
    parameters_->_Journal = nullptr;
  }
  ~IntersectionScope() {
    parameters_->_IntersectionVertices = previousVertices_;
    parameters_->_Journal = previousJournal_;
  }
  IntersectionScope(const IntersectionScope&) = delete;
  IntersectionScope& operator=(const IntersectionScope&) = delete;

  bool Detecting() const { return found_ != nullptr; }
  /// In detection mode, whether `results` holds a first finding (the found flag is then 1).
  bool Stops(const KyrSubdArrayOccurenceP& results) {
    if (!found_ || results.GetCount() == 0) return false;
    *found_ = 1;
    return true;
  }
  /// Detection mode: every intersection vertex made since the scope began leaves its container
  /// and the engine (isolated and collected), and `results` is emptied.
  void Discard(KyrSubdArrayOccurenceP& results) {
    parameters_->_IntersectionVertices = previousVertices_;
    const KyrSubdArrayIntersectionVertexP& made = *fresh_;
    for (int i = 0; i < made.GetCount(); ++i) {
      KyrSubdOccurence* vertex = made[i];
      if (!vertex) KyrSubdBlockThrowInternalError();
      vertex->RemoveFromContainerContents();
      vertex->IsolateCleaner();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(vertex);
    }
    fresh_->RemoveAllFrom(0);
    results.RemoveAllFrom(0);
  }

 private:
  KyrSubdParameters* parameters_;
  KyrSubdArrayIntersectionVertexP* previousVertices_;
  KyrOrxJournalList* previousJournal_;
  int* found_;
  std::unique_ptr<KyrSubdArrayIntersectionVertexP> fresh_;
};

/// The bounding edges or gaps of a loop with the box tree of their boxes on the surface, indexed
/// alike.
struct BoxedEdges {
  std::vector<KyrSubdBoundingEdge*> edges;
  std::unique_ptr<KyrMathTreeDim> tree;

  void Add(KyrSubdBoundingEdge* edge) {
    if (!tree) tree = std::make_unique<KyrMathTreeDim>(2);
    edges.push_back(edge);
    tree->AddBox(BoxUVOf(edge->CalculateBoxOnSupport())->GetLimits().Get2DBox());
  }
  void Build(double tolerance) {
    if (tree) tree->Build(tolerance);
  }
  /// Runs `meet` on each stored edge whose box overlaps `box` (status 3), in order, while it
  /// answers true; false when `meet` stopped the run.
  template <class Meet>
  bool ForEachOverlap(const KyrMathBox2D& box, std::vector<int>& statuses, Meet&& meet) const {
    if (!tree) return true;
    tree->BoolBox(box, statuses.data());
    for (std::size_t i = 0; i < edges.size(); ++i)
      if (statuses[i] == 3 && !meet(edges[i])) return false;
    return true;
  }
};

KyrSubdParameters* RequiredParameters() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  return parameters;
}

}  // namespace

void KyrVqLoop::IntersectTopology(KyrVqLoop* other, int* found) {
  if (!other || IsHermetic() != KyrSubdBooleanTrue || other->IsHermetic() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  if (found) *found = 0;
  if (!BoxesMeet(BoxUVOf(CalculateBoxOnSupport()), BoxUVOf(other->CalculateBoxOnSupport()))) return;
  KyrSubdParameters* parameters = RequiredParameters();

  // Boxes exactly the resolution apart meet, as the edge/edge intersection behind the tree reads
  // them, whatever the rounding of the two loops' parameters.
  const double tolerance = KyrSubdRoundedTolerance(GetFactoryResolution());
  BoxedEdges otherEdges;
  BoxedEdges otherGaps;
  ForEachEdge(other, [&](KyrSubdBoundingEdge* edge) { otherEdges.Add(edge); });
  ForEachGap(other, [&](KyrSubdVirtualEdge* gap) { otherGaps.Add(gap); });
  otherEdges.Build(tolerance);
  otherGaps.Build(tolerance);
  std::vector<int> statuses(std::max(otherEdges.edges.size(), otherGaps.edges.size()) + 1, 0);

  IntersectionScope scope(parameters, found);
  KyrSubdArrayOccurenceP results;
  bool stopped = false;
  auto meetWith = [&](KyrSubdBoundingEdge* mine) {
    return [&, mine](KyrSubdBoundingEdge* theirs) {
      if (!IsLive(theirs)) KyrSubdBlockThrowInternalError();
      mine->IntersectTopology(theirs, &results);
      stopped = scope.Stops(results);
      return !stopped;
    };
  };
  ForEachEdge(this, [&](KyrSubdBoundingEdge* edge) {
    if (stopped) return;
    const KyrMathBox2D box = BoxUVOf(edge->CalculateBoxOnSupport())->GetLimits().Get2DBox();
    if (!otherEdges.ForEachOverlap(box, statuses, meetWith(edge))) return;
    const int before = results.GetCount();
    if (!otherGaps.ForEachOverlap(box, statuses, meetWith(edge))) return;
    if (results.GetCount() > before) edge->SortVerticesContents();
  });
  if (!stopped) {
    ForEachGap(this, [&](KyrSubdVirtualEdge* gap) {
      if (stopped) return;
      const KyrMathBox2D box = BoxUVOf(gap->CalculateBoxOnSupport())->GetLimits().Get2DBox();
      if (otherEdges.ForEachOverlap(box, statuses, meetWith(gap)))
        otherGaps.ForEachOverlap(box, statuses, meetWith(gap));
    });
    if (!stopped)
      ForEachEdge(other, [](KyrSubdBoundingEdge* edge) { edge->SortVerticesContents(); });
  }

  if (results.GetCount() == 0) return;
  if (scope.Detecting()) {
    scope.Discard(results);
    return;
  }
  SetTouched(true);
  other->SetTouched(true);
  EliminateRedondancy(other);
}

void KyrVqLoop::IntersectTopology(KyrSubdEdge* edge, int* found) {
  if (!IsLive(edge) || IsHermetic() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  if (found) *found = 0;
  KyrSubdParameters* parameters = RequiredParameters();
  const KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level = configuration ? configuration->GetOrxLevel("CutModelisableAndCuttingEdges") : 0;
  if (!BoxesMeet(BoxUVOf(CalculateBoxOnSupport()), BoxUVOf(edge->CalculateBoxOnSupport()))) return;

  IntersectionScope scope(parameters, found);
  KyrSubdArrayOccurenceP results;
  // A full loop holds its edge twice: from the level on, its second use copies the first's
  // result instead of intersecting again.
  const bool twinUses =
      GetLocation() == KyrLocationFull && level >= KyrOrxVersionLevel_Compatible_FatEdge;
  bool stopped = false;
  int index = 0;
  ForEachEdge(this, [&](KyrSubdBoundingEdge* mine) {
    if (stopped) return;
    if (twinUses && index == 1)
      mine->DuplicateResultOnFULL(edge, &results);
    else if (twinUses && index >= 2)
      KyrSubdBlockThrowInternalError();
    else
      mine->IntersectTopology(edge, &results);
    ++index;
    stopped = scope.Stops(results);
  });
  if (!stopped) {
    ForEachGap(this, [&](KyrSubdVirtualEdge* gap) {
      if (stopped) return;
      gap->IntersectTopology(edge, &results);
      stopped = scope.Stops(results);
    });
  }

  if (scope.Detecting()) {
    if (stopped) scope.Discard(results);
    return;
  }
  if (results.GetCount() > 0) SingleEliminateRedondancy();
}

void KyrVqLoop::SingleEliminateRedondancy() {
  // Outside a session the eliminations still work on the loop's own vertices (what they remove
  // is collected or deleted); only the confusion pass, asked for by the session's journal mode,
  // has no parameters to be asked by and is left out.
  KyrSubdParameters* parameters = nullptr;
  if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue)
    parameters = RequiredParameters();
  else
    KyrOrxnull();
  // A loop's gaps take the elimination of the edge domains; the single one belongs to wires.
  ForEachGap(this, [](KyrSubdVirtualEdge* gap) { gap->EliminateRedondancy(); });
  ForEachEdge(this, [](KyrSubdBoundingEdge* edge) { edge->EliminateIntersectionRedondancy2x2(); });
  if (!parameters || parameters->_JournalMode != 1) return;
  ForEachEdge(this,
              [](KyrSubdBoundingEdge* edge) { edge->EliminateConfusionRedondancy2x2(nullptr); });
}

void KyrVqLoop::VerticesCoupling(KyrSubdArrayIntersectionVertexP* vertices,
                                 KyrSubdArrayOccurenceP* occurrences, KyrSubdArrayEdgeP* edges) {
  KyrSubdParameters* parameters = RequiredParameters();
  KyrVqShell* shell = parameters->_CurrentShell;
  const int operation = parameters->_OperationType;
  const double resolution = GetFactoryResolution();
  const KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int stabilisationLevel =
      configuration->GetOrxLevel("Orx_Versionning_ReportVqEdgeStabilization");
  const KyrSubdBoolean stabilisation =
      stabilisationLevel >= KyrOrxVersionLevel_ReportVqEdgeStabilization ? KyrSubdBooleanTrue
                                                                         : KyrSubdBooleanFalse;
  if (!IsLive(GetFirstEdge())) KyrSubdBlockThrowInternalError();
  static const int tooLargeLevel = KyrSubdBooleanThresholdLevel("AutoCheck_TooLargeIntersection");
  const bool overlaps =
      shell && operation != 4 && operation != 5 && operation != 6 && operation != 8;

  ForEachEdge(this, [&](KyrSubdBoundingEdge* edge) {
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    if (model->GetReportDone() != -1) return;
    KyrSubdBoolean needed = model->NeedReport();
    if (tooLargeLevel <= stabilisationLevel && needed == KyrSubdBooleanTrue) {
      model->CalculateTouched();
      needed = model->NeedReport();
    }
    KyrSubdBoolean built = KyrSubdBooleanFalse;
    if (needed == KyrSubdBooleanTrue) {
      built = edge->BuildReport(vertices, occurrences, edges, stabilisation);
      model->SetReportDone(1);
    }
    if (!overlaps) return;
    KyrSubdArrayCurveP curves;
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    model->RetrieveUsedPCurves(shell, &curves, &start, &end);
    if (curves.GetCount() <= 1) return;
    KyrSubdArrayIntersectionEdgeP cuttings;
    model->RetrieveCuttingsInIncident(edge, &cuttings);
    if (cuttings.GetCount() <= 1) return;
    if (built == KyrSubdBooleanFalse) {
      if (model->ComputeGap(&curves, start, end) > 2 * resolution)
        model->DetectPotentialOverlap(&cuttings);
    } else if (built == KyrSubdBooleanTrue) {
      model->DetectPotentialOverlap(&cuttings);
    } else {
      KyrSubdBlockThrowInternalError();
    }
  });
}
