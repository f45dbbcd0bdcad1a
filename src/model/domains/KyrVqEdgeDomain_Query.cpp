// Queries of an edge domain over its uses, on the chain or on the compact block without
// expanding it.
#include <cstdio>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCrvSimplify.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeometricTypes.h"
#include "KyrLocation.h"
#include "KyrMassProperties1D.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxErrorHook.h"
#include "KyrOrxIndexOutOfRangeError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqVertex.h"

namespace {

// Answers questions about the uses of an edge domain by rank, by position or by vertex, and ends
// with two helpers that work on a single edge. Cell and vertex ranks go through GetCellImplGeom,
// which settles the reading direction and then reads the compact entry or walks the chain with
// WalkToUse; GetVertexFromRank builds on its edge and orientation. Cell ranks start at 1, with -1
// for the last, whereas the positions of GetPosition and RetrieveEdge start at 0. Those two and
// GetNeighborEdge expand the block first, because they deal in bounding edges.
bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

/// -1 for -1, +1 for any other value.
int SignOf(int orientation) { return orientation == -1 ? -1 : 1; }

/// The loop type code.
constexpr unsigned kLoopTypeCode = 0x8112005u;

/// The interface of `edge` as a public edge, null for null.
KyrEdge* EdgeItf(const KyrVqEdge* edge) {
  return edge ? static_cast<KyrEdge*>(edge->GetInterface()) : nullptr;
}

/// The orientation of a wire use: the edge's geometry orientation times the signs of the two
/// orientations of the use.
short WireUseOrientation(KyrVqEdge* edge, int oriVsEdge, int oriVsDomain) {
  // Each factor passes through SignOf, so the product is 1 or -1 even if a factor is neither. A
  // geometry orientation of -1, a use along its edge and a use against the domain give -1 * 1 * -1
  // = 1.
  return static_cast<short>(SignOf(edge->GetGeometryOrientation()) * SignOf(oriVsEdge) *
                            SignOf(oriVsDomain));
}

/// The unit tangent of `edge` at the parameter `param` of its edge curve, along the edge (the
/// curve's derivative turned by the edge's geometry orientation).
bool EdgeTangentAt(KyrVqEdge* edge, const KyrCrvParam& param, KyrMathVector& tangent) {
  KyrEdgeCurve* curve = edge->GetCurve();
  // Without a curve the answer is false and `tangent` keeps its old value.
  if (!curve) return false;
  tangent = curve->EvalFirstDerivative(param);
  tangent.Normalize();
  if (edge->GetGeometryOrientation() == -1) tangent = -tangent;
  return true;
}

}  // namespace

// Reading direction ------------------------------------------------------------------------------

short KyrVqEdgeDomain::ReadingDirection() {
  // Wires and full loops are read forward. For another loop two reversals can cancel out: reversed
  // in its face gives -1, and a face cell whose geometry orientation is -1 turns that back to 1.
  // Without a face or its cell the first sign stands.
  if (!IsLoopKind() || IsFullLoop()) return 1;
  short direction = IsReversedInFace() ? -1 : 1;
  if (KyrSubdBoundingFace* face = RetrieveFace())
    if (KyrVqCell* cell = face->GetClass(); cell && cell->GetGeometryOrientation() == -1)
      direction = static_cast<short>(-direction);
  return direction;
}

// Counts and cells -------------------------------------------------------------------------------

int KyrVqEdgeDomain::GetNbCellUses() {
  int count = 0;
  if (IsCompactFirstEdge()) {
    void** block = GetCompactBlock();
    if (!block) {
      KyrOrxnull();
      return 0;
    }
    count = static_cast<int>(GetCompactCount(block));
  } else if (KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand()) {
    KyrSubdBoundingEdge* edge = first;
    do {
      ++count;
      edge = GetNextEdgeInDomain(edge);
    } while (edge && edge != first);
  }
  // A full loop has two uses for each cell, so two uses answer 1. An odd number cannot be paired
  // and gives a null report and 0.
  if (IsATypeOf(kLoopTypeCode) && GetLocation() == KyrLocationFull) {
    if (count % 2 != 0) {
      KyrOrxnull();
      return 0;
    }
    count /= 2;
  }
  return count;
}

KyrVqCell* KyrVqEdgeDomain::GetCellImpl(int index, short* orientation) {
  return GetCellImplGeom(index, orientation, nullptr);
}

