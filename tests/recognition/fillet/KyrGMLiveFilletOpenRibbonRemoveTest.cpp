// The faces to remove of a bone fillet on the open shell of the unit cube (the face x = 1
// missing): a bone with one support missing on a face list with free borders gives its faces to
// the second list and removes nothing; with both supports it is removed whole.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "live/KyrCellManifold.h"

namespace {

TEST(KyrGMLiveFilletOpenRibbonRemoveTest, OneSupportMissing_FreeBordersGoToTheOtherList) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeOpenShell();
  auto* live =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell cells;
  brep.BodyItf()->GetAllCells(cells, 2);
  ASSERT_EQ(cells.Size(), 5);
  KyrListPtrKyrFace all;
  std::vector<KyrCellManifold*> manifolds;
  for (KyrCell* cell : cells) {
    all.Append(static_cast<KyrFace*>(cell));
    KyrListPtrKyrCell one;
    one.Append(cell);
    manifolds.push_back(live->CreateCellManifold(one));
  }
  auto* configuration = new KyrSoftwareConfiguration();
  struct Row {
    const char* name;
    bool bothSupports;
    int removed, other;
  };
  for (const Row& row : {Row{"OneSupportMissing", false, 0, 1}, Row{"BothSupports", true, 1, 0}}) {
    SCOPED_TRACE(row.name);
    KyrBoneFillet* bone = live->CreateBoneFillet();
    KyrListPtrKyrCellManifold own, contexts[2];
    own.Append(manifolds[0]);
    contexts[0].Append(manifolds[1]);
    if (row.bothSupports) contexts[1].Append(manifolds[2]);
    bone->Init(own, contexts, 1.0);
    KyrListPtrKyrDeclarativeManifold selection;
    KyrListPtrKyrFace removed, other;
    removed.Append(all[3]);
    other.Append(all[4]);
    EXPECT_EQ(KyrGMLiveFilletUtilities::GetElementsToRemoveInRibbonDM(
                  configuration, &factory, live, bone, selection, all, removed, other),
              0);
    ASSERT_EQ(removed.Size(), row.removed);
    ASSERT_EQ(other.Size(), row.other);
    EXPECT_EQ(row.removed ? removed[1] : other[1], all[1]) << "the bone's face";
  }
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
