// A vertex copied through a transformation that its point cannot follow (the point's image
// leaves its surface): from the level that tells that failure apart, the copy throws the
// operators' transformation error, whose diagnosis shows the vertex in a body of the target.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrVertex.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrTopOpInError.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"

namespace {

TEST(KyrVertexTransformErrorTest, PointLeavingItsSurface_RaisesTheTransformationErrorByLevel) {
  const struct {
    int level;
    bool converted;
  } rows[] = {{KyrOrxVersionLevel_Transfo_PCurveOutsideSupportError, true},
              {KyrOrxVersionLevel_Transfo_PCurveOutsideSupportError - 1, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.level);
    ForgetOwedMembersMet();
    KyrGeoFactory source;
    KyrGeoFactory target;
    KyrBody* body = source.CreateBody(1, "source");
    ASSERT_NE(body, nullptr);
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
    ASSERT_NE(vertex, nullptr);
    KyrPlane* plane = source.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
    // Three quarters of the way to the plane's limit: scaled by 2, it leaves the image plane.
    const double far = 0.75 * KyrTolerance::kDefaultInfiniteLength;
    vertex->SetPoint(source.CreatePointOnSurface(plane, KyrSurParam(far, 0)), 1);
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("KyrVqEdge::Move3D", row.level);
    const KyrMathTransformation scaling(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                                        KyrMathVector(0, 0, 2), KyrMathVector(0, 0, 0));
    KyrTransfoManager manager(scaling, &target, KyrTransfoManager::kCopyType, configuration);
    configuration->Release();
    bool converted = false;
    bool passed = false;
    try {
      vertex->Clone(manager);
    } catch (const KyrTopOpInError& error) {
      converted = true;
      EXPECT_EQ(error.GetMessageId(), "TopOpInTransform_ERR_8800");
      ASSERT_EQ(error.GetDiagnosisCount(), 1);
      KyrOrxDiagnosis* diagnosis = error.GetDiagnosisList()[1];
      KyrListPtrKyrBody shown, inputs, contexts;
      diagnosis->GetLocationWithInputBodies(shown, inputs, contexts);
      ASSERT_EQ(shown.Size(), 1);
      EXPECT_EQ(shown[1]->GetFactory(), &target);
      int vertices = 0;
      shown[1]->GetCellNumbers(&vertices, nullptr, nullptr, nullptr);
      EXPECT_EQ(vertices, 1);
    } catch (const KyrGeometricObjectsInputError& error) {
      passed = true;
      EXPECT_EQ(error.GetNumber(), KyrGeometricObjectsInputError::kPCurveOutsideSupport);
    }
    EXPECT_EQ(converted, row.converted);
    EXPECT_EQ(passed, !row.converted);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace
