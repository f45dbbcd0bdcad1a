// Corner bookkeeping of an intersection vertex and its InterLink: corners cleared at the edge
// ends, resolution of a corner, the container's point shared, and the readers of the projection
// results and limits through the corners.

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrPoint.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"

namespace {
bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }
}  // namespace

// Corners that leave the edge of a vertex at one of its ends have no confusion to hold: for the
// locations of the vertex and of its InterLink, each listed pair of corners (the vertex's, the
// partner's) is cleared while the vertex's corner is still unset.
void KyrSubdIntersectionVertex::DetachFromContainerEnds() {
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  struct Pair {
    int mine, its;
  };
  struct Row {
    int k, kp;
    int count;
    Pair pairs[4];
  };
  static constexpr Row kRows[] = {
      {1, 1, 1, {{0, 0}}},
      {1, 2, 1, {{1, 2}}},
      {1, 7, 2, {{0, 0}, {1, 2}}},
      {2, 1, 1, {{2, 1}}},
      {2, 2, 1, {{3, 3}}},
      {2, 7, 2, {{2, 1}, {3, 3}}},
      {7, 1, 2, {{0, 0}, {2, 1}}},
      {7, 2, 2, {{1, 2}, {3, 3}}},
      {7, 7, 4, {{0, 0}, {1, 2}, {2, 1}, {3, 3}}},
  };
  const int k = GetCuttingKind();
  const int kp = partner->GetCuttingKind();
  KyrSubdConfusionLimitVertex* unset = KyrSubdSession::GetUnsetCLV();
  for (const Row& row : kRows) {
    if (row.k != k || row.kp != kp) continue;
    for (int i = 0; i < row.count; ++i) {
      if (corners_[row.pairs[i].mine] != unset) continue;
      corners_[row.pairs[i].mine] = nullptr;
      partner->corners_[row.pairs[i].its] = nullptr;
    }
    return;
  }
  KyrSubdBlockThrowInternalError();
}

int KyrSubdIntersectionVertex::ResolveCornerLimit(int a, int b, int& flag) {
  const int corner = KyrSubdOrientationPairToCorner(static_cast<KyrSubdBoolean>(a),
                                                    static_cast<KyrSubdBoolean>(b));
  KyrSubdConfusionLimitVertex* held = corners_[corner];
  if (held != KyrSubdSession::GetUnsetCLV()) {
    if (held) {
      flag = -1;
      return 1;
    }
    flag = 1;
    return 2;
  }
  if (!IsLive(interLink_)) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::ResolveCornerLimit (unresolved corner)");
}

void KyrSubdIntersectionVertex::ShareContainerPoint() {
  switch (GetContainerDimension()) {
    case 0: {
      if (!IsLive(container_)) KyrSubdBlockThrowInternalError();
      KyrPoint* own = GetSupportPoint();
      KyrPoint* shared = ContainerVertex() ? ContainerVertex()->GetSupportPoint() : nullptr;
      if (!shared) KyrSubdBlockThrowInternalError();
      if (own == shared) return;
      if (own) own->AddRef();
      SetSupportPoint(shared);
      if (own) {
        if (KyrOrxContainer* factory = own->GetContainer()) factory->Remove(own);
        own->Release();
      }
      return;
    }
    case 1:
    case 2:
      return;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::GetProjectedVertex() {
  KyrSubdConfusionLimitVertex* single = nullptr;
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = GetSetConfusionLimit(corner);
    if (!limit) continue;
    if (single) KyrSubdBlockThrowInternalError();
    single = limit;
  }
  KyrSubdConfusedEdge* confused = ConfusedEdgeOf(single);
  if (!confused || !confused->GetProjectionResultEdge()) return nullptr;
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::RetrieveCorrespondingVertex");
}

void KyrSubdIntersectionVertex::MoveOntoConfusedEdge(KyrSubdOccurence* other,
                                                     KyrSubdConfusedEdge* confused, int mode) {
  if (!IsLive(other) || !IsLive(confused)) KyrSubdBlockThrowInternalError();
  (void)mode;
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::MoveOntoConfusedEdge");
}

KyrSubdConfusionLimitVertex* KyrSubdIntersectionVertex::GetConfusionLimitOnSide(
    int side, KyrSubdConfusionLimitVertex** second) {
  if (second) *second = nullptr;
  int first = 0;
  int other = 1;
  if (side == -1) {
    first = 3;
    other = 2;
  } else if (side != 1) {
    KyrSubdBlockThrowInternalError();
  }
  auto present = [this](int corner) {
    KyrSubdConfusionLimitVertex* limit = GetSetConfusionLimit(corner);
    return IsLive(limit) ? limit : nullptr;
  };
  KyrSubdConfusionLimitVertex* a = present(first);
  KyrSubdConfusionLimitVertex* b = present(other);
  if (!a || !b) return a ? a : b;
  if (second) {
    *second = b;
    return a;
  }
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::GetConfusionLimitOnSide (choice of two)");
}
