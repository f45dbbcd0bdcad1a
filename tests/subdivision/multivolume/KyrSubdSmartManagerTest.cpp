// The smart manager's life: what it makes in the working factory, reads from the configuration,
// and removes or deletes when it goes.

#include <gtest/gtest.h>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCartesianPoint.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrOrxObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSmartManager.h"
#include "KyrTestModel.h"
#include "KyrVertex.h"
#include "KyrVqVertex.h"

namespace {

// Test data handed to the manager that counts its own deletions. The counter belongs to the test
// and must outlive the manager, because the destructor writes to it.
struct Owned : KyrSubdSmartData {
  explicit Owned(int* deleted) : deleted_(deleted) {}
  ~Owned() override { ++*deleted_; }
  int* deleted_;
};

}  // namespace

TEST(KyrSubdSmartManager, Life_MakesTheWorkingObjectAndRemovesWhatItListed) {
  KyrGeoFactory factory;
  auto* configuration = new KyrSoftwareConfiguration(1234);
  // Taken after the configuration is made and before the manager, so any later difference comes
  // from what the manager or the test adds to the factory.
  const int before = factory.Size();
  int deleted = 0;
  {
    // The inner block ends the manager's life before the last expectations, while the factory, the
    // configuration and the counter are still alive.
    KyrSubdSmartManager manager(&factory, configuration);
    EXPECT_EQ(manager.GetFactory(), &factory);
    EXPECT_EQ(manager.GetConfiguration(), configuration);
    EXPECT_EQ(manager.GetConfigurationLevel(), configuration->GetOrxLevel(""));
    ASSERT_NE(manager.GetWorkingObject(), nullptr);
    ASSERT_NE(manager.GetWorkingObject()->GetImpl(), nullptr);
    EXPECT_EQ(manager.GetWorkingObject()->GetImpl()->GetContainer(), &factory);
    // Addresses are compared: the manager hands out the factory's own tolerance object, not an
    // equal copy.
    EXPECT_EQ(&manager.GetTolerance(), &factory.GetTolerance());
    EXPECT_EQ(manager.GetCells().Size(), 0);
    EXPECT_EQ(manager.GetFirstTable().Size(), 0);
    // Both tables could be empty and look alike, so only their addresses show that they are two
    // separate objects.
    EXPECT_EQ(&manager.GetFirstTable() == &manager.GetSecondTable(), false);
    manager.GetFirstTable().Insert(&factory);
    KyrOrxObject* vertex = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx);
    ASSERT_NE(vertex, nullptr);
    auto* cell = dynamic_cast<KyrCell*>(vertex->GetInterface());
    ASSERT_NE(cell, nullptr);
    manager.GetCells().Append(cell);
    // Two objects more than at the start: the working object and the vertex. Inserting into the
    // table adds nothing to the factory.
    EXPECT_EQ(factory.Size(), before + 2);
    manager.SetOwnedData(new Owned(&deleted));
    // Replacing the data deletes the first object, so the count is 1 here. The second lives until
    // the manager goes, which brings it to 2.
    manager.SetOwnedData(new Owned(&deleted));  // the former one goes at once
    EXPECT_EQ(deleted, 1);
  }
  EXPECT_EQ(deleted, 2);
  // The vertex is gone too, although the test made it: appending it to the cells handed its
  // removal to the manager.
  EXPECT_EQ(factory.Size(), before);
  configuration->Release();
}

TEST(KyrSubdSmartManager, WithoutFactory_UsesTheDefaultTolerance) {
  // Both pointers may be null: the manager then has no working object and reports level 0.
  KyrSubdSmartManager manager(nullptr, nullptr);
  EXPECT_EQ(manager.GetWorkingObject(), nullptr);
  EXPECT_EQ(manager.GetConfigurationLevel(), 0);
  EXPECT_EQ(&manager.GetTolerance(), &KyrGetDefaultTolerance());
}

// A face/face result's geometry is carried by new cells of the working object: one edge per
// edge curve, one vertex per point (through a macro point holding that point alone); the cells
// are listed in registration order and leave the factory with the manager.
TEST(KyrSubdSmartManager, RegisterGeometry_MakesListedCellsOfTheWorkingObject) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(line);
  KyrCartesianPoint* point = factory.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  ASSERT_NE(curve, nullptr);
  ASSERT_NE(point, nullptr);
  int withCells = 0;
  {
    KyrSubdSmartManager manager(&factory, nullptr);
    manager.RegisterPoint(point);
    manager.RegisterEdgeCurve(curve);
    ASSERT_EQ(manager.GetCells().Size(), 2);
    // The list counts from 1. The point was registered first, so its vertex comes before the edge.
    auto* vertex = dynamic_cast<KyrVertex*>(manager.GetCells()[1]);
    auto* edge = dynamic_cast<KyrEdge*>(manager.GetCells()[2]);
    ASSERT_NE(vertex, nullptr);
    ASSERT_NE(edge, nullptr);
    auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
    ASSERT_NE(macro, nullptr);
    EXPECT_NE(static_cast<KyrPoint*>(macro), static_cast<KyrPoint*>(point));
    ASSERT_EQ(macro->GetNumberOfPoints(), 1);
    EXPECT_EQ(macro->GetPoint(1), point);
    // Starts at 0 so that the 1 expected below must have been written by the call.
    short orientation = 0;
    EXPECT_EQ(edge->GetCurve(&orientation), curve);
    EXPECT_EQ(orientation, 1);
    EXPECT_EQ(edge->GetImpl()->GetContainer(), &factory);
    EXPECT_EQ(vertex->GetImpl()->GetContainer(), &factory);
    withCells = factory.Size();
  }
  // An upper bound, not an exact count, so the check holds whether or not the macro point leaves
  // along with its vertex.
  EXPECT_LE(factory.Size(), withCells - 3);  // the working object and both cells
}

TEST(KyrSubdSmartManager, RegisterGeometry_MissingInputsAreInternalErrors) {
  KyrGeoFactory factory;
  KyrCartesianPoint* point = factory.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  KyrSubdSmartManager manager(&factory, nullptr);
  EXPECT_THROW(manager.RegisterEdgeCurve(nullptr), KyrSubdInternalError);
  EXPECT_THROW(manager.RegisterPoint(nullptr), KyrSubdInternalError);
  // The refused calls left no cell behind in the list.
  EXPECT_EQ(manager.GetCells().Size(), 0);
  // The point and the curve given to this manager are valid, so the absent factory is the only
  // cause of the errors.
  KyrSubdSmartManager withoutFactory(nullptr, nullptr);
  EXPECT_THROW(withoutFactory.RegisterPoint(point), KyrSubdInternalError);
  KyrEdgeCurve* curve =
      factory.CreateEdgeCurve(factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  EXPECT_THROW(withoutFactory.RegisterEdgeCurve(curve), KyrSubdInternalError);
}
