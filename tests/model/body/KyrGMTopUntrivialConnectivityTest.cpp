// Non-trivial connectivity records and their bridge: reference counting and attachment of the
// records, what they answer, and the bridge's queries on the shared fixtures.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGMTopUntrivialBridge.h"
#include "KyrGMTopUntrivialConnectivity.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxExclusive.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopSensor.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrDomain.h"
#include "KyrechAttribute.h"

namespace {

using P = KyrMathPoint;

// Starts each test from a new body holding two cubes that share faces[5], the face in the plane x
// = 1. The factory is declared before the brep made from it, so it is built first and destroyed
// last.
class KyrGMTopUntrivialConnectivityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the reset: the meta instance is a record without a cell, and making such
    // a record counts one null report, which would otherwise end up in a test's count.
    KyrGMTopUntrivialConnectivity::MetaInstance();
    KyrOrxnullHooks::Reset();
    cubes_ = brep_.MakeTwoCubes();
  }

  KyrBody* Body() const { return brep_.BodyItf(); }
  static KyrCell* CellItf(KyrVqTopology* cell) {
    return dynamic_cast<KyrCell*>(cell->GetInterface());
  }
  /// Detaches `record` from its cell (the chain's reference) and drops the caller's one.
  static void Dispose(KyrTopUntrivialConnectivity* record) {
    // The chain is left first, while the caller's reference still keeps the record alive; the
    // Release after it then drops the last one. A record with no link skips the removal.
    if (KyrOrxObject* link = record->GetExtensionLink())
      KyrOrxExclusive::ExtensionRemove(link, record);
    record->Release();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cubes_;
  KyrGMTopUntrivialBridge bridge_;
};

TEST_F(KyrGMTopUntrivialConnectivityTest, Record_HoldsReferencesIsAttachedAndFlagsTheBody) {
  KyrVqFace* face = cubes_.faces[5];
  const unsigned long faceRefs = face->GetRefCount();
  const unsigned long bodyRefs = brep_.Body()->GetRefCount();
  auto* attribute = new KyrechAttribute("TheHolder");
  attribute->AddRole(KyrTopSensor_InternalFace());
  auto* record = new KyrGMTopUntrivialConnectivity(Body(), CellItf(face), attribute);
  EXPECT_EQ(attribute->GetRefCount(), 2u);
  EXPECT_EQ(face->GetRefCount(), faceRefs + 1);
  EXPECT_EQ(brep_.Body()->GetRefCount(), bodyRefs + 1);
  EXPECT_EQ(record->GetRefCount(), 2u);  // the maker's and the cell's extension chain
  EXPECT_NE(brep_.Body()->GetStateFlags() & KyrVqBody::kHoldsConnectivityRecords, 0);

  EXPECT_TRUE(record->IsValid());
  EXPECT_EQ(KyrOrxExclusive::ExtensionSearchByMeta(face, record->GetMeta()), record);
  EXPECT_EQ(record->GetMeta(), bridge_.GetMetaInstance());
  EXPECT_EQ(record->GetCell(), CellItf(face));
  EXPECT_EQ(record->GetBody(), Body());
  EXPECT_TRUE(record->HasRole(KyrTopSensor_InternalFace()));
  EXPECT_FALSE(record->HasRole(KyrTopSensor_MultipleWires()));
  // Here the holder is the shared face itself; the edge in Bridge_RecordsForNonTrivialCellsOnly
  // has the same role and still answers false.
  EXPECT_TRUE(record->IsInternal());

  Dispose(record);
  // Back to one reference, so the record really was destroyed and gave back what it held on the
  // attribute, the face and the body.
  EXPECT_EQ(attribute->GetRefCount(), 1u);
  EXPECT_EQ(face->GetRefCount(), faceRefs);
  EXPECT_EQ(brep_.Body()->GetRefCount(), bodyRefs);
  attribute->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrGMTopUntrivialConnectivityTest, Record_WithoutCellStaysUnattached) {
  auto* record = new KyrGMTopUntrivialConnectivity(Body(), nullptr, nullptr);
  // Two null arguments, cell and attribute, give one null report in all.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_FALSE(record->IsValid());
  EXPECT_EQ(record->GetCell(), nullptr);
  // The body was passed in, yet an unattached record does not give it back.
  EXPECT_EQ(record->GetBody(), nullptr);
  EXPECT_FALSE(record->IsInternal());
  EXPECT_FALSE(record->HasRole(KyrTopSensor_InternalFace()));
  KyrListPtrKyrCell cells;
  EXPECT_FALSE(record->GetBoundedInternalCells(cells));
  // No chain holds this record, so a plain Release is enough and Dispose is not needed.
  record->Release();
  // The meta instance is one unattached record.
  EXPECT_EQ(bridge_.GetMetaInstance(), KyrGMTopUntrivialConnectivity::MetaInstance());
  EXPECT_FALSE(KyrGMTopUntrivialConnectivity::MetaInstance()->IsValid());
}

