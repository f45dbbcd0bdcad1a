// What the sewing of a skin gives back: the pieces of its disconnected multi-volume, and the
// faces its engine moves from one shell to another, are all let go once the run and the factory
// that holds the bodies are over; the half of a cut box that its mode keeps; the journal of a
// frozen box cut in two, checked against the inputs as given.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

struct Live {
  long multiVolumes = KyrOrxPoolStats::Live("KyrSubdMultiVolume");
  long faces = KyrOrxPoolStats::Live("KyrVqFace");
  long faceSurfaces = KyrOrxPoolStats::Live("KyrSubdFaceSurface");
};

// Checks that as many multi-volumes, faces and face surfaces are live now as at `before`.
void ExpectNoneLeftSince(const Live& before) {
  const Live after;
  EXPECT_EQ(after.multiVolumes, before.multiVolumes);
  EXPECT_EQ(after.faces, before.faces);
  EXPECT_EQ(after.faceSurfaces, before.faceSurfaces);
}

// A skin lying on five faces of a closed cube is sewn: the cube comes back whole. The run hands
// the pieces of the cube's multi-volume to its collector (none is left once it returns), and the
// face that the cube's shell gives up to the result's shell loses that shell's use: when the
// factory goes, no face and no face surface is left.
TEST(KyrTopologicalOperatorSewSkinRelease, ACoincidentSkinLeavesNothingBehind) {
  ForgetOwedMembersMet();
  const Live before;
  {
    KyrGeoFactory factory;
    KyrSoftwareConfiguration configuration;
    KyrTopData data{&configuration, nullptr};
    KyrTopBooleanOperator toolbox{&factory, &data, nullptr};
    KyrTestBrep solid(factory);
    solid.MakeClosedCube();
    KyrTestBrep skin(factory);
    skin.MakeOpenShell();
    const long multiVolumes = KyrOrxPoolStats::Live("KyrSubdMultiVolume");
    KyrBody* sewn = nullptr;
    EXPECT_EQ(RunStopOf([&] { sewn = toolbox.SewSkin(solid.BodyItf(), skin.BodyItf(), 1); }), "");
    ASSERT_NE(sewn, nullptr);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdMultiVolume"), multiVolumes);
    ::SetFactory(nullptr);
  }
  ExpectNoneLeftSince(before);
}

}  // namespace

namespace {

// A box [0, 2] x [0, 1]^2 and a skin that cuts it in two at x = 1, in one factory.
struct CutBox {
  explicit CutBox(KyrGeoFactory& factory) : solid(factory), skin(factory) {
    solid.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 1));
    KyrVqShell* wall = skin.Body()->CreateShellInContainer(3);
    wall->AddCellImpl(skin.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(0, 1, 0),
                                    KyrMathVector(0, 0, 1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
                      1);
    skin.Body()->AddDomain(static_cast<KyrDomain*>(wall->GetInterface()), 3);
  }
  KyrTestBrep solid;
  KyrTestBrep skin;
};