// Finds the use of a given rank, counted from the first use forward or from the last use backward.
// `usesMet` matters only when the answer is null: it then tells how many uses were passed, which
// the caller needs for its range error. The shortcuts for 1 and -1 leave it at 0.
KyrSubdBoundingEdge* KyrVqEdgeDomain::WalkToUse(int index, short direction, int& usesMet) {
  usesMet = 0;
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  // The last use is reached as the one before the first, which spares a walk along the chain.
  KyrSubdBoundingEdge* last = GetPreviousEdgeInDomain(first);
  if (index == 1) return direction == 1 ? first : last;
  if (index == -1) return direction == 1 ? last : first;
  if (index < 1) return nullptr;
  KyrSubdBoundingEdge* start = direction == 1 ? first : last;
  KyrSubdBoundingEdge* current = start;
  usesMet = 1;
  for (int step = 1; step < index; ++step) {
    current = direction == 1 ? GetNextEdgeInDomain(current) : GetPreviousEdgeInDomain(current);
    // Coming back to the starting use means the rank is too high. With three uses and rank 5, the
    // walk stops here with `usesMet` at 3.
    if (!current || current == start) return nullptr;
    ++usesMet;
  }
  return current;
}

KyrVqEdge* KyrVqEdgeDomain::GetCellImplGeom(int index, short* orientation,
                                             KyrGeometry** geometry) {
  short direction = 1;
  const bool fullLoop = IsFullLoop();
  if (IsLoopKind()) {
    direction = ReadingDirection();
    if (fullLoop) {
      // A full loop must come down to one cell. Rank and direction are then forced to 1, so
      // whatever rank the caller gave reads that same cell.
      if (GetNbCellUses() != 1) {
        KyrOrxnull();
        return nullptr;
      }
      index = 1;
      direction = 1;
    }
  }

  KyrVqEdge* edge = nullptr;
  short useOrientation = 2;
  KyrGeometry* curve = nullptr;
  if (IsCompactFirstEdge()) {
    void** block = GetCompactBlock();
    const int count = static_cast<int>(GetCompactCount(block));
    // On the block, rank 0 or a rank below -1 ends in a null report; on the chain the same rank
    // makes WalkToUse answer null and ends in the range error.
    if (index < 1 && index != -1) {
      KyrOrxnull();
      return nullptr;
    }
    if (index > count) KYR_THROW(KyrOrxIndexOutOfRangeError(index, 1, count + 1));
    // Turns a rank into an entry counted from 0: with four entries, rank 1 gives entry 0 and rank
    // -1 gives entry 3. The reading direction is not applied here but handed to
    // CompactDirectAccess.
    const unsigned entry = static_cast<unsigned>(index == -1 ? count - 1 : index - 1);
    KyrEdge* edgeItf = nullptr;
    KyrPCurve* pcurve = nullptr;
    KyrSubdBoolean oriVsEdge = KyrSubdBooleanTrue;
    KyrSubdBoolean oriVsDomain = KyrSubdBooleanTrue;
    short side = 1;
    CompactDirectAccess(entry, edgeItf, pcurve, oriVsEdge, oriVsDomain, side, direction);
    edge = edgeItf ? KyrOrxTopologyImpl::GetImplementVqEdge(edgeItf) : nullptr;
    if (!edge) {
      KyrOrxnull();
      return nullptr;
    }
    // A loop use is described by its side, a wire use by the product of its orientations.
    // GetVertexRank makes the same choice, and the two must agree or a rank would not lead back to
    // its vertex.
    useOrientation = IsLoopKind() ? side : WireUseOrientation(edge, oriVsEdge, oriVsDomain);
    curve = pcurve;
  } else {
    KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
    if (!IsLive(first)) {
      KyrOrxnull();
      return nullptr;
    }
    int usesMet = 0;
    KyrSubdBoundingEdge* use = WalkToUse(index, direction, usesMet);
    if (!use) {
      if (index >= 1 && index <= usesMet) {
        KyrOrxnull();
        return nullptr;
      }
      // The upper bound passed is one past the last valid rank, as on the block: three uses met
      // give the bounds 1 and 4.
      KYR_THROW(KyrOrxIndexOutOfRangeError(index, 1, usesMet + 1));
    }
    edge = use->GetVqEdge();
    if (!edge) {
      KyrOrxnull();
      return nullptr;
    }
    if (IsLoopKind())
      useOrientation = fullLoop ? 0 : use->GetSubdSide(nullptr, 0);
    else
      useOrientation = WireUseOrientation(edge, use->GetOriVsClass(), use->GetOriVsEdgeDomain());
    curve = IsLoopKind() ? use->ReturnPCurve() : nullptr;
  }
  // The compact branch sets the side without looking at `fullLoop`, so the orientation 0 of a full
  // loop is imposed here for both storages.
  if (orientation) *orientation = fullLoop ? 0 : useOrientation;
  if (geometry) *geometry = curve;
  return edge;
}

