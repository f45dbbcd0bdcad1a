// The move of a report ring's vertex links onto another ring of the same confusion: the two
// rings are walked in step, and when every pair of members fits, what the intersection vertices
// of this ring hold for others (the edges bounded there and the limits of other confused edges)
// passes to the vertices of the other ring, this ring keeping only its own limits.

#include <vector>

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"

namespace {

constexpr KyrSubdBoolean kT = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean kF = KyrSubdBooleanFalse;
// A walk longer than this meets a ring that never comes back to where it started.
constexpr int kLongestRing = 100000;

// The intersection vertex bound to the limit vertex at one end, null when either is missing.
KyrSubdIntersectionVertex* EndVertex(KyrSubdBoundingVertex* end) {
  KyrSubdConfusionLimitVertex* limit = end ? end->CastToCLV() : nullptr;
  return limit ? limit->GetLimit() : nullptr;
}

// A bounding link that stands for an edge: neither empty nor the unset marker.
bool IsHeld(const KyrSubdVertex* link) {
  return link && link != KyrSubdSession::GetUnsetCLV();
}

// The limit at `corner` of `vertex` when it is bound to an intersection vertex and bounds a
// confused edge other than `own`; null otherwise.
KyrSubdConfusionLimitVertex* ForeignLimit(KyrSubdIntersectionVertex* vertex, int corner,
                                          KyrSubdConfusedEdge* own) {
  KyrSubdConfusionLimitVertex* limit = vertex->GetSetConfusionLimit(corner);
  if (!limit || !limit->GetLimit()) return nullptr;
  KyrSubdEdge* edge = limit->GetEdge();
  if (!edge || edge == own || !KyrSubdOccurence::IsLive(edge) || edge->IsCE() != kT)
    return nullptr;
  return limit;
}

// A place of a vertex that a move fills: a bounding link (slot 0 for side 1, 1 for side -1) or a
// corner (slots 2 to 5), and the vertex whose link or limit fills it.
struct Place {
  KyrSubdIntersectionVertex* vertex;
  int slot;
  KyrSubdIntersectionVertex* from;
};

// Whether what `from` holds for others can pass to `to`: no bounding link on one side held by
// both, no corner of `to` holding a limit where `from` holds a foreign one, and no place of `to`
// that an earlier pair fills already (two vertices of this ring moving onto one vertex of the
// other would otherwise overwrite each other; one vertex met again fills the same places). The
// places filled are added to `filled`.
bool FitsOnto(KyrSubdIntersectionVertex* from, KyrSubdIntersectionVertex* to,
              KyrSubdConfusedEdge* own, std::vector<Place>& filled) {
  if (from == to) return true;  // one vertex for both: nothing to move
  const auto claim = [&](int slot) {
    for (const Place& place : filled)
      if (place.vertex == to && place.slot == slot) return place.from == from;
    filled.push_back({to, slot, from});
    return true;
  };
  for (int side : {1, -1}) {
    if (!IsHeld(from->GetBoundingLink(side))) continue;
    if (IsHeld(to->GetBoundingLink(side)) || !claim(side == 1 ? 0 : 1)) return false;
  }
  for (int corner = 0; corner < 4; ++corner) {
    if (!ForeignLimit(from, corner, own)) continue;
    if (to->GetSetConfusionLimit(corner) || !claim(2 + corner)) return false;
  }
  return true;
}

struct Pair {
  KyrSubdConfusedEdge* own;
  KyrSubdIntersectionVertex* from[2];
  KyrSubdIntersectionVertex* to[2];
};

// The pair of members `a` (this ring) and `b` when they fit; FALSE otherwise.
bool MakePair(KyrSubdConfusedEdge* a, KyrSubdConfusedEdge* b, Pair& pair,
              std::vector<Place>& filled) {
  if (!KyrSubdOccurence::IsLive(a) || !KyrSubdOccurence::IsLive(b))
    KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* ca = a->GetContainer();
  KyrSubdOccurence* cb = b->GetContainer();
  if (!KyrSubdOccurence::IsLive(ca) || !KyrSubdOccurence::IsLive(cb)) return false;
  if (ca->GetSubdType() != cb->GetSubdType()) return false;
  pair = {a, {EndVertex(a->GetStart()), EndVertex(a->GetEnd())},
          {EndVertex(b->GetStart()), EndVertex(b->GetEnd())}};
  for (int i = 0; i < 2; ++i)
    if (!pair.from[i] || !pair.to[i]) return false;
  for (int i = 0; i < 2; ++i)
    if (!FitsOnto(pair.from[i], pair.to[i], a, filled)) return false;
  return true;
}

// The bounding links of `from` go to the same sides of `to`, each edge's vertex naming `to` as
// its intersection vertex; the foreign limits go to the same corners of `to`.
void Move(KyrSubdIntersectionVertex* from, KyrSubdIntersectionVertex* to,
          KyrSubdConfusedEdge* own) {
  if (from == to) return;
  for (int side : {1, -1}) {
    KyrSubdVertex* link = from->GetBoundingLink(side);
    if (!IsHeld(link)) continue;
    from->ClearBoundingLink(side);
    to->SetBoundingLink(side, link);
    KyrSubdBoundingVertex* bounding = link->CastToBoundingVertex();
    if (KyrSubdTwinVertexData* data = bounding ? bounding->GetTwinData() : nullptr)
      data->SetInter(to);
  }
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = ForeignLimit(from, corner, own);
    if (!limit) continue;
    from->ReplaceConfusionLimit(corner, nullptr);
    limit->SetLimit(nullptr);
    to->SetConfusionLimit(corner, limit);
  }
}

}  // namespace

KyrSubdBoolean KyrSubdConfusedEdge::TransferRingVertexLinks(KyrSubdConfusedEdge* other) {
  if (!other || !IsLive(other)) return kF;
  // Every pair is checked before anything moves: a ring that does not fit stays as it was.
  std::vector<Pair> pairs;
  std::vector<Place> filled;
  KyrSubdConfusedEdge* a = this;
  KyrSubdConfusedEdge* b = other;
  for (;;) {
    Pair pair{};
    if (!MakePair(a, b, pair, filled)) return kF;
    pairs.push_back(pair);
    a = a->_Report;
    b = b->_Report;
    const bool aBack = !a || a == this;
    const bool bBack = !b || b == other;
    if (aBack != bBack) return kF;  // the rings do not end together
    if (aBack) break;
    if (static_cast<int>(pairs.size()) > kLongestRing) KyrSubdBlockThrowInternalError();
  }
  for (const Pair& pair : pairs)
    for (int i = 0; i < 2; ++i) Move(pair.from[i], pair.to[i], pair.own);
  return kT;
}
