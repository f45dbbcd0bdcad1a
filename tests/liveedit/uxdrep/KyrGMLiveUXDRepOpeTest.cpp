// The parameter-edit representation operator on a box's live body: the work comes from the
// first current manifold (a chamfer, fillet or draft; other kinds refuse), its inputs and body
// entries, and the run carried through the creation function to the stop of the chamfer's
// geometry.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrDraftManifold.h"
#include "KyrError.h"
#include "KyrGMLiveUXDRepOpe.h"
#include "KyrGMLiveUXDRepOpeImpl.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "liveedit/KyrLiveCubeFacesTestFixture.h"
#include "KyrManifoldOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldValue.h"

namespace {

class KyrGMLiveUXDRepOpeTest : public KyrLiveCubeFacesTest {
 protected:
  KyrBoneChamfer* Chamfer() {
    KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
    KyrListPtrKyrCellManifold cells = Cms({0}), left = Cms({1}), right = Cms({2});
    chamfer->Init(cells, left, right, KyrLiveTypeChamferd1d2, 2.0, 3.0);
    return chamfer;
  }
  long Create(KyrListPtrKyrManifold& current, KyrListPtrKyrManifoldParameter& parameters) {
    KyrMathPoint pick(0.5, 0.5, 0.0);
    KyrListPtrKyrManifold first;
    return KyrCreateUXDRepOpe(&factory_, configuration_, box_.BodyItf(), Face(0), &pick, current,
                              box_.BodyItf(), first, parameters, parameterBodies_, manifoldBodies_);
  }

  KyrListPtrKyrBody parameterBodies_, manifoldBodies_;
};

// Each feature kind makes its own work; a datum manifold has none and says so.
TEST_F(KyrGMLiveUXDRepOpeTest, WorkOfEachFeatureKind) {
  const auto work = [](KyrDeclarativeManifold* manifold) {
    auto* orx = dynamic_cast<KyrManifoldOrx*>(manifold->GetImpl());
    return static_cast<KyrGMLiveUXDRepOpeImpl*>(orx->CreateUXDRepImpl());
  };
  KyrGMLiveUXDRepOpeImpl* chamfer = work(Chamfer());
  EXPECT_NE(dynamic_cast<KyrGMLiveUXDRepChamferImpl*>(chamfer), nullptr);
  EXPECT_STREQ(chamfer->GetOperatorId(), "UXDRepOpe");
  delete chamfer;
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold cells = Cms({3}), contexts[2];
  bone->Init(cells, contexts, 1.0);
  KyrGMLiveUXDRepOpeImpl* fillet = work(bone);
  EXPECT_NE(dynamic_cast<KyrGMLiveUXDRepFilletImpl*>(fillet), nullptr);
  delete fillet;
  KyrDraftManifold* draft = live_->CreateDraftManifold();
  KyrListPtrKyrCellManifold drafted = Cms({4}), none;
  const double z[3] = {0, 0, 1};
  draft->SetDraftData(drafted, none, none, 0, 0, z, 0.1, 0);
  KyrGMLiveUXDRepOpeImpl* drafts = work(draft);
  EXPECT_NE(dynamic_cast<KyrGMLiveUXDRepDraftImpl*>(drafts), nullptr);
  delete drafts;
  // The base work has no geometry of its own.
  KyrGMLiveUXDRepOpeImpl base;
  EXPECT_THROW(base.ComputeRepresentation(), KyrError);
}

// The inputs are copied once, with one null body entry per current manifold and per parameter;
// a second setting after the run is reported.
TEST_F(KyrGMLiveUXDRepOpeTest, Inputs_AndTheirBodyEntries) {
  KyrGMLiveUXDRepChamferImpl impl;
  KyrTopData data(configuration_);
  KyrListPtrKyrManifold current, first;
  current.Append(Chamfer());
  current.Append(Chamfer());
  KyrManifoldValue left(nullptr, 7, 2.0, 1, true, true), right(nullptr, 8, 3.0, 1, true, true);
  KyrListPtrKyrManifoldParameter parameters;
  parameters.Append(&left);
  parameters.Append(nullptr);
  parameters.Append(&right);
  KyrMathPoint pick(1, 2, 3);
  impl.SetInputs(&factory_, &data, box_.BodyItf(), Face(0), &pick, current, box_.BodyItf(), first,
                 parameters);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  ASSERT_NE(impl.GetLocationPoint(), nullptr);
  EXPECT_NE(impl.GetLocationPoint(), &pick) << "a copy of its own";
  EXPECT_EQ(impl.GetLocationPoint()->GetY(), 2.0);
  EXPECT_EQ(impl.GetLocationCell(), Face(0));
  EXPECT_EQ(impl.GetCurrentManifolds().Size(), 2);
  EXPECT_EQ(impl.GetParameters().Size(), 3);
  KyrListPtrKyrBody parameterBodies, manifoldBodies;
  impl.GetResultBodies(parameterBodies, manifoldBodies);
  EXPECT_EQ(parameterBodies.Size(), 3);
  EXPECT_EQ(manifoldBodies.Size(), 2);
  for (KyrBody* body : parameterBodies) EXPECT_EQ(body, nullptr);
  EXPECT_FALSE(impl.HasRun());
  // The top (side 0) does not border the bottom: the chamfer's values cannot be drawn there.
  EXPECT_EQ(impl.RunOperator(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_TRUE(impl.HasRun());
  impl.SetInputs(&factory_, &data, box_.BodyItf(), Face(0), nullptr, current, box_.BodyItf(), first,
                 parameters);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrGMLiveUXDRepOpeTest, Create_WithoutFeatureOrWithAnotherKind) {
  KyrListPtrKyrManifold current;
  KyrListPtrKyrManifoldParameter parameters;
  EXPECT_EQ(Create(current, parameters), 0) << "no operator made";
  EXPECT_EQ(parameterBodies_.Size(), 0);
  EXPECT_EQ(manifoldBodies_.Size(), 0);
  KyrDatumManifold* datum = live_->CreateDatumManifold();
  KyrListPtrKyrCellManifold cells = Cms({5});
  datum->Init(cells);
  current.Append(datum);
  EXPECT_THROW(Create(current, parameters), KyrError) << "the feature's error reaches the caller";
}

// A chamfer's run goes through the operator's run to its geometry; values it cannot draw (the
// top, its side 0, does not border the bottom) leave their entries empty.
TEST_F(KyrGMLiveUXDRepOpeTest, Create_ChamferRunReachesItsGeometry) {
  KyrListPtrKyrManifold current;
  current.Append(Chamfer());
  KyrManifoldValue left(nullptr, 7, 2.0, 1, true, true);
  KyrListPtrKyrManifoldParameter parameters;
  parameters.Append(&left);
  EXPECT_EQ(Create(current, parameters), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(parameterBodies_.Size(), 1);
  EXPECT_EQ(parameterBodies_[1], nullptr);
}

}  // namespace