// Vertices ---------------------------------------------------------------------------------------

KyrVertex* KyrVqEdgeDomain::GetVertex(int rank) {
  KyrVqVertex* vertex = GetVertexFromRank(rank);
  return vertex ? static_cast<KyrVertex*>(vertex->GetInterface()) : nullptr;
}

// Rank 0 is the vertex where the first use begins, rank n the one where use n ends, and -1 the one
// where the last use ends. A tangent can be asked only at the two ends of the domain, that is for
// ranks 0 and -1.
KyrVqVertex* KyrVqEdgeDomain::GetVertexFromRank(int rank, KyrMathVector* tangent) {
  if (rank < -1) {
    KyrOrxnull();
    KyrOrxnull();
    return nullptr;
  }
  if (tangent && rank != 0 && rank != -1) {
    KyrOrxnull();
    return nullptr;
  }
  short orientation = 2;
  KyrVqEdge* edge = GetCellImplGeom(rank == 0 ? 1 : rank, &orientation);
  if (!edge) {
    KyrOrxnull();
    KyrOrxnull();
    return nullptr;
  }
  const int useOrientation = orientation;
  // Side 1 picks the edge's start and -1 its end. For rank 2 on a use with orientation -1 the side
  // is 1, so the use ends at the start of its edge. The orientation 0 of a full loop gives side 0,
  // hence no vertex and a null report.
  const int side = rank == 0 ? useOrientation : -useOrientation;
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  KyrVqVertex* vertex = side == 1 ? start : (side == -1 ? end : nullptr);
  if (!vertex) {
    KyrOrxnull();
    KyrOrxnull();
    return nullptr;
  }
  if (tangent) {
    KyrCrvParam startParam;
    KyrCrvParam endParam;
    edge->GetVerticesParamsOnEdgeCurve(&startParam, &endParam);
    if (!EdgeTangentAt(edge, side == 1 ? startParam : endParam, *tangent)) {
      KyrOrxnull();
      return nullptr;
    }
    // EdgeTangentAt follows the edge; the extra turn for a use against its edge makes the tangent
    // follow the domain in its reading direction.
    if (useOrientation == -1) *tangent = -*tangent;
  }
  return vertex;
}

