// A vertex copied through a transformation that its point cannot follow (the point's image
// leaves its surface): from the level that tells that failure apart, the copy throws the
// operators' transformation error, whose diagnosis shows the vertex in a body of the target.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCloneManager.h"
#include "KyrGeoObInError.h"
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
#include "KyrPoint.h"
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

// A clone manager whose images of points fail with the operators' input error of `number`.
class PointRefusingManager : public KyrCloneManager {
 public:
  PointRefusingManager(KyrGeoFactory* target, KyrSoftwareConfiguration* configuration, int number)
      : KyrCloneManager(target, 0, configuration), number_(number) {}

 protected:
  KyrOrxObject* MakeImage(KyrOrxObject* object) override {
    if (dynamic_cast<KyrPoint*>(object)) KyrThrow(KyrGeoObInError(number_), __FILE__, __LINE__);
    return KyrCloneManager::MakeImage(object);
  }

 private:
  int number_;
};

struct OperatorErrorRow {
  const char* name;
  int number;
  int level;
  bool converted;
};

void PrintTo(const OperatorErrorRow& row, std::ostream* out) { *out << row.name; }

class KyrVertexOperatorErrorTest : public ::testing::TestWithParam<OperatorErrorRow> {};

// The operators' input errors 1015 and 1016 (a p-curve or a point leaving its support) become
// the transformation error from the level that tells that failure apart, as the geometric
// objects' own error 4 does; any other number, and every number below that level, passes on.
TEST_P(KyrVertexOperatorErrorTest, PointImageRefused_ConvertedOnlyForLeavingItsSupport) {
  const OperatorErrorRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrGeoFactory source;
  KyrGeoFactory target;
  KyrBody* body = source.CreateBody(1, "source");
  ASSERT_NE(body, nullptr);
  KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
  ASSERT_NE(vertex, nullptr);
  KyrPlane* plane = source.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  vertex->SetPoint(source.CreatePointOnSurface(plane, KyrSurParam(1, 2)), 1);
  auto* configuration = new KyrSoftwareConfiguration();
  configuration->SetOrxLevel("KyrVqEdge::Move3D", row.level);
  PointRefusingManager manager(&target, configuration, row.number);
  configuration->Release();
  bool converted = false;
  int passed = 0;
  try {
    vertex->Clone(manager);
  } catch (const KyrTopOpInError& error) {
    converted = true;
    EXPECT_EQ(error.GetMessageId(), "TopOpInTransform_ERR_8800");
    EXPECT_EQ(error.GetDiagnosisCount(), 1);
  } catch (const KyrGeoObInError& error) {
    passed = error.GetNumber();
  }
  EXPECT_EQ(converted, row.converted);
  EXPECT_EQ(passed, row.converted ? 0 : row.number);
  EXPECT_TRUE(NoOwedMemberMet());
}

const int kTellsApart = KyrOrxVersionLevel_Transfo_PCurveOutsideSupportError;

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVertexOperatorErrorTest,
    ::testing::Values(OperatorErrorRow{"PCurveLeaves_AtTheLevel", 1015, kTellsApart, true},
                      OperatorErrorRow{"PointLeaves_AtTheLevel", 1016, kTellsApart, true},
                      OperatorErrorRow{"PointLeaves_AboveTheLevel", 1016, kTellsApart + 1, true},
                      OperatorErrorRow{"PCurveLeaves_BelowTheLevel", 1015, kTellsApart - 1, false},
                      OperatorErrorRow{"OtherNumber_AtTheLevel", 1014, kTellsApart, false},
                      OperatorErrorRow{"NextNumber_AtTheLevel", 1017, kTellsApart, false}),
    [](const ::testing::TestParamInfo<OperatorErrorRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace
