/*
 * Computes a bounding box around what differs between an old and a new face. When both faces lie
 * on one surface, an edge comparison lists the edges that appeared and disappeared, these are
 * grouped by the p-curve they lie on, and overlapping stretches are cancelled so that only the
 * remaining parameter intervals become temporary edges. The box is then the union of those
 * temporary edges and of the changed edges that had no counterpart to compare with. On different
 * surfaces it falls back to the boxes of both whole faces. Run drives the steps in order, and
 * Cleaner removes the temporary geometry before the next run and on destruction.
 */
#include "KyrDiffMathBoxForFaces.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPAD.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqTopology.h"
#include "KyrVertex.h"
#include "KyrVqVertex.h"

namespace {

// Type code passed to the analysis to select edges; the elements it returns are still cast to
// KyrEdge before use.
constexpr int kEdgeType = 4;

// Whether two parameters of one p-curve stand for the same place.
bool SameParameter(double a, double b) {
  // The tolerance grows with the magnitude of the parameters: 1e-12 when both are 0, about 2e-9
  // when both are near 1000.
  return std::fabs(a - b) <= 1e-12 * (1.0 + std::fabs(a) + std::fabs(b));
}

KyrVqEdge* Impl(KyrEdge* edge) {
  return edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
}

// Whether the two edges share an extremity vertex.
bool ShareVertex(KyrEdge* a, KyrEdge* b) {
  KyrVqEdge* ea = Impl(a);
  KyrVqEdge* eb = Impl(b);
  if (!ea || !eb) return false;
  KyrVqVertex* a0 = nullptr;
  KyrVqVertex* a1 = nullptr;
  KyrVqVertex* b0 = nullptr;
  KyrVqVertex* b1 = nullptr;
  ea->GetVerticesImpl(&a0, &a1);
  eb->GetVerticesImpl(&b0, &b1);
  // Vertices match by pointer, so two distinct vertices at the same position do not count as
  // shared. Null ends are ignored, otherwise two edges lacking a vertex would appear connected.
  for (KyrVqVertex* x : {a0, a1})
    for (KyrVqVertex* y : {b0, b1})
      if (x && x == y) return true;
  return false;
}

// Grows the box by the topology's own box; a null topology leaves it unchanged.
void AddBoxOf(KyrTopology* topology, KyrMathBox& box) {
  KyrVqTopology* vq = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  if (!vq) return;
  KyrMathBox own;
  vq->GetBoundingBox(own);
  box.AddInside(own);
}

// Goes through the container that the object itself reports; an object without one is left alone.
void RemoveFromItsFactory(KyrOrxObject* object) {
  KyrOrxContainer* container = object ? object->GetContainer() : nullptr;
  if (container) container->Remove(object);
}

}  // namespace

KyrDiffMathBoxForFaces::KyrDiffMathBoxForFaces(KyrGeoFactory* factory, KyrFace* oldFace,
                                               KyrFace* newFace)
    : factory_(factory),
      oldFace_(oldFace),
      newFace_(newFace),
      analysis_(nullptr),
      ownsAnalysis_(false) {}

// The analysis passed in stays the caller's: ownership is taken only of one created during
// sorting.
KyrDiffMathBoxForFaces::KyrDiffMathBoxForFaces(KyrGeoFactory* factory, KyrFace* oldFace,
                                               KyrFace* newFace, KyrPAD* analysis)
    : factory_(factory),
      oldFace_(oldFace),
      newFace_(newFace),
      analysis_(analysis),
      ownsAnalysis_(false) {}

// Temporary geometry must not outlive this object, so it goes here together with an owned
// analysis. The faces and the factory are only referenced, not deleted.
KyrDiffMathBoxForFaces::~KyrDiffMathBoxForFaces() {
  Cleaner();
  factory_ = nullptr;
  oldFace_ = nullptr;
  newFace_ = nullptr;
}

void KyrDiffMathBoxForFaces::SetPAD(KyrPAD* analysis) {
  // An owned analysis is freed only when a different one replaces it, because deleting it when the
  // same pointer is passed would leave analysis_ dangling.
  if (ownsAnalysis_ && analysis_ != analysis) delete analysis_;
  analysis_ = analysis;
  ownsAnalysis_ = false;
}

void KyrDiffMathBoxForFaces::Run() {
  if (!factory_ || !oldFace_ || !newFace_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrVqFace* a = KyrOrxTopologyImpl::GetImplementVqFace(oldFace_);
  KyrVqFace* b = KyrOrxTopologyImpl::GetImplementVqFace(newFace_);
  // Surfaces are compared by identity, so equal geometry held in two surface objects counts as
  // different and leads to the whole-face boxes.
  if (!a || !b || a->GetSurface() != b->GetSurface()) sameSurface_ = false;
  // Results of an earlier run must go before sorting, since replacements_ and the created objects
  // accumulate. This also drops an owned analysis, which sorting then builds again, while a
  // supplied one is kept.
  Cleaner();
  box_.SetToEmpty();
  if (sameSurface_) {
    SortAppearedAndDisappearedEdgesByPCurves();
    CreateDifferenceEdges();
  }
  CalculateModificationMathBox();
}

int KyrDiffMathBoxForFaces::SortEdgesByPCurves() {
  return SortAppearedAndDisappearedEdgesByPCurves();
}

// Finds the p-curve carrying the edge on the given face and the interval it covers there. The
// outputs are usable only when this returns true.
bool KyrDiffMathBoxForFaces::RangeOf(KyrEdge* edge, KyrFace* face, KyrPCurve*& pcurve,
                                     Piece& piece) const {
  KyrVqEdge* vq = Impl(edge);
  if (!vq) return false;
  short orientation = 2;
  KyrCrvParam start, end;
  pcurve = vq->GetGeometryOnFace(face, 2, &orientation, &start, &end);
  if (!pcurve) return false;
  piece.edge = edge;
  // The edge may run against the p-curve, so the ends are put in order: a start of 5 and an end of
  // 2 give low 2, high 5. The comparisons later rely on low not exceeding high.
  piece.low = std::min(start.GetParam(), end.GetParam());
  piece.high = std::max(start.GetParam(), end.GetParam());
  return true;
}

// Fills table_ with one entry per p-curve, its appeared and disappeared edges ordered by lower
// parameter, and returns how many edges were placed. A return of 0 leaves the table empty, and the
// box then takes the changed edges whole.
int KyrDiffMathBoxForFaces::SortAppearedAndDisappearedEdgesByPCurves() {
  table_.clear();
  if (!oldFace_ || !newFace_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (!analysis_) {
    KyrListPtrKyrCell oldCells, newCells;
    oldCells.Append(oldFace_);
    newCells.Append(newFace_);
    analysis_ = new KyrPAD(oldCells, newCells);
    ownsAnalysis_ = true;
    analysis_->SetDimensionToGo(1);
    analysis_->Run();
  }
  KyrVqFace* a = KyrOrxTopologyImpl::GetImplementVqFace(oldFace_);
  KyrVqFace* b = KyrOrxTopologyImpl::GetImplementVqFace(newFace_);
  if (!a || !b || !a->GetSurface() || a->GetSurface() != b->GetSurface()) return 0;
  const int appeared = analysis_->GetNbElements(1, kEdgeType);
  const int disappeared = analysis_->GetNbElements(-1, kEdgeType);
  // Starting at -1 makes the test below return if the count is not filled in.
  int edgesOfB = -1;
  b->GetCellNumbers(nullptr, &edgesOfB, nullptr, nullptr);
  // Partial matching is tried only when some, but not all, of the new face's edges appeared: with
  // 4 edges, counts 1 to 3 go on, 0 and 4 stop here.
  if (appeared < 1 || appeared >= edgesOfB) return 0;
  std::vector<std::vector<Piece>> pieces[2];  // per entry: appeared, disappeared
  auto entryOf = [&](KyrPCurve* pcurve) -> size_t {
    for (size_t k = 0; k < table_.size(); ++k)
      if (table_[k].pcurve == pcurve) return k;
    // table_ and both piece arrays grow together, so one index addresses the same p-curve in all
    // three.
    table_.push_back(PCurveEdges{pcurve, {}, {}});
    pieces[0].emplace_back();
    pieces[1].emplace_back();
    return table_.size() - 1;
  };
  // Sorted insertion: before the first piece whose lower end is greater (equal ends keep the
  // order of insertion).
  auto insert = [](std::vector<Piece>& list, const Piece& piece) {
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const Piece& other) { return other.low > piece.low; });
    list.insert(at, piece);
  };
  int sorted = 0;
  for (int side = 0; side < 2; ++side) {
    const int comparison = side == 0 ? 1 : -1;
    // Appeared edges belong to the new face and disappeared ones to the old face, so each must be
    // looked up on its own face to get its p-curve.
    KyrFace* face = side == 0 ? newFace_ : oldFace_;
    const int count = side == 0 ? appeared : disappeared;
    for (int i = 0; i < count; ++i) {
      auto* edge = dynamic_cast<KyrEdge*>(analysis_->GetIthElement(i, comparison, kEdgeType, 0));
      KyrPCurve* pcurve = nullptr;
      Piece piece;
      if (!edge || !RangeOf(edge, face, pcurve, piece)) continue;
      insert(pieces[side][entryOf(pcurve)], piece);
      ++sorted;
    }
  }
  for (size_t k = 0; k < table_.size(); ++k) {
    for (const Piece& piece : pieces[0][k]) table_[k].appeared.Append(piece.edge);
    for (const Piece& piece : pieces[1][k]) table_[k].disappeared.Append(piece.edge);
  }
  return sorted;
}

