// The model edges and the side codes of the pieces of a split model edge.

#include <memory>
#include <vector>

#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCodeReversals.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSplitEdge.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

[[noreturn]] void Fail(int line, unsigned code = 0x2000d) {
  throw *KyrSubdInternalError(code).Setup("KyrSubdSplitEdge", line);
}

// The slot of the k-th piece visited in the walk orientation `combined`.
int VisitedSlot(int k, int count, KyrSubdBoolean combined) {
  return combined == KyrSubdBooleanTrue ? k : count - 1 - k;
}

// The walk orientation must be known for the pieces to be put in the edge's order.
void RequireWalk(KyrSubdBoolean combined) {
  if (combined != KyrSubdBooleanTrue && combined != KyrSubdBooleanFalse) Fail(__LINE__, 0x20006);
}

// The model edge that stands for `piece`.
KyrVqEdge* ModelEdgeOf(KyrSubdOccurence* piece) {
  if (!piece) Fail(__LINE__);
  KyrVqCell* cell = piece->GetClass();
  KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr;
  if (!edge || !piece->CastToEdge()) Fail(__LINE__);
  return edge;
}

// Brings the piece's model edge `made` in line with the split edge: `edge` itself must keep its
// orientation on `curve`; another edge is inverted when it runs the other way.
void Orient(KyrVqEdge* made, KyrVqEdge* edge, KyrEdgeCurve* curve, short orientation) {
  short own = 0;
  KyrEdgeCurve* madeCurve = made->GetCurve(&own);
  if (!madeCurve) Fail(__LINE__);
  if (made == edge && madeCurve == curve) {
    if (own != orientation) Fail(__LINE__);
    return;
  }
  const int relative = curve->GetOrientation(madeCurve) * own * orientation;
  if (relative == -1)
    made->Invert();
  else if (relative != 1)
    Fail(__LINE__);
}

}  // namespace

KyrEdge** KyrSubdSplitEdgeBuildResult(KyrVqEdge* edge, KyrEdgeCurve* curve, short orientation,
                                      KyrSubdBoolean pieceOrientation,
                                      KyrSubdArrayOccurenceP& pieces, KyrSubdBoolean clean,
                                      KyrSubdBoolean& combined, KyrVqVertex** first,
                                      KyrVqVertex** last) {
  const int count = pieces.GetCount();
  if (count <= 0 || !edge || !curve) Fail(__LINE__);
  std::unique_ptr<KyrEdge*[]> result(new KyrEdge*[count]());
  try {
    if (orientation != 1 && orientation != -1) Fail(__LINE__);
    combined = pieceOrientation == KyrSubdBooleanUnset
                   ? KyrSubdBooleanUnset
                   : static_cast<KyrSubdBoolean>(orientation * pieceOrientation);
    // An unknown walk would leave the edges unfilled: refused rather than handed out.
    RequireWalk(combined);
    std::vector<KyrVqEdge*> made(count, nullptr);
    for (int k = 0; k < count; ++k) {
      KyrSubdOccurence* piece = pieces[VisitedSlot(k, count, combined)];
      made[k] = ModelEdgeOf(piece);
      result[k] = static_cast<KyrEdge*>(made[k]->GetInterface());
      made[k]->UpdateRefToVertices(piece->CastToEdge());
      Orient(made[k], edge, curve, orientation);
    }
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    for (int k = 0; k < count; ++k) {
      KyrVqVertex* a = nullptr;
      KyrVqVertex* b = nullptr;
      made[k]->GetVerticesImpl(&a, &b);
      if (k == 0) start = a;
      if (k == count - 1) end = b;
      if (clean != KyrSubdBooleanTrue) continue;
      if (!a || !b) Fail(__LINE__);
      KyrSubdBooleanOperators::EliminateCuttingRedondancies(
          static_cast<KyrVertex*>(a->GetInterface()));
      KyrSubdBooleanOperators::EliminateCuttingRedondancies(
          static_cast<KyrVertex*>(b->GetInterface()));
    }
    if (first) *first = start;
    if (last) *last = end;
  } catch (KyrError& error) {
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdSplitEdge", 1879);
    throw;
  }
  return result.release();
}

