#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <initializer_list>
#include <unordered_set>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrCastCache.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrGetVq_POECTraceFileName.h"
#include "KyrIOrxObject.h"
#include "KyrMacroPoint.h"
#include "KyrMathConstants.h"
#include "KyrMathIntError.h"
#include "KyrMathPoint.h"
#include "KyrOrxContainer.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingBoxS.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"

namespace {

constexpr unsigned int kMacroPointType = 0x4200003;

KyrMacroPoint* MacroPointOf(const KyrVqVertex& vertex) {
  KyrPoint* point = vertex.GetPoint();
  if (!point || point->GetVolatileType() != kMacroPointType) return nullptr;
  return static_cast<KyrMacroPoint*>(point);
}

// The members of a macro point in the order of its walk; a null member is an internal error.
std::vector<KyrPoint*> MembersOf(const KyrMacroPoint& macro) {
  std::vector<KyrPoint*> members;
  members.reserve(static_cast<size_t>(macro.GetNumberOfPoints()));
  for (int i = 1; i <= macro.GetNumberOfPoints(); ++i) {
    KyrPoint* member = macro.GetPoint(i);
    if (!member) KyrSubdBlockThrowInternalError();
    members.push_back(member);
  }
  return members;
}

void AddMembers(const KyrMacroPoint& from, KyrMacroPoint& to) {
  for (KyrPoint* member : MembersOf(from)) to.AddPoint(member);
}

double SquareDistance(const KyrMathPoint& a, const KyrMathPoint& b) {
  const double dx = a.GetX() - b.GetX(), dy = a.GetY() - b.GetY(), dz = a.GetZ() - b.GetZ();
  return dx * dx + dy * dy + dz * dz;
}

KyrMathPoint PointOf(KyrSubdVertex* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  KyrMathPoint point;
  if (KyrError* error = occurrence->GetMathPoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return point;
}

// The edge of an occurrence: the bounding edge of a bounding vertex, null for any other kind.
KyrSubdEdge* EdgeOf(KyrSubdVertex* occurrence) {
  KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
  return bounding ? bounding->GetEdge() : nullptr;
}

// The gap over the occurrences that pass `keep`, evaluated pair by pair.
template <class Filter>
double FilteredGap(KyrSubdArrayMemVertexP& occurrences, Filter keep) {
  const int count = occurrences.GetCount();
  if (count < 2) return 0.0;
  double largest = 0.0;
  for (int i = 0; i < count; ++i) {
    KyrSubdVertex* first = occurrences[i];
    if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
    if (!keep(first)) continue;
    for (int j = i + 1; j < count; ++j) {
      KyrSubdVertex* second = occurrences[j];
      if (!KyrSubdOccurence::IsLive(second)) KyrSubdBlockThrowInternalError();
      if (!keep(second)) continue;
      const double square = SquareDistance(PointOf(first), PointOf(second));
      if (square > largest) largest = square;
    }
  }
  return std::sqrt(largest);
}

}  // namespace

double KyrVqVertex::MinDistanceTo(const KyrVqVertex* other) const {
  if (!other) KyrSubdBlockThrowInternalError();
  const KyrTolerance& tolerance =
      HasFactory() == KyrSubdBooleanTrue ? GetFactory()->GetTolerance() : KyrGetDefaultTolerance();
  const double bound = tolerance.GetScaleFactor() * KyrMathInfinite;
  double smallest = bound * bound;
  const KyrMacroPoint* mine = MacroPointOf(*this);
  const KyrMacroPoint* theirs = MacroPointOf(*other);
  if (!mine || !theirs) KyrSubdBlockThrowInternalError();
  const std::vector<KyrPoint*> first = MembersOf(*mine);
  const std::vector<KyrPoint*> second = MembersOf(*theirs);
  if (first.empty() || second.empty()) KyrSubdBlockThrowInternalError();
  for (KyrPoint* a : first) {
    const KyrMathPoint pa = a->GetMathPoint();
    for (KyrPoint* b : second) {
      const double square = SquareDistance(pa, b->GetMathPoint());
      if (square < smallest) smallest = square;
    }
  }
  return std::sqrt(smallest);
}

KyrVqVertex* KyrVqVertex::IntersectTopology(KyrVqVertex* other) {
  if (!other) KyrSubdBlockThrowInternalError();
  KyrMacroPoint* mine = MacroPointOf(*this);
  KyrMacroPoint* theirs = MacroPointOf(*other);
  if (!mine || !theirs) KyrSubdBlockThrowInternalError();
  const double distance = MinDistanceTo(other);
  KyrGeoFactory* factory = GetFactory();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqBody* container = parameters ? parameters->_ContainerBody : nullptr;
  if (!factory || !container) KyrSubdBlockThrowInternalError();
  if (distance > GetFactoryResolution()) return nullptr;

  if (!IsFrozen()) {
    AddMembers(*theirs, *mine);
    return this;
  }
  if (!other->IsFrozen()) {
    AddMembers(*mine, *theirs);
    return other;
  }
  KyrVqVertex* merged = container->CreateVertexInContainer();
  KyrMacroPoint* macro = merged ? factory->CreateMacroPoint() : nullptr;
  if (!macro) KyrSubdBlockThrowInternalError();
  merged->SetGeometry(macro, 1);
  AddMembers(*mine, *macro);
  KyrVqVertexInVolume* holder = container->CreateVertexInVolumeInContainer();
  if (!holder) KyrSubdBlockThrowInternalError();
  holder->AddCellImpl(merged, 1);
  AddMembers(*theirs, *macro);
  return merged;
}

double KyrVqVertex::ComputeGap() {
  const int count = subdVertices_.GetCount();
  if (count < 2) return 0.0;
  std::vector<KyrMathPoint> points;
  points.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) points.push_back(PointOf(subdVertices_[i]));
  double largest = 0.0;
  for (size_t i = 0; i < points.size(); ++i)
    for (size_t j = i + 1; j < points.size(); ++j) {
      const double square = SquareDistance(points[i], points[j]);
      if (square > largest) largest = square;
    }
  return std::sqrt(largest);
}