// The sewing mode is the side of the sewn skin that stays: 1 keeps the half on the skin's first
// side, -1 the other half. A side out of its set (0) for the volumes next to the skin ends the
// run in the engine's internal error, and the error road lets go of the pieces the check had not
// consumed yet with the composites of their volumes, of the result body and of every face.
TEST(KyrTopologicalOperatorSewSkinRelease, TheModeChoosesTheHalfThatStays) {
  ForgetOwedMembersMet();
  const Live before;
  {
    KyrGeoFactory factory;
    KyrSoftwareConfiguration configuration;
    KyrTopData data{&configuration, nullptr};
    KyrTopBooleanOperator toolbox{&factory, &data, nullptr};
    const long multiVolumes = KyrOrxPoolStats::Live("KyrSubdMultiVolume");
    const long composites = KyrOrxPoolStats::Live("KyrSubdCompositeVolume");
    {
      CutBox box(factory);
      KyrBody* sewn = nullptr;
      EXPECT_EQ(KyrTestModel::SubdCodeOf(
                    [&] { sewn = toolbox.SewSkin(box.solid.BodyItf(), box.skin.BodyItf(), 0); }),
                0x2000du);
      EXPECT_EQ(sewn, nullptr);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdMultiVolume"), multiVolumes);
      EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdCompositeVolume"), composites);
      EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
      EXPECT_EQ(box.solid.BodyItf()->GetNbDomains(), 1);
    }
    struct Case {
      int side;
      double low;
      double high;
    };
    for (const Case& c : {Case{1, 0, 1}, Case{-1, 1, 2}}) {
      SCOPED_TRACE(c.side);
      CutBox box(factory);
      KyrBody* sewn = nullptr;
      EXPECT_EQ(RunStopOf([&] {
                  sewn = toolbox.SewSkin(box.solid.BodyItf(), box.skin.BodyItf(), c.side);
                }),
                "");
      ASSERT_NE(sewn, nullptr);
      KyrListPtrKyrCell faces;
      KyrListPtrKyrCell volumes;
      sewn->GetAllCells(faces, 2);
      sewn->GetAllCells(volumes, 3);
      EXPECT_EQ(faces.Size(), 6);
      ASSERT_EQ(volumes.Size(), 1);
      KyrMathBox kept;
      KyrOrxTopologyImpl::GetImplementVqCell(volumes[1])->GetBoundingBox(kept);
      EXPECT_NEAR(kept.GetLow().GetX(), c.low, 1e-3);
      EXPECT_NEAR(kept.GetHigh().GetX(), c.high, 1e-3);
      EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdMultiVolume"), multiVolumes);
    }
    ::SetFactory(nullptr);
  }
  ExpectNoneLeftSince(before);
}

// Both inputs frozen: the run copies each frozen face it cuts and leaves the inputs as they were.
// The journal of either half passes the check against the box and the wall as given (each face
// of the result traced back to them, each face of the box deleted or carried into the result),
// and no longer names the copies made on the way.
TEST(KyrTopologicalOperatorSewSkinRelease, FrozenInputs_TheJournalPassesItsCheck) {
  for (int side : {1, -1}) {
    SCOPED_TRACE(side);
    KyrGeoFactory factory;
    KyrSoftwareConfiguration configuration;
    KyrOrxJournalList journal(&configuration);
    KyrTopData data{&configuration, &journal};
    KyrTopBooleanOperator toolbox{&factory, &data, nullptr};
    {
      CutBox box(factory);
      box.solid.Body()->Completed(1, "Test", &data);
      box.skin.Body()->Completed(1, "Test", &data);
      KyrBody* sewn = nullptr;
      EXPECT_EQ(
          RunStopOf([&] { sewn = toolbox.SewSkin(box.solid.BodyItf(), box.skin.BodyItf(), side); }),
          "");
      ASSERT_NE(sewn, nullptr);
      // The skin is declared as the sewing operator declares it: the result's face made of it
      // is its creation.
      auto* checker = new KyrTopCheckJournal(&journal, sewn);
      checker->AddInputBody(box.solid.BodyItf(), KyrTopCheckJournalType_CopyMode);
      checker->AddInputBody(box.skin.BodyItf(), KyrTopCheckJournalType_NoCopyMode);
      KyrTopCheckJournal::SetThrowOnError(2);
      KyrOrxOutput::RedirectStandardToStrings(true);
      EXPECT_EQ(RunStopOf([&] { checker->Check(); }), "");
      KyrOrxOutput::RedirectStandardToStrings(false);
      KyrTopCheckJournal::UnsetThrowOnError();
      checker->Release();
      // What the journal makes of each face of the box is a face of the result: the copy made
      // on the way is named no more.
      KyrListPtrKyrCell boxFaces;
      KyrListPtrKyrCell sewnFaces;
      box.solid.BodyItf()->GetAllCells(boxFaces, 2);
      sewn->GetAllCells(sewnFaces, 2);
      for (int i = 1; i <= boxFaces.Size(); ++i) {
        KyrListPtrKyrIOrxObject lasts;
        journal.FindLasts(boxFaces[i], lasts);
        for (int k = 1; k <= lasts.Size(); ++k)
          EXPECT_GT(sewnFaces.Locate(dynamic_cast<KyrCell*>(lasts[k])), 0) << i << " " << k;
      }
    }
    ::SetFactory(nullptr);
  }
}

}  // namespace
