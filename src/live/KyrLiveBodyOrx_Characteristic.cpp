// The characteristic geometry of the live body: the point or the line that stands for a cell or
// a manifold when live editing constrains it (the axis of a cylindrical face, the centre of a
// sphere, the pulling line of a draft, the axis of a circular pattern).

#include <cmath>
#include <memory>

#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrDraftManifoldOrx.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGMTessformSelectFaceBasicOpe.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrLine.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLiveErrorContext.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathTransformationKinds.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrVqCell.h"
#include "KyrtfoEdgeUtil.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
constexpr unsigned kCellType = 0x8010004u;
constexpr unsigned kManifoldType = 0x1600003u;
constexpr unsigned kDraftType = 0x1613406u;
constexpr unsigned kCellManifoldGroupType = 0x1620004u;

// The centre (kind 2) or the axis of a face, from the analysis of its cell manifold: the first
// of the canonical kinds the face is of, in the order of the kind asked.
bool AnalyseFace(KyrFaceAnalyzer& analyzer, int kind, KyrMathPoint& point, KyrMathVector& axis) {
  double first = 0.0, second = 0.0;
  if (kind == 2)
    return analyzer.IsSpherical(point, first, nullptr, nullptr, nullptr) == KYR_S_OK ||
           analyzer.IsConical(point, axis, first, nullptr, nullptr, nullptr, nullptr) == KYR_S_OK ||
           analyzer.IsToric(point, axis, first, second, nullptr, nullptr) == KYR_S_OK;
  return analyzer.IsCylindrical(point, axis, first, nullptr, nullptr, nullptr, nullptr) ==
             KYR_S_OK ||
         analyzer.IsConical(point, axis, first, nullptr, nullptr, nullptr, nullptr) == KYR_S_OK ||
         analyzer.IsToric(point, axis, first, second, nullptr, nullptr) == KYR_S_OK;
}

// A unit direction of `v`: unchanged when already of length 1, the x axis for a null vector.
KyrMathDirection Normalised(const KyrMathVector& v) {
  const double square = v.GetX() * v.GetX() + v.GetY() * v.GetY() + v.GetZ() * v.GetZ();
  if (square == 0.0) return KyrMathDirection(1.0, 0.0, 0.0);
  if (square == 1.0) return KyrMathDirection(v.GetX(), v.GetY(), v.GetZ());
  const double length = std::sqrt(square);
  return KyrMathDirection(v.GetX() / length, v.GetY() / length, v.GetZ() / length);
}
}  // namespace

