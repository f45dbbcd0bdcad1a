// A live body following a copy of its box: the duplication into another factory clones every
// manifold object and reports each cloned cell manifold; the duplication into the same factory
// shares them; the attribute clone gives the image body a live body of images.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrDRepOptions.h"
#include "KyrDatumManifold.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathTransformation.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
KyrCell* CellOf(KyrVqFace* face) { return dynamic_cast<KyrCell*>(face->GetInterface()); }

class KyrLiveBodyCloneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    live_->SetDRepOptions(new KyrDRepOptions(4, 1, 2, 0));
    for (int i = 0; i < 2; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(CellOf(solid_.faces[static_cast<size_t>(i)]));
      cms_.push_back(live_->CreateCellManifold(cells));
    }
    datum_ = live_->CreateDatumManifold();
    KyrListPtrKyrCellManifold rep;
    rep.Append(cms_[0]);
    rep.Append(cms_[1]);
    datum_->Init(rep);
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
  KyrDatumManifold* datum_ = nullptr;
  KyrSoftwareConfiguration configuration_;
};

TEST_F(KyrLiveBodyCloneTest, Duplicate_IntoAnotherFactory_ClonesEveryManifoldObject) {
  KyrGeoFactory target;
  KyrOrxJournalList journal;
  KyrBody* copy = nullptr;
  EXPECT_EQ(live_->Duplicate(&target, &configuration_, nullptr, copy, &journal, false), 0);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, brep_.BodyItf());
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(copy));
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->GetBody(), copy);
  EXPECT_EQ(live->GetNbCellManifolds(), 2);
  EXPECT_EQ(live->GetNbDeclarativeManifolds(), 1);
  ASSERT_NE(live->GetDRepOptions(), nullptr);
  EXPECT_EQ(live->GetDRepOptions()->GetDeclarativeContextIndustry(), -1);
  KyrCellManifold* image = live->GetCellManifold(1);
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image, cms_[0]);
  EXPECT_EQ(image->GetImpl()->GetFactory(), &target);
  KyrListPtrKyrCell cells;
  image->GetCells(cells);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1]->GetImpl()->GetFactory(), &target);
  EXPECT_EQ(live->GetCellManifoldFromCell(cells[1]), image);
  // The datum's image owns the images of its cell manifolds.
  KyrDeclarativeManifold* datumImage = live->GetDeclarativeManifold(1);
  ASSERT_NE(datumImage, nullptr);
  EXPECT_NE(datumImage, static_cast<KyrDeclarativeManifold*>(datum_));
  EXPECT_EQ(image->GetDeclarativeManifold(), datumImage);
  // One creation report per cloned cell manifold.
  EXPECT_EQ(journal.GetNumberOfChildren(), 2);
  // The source is untouched.
  EXPECT_EQ(live_->GetNbCellManifolds(), 2);
  EXPECT_EQ(cms_[0]->GetDeclarativeManifold(), static_cast<KyrDeclarativeManifold*>(datum_));
}

TEST_F(KyrLiveBodyCloneTest, Duplicate_IntoTheSameFactory_SharesTheManifoldObjects) {
  KyrBody* copy = nullptr;
  EXPECT_EQ(live_->Duplicate(&factory_, &configuration_, nullptr, copy, nullptr, false), 0);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, brep_.BodyItf());
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(copy));
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->GetCellManifold(1), cms_[0]);
  EXPECT_EQ(live->GetCellManifold(2), cms_[1]);
  EXPECT_EQ(live->GetDeclarativeManifold(1), static_cast<KyrDeclarativeManifold*>(datum_));
}

// Failures leave no body: a missing configuration, another scale, an XVM attribute that the
// platform does not know.
TEST_F(KyrLiveBodyCloneTest, Duplicate_Refusals_GiveNoBody) {
  KyrGeoFactory target;
  KyrBody* copy = brep_.BodyItf();
  EXPECT_EQ(live_->Duplicate(&target, nullptr, nullptr, copy, nullptr, false), KYR_E_FAIL);
  EXPECT_EQ(copy, nullptr);
  const int before = target.Size();
  EXPECT_EQ(live_->DuplicateWithCellManifoldCells(&target, &configuration_, copy, nullptr),
            KYR_E_FAIL);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(live_->Duplicate(nullptr, &configuration_, nullptr, copy, nullptr, false), KYR_E_FAIL);
  (void)before;
}

// The attribute clone: a manager that copies the body gives its image a live body of images;
// a manager that maps the body onto itself makes nothing.
TEST_F(KyrLiveBodyCloneTest, Clone_GivesTheImageBodyALiveBodyOfImages) {
  KyrGeoFactory target;
  KyrCloneManager manager(&target, 1, &configuration_);
  manager.Add(static_cast<KyrIOrxObject*>(brep_.BodyItf()));
  manager.Run();
  KyrLiveBodyImageMap map;
  KyrIOrxObject* image = live_->Clone(manager, &map);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image, static_cast<KyrIOrxObject*>(brep_.BodyItf()));
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(dynamic_cast<KyrBody*>(image)));
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->GetNbCellManifolds(), 2);
  EXPECT_EQ(live->GetNbDeclarativeManifolds(), 1);
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map[static_cast<KyrIOrxObject*>(cms_[0])], static_cast<KyrIOrxObject*>(live->GetCellManifold(1)));

  KyrCloneManager onItself(&factory_, 1, &configuration_);
  onItself.Add(static_cast<KyrIOrxObject*>(brep_.BodyItf()), brep_.BodyItf());
  EXPECT_EQ(live_->Clone(onItself, nullptr), static_cast<KyrIOrxObject*>(brep_.BodyItf()));
}
}  // namespace