void KyrDiffMathBoxForFaces::CreateDifferenceEdges() {
  // A run: the pieces of `list` from its front, each sharing an extremity vertex with the
  // previous one.
  auto takeRun = [](std::vector<Piece>& list) {
    // For pieces 0-2, 2-5 and 7-9 where only the first two share a vertex, the run is the first
    // two and 7-9 stays in the list for a later pass.
    std::vector<Piece> run;
    if (list.empty()) return run;
    run.push_back(list.front());
    size_t k = 1;
    while (k < list.size() && ShareVertex(list[k - 1].edge, list[k].edge)) run.push_back(list[k++]);
    list.erase(list.begin(), list.begin() + static_cast<long>(k));
    return run;
  };
  for (PCurveEdges& entry : table_) {
    std::vector<Piece> lists[2];
    const KyrListPtrKyrEdge* edges[2] = {&entry.appeared, &entry.disappeared};
    KyrFace* faces[2] = {newFace_, oldFace_};
    for (int side = 0; side < 2; ++side) {
      // The table keeps only edges, so their intervals are computed again here. These lists are
      // indexed from 1.
      for (int i = 1; i <= edges[side]->Size(); ++i) {
        KyrPCurve* pcurve = nullptr;
        Piece piece;
        if (RangeOf((*edges[side])[i], faces[side], pcurve, piece) && pcurve == entry.pcurve)
          lists[side].push_back(piece);
      }
    }
    // Each pass uses up at least one run, because at most one side is handed back, so the loop
    // ends. Edges left over without ever being compared get no replacement entry and count whole
    // in the box.
    while (!lists[0].empty() && !lists[1].empty()) {
      std::vector<Piece> first = takeRun(lists[0]);
      std::vector<Piece> second = takeRun(lists[1]);
      int status = 0;
      CreateDiffEdgesInSamePCurve(entry.pcurve, first, second, status);
      // Pieces reaching past the other run go back to the front, which keeps the list sorted, and
      // meet the other side's next run.
      if (status == 1) lists[0].insert(lists[0].begin(), first.begin(), first.end());
      if (status == 2) lists[1].insert(lists[1].begin(), second.begin(), second.end());
    }
  }
  table_.clear();
}

