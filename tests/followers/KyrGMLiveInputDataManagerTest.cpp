// The input-data managers on a box's live body: what a live operator's carrier gives (a global
// transformation, the duplication mode) turned into the new centre of a sphere feature, the
// shared queries of the base, and its errors.

#include <memory>
#include <string>

#include "KyrError.h"
#include "KyrGMLiveFollowerTestFixture.h"
#include "KyrGMLiveInputDataCMGManager.h"
#include "KyrGMLiveInputDataSphereManager.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrtfoAgentInputDataCarrier.h"

namespace {

// Feeds a sphere input-data manager the carrier described by each table row and checks the centre
// it computes against the answers of its transformation queries. A row sets up the carrier, the
// manager reads it through a pointer, and one centre, (1, 0, 0), goes through GetNewCenter in each
// row. Two further tests take the same manager through duplication mode without a creation order,
// then through the shared queries with no carrier, with no input at all, and when built from
// another manager. The live body, infrastructure and configuration come from the fixture.
struct CentreRow {
  const char* label;
  // When false, the carrier is still filled but the manager gets a null pointer, so the NoCarrier
  // row proves that its translation has no effect.
  bool withCarrier;
  int transformation;  // 0 none, 1 translation, 2 rotation
  bool duplication;
  KyrMathPoint expected;
  // Expected from both HasEditingData and HasTransformationWithoutDuplication; false in
  // duplication mode even when a transformation is set.
  bool editing;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CentreRow.
void PrintTo(const CentreRow& row, std::ostream* os) { *os << row.label; }

class KyrGMLiveInputDataCentres : public KyrGMLiveFollowerTest,
                                  public ::testing::WithParamInterface<CentreRow> {};

TEST_P(KyrGMLiveInputDataCentres, NewCentreOfASphereFeature) {
  const CentreRow& row = GetParam();
  // Declared before the manager that receives its address, so it is destroyed after it.
  KyrtfoAgentInputDataCarrier carrier;
  if (row.transformation == 1)
    carrier.SetGlobalTransformation(KyrMathTransformation::Translation(KyrMathVector(1, 2, 3)));
  if (row.transformation == 2)
    carrier.SetGlobalTransformation(KyrMathTransformation::Rotation(
        KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.5707963267948966));
  carrier.SetDuplicationMode(row.duplication);
  KyrListPtrKyrEdge edges;
  KyrGMLiveInputDataSphereManager manager(infra_, row.withCarrier ? &carrier : nullptr, input_,
                                          DatumOn({0}), edges);
  // The translation takes (1, 0, 0) to (2, 2, 3). The quarter turn about z takes it to (0, 1, 0)
  // only up to rounding, hence the tolerance below.
  KyrMathPoint centre;
  manager.GetNewCenter(KyrMathPoint(1, 0, 0), centre);
  EXPECT_NEAR(centre.GetX(), row.expected.GetX(), 1e-12);
  EXPECT_NEAR(centre.GetY(), row.expected.GetY(), 1e-12);
  EXPECT_NEAR(centre.GetZ(), row.expected.GetZ(), 1e-12);
  EXPECT_EQ(manager.HasEditingData(), row.editing);
  EXPECT_EQ(manager.HasTransformationWithoutDuplication(), row.editing);
  // Ignores the duplication mode: the DuplicationKeepsTheCentre row expects true here but false
  // from the two queries above.
  EXPECT_EQ(manager.HasGlobalTransformation(), row.withCarrier && row.transformation != 0);
  // In duplication mode GetTransfo(false) returns the transformation of the instance, which is
  // non-null even when editing is false, so these checks would fail there.
  if (!row.duplication) {
    // The caller owns the returned transformation.
    std::unique_ptr<KyrMathTransformation> copy(manager.GetTransfo(false));
    ASSERT_EQ(copy != nullptr, row.editing);
    if (copy) {
      EXPECT_NE(copy.get(), carrier.GetGlobalTransformation()) << "a new transformation";
      EXPECT_EQ(*copy, *carrier.GetGlobalTransformation());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Carriers, KyrGMLiveInputDataCentres,
    ::testing::Values(
        CentreRow{"NoCarrier", false, 1, false, KyrMathPoint(1, 0, 0), false},
        CentreRow{"NoTransformation", true, 0, false, KyrMathPoint(1, 0, 0), false},
        CentreRow{"GlobalTranslation", true, 1, false, KyrMathPoint(2, 2, 3), true},
        CentreRow{"GlobalRotation", true, 2, false, KyrMathPoint(0, 1, 0), true},
        CentreRow{"DuplicationKeepsTheCentre", true, 1, true, KyrMathPoint(1, 0, 0), false}),
    [](const auto& info) { return std::string(info.param.label); });

// In duplication mode a feature without creation order is the instance 0: it stays in place.
TEST_F(KyrGMLiveFollowerTest, InputData_DuplicationOfAFeatureWithoutOrderIsTheIdentity) {
  KyrtfoAgentInputDataCarrier carrier;
  carrier.SetGlobalTransformation(KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)));
  carrier.SetDuplicationMode(true);
  KyrListPtrKyrEdge edges;
  KyrGMLiveInputDataSphereManager manager(infra_, &carrier, input_, DatumOn({0}), edges);
  // Unlike HasTransformationWithoutDuplication, this query also counts a transformation that
  // serves duplication.
  EXPECT_TRUE(manager.HasTransformation());
  std::unique_ptr<KyrMathTransformation> instance(manager.GetTransfo(false));
  // Staying in place is reported as an identity transformation, not as null, so callers can't use
  // a null test to detect it.
  ASSERT_NE(instance, nullptr);
  EXPECT_TRUE(instance->IsIdentity());
}

TEST_F(KyrGMLiveFollowerTest, InputData_SharedQueriesAndErrors) {
  KyrListPtrKyrEdge edges;
  KyrGMLiveInputDataSphereManager manager(infra_, nullptr, input_, DatumOn({0, 1}), edges);
  EXPECT_EQ(manager.GetAsInputDataSphereManager(), &manager);
  EXPECT_EQ(manager.GetAsInputDataFilletManager(), nullptr);
  EXPECT_EQ(manager.GetSoftwareConfiguration(), configuration_);
  EXPECT_EQ(manager.GetFactory(), &geoFactory_);
  EXPECT_EQ(manager.GetOutputLiveBody(), live_);
  EXPECT_EQ(manager.GetToleranceForRelativeTest(),
            geoFactory_.GetTolerance().GetEpsgForRelativeTest());
  EXPECT_FALSE(manager.GetIsOffset());
  // Must come before GetCreationOrder: this query only reads the cached order, which that call
  // computes.
  EXPECT_EQ(manager.IsFromCreationOrder(), 0);
  EXPECT_EQ(manager.GetCreationOrder(), 0);
  KyrListPtrKyrSurface surfaces;
  manager.CreateListOfInputKyrSurfaceList(surfaces);
  EXPECT_EQ(surfaces.Size(), 2) << "one plane per face";
  EXPECT_TRUE(manager.HaveTheKyrSurfacesChanged()) << "no image yet";

  // With nothing to read, the pointer queries answer null while the numeric ones throw. The
  // manager above has an infrastructure but no carrier, which is a different case.
  KyrGMLiveInputDataSphereManager empty;
  EXPECT_EQ(empty.GetOutputLiveBody(), nullptr);
  EXPECT_EQ(empty.GetTransfo(false), nullptr);
  EXPECT_THROW(empty.GetToleranceForRelativeTest(), KyrError);
  EXPECT_THROW(empty.GetOffsetValue(), KyrError);
  // Built from the sphere manager, yet the GetAs queries follow the kind of the new object, not
  // that of its source.
  KyrGMLiveInputDataCMGManager group(&manager);
  EXPECT_EQ(group.GetAsInputDataCMGManager(), &group);
  EXPECT_EQ(group.GetAsInputDataSphereManager(), nullptr);
  EXPECT_EQ(group.GetCellManifoldGroup(), nullptr);
  // Takes a pointer, so this is not the copy constructor; the new manager refers to the same
  // manifold and infrastructure as its source.
  KyrGMLiveInputDataSphereManager copy(&manager);
  EXPECT_EQ(copy.GetDeclarativeManifold(), manager.GetDeclarativeManifold());
  EXPECT_EQ(copy.GetLiveInfra(), infra_);
}

}  // namespace