double KyrVqVertex::ComputeGap(KyrVqEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError();
  return FilteredGap(subdVertices_, [edge](KyrSubdVertex* occurrence) {
    KyrSubdEdge* own = EdgeOf(occurrence);
    return own && own->GetVqEdge() == edge;
  });
}

double KyrVqVertex::ComputeGap(KyrVqShell* shell) {
  if (!shell) KyrSubdBlockThrowInternalError();
  return FilteredGap(subdVertices_, [shell](KyrSubdVertex* occurrence) {
    KyrSubdEdge* own = EdgeOf(occurrence);
    return own && own->BelongsToShell(shell) == KyrSubdBooleanTrue;
  });
}

unsigned char KyrVqVertex::MoveOn() {
  const int count = subdVertices_.GetCount();
  std::unordered_set<const KyrVqCell*> touched(static_cast<size_t>(count > 0 ? count : 1));
  std::vector<KyrSubdIntersectionVertex*> onEdges;
  for (int i = 0; i < count; ++i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex();
    if (!iv) continue;
    KyrSubdOccurence* support = iv->GetSupportOccurence();
    if (!KyrSubdOccurence::IsLive(support)) continue;
    if (support->CastToBoundingVertex())
      touched.insert(support->GetClass());
    else if (support->CastToEdge())
      onEdges.push_back(iv);
  }
  unsigned char moved = 0;
  for (KyrSubdIntersectionVertex* iv : onEdges) {
    if (!iv) KyrSubdBlockThrowInternalError();
    if (KyrSubdVertexHasConfusionLimit(iv) != KyrSubdBooleanFalse) continue;
    KyrSubdOccurence* support = iv->GetSupportOccurence();
    KyrSubdEdge* edge = support ? support->CastToEdge() : nullptr;
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
      KyrSubdBlockThrowInternalError();
    const bool atStart = touched.count(start->GetClass()) != 0;
    const bool atEnd = touched.count(end->GetClass()) != 0;
    if (atStart == atEnd) continue;
    iv->MoveOn(atStart ? start : end, -1, -1);
    moved = 1;
  }
  return moved;
}

void KyrVqVertex::BecomeTwin() {
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    if (bounding && !bounding->GetTwinData()) bounding->CreateTwinData();
  }
}

void KyrVqVertex::RetrieveIncidentCuttingEdges(KyrSubdArrayVqEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* edge = EdgeOf(occurrence);
    if (!edge || edge->IsIE() != KyrSubdBooleanTrue) continue;
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    edges->FindOrAdd(model);
  }
}