// Compares two runs on one p-curve and builds edges where their ends differ. On return status is 0
// with both runs empty, or 1 or 2 when the first or second run holds the pieces extending beyond
// the other.
void KyrDiffMathBoxForFaces::CreateDiffEdgesInSamePCurve(KyrPCurve* pcurve,
                                                         std::vector<Piece>& first,
                                                         std::vector<Piece>& second,
                                                         int& status) {
  status = 0;
  if (!pcurve || first.empty() || second.empty()) return;
  // Every edge compared here is replaced in the box by its difference edges (none when it
  // matches the other side).
  auto replacementOf = [&](KyrEdge* edge) -> std::vector<KyrVqEdge*>& {
    for (auto& entry : replacements_)
      if (entry.first == edge) return entry.second;
    replacements_.emplace_back(edge, std::vector<KyrVqEdge*>());
    return replacements_.back().second;
  };
  for (const std::vector<Piece>* run : {&first, &second})
    for (const Piece& piece : *run) replacementOf(piece.edge);
  auto build = [&](const Piece& piece, double low, double high) {
    // Drops empty and negligible intervals, so no degenerate edge is made.
    if (!(high > low) || SameParameter(low, high)) return;
    if (KyrVqEdge* difference = BuildDifferenceOfEdges(piece.edge, pcurve, low, high))
      replacementOf(piece.edge).push_back(difference);
  };
  const double firstStart = first.front().low, firstEnd = first.back().high;
  const double secondStart = second.front().low, secondEnd = second.back().high;
  const bool sameStart = SameParameter(firstStart, secondStart);
  const bool sameEnd = SameParameter(firstEnd, secondEnd);
  if (sameStart && sameEnd) {
    first.clear();
    second.clear();
    return;
  }
  if (!sameStart) {
    const bool firstEarlier = firstStart < secondStart;
    const std::vector<Piece>& earlier = firstEarlier ? first : second;
    const double otherStart = firstEarlier ? secondStart : firstStart;
    // With first 0-3, 3-8 and second 2-8, the other start is 2: piece 0-3 yields an edge over 0-2,
    // and 3-8 yields nothing because it starts after 2.
    for (const Piece& piece : earlier)
      if (piece.low < otherStart) build(piece, piece.low, std::min(piece.high, otherStart));
  }
  std::vector<Piece> apart;
  int apartSide = 0;
  if (!sameEnd) {
    const bool firstLater = firstEnd > secondEnd;
    const std::vector<Piece>& later = firstLater ? first : second;
    const double otherEnd = firstLater ? secondEnd : firstEnd;
    // With first 0-5 and second 0-2, 2-9, the other end is 5: 0-2 is skipped, 2-9 yields an edge
    // over 5-9 and is handed back with status 2.
    for (const Piece& piece : later) {
      if (!(piece.high > otherEnd) || SameParameter(piece.high, otherEnd)) continue;
      build(piece, std::max(piece.low, otherEnd), piece.high);
      apart.push_back(piece);
    }
    apartSide = firstLater ? 1 : 2;
  }
  // Cleared only now because `later` refers to one of these runs; apart holds copies.
  first.clear();
  second.clear();
  if (!apart.empty()) {
    (apartSide == 1 ? first : second) = std::move(apart);
    status = apartSide;
  }
}

