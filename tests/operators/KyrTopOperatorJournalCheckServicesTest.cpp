// The journal check services of a topological operator that other libraries call: membership in
// the input and output scopes, the cells of a body by dimension, the type warning of an object
// named by a journal item, and the scopes of cell manifolds of a body without live body.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"

namespace {

// Each test gets its own operator, built without a journal, and a closed cube that is never added
// to it as an input or result. The services are called directly, so the scopes hold only what a
// test puts there.
class KyrTopOperatorJournalCheckServices : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    op_ = new KyrTestOperator(&factory_, KyrTopData(configuration_));
    cube_.MakeClosedCube();
  }
  // The operator goes before the configuration it was built with, and the owed members are judged
  // last so that the releases count too.
  void TearDown() override {
    op_->Release();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // `index` starts at 1 and is not checked: a closed cube has 8 vertices (dimension 0), 12 edges
  // (1) and 6 faces (2).
  KyrCell* CellOf(int dimension, int index) {
    KyrListPtrKyrCell cells;
    cube_.Body()->GetAllCells(cells, static_cast<short>(dimension));
    return cells[index];
  }

  KyrGeoFactory factory_;
  // Built from `factory_`, so it must stay declared after it: members are initialized in
  // declaration order.
  KyrTestBrep cube_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTestOperator* op_ = nullptr;
};

TEST_F(KyrTopOperatorJournalCheckServices, Membership_InScopesAndWithoutData) {
  KyrCell* face = CellOf(2, 1);
  KyrCell* edge = CellOf(1, 1);
  KyrCell* vertex = CellOf(0, 1);
  // No check data yet: nothing is a member.
  EXPECT_EQ(op_->ObjectIsInInputs(face, 1), 0);
  EXPECT_EQ(op_->ObjectIsInOutPut(face, 1), 0);

  KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(true);
  ASSERT_NE(data, nullptr);
  // One cell of a different dimension per scope, so each expected hit can come from one list only.
  data->copyModeInputScope.Append(face);
  data->noCopyModeInputScope.Append(edge);
  data->outputScope.Append(vertex);
  struct Case {
    const char* what;
    KyrCell* cell;
    int inInputs, inOutput;
  };
  // The last row takes a second face: sharing its dimension with the copy-mode face must not make
  // it a member.
  const Case cases[] = {
      {"copy-mode input", face, 1, 0},
      {"no-copy-mode input", edge, 1, 0},
      {"output", vertex, 0, 1},
      {"neither", CellOf(2, 2), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(op_->ObjectIsInInputs(c.cell, 0), c.inInputs) << c.what;
    EXPECT_EQ(op_->ObjectIsInInputs(c.cell, 1), c.inInputs) << c.what;
    EXPECT_EQ(op_->ObjectIsInOutPut(c.cell, 0), c.inOutput) << c.what;
  }
  // An edge of the internal scopes without imprint is no internal member.
  data->internalOutputScope.Append(CellOf(1, 2));
  EXPECT_EQ(op_->ObjectIsInOutPut(CellOf(1, 2), 1), 0);
}

TEST_F(KyrTopOperatorJournalCheckServices, FillCells_EdgesThenVertices) {
  KyrListPtrKyrCell cells;
  // The leading null shows that the cells are appended: it stays entry 1, the 12 edges take 2 to
  // 13 and the 8 vertices 14 to 21.
  cells.Append(nullptr);
  op_->FillCells(cube_.BodyItf(), cells);
  ASSERT_EQ(cells.Size(), 1 + 12 + 8);
  EXPECT_EQ(cells[1], nullptr);
  for (int i = 2; i <= cells.Size(); ++i) {
    KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cells[i]);
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(impl->GetDimension(), i <= 13 ? 1 : 0) << i;
  }
  // The count is compared with its value before the call, so earlier reports don't matter. A null
  // body adds one report and leaves the 21 entries alone.
  const long reports = KyrOrxnullHooks::Count();
  op_->FillCells(nullptr, cells);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  EXPECT_EQ(cells.Size(), 21);
}

TEST_F(KyrTopOperatorJournalCheckServices, CheckType_WarnsOnlyAboutOtherObjects) {
  KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(true);
  ASSERT_NE(data, nullptr);
  // Without detail output an object of another type counts one ignored order.
  op_->CheckType(CellOf(2, 1), nullptr);
  op_->CheckType(CellOf(0, 1), nullptr);
  EXPECT_EQ(data->ignoredOrderCount, 0);
  // A body is not a cell, so the count goes from 0 to 1.
  op_->CheckType(cube_.BodyItf(), nullptr);
  EXPECT_EQ(data->ignoredOrderCount, 1);

  KyrOrxOutput detail;
  data->detailOutput = &detail;
  op_->CheckType(CellOf(1, 1), nullptr);
  EXPECT_EQ(detail.GetText(), "");
  op_->CheckType(cube_.BodyItf(), nullptr);
  const std::string expected = "\n          WARNING : Invalid Type, object " +
                               std::to_string(cube_.Body()->GetPersistentTag()) + " is a " +
                               cube_.Body()->IsA() + "\n\n";
  EXPECT_EQ(detail.GetText(), expected);
  // With a detail output the warning is written instead of counted, so the count stays at 1.
  EXPECT_EQ(data->ignoredOrderCount, 1);
  // `detail` is a local that ends before TearDown releases the operator, so the data must not keep
  // its address.
  data->detailOutput = nullptr;

  const long reports = KyrOrxnullHooks::Count();
  op_->CheckType(nullptr, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
}

TEST_F(KyrTopOperatorJournalCheckServices, FillScopeTF_NoLiveBodyNoManifold) {
  KyrListPtrKyrIOrxObject scope;
  // The face already in the list shows that the call neither adds to the scope nor empties it.
  scope.Append(CellOf(2, 1));
  op_->FillScopeTF(cube_.BodyItf(), scope);
  EXPECT_EQ(scope.Size(), 1);
  const long reports = KyrOrxnullHooks::Count();
  op_->FillScopeTF(nullptr, scope);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
}

}  // namespace
