// The choice of the edge that keeps a healed result between two edges of a closed cube: by the
// projection data of the edges adjacent to each across the session's shell.

#include <gtest/gtest.h>

#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

using KyrSubdTest::Occurrence;

struct KeepRow {
  const char* name;
  bool dataBesideThis;   // the edge adjacent to this edge holds a projection datum
  bool dataBesideOther;  // the edge adjacent to the other edge holds one
  KyrSubdBoolean kept;
};
void PrintTo(const KeepRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdBoundingEdgeHealedResultTest : public ::testing::TestWithParam<KeepRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[0])[0];
    mine_ = loop->GetFirstEdge();
    other_ = loop->GetNextEdgeInDomain(mine_);
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSubdBoundingEdge* mine_ = nullptr;
  KyrSubdBoundingEdge* other_ = nullptr;
};

// Without data on either side the result stays; data only beside the other edge moves it there;
// when both hold data, the confusion criteria at the ends decide (none on either side: stays).
TEST_P(KyrSubdBoundingEdgeHealedResultTest, KeptWhereTheNeighbourAcrossCarriesTheData) {
  const KeepRow& row = GetParam();
  ASSERT_NE(mine_, nullptr);
  ASSERT_NE(other_, nullptr);
  Occurrence datumA("A", 1), datumB("B", 1);
  KyrSubdEdge* besideMine = nullptr;
  KyrSubdEdge* besideOther = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = cube_.shells[0];
    besideMine = mine_->GetAdjacentEdge(cube_.shells[0], 1);
    besideOther = other_->GetAdjacentEdge(cube_.shells[0], 1);
    ASSERT_NE(besideMine, nullptr);
    ASSERT_NE(besideOther, nullptr);
    if (row.dataBesideThis) besideMine->LinkIsoDimContent(&datumA, 0);
    if (row.dataBesideOther) besideOther->LinkIsoDimContent(&datumB, 0);
    EXPECT_EQ(mine_->KeepHealedResultOn(other_, mine_->GetStart(), other_->GetStart()), row.kept);
    if (row.dataBesideThis) besideMine->UnlinkIsoDimContent(&datumA, 0);
    if (row.dataBesideOther) besideOther->UnlinkIsoDimContent(&datumB, 0);
    parameters->_CurrentShell = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdBoundingEdgeHealedResultTest,
    ::testing::Values(KeepRow{"noDataAnywhere", false, false, KyrSubdBooleanTrue},
                      KeepRow{"dataBesideTheOtherOnly", false, true, KyrSubdBooleanFalse},
                      KeepRow{"dataBesideThisOnly", true, false, KyrSubdBooleanTrue},
                      KeepRow{"dataOnBothSidesNoCriteria", true, true, KyrSubdBooleanTrue}),
    [](const ::testing::TestParamInfo<KeepRow>& info) { return std::string(info.param.name); });

// Inside a loop the choice needs both vertices and the session's shell.
TEST_F(KyrSubdBoundingEdgeHealedResultTest, MissingArgumentsOrShell_AreRefused) {
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              mine_->KeepHealedResultOn(other_, mine_->GetStart(), other_->GetStart());
            }),
            0x2000du);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = cube_.shells[0];
    EXPECT_EQ(KyrTestModel::SubdCodeOf(
                  [&] { mine_->KeepHealedResultOn(other_, nullptr, other_->GetStart()); }),
              0x2000du);
    parameters->_CurrentShell = nullptr;
  });
}

}  // namespace

// An edge of a wire keeps the healed result at once: no argument, shell or session is asked for.
TEST(KyrSubdBoundingEdgeHealedResultOfAWire, KeptAtOnce) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqWire* wire = brep.MakeWire();
  KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->KeepHealedResultOn(nullptr, nullptr, nullptr), KyrSubdBooleanTrue);
}
