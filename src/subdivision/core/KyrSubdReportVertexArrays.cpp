/*
 * Keeps vertex arrays and their companion arrays in step when a vertex goes away while they are in
 * use. RemoveVertex treats the input array alone, then passes each side to RemoveFromSide, which
 * uses one index for both arrays of the pair.
 */
#include "KyrSubdReportVertexArrays.h"

#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdInternalError.h"

KyrSubdReportVertexArrays::~KyrSubdReportVertexArrays() {
  input_ = first_ = second_ = nullptr;
  firstCompanions_ = secondCompanions_ = nullptr;
}

namespace {
void RemoveFromSide(KyrSubdArrayIntersectionVertexP* vertices,
                    KyrSubdArrayReportCompanionP* companions, KyrSubdIntersectionVertex* vertex) {
  if (!vertices) return;
  if (!companions) KyrSubdBlockThrowInternalError();
  const int at = vertices->Remove(vertex);
  if (at < 0) return;
  // The two arrays are parallel; a shorter companion array is a broken invariant.
  if (at >= companions->GetCount()) KyrSubdBlockThrowInternalError();
  // The companion array does not own its elements, so the object is deleted here before its slot
  // is dropped.
  delete (*companions)[at];
  companions->RemoveByIndex(at);
}
}  // namespace

void KyrSubdReportVertexArrays::RemoveVertex(KyrSubdIntersectionVertex* vertex) {
  if (!vertex) KyrSubdBlockThrowInternalError();
  if (input_) input_->Remove(vertex);
  RemoveFromSide(first_, firstCompanions_, vertex);
  RemoveFromSide(second_, secondCompanions_, vertex);
}
