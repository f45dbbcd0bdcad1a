#include <cmath>
#include <unordered_set>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMacroPoint.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrPoint.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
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
