// The parameter-edit representation operator at its borders: features that give no work or
// refuse, the order of the bodies handed back per parameter and per manifold, and the input
// record read back by the loader (null parameters left out, no location point, manifolds that
// no longer resolve).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrGMLiveUXDRepOpe.h"
#include "KyrGMLiveUXDRepOpeImpl.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "liveedit/KyrLiveCubeFacesTestFixture.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldValue.h"

namespace {

// Cube faces: 0 at z = 0, 1 at z = 1, 2 at y = 0 and 3 at y = 1.
constexpr int kBottom = 0, kTop = 1, kFront = 2, kBack = 3;
// The chamfer key that draws the segment from the edge point to the opposite point.
constexpr int kEdgeToOpposite = 9;
// A key no chamfer draws.
constexpr int kOtherKey = 33;

class UXDRepOpeCases : public KyrLiveCubeFacesTest {
 protected:
  // A chamfer on the bottom between `side0` and the back.
  KyrBoneChamfer* Chamfer(int side0 = kFront) {
    KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
    KyrListPtrKyrCellManifold cells = Cms({kBottom}), sides0 = Cms({side0}), sides1 = Cms({kBack});
    chamfer->Init(cells, sides0, sides1, KyrLiveTypeChamferd1d2, 2.0, 3.0);
    return chamfer;
  }
  long Create(KyrListPtrKyrManifold& current, KyrListPtrKyrManifoldParameter& parameters) {
    KyrListPtrKyrManifold first;
    return KyrCreateUXDRepOpe(&factory_, configuration_, box_.BodyItf(), Face(kBottom), nullptr,
                              current, box_.BodyItf(), first, parameters, parameterBodies_,
                              manifoldBodies_);
  }
  // The input record of an operator made around a chamfer's work with `current`, `parameters`
  // and the location point `point` (or none).
  std::vector<uint8_t> Record(const KyrListPtrKyrManifold& current,
                              const KyrListPtrKyrManifoldParameter& parameters,
                              KyrMathPoint* point) {
    auto* impl = new KyrGMLiveUXDRepChamferImpl();
    KyrOrxJournalList journal(configuration_);
    KyrTopData data(configuration_, &journal);
    KyrListPtrKyrManifold first;
    impl->SetInputs(&factory_, &data, box_.BodyItf(), Face(kBottom), point, current, box_.BodyItf(),
                    first, parameters);
    auto* op = new KyrGMLiveUXDRepOpe(&factory_, &data, impl);
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op->WriteInput(out);
    op->Release();
    return out.EndWrite();
  }
  // The operator the loader makes from `bytes`, under `replay`.
  static KyrGMLiveUXDRepOpe* Load(const std::vector<uint8_t>& bytes, KyrExtOrxReplay& replay) {
    KyrOrxReplayLoader loader = KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "UXDRepOpe");
    EXPECT_NE(loader, nullptr) << "registered for the replay";
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrExtOrxReplay::SetStreamReplay(in, &replay);
    auto* op = dynamic_cast<KyrGMLiveUXDRepOpe*>(loader ? loader(in) : KyrLoadUXDRepOpe(in));
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
    return op;
  }

  KyrListPtrKyrBody parameterBodies_, manifoldBodies_;
};

