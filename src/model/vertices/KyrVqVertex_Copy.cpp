// Copies and moves of the vertex through the clone and transformation managers: the vertex is
// carried by its point, whose image the manager makes (once, however many edges share it).

#include <new>

#include "KyrCloneManager.h"
#include "KyrGeoObInError.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrIOrxObject.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrTopOpErrorConverter.h"
#include "KyrTopOpInError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVertexInVolume.h"
#include "KyrVqDomain.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTransfoManager.h"
#include "KyrVqCopySteps.h"
#include "KyrVqVertex.h"

namespace {

// The transformation error of `vertex` for the caught `error`, thrown after `error` is flushed;
// nothing happens when no error could be built (the caller then lets `error` pass on).
void ThrowTransformError(KyrVqVertex& vertex, KyrCloneManager& manager, KyrError& error) {
  KyrTopOpInError* built = vertex.CreateTransformError(manager, manager.GetTargetFactory(), error);
  if (!built) return;
  error.Flush();
  KyrTopOpInError raised(*built);
  delete built;
  KyrThrow(raised, __FILE__, __LINE__);
}

}  // namespace

// The image of the point is asked under the level of the edge's moves: from the level where a
// p-curve leaving its support is told apart, that failure (told by either kind of geometric
// input error) becomes the vertex's own transformation error (the input error passes on below
// that level, and for other failures).
KyrIOrxObject* KyrVqVertex::Clone(KyrCloneManager& manager) {
  const KyrSoftwareConfiguration* configuration = manager.GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("KyrVqEdge::Move3D") : 0;
  KyrVqTopology* made = KyrVqCopyCreate(*this, manager);
  KyrVqVertex* copy = made ? made->CastToVertex() : nullptr;
  if (!copy) {
    if (made) KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVqCopyReportAttributes(*this, manager, copy);
  KyrVqCopyRegister(copy);

  KyrPoint* image = nullptr;
  if (KyrPoint* point = GetPoint()) {
    try {
      image = dynamic_cast<KyrPoint*>(manager.ComputeImage(point));
    } catch (KyrGeometricObjectsInputError& error) {
      if (level < KyrOrxVersionLevel_Transfo_PCurveOutsideSupportError ||
          error.GetNumber() != KyrGeometricObjectsInputError::kPCurveOutsideSupport)
        throw;
      ThrowTransformError(*this, manager, error);
      throw;
    } catch (KyrGeoObInError& error) {
      if (level < KyrOrxVersionLevel_Transfo_PCurveOutsideSupportError ||
          (error.GetNumber() != KyrGeoObInError::kPCurveLeavesSupport &&
           error.GetNumber() != KyrGeoObInError::kPointLeavesSupport))
        throw;
      ThrowTransformError(*this, manager, error);
      throw;
    }
    if (!image) KyrOrxnull(__FILE__, __LINE__);
  }
  if (image) copy->SetPoint(image, 1);
  return copy->GetInterface();
}

void KyrVqVertex::Move3D(KyrTransfoManager& manager) {
  KyrPoint* point = GetPoint();
  if (!point) return;
  auto* image = dynamic_cast<KyrPoint*>(manager.ComputeImage(point));
  if (image && image != point) SetPoint(image, 1);
}

KyrTopOpInError* KyrVqVertex::CreateTransformError(KyrCloneManager&, KyrGeoFactory* factory,
                                                   const KyrError&) {
  if (!factory) return nullptr;
  KyrBody* body = factory->CreateBody(1, "Unknown");
  KyrVertexInVolume* domain = body ? body->CreateVertexInVolume() : nullptr;
  KyrVqDomain* holder = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!holder) return nullptr;
  body->AddDomain(domain, 3);
  holder->AddCell(static_cast<KyrCell*>(GetInterface()), 1);
  constexpr const char* kKey = "TopOpInTransform_ERR_8800";
  constexpr const char* kCatalogue = "KyrTopologicalOperators";
  auto* error = new (std::nothrow) KyrTopOpInError(kKey, kCatalogue);
  if (!error) return nullptr;
  auto* diagnosis = new KyrOrxDiagnosis(kKey, kCatalogue);
  KyrListPtrKyrBody shown;
  shown.Append(body);
  diagnosis->SetLocationWithInputBodies(shown, KyrListPtrKyrBody());
  KyrListPtrKyrOrxDiagnosis diagnoses;
  diagnoses.Append(diagnosis);
  error->SetDiagnosisList(diagnoses);
  return KyrTopOpErrorConverter(error);
}