TEST_F(KyrGMTopUntrivialConnectivityTest, BodyInactivation_DetachesTheRecordsOfItsCells) {
  KyrTopUntrivialConnectivity* record = nullptr;
  ASSERT_TRUE(bridge_.HasNonTrivialConnectivity(Body(), CellItf(cubes_.faces[5]), record, 0));
  ASSERT_TRUE(record->IsValid());
  brep_.Body()->Inactivate(0);
  EXPECT_FALSE(record->IsValid());
  // The bridge gave a record with two references, the caller's and the chain's. Inactivating the
  // body takes the chain's, 2 - 1 = 1, and the caller's keeps the record readable.
  EXPECT_EQ(record->GetRefCount(), 1u);
  EXPECT_EQ(brep_.Body()->GetStateFlags() & KyrVqBody::kHoldsConnectivityRecords, 0);
  EXPECT_TRUE(record->HasRole(KyrTopSensor_InternalFace()));
  record->Release();
}

TEST_F(KyrGMTopUntrivialConnectivityTest, Bridge_RecordsForNonTrivialCellsOnly) {
  // This edge bounds the shared face and one bottom face of either cube, so three faces meet on
  // it, one more than on a manifold edge of a closed solid.
  KyrVqEdge* shared = brep_.Edge(P(1, 0, 0), P(1, 1, 0));
  KyrTopUntrivialConnectivity* record = nullptr;
  ASSERT_TRUE(bridge_.HasNonTrivialConnectivity(Body(), CellItf(shared), record, 0));
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->HasRole(KyrTopSensor_MoreThanTwoLoops()));
  EXPECT_TRUE(record->HasRole(KyrTopSensor_InternalFace()));
  EXPECT_FALSE(record->IsInternal());
  KyrListPtrKyrCell cells;
  EXPECT_TRUE(record->GetBoundedInternalCells(cells));
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], CellItf(cubes_.faces[5]));
  Dispose(record);

  // Detection only: a record without description.
  ASSERT_TRUE(bridge_.HasNonTrivialConnectivity(Body(), CellItf(cubes_.faces[5]), record, 1));
  EXPECT_FALSE(record->HasRole(KyrTopSensor_InternalFace()));
  Dispose(record);

  KyrGeoFactory otherFactory;
  KyrTestBrep other(otherFactory);
  const struct {
    const char* name;
    KyrBody* body;
    KyrCell* cell;
  } kRows[] = {{"manifold edge", Body(), CellItf(brep_.Edge(P(0, 0, 0), P(1, 0, 0)))},
               {"cell active in another body", other.BodyItf(), CellItf(shared)},
               {"null body", nullptr, CellItf(shared)},
               {"null cell", Body(), nullptr}};
  for (const auto& row : kRows) {
    // An address that is not a record, and is not dereferenced, stands in the output, so a null
    // afterwards proves that the bridge cleared it even when it answers false.
    record = reinterpret_cast<KyrTopUntrivialConnectivity*>(&otherFactory);
    EXPECT_FALSE(bridge_.HasNonTrivialConnectivity(row.body, row.cell, record, 0)) << row.name;
    EXPECT_EQ(record, nullptr) << row.name;
  }
}

