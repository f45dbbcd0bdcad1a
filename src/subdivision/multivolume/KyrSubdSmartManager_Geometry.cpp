// Geometry registration of the smart manager: the geometry of a face/face result becomes the
// geometry of cells of the working object, so it lives as long as the manager and leaves the
// factory with it.

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrPoint.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSmartManager.h"
#include "KyrVertex.h"

// A new edge of the working object, in the curve's own direction, takes `curve`.
void KyrSubdSmartManager::RegisterEdgeCurve(KyrEdgeCurve* curve) {
  if (!curve || !workingObject_) KyrSubdBlockThrowInternalError();
  KyrEdge* edge = workingObject_->CreateEdge();
  if (!edge) KyrSubdBlockThrowInternalError();
  cells_.Append(edge);
  edge->SetCurve(curve, 1);
}

// A new vertex of the working object takes a macro point of the working factory made of
// `point` alone.
void KyrSubdSmartManager::RegisterPoint(KyrPoint* point) {
  if (!point || !factory_ || !workingObject_) KyrSubdBlockThrowInternalError();
  KyrMacroPoint* macro = factory_->CreateMacroPoint();
  if (!macro) KyrSubdBlockThrowInternalError();
  if (!macro->AddPoint(point)) {
    factory_->Remove(macro);
    KyrSubdBlockThrowInternalError();
  }
  KyrVertex* vertex = workingObject_->CreateVertex();
  if (!vertex) {
    factory_->Remove(macro);
    KyrSubdBlockThrowInternalError();
  }
  cells_.Append(vertex);
  vertex->SetPoint(macro);
}
