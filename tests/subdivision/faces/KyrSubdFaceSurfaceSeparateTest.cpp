// The separation of a face surface by another face surface, run in a session of its own: the
// two faces are intersected and prepared, and the separation stops where the faces' report of
// their cuttings is still to come; the enclosing session is left as it was.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

class KyrSubdFaceSurfaceSeparateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    a_ = first_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_ = second_.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(7, 7, 7));
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
};

// Faces apart: the separation runs through in its private session and keeps the face whole, its
// own single piece, the enclosing session and its current list coming back unchanged.
TEST_F(KyrSubdFaceSurfaceSeparateTest, FacesApart_RunsInItsOwnSessionAndKeepsTheFace) {
  KyrSubdFaceSurface* face = a_.faces[1]->GetSubdFace();
  KyrSubdFaceSurface* separator = b_.faces[0]->GetSubdFace();
  KyrSubdArrayOccurenceP results;
  KyrSubdArrayOccurenceP current;
  KyrSubdStatus status = KyrSubdStatusUnset;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    // The coupling of the faces' vertices reads the version levels of the configuration.
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_CurrentOccurences = &current;
    const int level = KyrSubdSession::GetGlobalLevel();
    EXPECT_EQ(
        NotYetBuiltMember([&] { status = face->IsSeparatedByFaceSurface(separator, results); }),
        "");
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
    EXPECT_EQ(KyrSubdSession::GetParameters(), parameters);
    EXPECT_EQ(parameters->_CurrentOccurences, &current);
    parameters->_CurrentOccurences = nullptr;
  });
  EXPECT_EQ(status, KyrSubdStatusKept);
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], face) << "uncut, the face is its own single piece";
  EXPECT_EQ(current.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A missing or collected separator is an internal error before any session opens.
TEST_F(KyrSubdFaceSurfaceSeparateTest, NoSeparator_IsAnInternalError) {
  KyrSubdArrayOccurenceP results;
  const int level = KyrSubdSession::GetGlobalLevel();
  EXPECT_EQ(CodeOf([&] { a_.faces[0]->GetSubdFace()->IsSeparatedByFaceSurface(nullptr, results); }),
            0x2000du);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
