// Fillet recognition on a real rounded body: a box whose edge is rounded by a rolling-ball
// fillet. Of its seven faces, the round alone becomes a fillet ribbon piece, of the fillet's
// radius, resting on the two faces on its supports, in every proportion of the box.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrFilletSurfaceTypeRecognizer.h"
#include "recognition/fillet/KyrFilletSurfaceTypeRecognizerTestPeer.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrLiveBodyOrx.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRollingBallFillet.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRoundedBox.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"

namespace {

// Each row's box is built and given a live body in the fixture, and both tests set up a recognizer
// over the same fixture members. One test runs the whole recognition and reads its result back
// from the seeds container. The other calls a single step through the test peer, handing it the
// fillet stored with the box, so the two together help tell a wrong support choice from a fault
// elsewhere in the run.
struct BoxRow {
  const char* name;
  double a, b, c, r;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its raw bytes.
void PrintTo(const BoxRow& row, std::ostream* os) { *os << row.name; }

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

class KyrRoundedBoxFilletRecognitionTest : public ::testing::TestWithParam<BoxRow> {
 protected:
  // A failed ASSERT here returns early and GoogleTest then skips the test body, but TearDown still
  // runs and releases the configuration.
  void SetUp() override {
    ForgetOwedMembersMet();
    const BoxRow& row = GetParam();
    box_ = KyrMakeTestRoundedBox(factory_, row.a, row.b, row.c, row.r);
    ASSERT_NE(box_.body, nullptr);
    live_ = KyrLiveBodyOrx::CreateLiveBody(box_.body, nullptr);
    ASSERT_NE(live_, nullptr);
    KyrListPtrKyrCell cells;
    // Dimension 2 asks for faces, which the unchecked downcast below relies on.
    KyrOrxTopologyImpl::GetImplementVqBody(box_.body)->GetAllCells(cells, 2);
    for (KyrCell* cell : cells) faces_.Append(static_cast<KyrFace*>(cell));
  }
  void TearDown() override { configuration_->Release(); }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  // Members are destroyed in reverse order, so the factory outlives the box, face lists and seeds
  // declared after it.
  KyrGeoFactory factory_;
  KyrTestRoundedBox box_;
  KyrLiveBody* live_ = nullptr;
  KyrListPtrKyrFace faces_;
  KyrTolerance tolerance_;
  KyrDRepSeedsContainer seeds_;
  KyrListPtrKyrFace excluded_;
};

TEST_P(KyrRoundedBoxFilletRecognitionTest, AllFaces_TheRoundIsOneRibbonOnItsSupports) {
  // Six box faces plus the round.
  ASSERT_EQ(faces_.Size(), 7);
  KyrFilletSurfaceTypeRecognizer recognizer(configuration_, box_.body, faces_, &tolerance_, nullptr,
                                            &seeds_, &excluded_);
  EXPECT_EQ(recognizer.Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(excluded_.Size(), 0);
  // This must be fatal, since the list is read at index 1, its first position, just below.
  ASSERT_EQ(seeds_.GetNumberOfRecogPrimitives(), 1);
  KyrListPtrKyrDRepSeed seeds;
  seeds_.GetRecogPrimitives(seeds);
  KyrGMLiveFilletRibbonPiece* piece = seeds[1]->GetAsFilletRibbonPiece();
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->IsConstant());
  EXPECT_FALSE(piece->IsTriTangent());
  EXPECT_DOUBLE_EQ(piece->GetConstantRadius(), GetParam().r);
  KyrListPtrKyrFace supports[2];
  piece->GetSupportFaces(supports[0], supports[1]);
  ASSERT_EQ(supports[0].Size(), 1);
  ASSERT_EQ(supports[1].Size(), 1);
  // The order counts too: the same two faces swapped between the sides would fail.
  EXPECT_EQ(supports[0][1], Itf(box_.sideX));
  EXPECT_EQ(supports[1][1], Itf(box_.sideY));
}

// The support step alone, on the round: the faces on the fillet's two support planes.
TEST_P(KyrRoundedBoxFilletRecognitionTest, SupportStep_TakesTheFacesOnTheSupportPlanes) {
  // Run is not called here, so the step works only from the round and the fillet passed in.
  KyrFilletSurfaceTypeRecognizer recognizer(configuration_, box_.body, faces_, &tolerance_, nullptr,
                                            &seeds_, &excluded_);
  KyrListPtrKyrFace found[2];
  EXPECT_EQ(KyrFilletSurfaceTypeRecognizerTestPeer::Supports(recognizer, Itf(box_.round),
                                                             box_.fillet, nullptr, false, found),
            0);
  ASSERT_EQ(found[0].Size(), 1);
  ASSERT_EQ(found[1].Size(), 1);
  EXPECT_EQ(found[0][1], Itf(box_.sideX));
  EXPECT_EQ(found[1][1], Itf(box_.sideY));
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// Each name becomes a test name suffix, so it must be unique and alphanumeric. The radius takes
// very different shares of the box: 2 of 10 in the cube, but 1.75 against an a of 2 in the long
// bar, a difference of just 0.25.
INSTANTIATE_TEST_SUITE_P(
    Proportions, KyrRoundedBoxFilletRecognitionTest,
    ::testing::ValuesIn({BoxRow{"Cube", 10, 10, 10, 2}, BoxRow{"FlatSlab", 8, 6, 1, 0.5},
                         BoxRow{"LongBarWithAWideRound", 2, 3, 20, 1.75}}),
    [](const ::testing::TestParamInfo<BoxRow>& info) { return std::string(info.param.name); });

}  // namespace
