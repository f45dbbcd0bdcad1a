// The unlimited plane bodies of the split tools: which bodies are single planar face bodies and
// with which orientation, the body made on the whole plane, and the journal of the replacement.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrUnlimitedPlaneBodiesForSplit.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

class KyrUnlimitedPlaneBodiesForSplitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // A body of one shell holding the unit square of the plane z = 0.5, the face given
  // `onPlane` against its plane and `inShell` in its shell.
  static void SquareFace(KyrTestBrep& brep, short onPlane, short inShell) {
    KyrVqFace* face =
        brep.MakeFace(KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, onPlane);
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, inShell);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrGeoFactory factory_;
};

struct SingleFaceCase {
  const char* what;
  int kind;  // 0 one square face, 1 the open shell of five faces, 2 a closed box
  short onPlane, inShell;
  bool single;
  unsigned char reversed;
};

// A single planar face body gives its plane and the orientation product; others give null and
// leave the flag 0. The unlimited body covers the plane's maximal limits.
TEST_F(KyrUnlimitedPlaneBodiesForSplitTest, SingleFaceBodies_PlaneOrientationAndUnlimitedBody) {
  for (const SingleFaceCase& c :
       {SingleFaceCase{"direct", 0, 1, 1, true, 0},
        SingleFaceCase{"reversed in its shell", 0, 1, -1, true, 1},
        SingleFaceCase{"reversed on its plane", 0, -1, 1, true, 1},
        SingleFaceCase{"reversed twice", 0, -1, -1, true, 0},
        SingleFaceCase{"five faces", 1, 1, 1, false, 0},
        SingleFaceCase{"closed box", 2, 1, 1, false, 0}}) {
    SCOPED_TRACE(c.what);
    KyrTestBrep brep(factory_);
    if (c.kind == 0) SquareFace(brep, c.onPlane, c.inShell);
    if (c.kind == 1) brep.MakeOpenShell();
    if (c.kind == 2) brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    short orientation = 0;
    KyrFace* face = nullptr;
    KyrSurface* plane = GetPlaneOfSingleFaceBody(brep.BodyItf(), &orientation, &face);
    EXPECT_EQ(plane != nullptr, c.single);
    EXPECT_EQ(IsPlaneSplitCandidate(brep.BodyItf()), c.single);
    unsigned char reversed = 7;
    KyrBody* unlimited = CreateBodyByUnlimitingPlanesForSplit(&factory_, configuration_,
                                                              brep.BodyItf(), nullptr, reversed);
    EXPECT_EQ(reversed, c.reversed);
    EXPECT_EQ(unlimited != nullptr, c.single);
    if (!c.single) continue;
    EXPECT_EQ(orientation, c.reversed ? -1 : 1);
    EXPECT_TRUE(IsPlane(plane));
    ASSERT_NE(face, nullptr);
    ASSERT_NE(unlimited, nullptr);
    const KyrTestSolid solid = KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(unlimited));
    EXPECT_EQ(solid.cells[2], 1);
    KyrSurLimits max;
    static_cast<KyrPlane*>(plane)->GetMaxLimits(max);
    double lowU = 0, lowV = 0, highU = 0, highV = 0;
    max.GetExtremities(lowU, lowV, highU, highV);
    EXPECT_NEAR(solid.hi[0] - solid.lo[0], highU - lowU, 1e-6 * (highU - lowU));
    EXPECT_NEAR(solid.lo[2], 0.5, 1e-9);
    // The made face is unbounded: it is no candidate of the plane path itself.
    EXPECT_FALSE(IsPlaneSplitCandidate(unlimited));
  }
  EXPECT_EQ(GetPlaneOfSingleFaceBody(nullptr), nullptr);
  EXPECT_FALSE(IsPlane(nullptr));
  EXPECT_FALSE(IsPlaneSplitCandidate(nullptr));
}

// The replacement of a face is journaled as one item of type 23 from the face to the new face,
// with the other new cells made from it; without a face every new cell is made from nothing.
TEST_F(KyrUnlimitedPlaneBodiesForSplitTest, Journal_ReplacementOfTheFace) {
  KyrTestBrep brep(factory_);
  SquareFace(brep, 1, 1);
  KyrFace* face = nullptr;
  KyrSurface* plane = GetPlaneOfSingleFaceBody(brep.BodyItf(), nullptr, &face);
  ASSERT_NE(plane, nullptr);
  for (bool withFace : {true, false}) {
    SCOPED_TRACE(withFace ? "with the face" : "without face");
    KyrOrxJournalList journal(configuration_);
    KyrBody* body = CreateUnlimitedPlaneBodyFromSurface(&factory_, configuration_, plane, &journal,
                                                        withFace ? face : nullptr);
    ASSERT_NE(body, nullptr);
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    ASSERT_FALSE(items.empty());
    int replacements = 0, creations = 0;
    for (KyrOrxJournalItem* item : items) {
      if (item->GetType() == 23 || item->GetType() == 24) {
        ++replacements;
        EXPECT_EQ(item->GetType(), 23);
        ASSERT_EQ(item->GetFirstObjs().Size(), 1);
        EXPECT_EQ(item->GetFirstObjs()[1], face);
        EXPECT_EQ(item->GetLastObjs().Size(), 1);
      } else {
        ++creations;
        EXPECT_EQ(item->GetFirstObjs().Size(), withFace ? 1 : 0);
      }
    }
    EXPECT_EQ(replacements, withFace ? 1 : 0);
    EXPECT_GT(creations, 0);  // the edges and vertices of the new face
  }
  // A missing argument is a null report and no body.
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(CreateUnlimitedPlaneBody(nullptr, configuration_, plane), nullptr);
  EXPECT_EQ(CreateUnlimitedPlaneBody(&factory_, nullptr, plane), nullptr);
  EXPECT_EQ(CreateUnlimitedPlaneBody(&factory_, configuration_, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 3);
}

}  // namespace
