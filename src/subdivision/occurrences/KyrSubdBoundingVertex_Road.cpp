// Homogenisation of the intersection vertices placed at a bounding vertex, run by its edge
// before the edge's own cuttings are homogenised.

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqVertex.h"

void KyrSubdBoundingVertex::HomogenizeCuttings() {
  if (GetIsoDimContentsCount() < 2) return;
  HomogenizeIntersectionVertices(nullptr, nullptr);
}

namespace {

// Whether `vertex` is `member` or lies in its report ring.
bool InRingOf(KyrSubdIntersectionVertex* member, KyrSubdIntersectionVertex* vertex) {
  if (member == vertex) return true;
  for (KyrSubdIntersectionVertex* next = member->GetReport(); next && next != member;
       next = next->GetReport())
    if (next == vertex) return true;
  return false;
}

KyrSubdIntersectionVertex* PlacedIntersectionVertex(KyrSubdBoundingVertex* vertex, int i) {
  KyrSubdOccurence* content = (*vertex->GetIsoDimContents())[i];
  if (!content) KyrSubdBlockThrowInternalError();
  return content->CastToIntersectionVertex();
}

}  // namespace

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::ReportFromVertex(KyrSubdBoundingVertex* source,
                                                                   KyrSubdBoolean) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* image = nullptr;
  for (int i = 0; i < source->GetIsoDimContentsCount(); ++i) {
    KyrSubdIntersectionVertex* reported = PlacedIntersectionVertex(source, i);
    if (!reported) continue;
    if (!IsLive(reported)) KyrSubdBlockThrowInternalError();
    KyrVqVertex* model = reported->GetVqVertex();
    if (!model) KyrSubdBlockThrowInternalError();
    image = nullptr;
    for (int j = 0; j < GetIsoDimContentsCount(); ++j) {
      KyrSubdIntersectionVertex* placed = PlacedIntersectionVertex(this, j);
      if (!placed || placed->GetVqVertex() != model) continue;
      if (image) KyrSubdBlockThrowInternalError();  // one vertex of a model vertex at a place
      image = placed;
    }
    if (!image) image = KyrSubdIntersectionVertex::LinkOnEdge(reported, this);
    if (!IsLive(image)) KyrSubdBlockThrowInternalError();
    if (!InRingOf(reported, image)) reported->MergeReportRings(image);
  }
  return image;
}