void KyrSubdSplitEdgeSidesInFace(KyrSubdFace* face, KyrSubdArrayOccurenceP& pieces,
                                 KyrSubdBoolean combined, short** codes) {
  const int count = pieces.GetCount();
  if (count <= 0 || !KyrSubdOccurence::IsLive(face) || !codes) Fail(__LINE__);
  RequireWalk(combined);
  std::unique_ptr<short[]> sides(new short[count]);
  for (int k = 0; k < count; ++k) sides[k] = 10;
  for (int k = 0; k < count; ++k) {
    const int slot = VisitedSlot(k, count, combined);
    KyrSubdOccurence* piece = pieces[slot];
    if (!piece) Fail(__LINE__);
    KyrSubdPosition position = KyrSubdPositionUnset;
    face->Position(piece, position);
    KyrSubdBoundingEdge* bounding = piece->CastToBoundingEdge();
    const bool inWire = bounding && bounding->ReturnWire();
    const bool cutting = piece->CastToIntersectionEdge() != nullptr;
    switch (position) {
      case KyrSubdPositionOut:
        sides[k] = 1;
        if (inWire) {
          piece->CleanTwin(KyrSubdBooleanFalse);
          piece->CleanBoundaryTwin(KyrSubdBooleanFalse);
        } else if (cutting) {
          piece->CleanBoundaryTwin(KyrSubdBooleanFalse);
        }
        break;
      case KyrSubdPositionIn:
      case KyrSubdPositionBoundary:
        sides[k] = position == KyrSubdPositionIn ? -1 : 0;
        if (cutting) {
          piece->CleanBoundaryTwin(KyrSubdBooleanFalse);
        } else if (inWire) {
          piece->CleanTwin(KyrSubdBooleanFalse);
          piece->CleanBoundaryTwin(KyrSubdBooleanFalse);
        } else {
          pieces[slot] = nullptr;
          piece->IsolateAndDelete();
        }
        break;
      default:
        break;
    }
  }
  *codes = sides.release();
}