long KyrLiveBodyOrx::CreateCharacteristicGeometry(KyrSoftwareConfiguration* configuration,
                                                  KyrIOrxObject* geometry, int kind,
                                                  KyrIOrxObject*& result) {
  result = nullptr;
  if (!body_ || !geometry) return KYR_E_FAIL;
  const bool isCell = geometry->IsImplementationOfType(kCellType) != 0;
  const bool isManifold = !isCell && geometry->IsImplementationOfType(kManifoldType) != 0;
  if (!isCell && !isManifold) return KYR_E_FAIL;
  KyrOrxObject* object = geometry->GetImpl();
  KyrGeoFactory* factory = object ? object->GetFactory() : nullptr;
  if (!factory) return KYR_E_FAIL;
  const KyrTolerance& tolerance = factory->GetTolerance();
  KyrToleranceError(tolerance);
  const double rotationTolerance = tolerance.GetEpsgForLengthTest();
  return KyrLiveErrorContext(KYR_E_FAIL, [&]() -> long {
    if (isCell) {
      KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(geometry);
      if (!cell) return KYR_E_FAIL;
      if (kind == 0) {
        KyrGeometry* support = cell->GetGeometry();
        result = support ? support->GetInterface() : nullptr;
        return result ? KYR_S_OK : KYR_E_FAIL;
      }
      KyrMathPoint point;
      KyrMathVector axis;
      const short dimension = cell->GetDimension();
      if (dimension == 2) {
        KyrCellManifold* manifold = GetCellManifoldFromCell(dynamic_cast<KyrCell*>(geometry));
        if (!manifold) return KYR_E_FAIL;
        std::unique_ptr<KyrFaceAnalyzer> analyzer(
            KyrCreateFaceAnalyzer(configuration, manifold, this, 0));
        if (!analyzer) return KYR_E_FAIL;
        analyzer->SetDRepFocusOnly();
        if (!AnalyseFace(*analyzer, kind, point, axis)) return KYR_E_FAIL;
      } else if (dimension == 1) {
        auto* edge = dynamic_cast<KyrEdge*>(geometry);
        double radius = 0;
        if (!edge || KyrtfoEdgeUtil::IsCircular(edge, configuration, point, axis, radius) != 0)
          return KYR_E_FAIL;
      } else {
        return KYR_E_FAIL;
      }
      if (kind == 2) {
        result = factory->CreateCartesianPoint(point)->GetInterface();
      } else {
        KyrLine* line = factory->CreateLine(point, Normalised(axis));
        result = line ? line->GetInterface() : nullptr;
      }
      return result ? KYR_S_OK : KYR_E_FAIL;
    }
    if (geometry->IsImplementationOfType(kDraftType)) {
      if (kind != 3) return KYR_E_FAIL;
      // The pulling line of a draft: through the characteristic point of the first face that
      // the draft-face selection keeps, along the first pulling direction.
      auto* draft = dynamic_cast<KyrDraftManifoldOrx*>(object);
      if (!draft) return KYR_E_FAIL;
      KyrListPtrKyrCellManifold representation;
      draft->GetCellManifolds(representation);
      KyrListPtrKyrFace faces, selected;
      KyrGMTessformUtilities::GetFaces(representation, faces);
      KyrGMTessformSelectFacesBasic(body_, faces, VKTSF_VISU_DRAFT_FACE, selected, nullptr, true,
                                    configuration, false);
      if (selected.Size() == 0 || !selected[1]) return KYR_E_FAIL;
      KyrMathPoint point;
      double direction[3] = {1.0, 0.0, 0.0};
      if (draft->ComputeCharacteristicPoint(configuration, body_, selected[1], point) != 0 ||
          !draft->GetPullingDirection(direction))
        return KYR_E_FAIL;
      KyrLine* line =
          factory->CreateLine(point, KyrMathDirection(direction[0], direction[1], direction[2]));
      result = line ? line->GetInterface() : nullptr;
      return result ? KYR_S_OK : KYR_E_FAIL;
    }
    if (geometry->IsImplementationOfType(kCellManifoldGroupType)) {
      // The pattern line: the rotation axis of a circular pattern, else the line through the
      // pattern's origin along its translation (not made unit).
      auto* group = dynamic_cast<KyrCellManifoldGroup*>(geometry);
      KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
      KyrPatternManifoldSpecificationAttribute* pattern =
          attribute ? attribute->GetAsPatternManifoldSpecificationAttribute() : nullptr;
      if (!pattern) return KYR_E_FAIL;
      KyrMathTransformation transformation;
      if (KyrFailed(pattern->GetUnitaryTransformation(transformation))) return KYR_E_FAIL;
      KyrMathPoint origin;
      KyrMathVector direction;
      double angle = 0.0;
      KyrMathLine axis;
      if (KyrMathIsRotation(transformation, rotationTolerance, angle, axis)) {
        origin = axis.GetOrigin();
        direction = axis.GetDirection().GetVector();
      } else {
        if (KyrFailed(pattern->GetOriginPoint(group, origin))) return KYR_E_FAIL;
        direction = transformation.GetTranslation();
      }
      KyrLine* line = factory->CreateLine(
          origin, KyrMathDirection(direction.GetX(), direction.GetY(), direction.GetZ()));
      result = line ? line->GetInterface() : nullptr;
      return result ? KYR_S_OK : KYR_E_FAIL;
    }
    return KYR_E_FAIL;
  });
}