// Works as the inverse of GetVertexFromRank: uses are tried in reading order and the first one
// that holds the vertex settles the rank. A vertex where use 1 ends and use 2 begins is therefore
// found on use 1, as rank 1. A vertex on none of the uses gives -1.
int KyrVqEdgeDomain::GetVertexRank(KyrVertex* vertex) {
  if (!vertex) return -1;
  KyrVqVertex* target = KyrOrxTopologyImpl::GetControlledVqVertex(vertex);
  if (!target) {
    KyrOrxnull();
    return -1;
  }
  short direction = 1;
  if (IsLoopKind()) {
    if (IsFullLoop() && GetNbCellUses() > 1) {
      KyrOrxnull();
      return 0;
    }
    direction = ReadingDirection();
  }
  auto rankAt = [&](int p, KyrVqEdge* edge, int useOrientation, bool& found) -> int {
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    int e = 0;
    if (target == start)
      e = 1;
    else if (target == end)
      e = -1;
    found = e != 0;
    // A use begins at rank p - 1 and ends at rank p. For p = 3 and orientation -1, the edge's
    // start gives -1 and rank 3, while the edge's end gives 1 and rank 2. When an edge has one
    // vertex at both ends, the test on its start wins.
    return useOrientation * e == 1 ? p - 1 : p;
  };

  if (IsCompactFirstEdge()) {
    const unsigned count = GetCompactCount(GetCompactBlock());
    for (unsigned i = 0; i < count; ++i) {
      KyrEdge* edgeItf = nullptr;
      KyrPCurve* curve = nullptr;
      KyrSubdBoolean oriVsEdge = KyrSubdBooleanTrue;
      KyrSubdBoolean oriVsDomain = KyrSubdBooleanTrue;
      short side = 1;
      CompactDirectAccess(i, edgeItf, curve, oriVsEdge, oriVsDomain, side, direction);
      KyrVqEdge* edge = edgeItf ? KyrOrxTopologyImpl::GetImplementVqEdge(edgeItf) : nullptr;
      if (!edge) {
        KyrOrxnull();
        return 0;
      }
      const int useOrientation =
          IsLoopKind() ? side : WireUseOrientation(edge, oriVsEdge, oriVsDomain);
      bool found = false;
      const int rank = rankAt(static_cast<int>(i) + 1, edge, useOrientation, found);
      if (found) return rank;
    }
    return -1;
  }

  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) return -1;
  // When read backward, the walk starts from the last use and goes to previous ones, so that `p`
  // counts in the reading direction as GetCellImplGeom does.
  KyrSubdBoundingEdge* start = direction == 1 ? first : GetPreviousEdgeInDomain(first);
  KyrSubdBoundingEdge* use = start;
  int p = 1;
  do {
    KyrVqEdge* edge = use->GetVqEdge();
    if (!edge) {
      KyrOrxnull();
      return -1;
    }
    const int useOrientation =
        IsLoopKind() ? (IsFullLoop() ? 0 : use->GetSubdSide(nullptr, 0))
                     : WireUseOrientation(edge, use->GetOriVsClass(), use->GetOriVsEdgeDomain());
    bool found = false;
    const int rank = rankAt(p, edge, useOrientation, found);
    if (found) return rank;
    ++p;
    use = direction == 1 ? GetNextEdgeInDomain(use) : GetPreviousEdgeInDomain(use);
  } while (use && use != start);
  return -1;
}

unsigned char KyrVqEdgeDomain::IsClosed() {
  // A full loop answers 0, so a caller cannot take 0 to mean that the domain has two free ends.
  if (IsATypeOf(kLoopTypeCode) && GetLocation() == KyrLocationFull) return 0;
  if (IsCompactFirstEdge()) {
    const unsigned count = GetCompactCount(GetCompactBlock());
    if (count == 0) {
      KyrOrxnull();
      return 0;
    }
    KyrVqVertex* ends[2] = {nullptr, nullptr};
    // With a single entry both turns read entry 0, and the domain is closed when that edge starts
    // and ends at the same vertex.
    const unsigned entries[2] = {0, count - 1};
    for (int k = 0; k < 2; ++k) {
      KyrEdge* edgeItf = nullptr;
      KyrPCurve* curve = nullptr;
      KyrSubdBoolean oriVsEdge = KyrSubdBooleanTrue;
      KyrSubdBoolean oriVsDomain = KyrSubdBooleanTrue;
      short side = 1;
      CompactDirectAccess(entries[k], edgeItf, curve, oriVsEdge, oriVsDomain, side, 1);
      KyrVqEdge* edge = edgeItf ? KyrOrxTopologyImpl::GetImplementVqEdge(edgeItf) : nullptr;
      if (!edge) {
        KyrOrxnull();
        return 0;
      }
      // The wire formula is used for loops as well, because the sense against the domain is needed
      // here and not the side. With 1 the first use gives its edge's start and the last use its
      // edge's end; with -1 each gives the opposite vertex.
      const int f = WireUseOrientation(edge, oriVsEdge, oriVsDomain);
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      // The domain starts at the start of its first use and ends at the end of its last one.
      ends[k] = (k == 0) == (f == 1) ? start : end;
      if (!ends[k]) {
        KyrOrxnull();
        return 0;
      }
    }
    return ends[0] == ends[1] ? 1 : 0;
  }
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  KyrSubdBoundingEdge* last = GetPreviousEdgeInDomain(first);
  if (!IsLive(first) || !IsLive(last) || !IsLive(first->GetStart()) || !IsLive(first->GetEnd()) ||
      !IsLive(last->GetStart()) || !IsLive(last->GetEnd())) {
    KyrOrxnull();
    return 0;
  }
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  KyrSubdBoundingVertex* ignored = nullptr;
  // RetrieveLimitsVsEdgeDomain orders the two vertices along the domain, so only the start of the
  // first use and the end of the last are kept.
  first->RetrieveLimitsVsEdgeDomain(start, ignored);
  last->RetrieveLimitsVsEdgeDomain(ignored, end);
  if (!start->GetClass() || !end->GetClass()) {
    KyrOrxnull();
    return 0;
  }
  // The model vertices are compared, not the bounding vertices, since two occurrences can stand
  // for one vertex. Two distinct vertices at the same place leave the domain open.
  return start->GetClass() == end->GetClass() ? 1 : 0;
}