// Makes a temporary edge on the source edge's own curve, bounded by points at low and high on the
// p-curve. Returns null if an input or any created object is missing.
KyrVqEdge* KyrDiffMathBoxForFaces::BuildDifferenceOfEdges(KyrEdge* edge, KyrPCurve* pcurve,
                                                          double low, double high) {
  KyrVqEdge* source = Impl(edge);
  KyrEdgeCurve* curve = source ? source->GetCurve() : nullptr;
  if (!source || !pcurve || !factory_ || !curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // One scratch body is created on first need and holds all temporary vertices and edges until
  // Cleaner.
  if (!scratch_) scratch_ = factory_->CreateBody(1, "", __FILE__, __LINE__);
  KyrVqBody* body = scratch_ ? KyrOrxTopologyImpl::GetImplementVqBody(scratch_) : nullptr;
  KyrPointOnEdgeCurve* start = factory_->CreatePointOnEdgeCurve(pcurve, KyrCrvParam(low), curve);
  KyrPointOnEdgeCurve* end = factory_->CreatePointOnEdgeCurve(pcurve, KyrCrvParam(high), curve);
  KyrVqVertex* first = body ? KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex()) : nullptr;
  KyrVqVertex* last = body ? KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex()) : nullptr;
  KyrVqEdge* made = body ? Impl(body->CreateEdge()) : nullptr;
  KyrMacroPoint* startPoint = factory_->CreateMacroPoint();
  KyrMacroPoint* endPoint = factory_->CreateMacroPoint();
  // Recorded before the null check, so that whatever was created in a failed attempt is still
  // removed by Cleaner. Creation order matters here, as removal walks the list backwards.
  for (KyrOrxObject* object : std::initializer_list<KyrOrxObject*>{
           start, end, startPoint, endPoint, first, last, made})
    if (object) createdObjects_.push_back(object);
  if (!start || !end || !startPoint || !endPoint || !first || !last || !made) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  startPoint->AddPoint(start);
  endPoint->AddPoint(end);
  first->SetPoint(startPoint, 1);
  last->SetPoint(endPoint, 1);
  made->SetCurve(curve, 1);
  made->SetStartVertex(first, 1);
  made->SetEndVertex(last, 1);
  made->SetVerticesPointsOnEdgeCurve(start, end);
  created_.push_back(made);
  return made;
}

// Adds to box_ without emptying it, which Run does beforehand.
void KyrDiffMathBoxForFaces::CalculateModificationMathBox() {
  if (analysis_ && sameSurface_) {
    for (int comparison : {1, -1}) {
      for (int i = 0; i < analysis_->GetNbElements(comparison, kEdgeType); ++i) {
        KyrTopology* element = analysis_->GetIthElement(i, comparison, kEdgeType, 0);
        auto* edge = dynamic_cast<KyrEdge*>(element);
        const std::vector<KyrVqEdge*>* replaced = nullptr;
        for (const auto& entry : replacements_)
          if (entry.first == edge) replaced = &entry.second;
        // No entry means the edge was never compared and counts whole; an entry with an empty list
        // means it adds nothing.
        if (!replaced) {
          AddBoxOf(element, box_);
          continue;
        }
        for (KyrVqEdge* difference : *replaced) {
          KyrMathBox own;
          difference->GetBoundingBox(own);
          box_.AddInside(own);
        }
      }
    }
    return;
  }
  AddBoxOf(oldFace_, box_);
  AddBoxOf(newFace_, box_);
}

void KyrDiffMathBoxForFaces::Cleaner() {
  if (ownsAnalysis_) {
    delete analysis_;
    analysis_ = nullptr;
    ownsAnalysis_ = false;
  }
  replacements_.clear();
  created_.clear();
  // The edges first, then their vertices and points, as they were made.
  for (auto it = createdObjects_.rbegin(); it != createdObjects_.rend(); ++it)
    RemoveFromItsFactory(*it);
  createdObjects_.clear();
  // The scratch body goes last, after the vertices and edges created in it.
  if (scratch_) RemoveFromItsFactory(scratch_->GetImpl());
  scratch_ = nullptr;
  table_.clear();
}
