// The distance check of a smart projection at a bounding vertex: the projections kept at the
// vertex (those that bound an edge of the projection data) and the others must not differ in
// length by more than the distance threshold; and the small body that locates the diagnosis of
// the input errors raised at the vertex.

#include <algorithm>
#include <cmath>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrOrxDiagnosis.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqCell.h"

namespace {

constexpr const char* kCatalog = "KyrTopologicalObjects";
constexpr const char* kCheckDistance = "TopObInSmartProjCheckDistance_ERR_4515";

// The model edge of `edge` as a cell interface, with its orientation against its edge domain
// when that is 1 or -1.
void AppendEdge(KyrSubdEdge* edge, KyrListPtrKyrCell& cells, KyrRawCollint& orientations) {
  if (!edge) return;
  KyrVqCell* model = edge->GetClass();
  if (!model) return;
  cells.Append(static_cast<KyrCell*>(model->GetInterface()));
  const KyrSubdBoolean orientation = edge->GetOriVsEdgeDomain();
  if (orientation == KyrSubdBooleanTrue || orientation == KyrSubdBooleanFalse)
    orientations.Append(static_cast<int>(orientation));
}

// Whether the limit lies on an edge of `edges`; a limit on a dead edge raises.
bool OnGivenEdge(KyrSubdConfusionLimitVertex* limit, KyrSubdArrayOccurenceP* edges) {
  if (!limit) return false;
  KyrSubdEdge* edge = limit->GetEdge();
  if (!edge || edges->Find(edge) < 0) return false;
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  return true;
}

}  // namespace

KyrBody* KyrSubdBoundingVertex::CreateDiagnosisBody() {
  KyrGeoFactory* factory = GetFactory();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!factory || !parameters) KyrSubdBlockThrowInternalError();
  KyrBody* body = factory->CreateBody(1, "", __FILE__, __LINE__);
  if (!body) KyrSubdBlockThrowInternalError();
  KyrTopData data(KyrSubdSession::SafeGetConfig());
  KyrListPtrKyrCell cells;
  KyrRawCollint orientations;
  AppendEdge(edge_, cells, orientations);
  if (edge_) {
    KyrSubdBoundingVertex* next = GetNextAround();
    AppendEdge(next ? next->GetEdge() : nullptr, cells, orientations);
  }
  KyrListPtrKyrDomain domains;
  KyrTopToolsCreateDomains* tool =
      KyrCreateTopCreateDomains(body, cells, orientations, &domains, data);
  if (!tool) KyrSubdBlockThrowInternalError();
  try {
    tool->Run();
  } catch (KyrError&) {
    tool->Release();
    throw;
  }
  tool->Release();
  return body;
}

void KyrSubdBoundingVertex::CheckDistance(KyrSubdArrayOccurenceP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const KyrTolerance& tolerance = factory->GetTolerance();
  if (tolerance.GetErrorCount() > 0) KyrToleranceError(tolerance);
  double smallest = tolerance.GetResolution() * KyrMathInfinite;
  double largest = 0.0;
  const double threshold = tolerance.GetResolution();

  KyrSubdArrayOccurenceP* contents = GetIsoDimContents();
  const int count = contents ? GetIsoDimContentsCount() : 0;
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionVertex* placed = content->CastToIntersectionVertex();
    if (!placed) continue;
    const bool kept = OnGivenEdge(placed->GetConfusionLimitOnSide(1), edges) ||
                      OnGivenEdge(placed->GetConfusionLimitOnSide(-1), edges);
    KyrSubdIntersectionVertex* projection = placed->GetProjectionResult();
    if (!IsLive(projection)) KyrSubdBlockThrowInternalError();
    KyrMathPoint image;
    KyrMathPoint own;
    if (KyrError* error = projection->GetMathPoint(image))
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    if (KyrError* error = placed->GetMathPoint(own))
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    const double distance = image.DistanceTo(own);
    if (kept)
      largest = std::max(largest, distance);
    else
      smallest = std::min(smallest, distance);
  }
  if (!(largest > smallest && std::fabs(smallest - largest) > threshold)) return;

  KyrTopOpInError error(kCheckDistance, kCatalog);
  // A diagnosis body that cannot be made leaves the error without its location: the check's
  // own error is the one raised, never the failure of the body.
  KyrBody* body = nullptr;
  try {
    body = CreateDiagnosisBody();
  } catch (KyrError& failure) {
    if (KyrTopObjInternalError::IsNotYetBuilt(failure)) throw;
    failure.Flush();
  }
  if (body) {
    KyrListPtrKyrBody locations;
    locations.Append(body);
    auto* diagnosis = new KyrOrxDiagnosis(kCheckDistance, kCatalog);
    diagnosis->SetLocationWithInputBodies(locations, KyrListPtrKyrBody());
    error.AddDiagnosis(diagnosis);
  }
  KYR_THROW(error);
}