// Walks by position ------------------------------------------------------------------------------

int KyrVqEdgeDomain::GetPosition(KyrSubdBoundingEdge* edge) {
  // The argument is a bounding edge, so the search needs the chain. The answer counts from 0, and
  // an edge that is not on the chain gives -1.
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) return -1;
  KyrSubdBoundingEdge* current = first;
  int position = 0;
  do {
    if (!IsLive(current)) {
      KyrOrxnull();
      return -1;
    }
    if (current == edge) return position;
    ++position;
    current = GetNextEdgeInDomain(current);
  } while (current && current != first);
  // A walk that comes back to the first use simply did not find the edge; one that runs into null
  // is a broken ring and is reported.
  if (!current) {
    KyrOrxnull();
    return -1;
  }
  return -1;
}

KyrSubdBoundingEdge* KyrVqEdgeDomain::RetrieveEdge(int position) {
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first || position < 0) return nullptr;
  KyrSubdBoundingEdge* current = first;
  for (int i = 0; i < position; ++i) {
    current = GetNextEdgeInDomain(current);
    // With three uses, positions 0 to 2 are answered, while position 3 comes back to the first use
    // and gives null without a report.
    if (!current || current == first) return nullptr;
  }
  if (!IsLive(current)) {
    KyrOrxnull();
    return nullptr;
  }
  return current;
}

KyrVqEdge* KyrVqEdgeDomain::GetNeighborEdge(KyrSubdBoundingEdge* edge, KyrVqVertex* vertex) {
  // Finds the edge met across `vertex` from a use of this domain. The use must belong to the
  // domain and have the vertex at one of its ends, otherwise an internal error is thrown. Null
  // without a report means there is no neighbour on that side.
  ExpandDefinition();
  if (!IsLive(edge) || !IsLive(edge->GetEnd())) {
    KyrOrxnull();
    return nullptr;
  }
  int w = 0;
  // The end is tested before the start, so a use with the same vertex at both ends is left through
  // its end.
  if (edge->GetEnd()->GetClass() == vertex) {
    w = 1;
  } else {
    if (!IsLive(edge->GetStart()) || edge->GetStart()->GetClass() != vertex)
      KyrSubdBlockThrowInternalError();
    w = -1;
  }
  if (edge->ReturnEdgeDomain() != this) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean o = edge->GetOriVsEdgeDomain();
  if (o != KyrSubdBooleanTrue && o != KyrSubdBooleanFalse) {
    KyrOrxnull();
    return nullptr;
  }
  // The orientation is multiplied as a sign, which relies on True being 1 and False being -1. For
  // a use against the domain left through its end, -1 * 1 = -1 selects the previous use.
  const int s = o * w;
  KyrSubdBoundingEdge* candidate = s == 1 ? GetNextEdgeInDomain(edge) : GetPreviousEdgeInDomain(edge);
  if (!IsLive(candidate)) {
    KyrOrxnull();
    return nullptr;
  }
  // The only use of a ring is its own neighbour in the links, which counts as having none.
  if (candidate == edge) return nullptr;
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  // The links run round even when the domain is open, so stepping back from the first use or on
  // from the last would join its two free ends. This test stops that.
  if (!IsClosed() && ((s == -1 && edge == first) || (s == 1 && candidate == first))) return nullptr;
  const KyrSubdBoolean o2 = candidate->GetOriVsEdgeDomain();
  if (o2 != KyrSubdBooleanTrue && o2 != KyrSubdBooleanFalse) {
    KyrOrxnull();
    return nullptr;
  }
  // Checks that the neighbour really touches the vertex. Stepping forward onto a use along the
  // domain, 1 * 1 = 1 means that it must begin there; for a use against the domain it is the end
  // that must match. A mismatch throws.
  KyrSubdBoundingVertex* facing = o2 * s == 1 ? candidate->GetStart() : candidate->GetEnd();
  if (!IsLive(facing) || facing->GetClass() != vertex) KyrSubdBlockThrowInternalError();
  return candidate->GetVqEdge();
}

