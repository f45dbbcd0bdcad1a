// The model edges and the side codes of the pieces of a split model edge.

#include <memory>
#include <vector>

#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSplitEdge.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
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

void KyrSubdSplitEdgeSidesOfCuttings(KyrFace* face, KyrEdge** edges, int count,
                                     KyrSubdBoolean combined, short** codes) {
  if (count <= 0 || !face || !edges || !codes) Fail(__LINE__);
  RequireWalk(combined);
  KYR_NOT_YET_BUILT("KyrSubdSplitEdgeSidesOfCuttings");
}
