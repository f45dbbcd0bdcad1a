// The not-up-to-date bookkeeping of the cell-manifolds manager when one declarative manifold is
// reached several times: through two of its cell manifolds, through two agents, and through
// parents that share a declarative manifold.

#include <gtest/gtest.h>

#include "KyrCellManifoldsManagerFixture.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "live/KyrDeclarativeManifold.h"

namespace {

class KyrCellManifoldsManagerNotUpToDateTest : public KyrCellManifoldsManagerTest {
 protected:
  // The cell manifolds of faces `first` and `second` of `live`, under one datum manifold.
  static KyrListPtrKyrCellManifold TwoUnderOneDatum(KyrLiveBody* live,
                                                    const KyrTestBrep::Solid& solid, size_t first,
                                                    size_t second) {
    KyrListPtrKyrCellManifold both;
    for (size_t face : {first, second}) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(solid.faces[face]->GetInterface()));
      both.Append(live->CreateCellManifold(cells));
    }
    live->CreateDatumManifold()->Init(both);
    return both;
  }
};

TEST_F(KyrCellManifoldsManagerNotUpToDateTest, OneDeclarativeManifoldReachedTwice_ListedOnce) {
  MakeManager(LiveInput());
  KyrManagerTestAgent* creator = Add("creator", 1);
  KyrManagerTestAgent* toucher = Add("toucher", 2);
  ASSERT_NE(Impl()->CreateLiveBodyWithDRepOptions(), nullptr);
  // Output faces 0 and 1 in one declarative manifold D, from input faces 0 and 1 (in one
  // declarative manifold P) and input face 2 (in P too).
  const KyrListPtrKyrCellManifold outputs = TwoUnderOneDatum(OutputLive(), outputSolid_, 0, 1);
  KyrLiveBody* inputLive = KyrLiveBody::GetLiveBody(input_.BodyItf());
  KyrListPtrKyrCellManifold inputs = TwoUnderOneDatum(inputLive, inputSolid_, 0, 1);
  ASSERT_EQ(outputs[1]->GetDeclarativeManifold(), outputs[2]->GetDeclarativeManifold());
  ASSERT_EQ(inputs[1]->GetDeclarativeManifold(), inputs[2]->GetDeclarativeManifold());
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(inputs[1]);
  firsts.Append(inputs[2]);
  lasts.Append(outputs[1]);
  Impl()->GetCellManifoldJournal()->Report(23, firsts, lasts);
  KyrListPtrKyrIOrxObject second, secondImage;
  second.Append(inputs[2]);
  secondImage.Append(outputs[2]);
  Impl()->GetCellManifoldJournal()->Report(23, second, secondImage);
  creator->AddCreatedCellManifold(outputs);
  toucher->AppendImpactedCellManifold(outputs);

  KyrDeclarativeManifold* stale = outputs[1]->GetDeclarativeManifold();
  dynamic_cast<KyrDeclarativeManifoldOrx*>(stale->GetImplementationForType(0x1610004u))
      ->SetNotUpToDate();
  manager_->StoreNotUpToDateDeclarativeManifolds(true);
  Impl()->ManageNotUpToDateDeclarativeManifolds();
  KyrListPtrKyrDeclarativeManifold list, parents;
  manager_->GetNotUpToDateDeclarativeManifolds(list, &parents);
  ASSERT_EQ(list.Size(), 1);
  EXPECT_EQ(list[1], stale);
  ASSERT_EQ(parents.Size(), 1);
  EXPECT_EQ(parents[1], inputs[1]->GetDeclarativeManifold());
  EXPECT_TRUE(NoOwedMemberMet());
  DropManagerAndOutputLive();
}

}  // namespace