// Links and memory -------------------------------------------------------------------------------

void KyrVqEdgeDomain::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType linkType,
                                  KyrRawCollint* counts, KyrListValKyrString* names) {
  links.RemoveAll();
  if (names) names->RemoveAll();
  const bool fullLoop = IsFullLoop();
  auto append = [&](KyrIOrxObject* link, const char* label) {
    if (!link) return;
    links.Append(link);
    if (!names) return;
    char text[32];
    // The number is the size of the list after the append, so it runs over links of all kinds: a
    // loop's first names are "Edge 1", "PCurve 2", "Edge 3". A skipped null link uses up no
    // number.
    std::snprintf(text, sizeof text, "%s %d", label, links.Size());
    names->Append(KyrString(text));
  };
  if (IsCompactFirstEdge()) {
    void** block = GetCompactBlock();
    const unsigned count = GetCompactCount(block);
    for (unsigned i = 0; i < count; ++i) {
      const uintptr_t slot = reinterpret_cast<uintptr_t>(block[1 + i]);
      append(reinterpret_cast<KyrEdge*>(slot & ~kCompactFlagMask), "Edge");
      if (IsLoopKind())
        if (auto* curve = static_cast<KyrPCurve*>(block[count + 1 + i]))
          append(curve->GetInterface(), "PCurve");
      // The paired uses of a full loop stand for one cell, so the first use supplies its edge and
      // curve and the rest are left out, as on the chain below.
      if (fullLoop) break;
    }
  } else if (KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand()) {
    KyrSubdBoundingEdge* edge = first;
    do {
      append(EdgeItf(edge->GetVqEdge()), "Edge");
      if (IsLoopKind())
        if (KyrPCurve* curve = edge->ReturnPCurve()) append(curve->GetInterface(), "PCurve");
      if (fullLoop) break;
      edge = GetNextEdgeInDomain(edge);
    } while (edge && edge != first);
  }
  // The face comes after the edges and curves, so their places in the list are the same whether or
  // not the owner is asked for.
  if (IsLoopKind() && linkType == kKyrOrxLinkTypeWithOwner)
    if (KyrSubdBoundingFace* face = RetrieveFace())
      if (KyrVqCell* cell = face->GetClass()) append(cell->GetInterface(), "Owning Face");
  // `counts` gets one 0 for each link, which keeps it the same length as `links`.
  if (counts) {
    counts->RemoveAll();
    for (int i = 0; i < links.Size(); ++i) counts->Append(0);
  }
}

int KyrVqEdgeDomain::GetDynamicMemoryBytes() const {
  int bytes = KyrVqDomain::GetDynamicMemoryBytes();
  // The compact form is measured by its slots, at 8 bytes each, because the block holds more than
  // one slot per use. Nothing is expanded, so asking for the size does not change it.
  if (IsCompactFirstEdge()) {
    if (void** block = GetCompactBlock())
      bytes += 8 * static_cast<int>(CompactSlotCount(GetCompactCount(block)));
    return bytes;
  }
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) return bytes;
  auto estimate = [](const KyrSubdOccurence* occurrence) {
    return occurrence ? static_cast<int>(occurrence->GetStaticMemoryBytes() +
                                         occurrence->GetDynamicMemoryBytes())
                      : 0;
  };
  const KyrSubdBoundingEdge* edge = first;
  do {
    // Each use adds itself and its two bounding vertices, with 0 for a vertex that is null.
    bytes += estimate(edge) + estimate(edge->GetStart()) + estimate(edge->GetEnd());
    edge = GetNextEdgeInDomain(const_cast<KyrSubdBoundingEdge*>(edge));
  } while (edge && edge != first);
  return bytes;
}

// Free functions on edges ------------------------------------------------------------------------

