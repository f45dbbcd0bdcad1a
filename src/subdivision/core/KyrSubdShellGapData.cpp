/*
 * Measures the gap of a shell or an edge domain and keeps the edge and vertex records that come
 * with it. ComputeGap empties the record, makes two new arrays and hands them, with the two
 * partial values, to the object given at construction. Clear does the freeing for both the
 * destructor and the next computation.
 */
#include "KyrSubdShellGapData.h"

#include "KyrSubdArrayEdgeGapDataP.h"
#include "KyrSubdArrayVertexGapDataP.h"
#include "KyrSubdEdgeGapData.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertexGapData.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqShell.h"

namespace {

constexpr unsigned kNothingToMeasure = 0x20001;
constexpr int kCapacityHint = 10;

}  // namespace

KyrSubdShellGapData::KyrSubdShellGapData(KyrVqShell* shell) : KyrSubdGapData(nullptr, shell) {}

KyrSubdShellGapData::KyrSubdShellGapData(KyrVqEdgeDomain* domain)
    : KyrSubdGapData(nullptr, domain) {}

KyrSubdShellGapData::~KyrSubdShellGapData() { Clear(); }

void KyrSubdShellGapData::Clear() {
  if (edgeGapData_) {
    for (int i = 0; i < edgeGapData_->GetCount(); ++i) {
      KyrSubdEdgeGapData* record = (*edgeGapData_)[i];
      if (!record) KyrSubdBlockThrowInternalError();
      delete record;
      (*edgeGapData_)[i] = nullptr;
    }
    delete edgeGapData_;
    edgeGapData_ = nullptr;
  }
  if (vertexGapData_) {
    for (int i = 0; i < vertexGapData_->GetCount(); ++i) {
      KyrSubdVertexGapData* record = (*vertexGapData_)[i];
      if (!record) KyrSubdBlockThrowInternalError();
      delete record;
      (*vertexGapData_)[i] = nullptr;
    }
    delete vertexGapData_;
    vertexGapData_ = nullptr;
  }
  // Only the partial values are reset; gap_ keeps the last computed result.
  firstValue_ = 0.0;
  secondValue_ = 0.0;
}

double KyrSubdShellGapData::ComputeGap(int mode) {
  // Clear has to come first: the next two lines overwrite the array pointers, and the records of
  // an earlier call would leak.
  Clear();
  edgeGapData_ = new KyrSubdArrayEdgeGapDataP(kCapacityHint);
  vertexGapData_ = new KyrSubdArrayVertexGapDataP(kCapacityHint);
  // The new arrays are already in the record when either check raises, and they stay there for the
  // next Clear to delete.
  if (!shell_ && !edgeDomain_) KyrSubdBlockThrowInternalError(kNothingToMeasure);
  if (shell_ && edgeDomain_) KyrSubdBlockThrowInternalError();
  if (shell_) {
    gap_ = shell_->ComputeGap(firstValue_, secondValue_, edgeGapData_, vertexGapData_, mode);
    return gap_;
  }
  gap_ = edgeDomain_->ComputeGap(nullptr, nullptr, nullptr, firstValue_, secondValue_, edgeGapData_,
                                 vertexGapData_, mode);
  return gap_;
}