namespace {

// The edge that carries the inner end `vertex` of a cutting edge: in a wire, the carrier of the
// intersection vertex its twin data records; otherwise the edge of its left twin, or of its
// right twin when it has no left one. An end without twin data has no carrier to give (0x2000c).
KyrSubdEdge* CarryingEdge(KyrSubdBoundingVertex* vertex) {
  KyrSubdEdge* own = vertex->GetEdge();
  if (own && own->ReturnWire()) {
    KyrSubdTwinVertexData* twin = vertex->GetTwinData();
    if (!twin) Fail(__LINE__, 0x2000c);
    KyrSubdIntersectionVertex* inter = twin->GetInter();
    return inter ? inter->GetCarrier() : nullptr;
  }
  KyrSubdBoundingVertex* side = vertex->GetTwinLeft();
  if (!side) side = vertex->GetTwinRight();
  return side ? side->GetEdge() : nullptr;
}

// The position of the inner end `vertex`: inside or outside is read against the edge that
// carries it and turned to the orientation of that edge's model edge; any other position stands.
KyrSubdPosition InnerEndPosition(KyrSubdBoundingVertex* vertex) {
  if (!vertex) Fail(__LINE__);
  // The vertex's recorded position: its twin data's, else that of the edge next to it in its
  // edge domain, else UNKNOWN.
  const KyrSubdPosition position = vertex->RetrievePositionVs2DDisconnector();
  if (position == KyrSubdPositionUnset) Fail(__LINE__, 0x20003);
  if (!KyrSubdOccurence::IsLive(vertex)) Fail(__LINE__);
  // Only inside and outside turn with the carrier's orientation: an end that was never placed
  // against a disconnector keeps its unknown side and records no carrier to read.
  if (position != KyrSubdPositionIn && position != KyrSubdPositionOut) return position;
  KyrSubdEdge* carrier = CarryingEdge(vertex);
  if (!KyrSubdOccurence::IsLive(carrier)) Fail(__LINE__);
  KyrVqCell* model = carrier->GetClass();
  if (!model) Fail(__LINE__);
  const short geometry = model->GetGeometryOrientation();
  if (geometry != 1 && geometry != -1) Fail(__LINE__);
  const KyrSubdBoolean own = carrier->GetOriVsClass();
  if (own == KyrSubdBooleanUnset) Fail(__LINE__, 0x20006);
  const int product = geometry * own;
  if (product == -1) return static_cast<KyrSubdPosition>(KyrSubdReverseOrientation(position));
  if (product != 1) Fail(__LINE__, 0x20006);
  return position;
}

// The position of a piece from the positions of its ends (UNSET where an end was not read).
KyrSubdPosition PieceFromEnds(KyrSubdPosition a, KyrSubdPosition b, int count) {
  const auto known = [](KyrSubdPosition p) {
    return p == KyrSubdPositionIn || p == KyrSubdPositionOut;
  };
  if (a == KyrSubdPositionUnset && b == KyrSubdPositionUnset) {
    if (count != 1) Fail(__LINE__);
    return KyrSubdPositionUnknown;
  }
  if (a == KyrSubdPositionUnset) return b;
  if (b == KyrSubdPositionUnset) return a;
  if (known(a)) {
    if ((known(b) && b != a) || b == KyrSubdPositionBoundary) Fail(__LINE__);
    return a;
  }
  if (a == KyrSubdPositionUnknown) {
    if (known(b)) return b;
    if (b == KyrSubdPositionUnknown) return KyrSubdPositionUnknown;
  }
  Fail(__LINE__, 0x20010);
}

// An unknown side is the face's boundary when the cutting lies confused on a cutting of the
// face itself, else unknown (10).
short UnknownSideCode(KyrSubdIntersectionEdge* cutting, KyrSubdFace* face) {
  KyrSubdEdge* confused = cutting->GetConfusedEdge();
  KyrSubdOccurence* container = confused ? confused->GetContainer() : nullptr;
  if (!container) return 10;
  if (confused->GetIsoDimContainer() != KyrSubdBooleanTrue) Fail(__LINE__);
  KyrSubdEdge* edge = container->CastToIntersectionEdge();
  return edge && KyrSubdCuttingContainerFace(edge) == face ? 0 : 10;
}

}  // namespace

void KyrSubdSplitEdgeSidesOfCuttings(KyrFace* face, KyrEdge** edges, int count,
                                     KyrSubdBoolean combined, short** codes) {
  if (count <= 0 || !face || !edges || !codes) Fail(__LINE__);
  RequireWalk(combined);
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  KyrSubdFace* engineFace = vqFace ? vqFace->GetSubdFace() : nullptr;
  std::unique_ptr<short[]> sides(new short[count]);
  for (int i = 0; i < count; ++i) {
    KyrSubdIntersectionEdge* cutting = KyrSubdCuttingFindCuttingEdge(face, edges[i]);
    if (!KyrSubdOccurence::IsLive(cutting)) Fail(__LINE__);
    const bool forward = combined == KyrSubdBooleanTrue;
    KyrSubdBoundingVertex* first = forward ? cutting->GetStart() : cutting->GetEnd();
    KyrSubdBoundingVertex* last = forward ? cutting->GetEnd() : cutting->GetStart();
    const KyrSubdPosition a = i != 0 ? InnerEndPosition(first) : KyrSubdPositionUnset;
    const KyrSubdPosition b = i != count - 1 ? InnerEndPosition(last) : KyrSubdPositionUnset;
    switch (PieceFromEnds(a, b, count)) {
      case KyrSubdPositionOut:
        sides[i] = 1;
        break;
      case KyrSubdPositionIn:
        sides[i] = -1;
        break;
      case KyrSubdPositionBoundary:
        sides[i] = 0;
        break;
      case KyrSubdPositionUnknown:
        sides[i] = UnknownSideCode(cutting, engineFace);
        break;
      default:
        Fail(__LINE__);
    }
  }
  *codes = sides.release();
}