int IsEdgeDegenerate(KyrSoftwareConfiguration* configuration, KyrEdge* edge, double tolerance,
                     double* measure) {
  // The measure is set to 0 at once and gets the length only near the end. After an answer of 0
  // from one of the early tests it is still 0, which does not mean that the edge has no length.
  if (measure) *measure = 0.0;
  if (!edge) return 1;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  KyrEdgeCurve* curve = edge->GetCurve();
  KyrCrvParam startParam;
  KyrCrvParam endParam;
  if (start && end) {
    const KyrMathPoint a = start->GetMathPoint();
    const KyrMathPoint b = end->GetMathPoint();
    // An edge is at least as long as the distance between its ends, so this settles most long
    // edges without measuring the curve. Squares are compared to spare a root: a tolerance of 0.1
    // is tested as 0.01.
    if ((b - a).SquareNorm() > tolerance * tolerance) return 0;
    if (curve) {
      start->GetParam(curve, startParam);
      end->GetParam(curve, endParam);
      KyrCrvParam middle;
      middle.SetParam(0.5, startParam, endParam);
      const KyrMathPoint m = curve->EvalPoint(middle);
      // Catches closed curves, whose ends coincide although they are long. On a full circle of
      // radius 1 the ends are 0 apart, but the middle lies 2 from each, and the sum 4 exceeds a
      // small tolerance.
      if ((m - a).Norm() + (m - b).Norm() > tolerance) return 0;
    }
  }
  if (!curve) {
    KyrOrxnull();
    return 0;
  }
  double length = 0.0;
  // The two parameters were filled above only if both points and the curve exist, and a null curve
  // has already returned, so they are valid here. Without both points the length comes from the
  // model edge.
  if (start && end) {
    const KyrMassProperties1D properties(configuration, curve);
    length = properties.GetLengthFromParams(startParam, endParam);
  } else if (KyrVqEdge* implementation = KyrOrxTopologyImpl::GetSecureVqEdge(edge)) {
    length = implementation->CalcLength();
  }
  // The sign is dropped so that the tests below compare size alone; a negative length would
  // otherwise always pass as under the tolerance.
  if (length < 0) length = -length;
  if (length > tolerance && configuration &&
      configuration->GetOrxLevel("") < KyrOrxVersionLevel_Sweep_DeploySoftwareConfigurationV12)
    kyrorxerror();
  if (measure) *measure = length;
  // The comparison is strict: a length equal to the tolerance is not degenerate, and with a
  // tolerance of 0 no edge that gets this far is.
  return length < tolerance ? 1 : 0;
}

void FilterAndReplaceGeometryOnEdge(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                    KyrEdge* edge, KyrSurface* surface) {
  // Gives the edge a simplified curve built from its present curve and its geometry on `surface`.
  // A null edge, or one without a model edge, is reported and nothing changes.
  KyrVqEdge* model = edge ? KyrOrxTopologyImpl::GetSecureVqEdge(edge) : nullptr;
  if (!model) {
    KyrOrxnull();
    return;
  }
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  auto* simplify = new KyrEdgeCrvSimplify(factory, configuration);
  // The operator is removed on every path out.
  struct Removal {
    KyrEdgeCrvSimplify* op;
    ~Removal() { op->Remove(); }
  } removal{simplify};
  simplify->AddMergedCurve(model->GetCurve(), start, end);
  simplify->AddEntry(model->GetGeometryOnSurface(surface), nullptr);
  // A nonzero status leaves the edge with its present curve and points, as nothing has been
  // written to it yet.
  if (simplify->Run() != 0) return;
  short orientation = 1;
  int status = 0;
  KyrEdgeCurve* result = simplify->GetResult(orientation, status);
  KyrPointOnEdgeCurve* newStart = nullptr;
  KyrPointOnEdgeCurve* newEnd = nullptr;
  simplify->GetPoecs(newStart, newEnd);
  // The simplifier answers the new curve's sense against the old one; the edge keeps its own
  // sense on top of it, its new points coming in the old order.
  const short own = model->GetGeometryOrientation();
  // Two reversals cancel: an edge against its old curve and a new curve against the old one give
  // -1 * -1 = 1. If either value is not 1 or -1, the simplifier's orientation is passed on
  // unchanged.
  if ((own == 1 || own == -1) && (orientation == 1 || orientation == -1))
    orientation = static_cast<short>(own * orientation);
  // The edge takes over the new curve and points while the operator still exists; `removal` takes
  // effect only when the function is left.
  model->UpdateSimplifiedCurve(result, orientation, newStart, newEnd, 0);
}
