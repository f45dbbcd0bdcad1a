// Copies and moves of the vertex through the clone and transformation managers: the vertex is
// carried by its point, whose image the manager makes (once, however many edges share it).

#include "KyrCloneManager.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTransfoManager.h"
#include "KyrVqCopySteps.h"
#include "KyrVqVertex.h"

// The image of the point is asked under the level of the edge's moves: from the level where a
// p-curve leaving its support is told apart, that failure becomes the vertex's own
// transformation error (the input error passes on below that level, and for other failures).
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
    } catch (const KyrGeometricObjectsInputError& error) {
      if (level >= KyrOrxVersionLevel_Transfo_PCurveOutsideSupportError &&
          error.GetNumber() == KyrGeometricObjectsInputError::kPCurveOutsideSupport)
        KYR_NOT_YET_BUILT("KyrVqVertex::CreateTransformError");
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