// Two wires of the body along one edge: the bridge asks the edge's own test, which finds the
// two wire uses; a vertex where two wire uses end is trivial, one with three is not.
TEST_F(KyrGMTopUntrivialConnectivityTest, Bridge_EdgeOfTwoWiresHasMultipleWiresTheirEndsNot) {
  KyrVqBody* body = brep_.Body();
  const P a(5, 5, 5), b(6, 5, 5), c(6, 6, 5);
  // The first wire runs a-b-c and the second a-b alone. Asking the brep twice for a-b has to give
  // the same edge, or there would be no shared one. Uses are then 2 on a-b, 1 on b-c, 2 at a, 3 at
  // b and 1 at c.
  for (int i = 0; i < 2; ++i) {
    KyrVqWire* wire = body->CreateWireInContainer();
    wire->AddCellImpl(brep_.Edge(a, b), 1);
    if (i == 0) wire->AddCellImpl(brep_.Edge(b, c), 1);
    body->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  }
  KyrTopUntrivialConnectivity* record = nullptr;
  ASSERT_TRUE(bridge_.HasNonTrivialConnectivity(Body(), CellItf(brep_.Edge(a, b)), record, 0));
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->HasRole(KyrTopSensor_MultipleWires()));
  EXPECT_FALSE(record->HasRole(KyrTopSensor_MoreThanTwoLoops()));
  EXPECT_FALSE(record->HasRole(KyrTopSensor_InternalFace()));
  Dispose(record);
  // The vertex b has three wire uses (both uses of a-b and b-c): multiple wires.
  ASSERT_TRUE(bridge_.HasNonTrivialConnectivity(Body(), CellItf(brep_.Vertex(b)), record, 0));
  EXPECT_TRUE(record->HasRole(KyrTopSensor_MultipleWires()));
  Dispose(record);
  for (KyrVqTopology* cell : {static_cast<KyrVqTopology*>(brep_.Edge(b, c)),
                              static_cast<KyrVqTopology*>(brep_.Vertex(a)),
                              static_cast<KyrVqTopology*>(brep_.Vertex(c))}) {
    record = reinterpret_cast<KyrTopUntrivialConnectivity*>(this);
    EXPECT_FALSE(bridge_.HasNonTrivialConnectivity(Body(), CellItf(cell), record, 0));
    EXPECT_EQ(record, nullptr);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrGMTopUntrivialConnectivityTest, Bridge_AllRecordsOfABodyAndTheDetectedCells) {
  KyrListPtrOrxVoid records;
  ASSERT_TRUE(bridge_.GetUntrivialConnectivities(Body(), records, 0));
  // The shared face, its four edges and its four corners: 1 + 4 + 4 = 9.
  EXPECT_EQ(records.Size(), 9);
  for (void* entry : records) {
    auto* record = static_cast<KyrTopUntrivialConnectivity*>(entry);
    EXPECT_TRUE(record->IsValid());
    Dispose(record);
  }
  EXPECT_FALSE(bridge_.GetUntrivialConnectivities(nullptr, records, 0));

  KyrGeoFactory otherFactory;
  KyrTestBrep cube(otherFactory);
  cube.MakeClosedCube();
  // Puts at least one entry in the list, so that its size of 0 afterwards shows the bridge emptied
  // it.
  records.Append(nullptr);
  // True says that the body could be asked, not that something was found: a closed cube gives true
  // with an empty list, a null body false.
  EXPECT_TRUE(bridge_.GetUntrivialConnectivities(cube.BodyItf(), records, 0));
  EXPECT_EQ(records.Size(), 0);

  KyrCell* shared = CellItf(cubes_.faces[5]);
  // Detection is remembered by the body and is apart from the records: the shared face is
  // non-trivial and had a record above, but answers false until it is set.
  EXPECT_FALSE(bridge_.HasBeenDetectedWithUntrivialConnectivity(Body(), shared));
  brep_.Body()->SetDetectedWithUntrivialConnectivity(shared);
  EXPECT_TRUE(bridge_.HasBeenDetectedWithUntrivialConnectivity(Body(), shared));
  EXPECT_FALSE(bridge_.HasBeenDetectedWithUntrivialConnectivity(Body(), CellItf(cubes_.faces[0])));
  EXPECT_FALSE(bridge_.HasBeenDetectedWithUntrivialConnectivity(nullptr, shared));
}

TEST_F(KyrGMTopUntrivialConnectivityTest, Creator_RegisteredAndMakesABridge) {
  using Creator = KyrTopUntrivialBridge* (*)();
  // The registry hands out a function without its type, so the cast must match the creator's real
  // signature; the comparison below checks that it is that very function before it is called.
  auto creator = reinterpret_cast<Creator>(
      KyrOrxFunctionRegistry::Find("KyrTopologicalObjects", "KyrTopUntrivialTower_CREATOR"));
  ASSERT_EQ(creator, &KyrTopUntrivialTower_CREATOR);
  std::unique_ptr<KyrTopUntrivialBridge> bridge(creator());
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->GetMetaInstance(), KyrGMTopUntrivialConnectivity::MetaInstance());
}

}  // namespace