namespace {

// Collects the occurrence at `index` of `occurrences`; answers whether the array shrank, so
// that a walk that removes entries stays on the same index.
bool CollectAt(KyrSubdArrayMemVertexP& occurrences, int index) {
  const int before = occurrences.GetCount();
  occurrences[index]->IsolateAndDelete();
  return occurrences.GetCount() < before;
}

}  // namespace

void KyrVqVertex::CleanIsolatedVertex(KyrVqEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrSubdArrayVqEdgeP cutting;
  RetrieveIncidentCuttingEdges(&cutting);
  if (cutting.GetCount() != 1) return;
  if (cutting[0] != edge) KyrSubdBlockThrowInternalError();
  int i = 0;
  while (i < subdVertices_.GetCount()) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex();
    const bool isolated = iv && !KyrSubdIntersectionVertexGetInter(iv) &&
                          KyrSubdIntersectionVertexIsFree(iv) == KyrSubdBooleanTrue;
    if (!isolated || !CollectAt(subdVertices_, i)) ++i;
  }
}

void KyrVqVertex::EndCleaning() {
  int i = 0;
  while (i < subdVertices_.GetCount()) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex();
    const bool isolated = iv && KyrSubdVertexHasConfusionLimit(iv) != KyrSubdBooleanTrue;
    if (!isolated || !CollectAt(subdVertices_, i)) ++i;
  }
  Release();
}

// Only bounding vertices have an edge; an edge is touched when it carries cuttings or
// confusions, or when one of its extremities does.
KyrSubdBoolean KyrVqVertex::CalculateTouched() {
  SetTouched(false);
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (!edge) continue;
    answer = edge->IsTouched();
    if (answer == KyrSubdBooleanTrue) {
      SetTouched(true);
      return KyrSubdBooleanTrue;
    }
    if (answer != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(0x20006);
  }
  return answer;
}

// ---- Merge of two model vertices ---------------------------------------------------------

namespace {

// A set of points on edge curves, sorted by address, each once (a merge meets a handful: a sorted
// array costs no allocation per point and none at all when empty).
using PointSet = std::vector<KyrPointOnEdgeCurve*>;

bool Holds(const PointSet& points, const KyrPointOnEdgeCurve* point) {
  return std::binary_search(points.begin(), points.end(), point, std::less<const void*>());
}

// Adds the points on edge curves among the members of each of `macros` (none for a null one).
PointSet PointsOnEdgeCurves(std::initializer_list<const KyrMacroPoint*> macros) {
  PointSet points;
  // The members are points of a few classes: the cast of each class is kept.
  thread_local KyrCastCache<KyrPointOnEdgeCurve, KyrPoint, 4> onEdgeCurves;
  for (const KyrMacroPoint* macro : macros) {
    if (!macro) continue;
    for (KyrPoint* member : MembersOf(*macro))
      if (auto* onCurve = onEdgeCurves.Cast(member)) points.push_back(onCurve);
  }
  std::sort(points.begin(), points.end(), std::less<const void*>());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

[[noreturn]] void ThrowNullPointer() {
  KYR_THROW(KyrMathIntError("MathIntNullPointer_ERR_100"));
}

// Whether the occurrence `vertex` of the absorbed vertex stays where it is: a lying-on one of a
// frozen absorbed vertex kept from the level "KeepFrozenLyingOn" on, or one of an edge that may
// not change (a frozen or unmodifiable edge domain, a frozen edge class unless a TRUE session
// merges in mode 0).
bool StaysWithAbsorbed(KyrSubdVertex* vertex, bool keepFrozenLyingOn, uint16_t mode) {
  if (vertex->IsModifiable() != KyrSubdBooleanTrue) return true;
  KyrSubdBoolean representation = KyrSubdBooleanFalse;
  if (keepFrozenLyingOn && vertex->BelongsToLyingOn(representation) == KyrSubdBooleanTrue)
    return true;
  KyrSubdEdge* edge = EdgeOf(vertex);
  if (!edge) return false;
  if (edge->IsInsertedInDomain()) {
    KyrSubdBoundingEdge* bounding = edge->CastToBoundingEdge();
    KyrVqEdgeDomain* domain = bounding ? bounding->ReturnEdgeDomain() : nullptr;
    if (domain && (domain->IsFrozen() || edge->IsModifiable() == KyrSubdBooleanFalse))
      return true;
  }
  KyrVqEdge* cell = edge->GetVqEdge();
  if (cell && cell->IsFrozen())
    return !(mode == 0 && KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue);
  return false;
}

// The edge whose curve the edge occurrence names: an edge curve, else an intersection edge.
KyrSubdEdge* ReferenceOccurrence(KyrVqEdge& edge) {
  KyrSubdArrayMemEdgeP& occurrences = edge.GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (occurrence->IsEC() == KyrSubdBooleanTrue || occurrence->CastToIntersectionEdge())
      return KyrSubdOccurence::IsLive(occurrence) ? occurrence : nullptr;
  }
  return nullptr;
}

// The edges of `vertex`'s bounding occurrences whose live edge occurrence has a confused edge:
// the classes of those confused edges, each once.
std::vector<KyrVqEdge*> ConfusedEdgesAt(KyrVqVertex& vertex) {
  std::vector<KyrVqEdge*> edges;
  KyrSubdArrayMemVertexP& occurrences = vertex.GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    if (!bounding) continue;
    KyrSubdEdge* edge = bounding->GetEdge();
    if (!KyrSubdOccurence::IsLive(edge) || !edge->GetConfusedEdge()) continue;
    KyrVqEdge* cell = edge->GetConfusedEdge()->GetVqEdge();
    if (cell && std::find(edges.begin(), edges.end(), cell) == edges.end()) edges.push_back(cell);
  }
  return edges;
}