// A first entry that is no manifold gives no work: nothing runs, the output lists keep what they
// held, the result is success.
TEST_F(UXDRepOpeCases, FirstEntryWithoutWork_NothingMade) {
  KyrBody* held = factory_.CreateBody(1, "held");
  parameterBodies_.Append(held);
  KyrListPtrKyrManifold current;
  current.Append(nullptr);
  current.Append(Chamfer());
  KyrListPtrKyrManifoldParameter parameters;
  parameters.Append(Value(kEdgeToOpposite));
  EXPECT_EQ(Create(current, parameters), 0);
  ASSERT_EQ(parameterBodies_.Size(), 1);
  EXPECT_EQ(parameterBodies_[1], held);
  EXPECT_EQ(manifoldBodies_.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A cell manifold group as first current manifold refuses to give a work: its error reaches the
// caller and no body is made.
TEST_F(UXDRepOpeCases, GroupAsFeature_ErrorReachesTheCaller) {
  KyrListPtrKyrCellManifold members = Cms({kFront, kBack});
  KyrCellManifoldGroup* group =
      live_->CreateCellManifoldGroup(members, KyrCellManifoldGroupLayerCatalog::GetLayer(1));
  ASSERT_NE(group, nullptr);
  KyrListPtrKyrManifold current;
  current.Append(group);
  KyrListPtrKyrManifoldParameter parameters;
  parameters.Append(Value(kEdgeToOpposite));
  const int tags = factory_.GetTagCount();
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_THROW(Create(current, parameters), KyrError);
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(factory_.GetTagCount(), tags) << "nothing created";
  EXPECT_EQ(parameterBodies_.Size(), 0);
  EXPECT_EQ(manifoldBodies_.Size(), 0);
}

// Of three parameters only the second is drawn: the bodies come back null, body, null.
TEST_F(UXDRepOpeCases, ThreeParameters_OnlyTheSecondGivesABody) {
  KyrListPtrKyrManifold current;
  current.Append(Chamfer());
  KyrListPtrKyrManifoldParameter parameters;
  parameters.Append(Value(kOtherKey));
  parameters.Append(Value(kEdgeToOpposite));
  parameters.Append(Value(kOtherKey));
  EXPECT_EQ(Create(current, parameters), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(parameterBodies_.Size(), 3);
  EXPECT_EQ(parameterBodies_[1], nullptr);
  EXPECT_NE(parameterBodies_[2], nullptr);
  EXPECT_EQ(parameterBodies_[3], nullptr);
  ASSERT_EQ(manifoldBodies_.Size(), 1);
  EXPECT_NE(manifoldBodies_[1], nullptr);
}

// With two current manifolds the work comes from the first (a chamfer whose side does not border
// the location, which could draw nothing) and the geometry from the last: one entry per
// manifold, the anchor in the last.
TEST_F(UXDRepOpeCases, TwoCurrentManifolds_WorkFromTheFirstGeometryFromTheLast) {
  KyrListPtrKyrManifold current;
  current.Append(Chamfer(kTop));
  current.Append(Chamfer());
  KyrListPtrKyrManifoldParameter parameters;
  parameters.Append(Value(kEdgeToOpposite));
  EXPECT_EQ(Create(current, parameters), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(parameterBodies_.Size(), 1);
  EXPECT_NE(parameterBodies_[1], nullptr) << "drawn with the last chamfer";
  ASSERT_EQ(manifoldBodies_.Size(), 2);
  EXPECT_EQ(manifoldBodies_[1], nullptr);
  EXPECT_NE(manifoldBodies_[2], nullptr);
}

// A record of parameters with a null entry counts and carries the others only; without location
// point it replays without one and writes it so again.
TEST_F(UXDRepOpeCases, Record_NullParametersAndNoLocationPoint) {
  KyrListPtrKyrManifold current;
  current.Append(Chamfer());
  KyrListPtrKyrManifoldParameter parameters;
  parameters.Append(Value(7));
  parameters.Append(nullptr);
  parameters.Append(Value(kEdgeToOpposite));
  const std::vector<uint8_t> bytes = Record(current, parameters, nullptr);
  KyrExtOrxReplay replay;
  KyrGMLiveUXDRepOpe* back = Load(bytes, replay);
  ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
  KyrGMLiveUXDRepOpeImpl* impl = back->GetImpl();
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->GetLocationPoint(), nullptr);
  ASSERT_EQ(impl->GetParameters().Size(), 2) << "the null entry was not written";
  EXPECT_EQ(impl->GetParameters()[1]->GetKey(), 7);
  EXPECT_EQ(impl->GetParameters()[2]->GetKey(), kEdgeToOpposite);
  EXPECT_EQ(impl->GetCurrentManifolds().Size(), 1);
  KyrOrxStream again;
  again.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  back->WriteInput(again);
  EXPECT_EQ(again.EndWrite(), bytes) << "\"IsLocationPoint\" false again, the same fields";
  back->Release();
  replay.Close();

  KyrMathPoint pick(0.25, 0.5, 0.0);
  KyrExtOrxReplay second;
  KyrGMLiveUXDRepOpe* withPoint = Load(Record(current, parameters, &pick), second);
  ASSERT_NE(withPoint, nullptr);
  ASSERT_NE(withPoint->GetImpl()->GetLocationPoint(), nullptr);
  EXPECT_EQ(withPoint->GetImpl()->GetLocationPoint()->GetX(), 0.25);
  withPoint->Release();
  second.Close();
  EXPECT_TRUE(NoOwedMemberMet());
}

// Recorded manifolds that no longer resolve are dropped; when none of the current ones remains
// the loader makes no operator.
TEST_F(UXDRepOpeCases, Record_ManifoldsThatNoLongerResolve) {
  KyrListPtrKyrManifold current;
  current.Append(nullptr);
  current.Append(Chamfer());
  KyrListPtrKyrManifoldParameter parameters;
  parameters.Append(Value(kEdgeToOpposite));
  KyrExtOrxReplay replay;
  KyrGMLiveUXDRepOpe* back = Load(Record(current, parameters, nullptr), replay);
  ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
  EXPECT_EQ(back->GetImpl()->GetCurrentManifolds().Size(), 1) << "the null tag dropped";
  back->Release();
  replay.Close();

  KyrListPtrKyrManifold none;
  none.Append(nullptr);
  KyrExtOrxReplay second;
  const int reports = KyrOrxnullHooks::Count();
  EXPECT_EQ(Load(Record(none, parameters, nullptr), second), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports) << "no report for an unresolved feature";
  second.Close();
}

}  // namespace
