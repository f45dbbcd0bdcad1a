// The pair's input record for a worker process, and the steps that take the results a worker
// sent back into the pair.

#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrMathDirection.h"
#include "KyrOrxStream.h"
#include "KyrProjectionResult.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdProjectEdgeOnFace.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"

// Passes the numeric input of a projection through a stream and manages who holds the results and
// errors that come back. WriteStream and ReadStream must handle the same fields in the same order,
// because the stream calls carry no field names. The curve and surface travel apart from these
// numbers, in the geometry list given to ReadStream. The setters replace a held pointer, and
// StoreResult puts results into the cache once.
void KyrSubdProjectEdgeOnFace::WriteStream(KyrOrxStream& stream) const {
  stream.WriteDouble(curveLimits_ ? curveLimits_->GetLow().GetParam() : 0.0, "");
  stream.WriteDouble(curveLimits_ ? curveLimits_->GetHigh().GetParam() : 0.0, "");
  KyrSurLimits empty;
  // Empty limits stand for null surface limits, and ReadStream turns them back into null.
  empty.SetToEmpty();
  stream.GetImpl()->WriteSurLimits(surfaceLimits_ ? *surfaceLimits_ : empty, "");
  stream.WriteDouble(direction_ ? direction_->GetX() : 0.0, "");
  stream.WriteDouble(direction_ ? direction_->GetY() : 0.0, "");
  stream.WriteDouble(direction_ ? direction_->GetZ() : 0.0, "");
  stream.WriteLong(mode_, "");
  stream.WriteDouble(maximumDistance_, "");
}

void KyrSubdProjectEdgeOnFace::ReadStream(KyrOrxStream& stream,
                                          const KyrListPtrKyrIOrxObject& geometry) {
  // The list counts from 1: the curve comes first, the surface second. Both are checked before any
  // member changes.
  KyrIOrxObject* first = geometry.Size() >= 1 ? geometry[1] : nullptr;
  KyrIOrxObject* second = geometry.Size() >= 2 ? geometry[2] : nullptr;
  auto* curve = first ? dynamic_cast<KyrCurve*>(first->GetBoundImplementation()) : nullptr;
  auto* surface = second ? dynamic_cast<KyrSurface*>(second->GetBoundImplementation()) : nullptr;
  if (!curve || !surface) KyrSubdBlockThrowInternalError();
  curve_ = curve;
  surface_ = surface;
  double low = 0.0, high = 0.0;
  stream.ReadDouble(low, "");
  stream.ReadDouble(high, "");
  delete curveLimits_;
  curveLimits_ = new KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high));
  KyrSurLimits limits;
  stream.GetImpl()->ReadSurLimits(limits, "");
  delete surfaceLimits_;
  surfaceLimits_ = limits.IsEmpty() ? nullptr : new KyrSurLimits(limits);
  double x = 0.0, y = 0.0, z = 0.0;
  stream.ReadDouble(x, "");
  stream.ReadDouble(y, "");
  stream.ReadDouble(z, "");
  delete direction_;
  // A zero vector stands for no direction, since it cannot be one.
  direction_ = (x == 0.0 && y == 0.0 && z == 0.0) ? nullptr : new KyrMathDirection(x, y, z);
  stream.ReadLong(mode_, "");
  stream.ReadDouble(maximumDistance_, "");
}

void KyrSubdProjectEdgeOnFace::StoreResult() {
  if (!projectionResults_ || resultStored_) return;
  StoreInCache();
  resultStored_ = 1;
}

void KyrSubdProjectEdgeOnFace::PrepareSolutions() {
  if (projectionResults_) resultsReady_ = 1;
}

void KyrSubdProjectEdgeOnFace::SetProjectionResults(KyrProjectionResultList* results) {
  // Without this test, setting the same list again could reset it and then keep it.
  if (results == projectionResults_) return;
  // With a cache present, the old list is not reset here.
  if (!cache_) KyrProjectionResultListReset(projectionResults_);
  projectionResults_ = results;
}

void KyrSubdProjectEdgeOnFace::SetKeptError(KyrError* error) {
  // The pair owns the error it is given; the same pointer must not be deleted and then kept.
  if (error == keptError_) return;
  delete keptError_;
  keptError_ = error;
}

// Ownership passes to the caller, and the member is cleared so that the error is not deleted
// twice.
KyrError* KyrSubdProjectEdgeOnFace::TakeKeptError() {
  KyrError* error = keptError_;
  keptError_ = nullptr;
  return error;
}