// The end of `edge` (1 its start, -1 its end, 0 none) at which its occurrence `occurrence` has the
// engine vertex `vertex`: the occurrence's ends taken along the edge's own sense, as the update of
// the edge's vertices from an occurrence takes them.
short EdgeEndAt(KyrVqEdge& edge, KyrSubdEdge* occurrence, KyrSubdBoundingVertex* vertex) {
  const short own = edge.GetGeometryOrientation();
  const KyrSubdBoolean against = occurrence->GetOriVsClass();
  short along = 0;
  if (against == KyrSubdBooleanTrue)
    along = own;
  else if (against == KyrSubdBooleanFalse)
    along = static_cast<short>(-own);
  if (along != 1 && along != -1) return 0;
  if (occurrence->GetStart() == vertex) return along;
  if (occurrence->GetEnd() == vertex) return static_cast<short>(-along);
  return 0;
}

// An edge cell around a vertex, with the end of it (as `EdgeEndAt` gives it) that stands there.
struct EdgeEnd {
  KyrVqEdge* edge;
  short end;
};

// The edge cells around `vertex`: the edges of its bounding occurrences and, for its
// intersection occurrences, the edges of the confusion limits that stand for them at their
// corners; each edge and end once, in the order of the occurrence list.
std::vector<EdgeEnd> EdgesAround(KyrVqVertex& vertex) {
  std::vector<EdgeEnd> ends;
  const auto add = [&ends](KyrSubdBoundingVertex* at) {
    KyrSubdEdge* edge = at->GetEdge();
    KyrVqEdge* cell = KyrSubdOccurence::IsLive(edge) ? edge->GetVqEdge() : nullptr;
    if (!cell) return;
    const short end = EdgeEndAt(*cell, edge, at);
    if (std::none_of(ends.begin(), ends.end(), [&](const EdgeEnd& known) {
          return known.edge == cell && known.end == end;
        }))
      ends.push_back({cell, end});
  };
  KyrSubdArrayMemVertexP& occurrences = vertex.GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex()) {
      add(bounding);
    } else if (KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex()) {
      for (int corner = 0; corner < 4; ++corner)
        if (KyrSubdConfusionLimitVertex* limit = iv->GetSetConfusionLimit(corner)) add(limit);
    }
  }
  return ends;
}

// Sets `kept` as the end `end` (1 the start, -1 the end) of `edge`; the point on the edge curve of
// that end joins `macro` (when both exist) unless the trace of points on edge curves is on.
void MoveEnd(KyrVqEdge& edge, short end, KyrVqVertex* kept, KyrMacroPoint* macro, bool trace) {
  KyrPointOnEdgeCurve* point =
      end == 1 ? edge.GetStartPointOnEdgeCurve() : edge.GetEndPointOnEdgeCurve();
  if (!trace && macro && point) macro->AddPoint(point);
  if (end == 1)
    edge.SetStartVertex(kept, 2);
  else
    edge.SetEndVertex(kept, 2);
}

// Sets `kept` as each end of `edge` that `absorbed` holds.
void MoveEndsHeldBy(KyrVqEdge& edge, KyrVqVertex* absorbed, KyrVqVertex* kept,
                    KyrMacroPoint* macro, bool trace) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge.GetVerticesImpl(&start, &end);
  if (start == absorbed) MoveEnd(edge, 1, kept, macro, trace);
  if (end == absorbed) MoveEnd(edge, -1, kept, macro, trace);
}

// Resets the boxes of the live occurrences of `edges` that were computed from a point of `left`.
void ResetBoxesBuiltOn(const std::vector<KyrVqEdge*>& edges, const PointSet& left) {
  for (KyrVqEdge* edge : edges) {
    KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdEdge* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError();
      if (!KyrSubdOccurence::IsLive(occurrence)) continue;
      auto* box = dynamic_cast<KyrSubdBoundingBoxS*>(occurrence->GetBox());
      if (box && (Holds(left, box->GetStart()) || Holds(left, box->GetEnd())))
        occurrence->ResetBoundingBox();
    }
  }
}

}  // namespace

void KyrVqVertex::BasicMerge(KyrVqCell* absorbed, KyrSoftwareConfiguration* configuration,
                             uint16_t mode) {
  if (!absorbed) {
    KyrOrxnull();
    return;
  }
  if (IsFrozen()) KyrVqThrowModelError(KyrVqModelErrorInvalidInput);
  KyrVqVertex* other = absorbed->CastToVertex();
  if (!other) KyrVqThrowModelError(KyrVqModelErrorInvalidInput);
  if (!other->GetInterface() || !GetInterface()) {
    KyrOrxnull();
    return;
  }
  if (other == this) KyrSubdBlockThrowInternalError();
  KyrMacroPoint* macro = MacroPointOf(*this);
  if (!macro && !HasPendingPoints() && GetPoint()) KyrVqThrowModelError(KyrVqModelErrorInvalidInput);

  const bool otherFrozen = other->IsFrozen();
  const bool keepFrozenLyingOn =
      otherFrozen && configuration &&
      configuration->GetOrxLevel("KeepFrozenLyingOn") >= KyrOrxVersionLevel_Merge_KeepFrozenLyingOn;

  const PointSet before = PointsOnEdgeCurves({macro, MacroPointOf(*other)});

  // The uppers that follow the merge: the free edges and isolated-vertex domains of `other`.
  std::vector<KyrVqTopology*> uppers;
  for (int i = 0; i < other->GetNumberOfUpwardLinks(-1); ++i) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link;
    other->GetUpwardLink(i, upper, link);
    if (upper && !upper->IsFrozen() && std::find(uppers.begin(), uppers.end(), upper) == uppers.end())
      uppers.push_back(upper);
  }
  std::vector<KyrVqEdge*> updated;

  std::exception_ptr pending;
  try {
    KyrSubdArrayMemVertexP& list = other->GetSubdVertices();
    std::vector<KyrSubdVertex*> occurrences(list.Data(), list.Data() + list.GetCount());
    for (KyrSubdVertex* occurrence : occurrences) {
      if (!occurrence) KyrSubdBlockThrowInternalError();
      if (StaysWithAbsorbed(occurrence, keepFrozenLyingOn, mode)) continue;
      KyrSubdEdge* edge = EdgeOf(occurrence);
      KyrVqEdge* cell = edge ? edge->GetVqEdge() : nullptr;
      if (cell && !cell->IsFrozen() &&
          std::find(uppers.begin(), uppers.end(), cell) == uppers.end() &&
          std::find(updated.begin(), updated.end(), cell) == updated.end())
        updated.push_back(cell);
      LinkOccurence(occurrence);
      if (macro && occurrence->GetSupportPoint()) macro->AddPoint(occurrence->GetSupportPoint());
    }
  } catch (const KyrError&) {
    pending = std::current_exception();
  }

  if (KyrSubdGraphObject* graph = other->GetGraphObject()) {
    KyrSubdGraphObject* mine = GetGraphObject();
    if (!mine) {
      const int orientation = other->GetOriVsGraphObject();
      other->UnlinkGraphObject(nullptr);
      LinkGraphObject(graph, orientation);
    } else if (mine != graph && !pending) {
      try {
        ThrowNullPointer();
      } catch (const KyrError&) {
        pending = std::current_exception();
      }
    }
  }

  KyrIOrxObject* otherItf = other->GetInterface();
  if (!pending) {
    otherItf->AddRef();
    try {
      const bool trace = KyrGetVq_POECTraceFileName() != nullptr;
      for (KyrVqTopology* upper : uppers) {
        if (KyrVqEdge* edge = upper->CastToEdge()) {
          MoveEndsHeldBy(*edge, other, this, macro, trace);
        } else if (upper->CastToVertexInFace() || upper->CastToVertexInVolume()) {
          auto* domain = static_cast<KyrVqDomain*>(upper);
          domain->RemoveCellImpl(other, 0);
          domain->AddCellImpl(this, 1);
        } else {
          KyrOrxnull();
        }
      }
      for (KyrVqEdge* edge : updated) {
        KyrSubdEdge* reference = ReferenceOccurrence(*edge);
        if (!reference) {
          KyrOrxnull();
          continue;
        }
        edge->UpdateRefToVertices(reference);
      }
      // An edge that took `other` as an end where no upward links are kept gave `other` no link
      // to follow; when that end is a confusion limit, no occurrence of `other` leads to it
      // either (the limit stands for an intersection vertex, which is now this vertex's). Such
      // an edge would name `other` after `other` has left its factory: every edge around this
      // vertex that still names `other` takes this vertex at that end. Likewise an end whose
      // limits came to stand for `other` after an earlier merge had absorbed the vertex the edge
      // names there: that vertex has left its factory, and the end takes this vertex.
      for (const EdgeEnd& around : EdgesAround(*this)) {
        KyrVqEdge* edge = around.edge;
        if (edge->IsFrozen() || std::find(uppers.begin(), uppers.end(), edge) != uppers.end() ||
            std::find(updated.begin(), updated.end(), edge) != updated.end())
          continue;
        MoveEndsHeldBy(*edge, other, this, macro, trace);
        if (around.end == 0) continue;
        KyrVqVertex* start = nullptr;
        KyrVqVertex* end = nullptr;
        edge->GetVerticesImpl(&start, &end);
        KyrVqVertex* named = around.end == 1 ? start : end;
        if (named && named != this && named->IsBeingRemoved())
          MoveEnd(*edge, around.end, this, macro, trace);
      }
    } catch (const KyrError&) {
      otherItf->Release();
      otherItf = nullptr;
      pending = std::current_exception();
    }
  }

  if (!pending) {
    try {
      const PointSet after = PointsOnEdgeCurves({MacroPointOf(*this)});
      PointSet left;  // sorted as `before` is
      for (KyrPointOnEdgeCurve* point : before)
        if (!Holds(after, point)) left.push_back(point);
      if (!left.empty()) ResetBoxesBuiltOn(ConfusedEdgesAt(*this), left);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
        if (otherItf) otherItf->Release();
        otherItf = nullptr;
        pending = std::current_exception();
      } else {
        error.Flush();
      }
    }
  }

  // A pending error leaves `other` in its factory; no reference is held on it then.
  if (pending) std::rethrow_exception(pending);
  if (!otherFrozen) {
    if (other->GetSubdVerticesCount() != 0) {
      otherItf->Release();
      KyrSubdBlockThrowInternalError();
    }
    if (KyrOrxContainer* container = other->GetContainer()) container->Remove(other);
  }
  otherItf->Release();
}

void KyrVqVertex::KyrSubdBooleanCleaner() {
  for (int i = subdVertices_.GetCount() - 1; i >= 0; --i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!KyrSubdOccurence::IsLive(occurrence)) {
      KyrOrxnull();
      continue;
    }
    KyrSubdEdge* edge = EdgeOf(occurrence);
    if (!edge || edge->IsEC() != KyrSubdBooleanFalse || edge->IsLyingOn() == KyrSubdBooleanTrue)
      continue;
    if (!occurrence->IsContainedInClassOccurences()) KyrSubdBlockThrowInternalError();
    occurrence->UnSetContainedInClassOccurences();
    subdVertices_.RemoveByIndex(i);
  }
}
