// The skin's check of its propagated position against a disconnector shell: an unset position
// becomes unknown and the skin is kept; a BOUNDARY skin of several faces, asked for a report,
// writes it and is the engine's internal error; a null disconnector is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

using KyrSubdTest::CodeOf;

namespace {

class KyrSubdSkinPositionCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    for (int i = 0; i < 2; ++i)
      skin_.AddBoundingFace(cube_.faces[i]->GetSubdFace(), KyrSubdBooleanTrue);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSubdIntersectionSkin skin_;
};

}  // namespace

TEST_F(KyrSubdSkinPositionCheck, UnsetPosition_BecomesUnknownAndTheSkinIsKept) {
  int status = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    // From the index past the faces nothing is propagated.
    status = skin_.CheckPositionCompatibility(cube_.shells[0], 1, 0, 2, 0);
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(skin_.GetPropagPosiVs3DDisco(), KyrSubdPositionUnknown);
  EXPECT_EQ(skin_.GetPosition(), KyrSubdPositionUnknown);
  EXPECT_EQ(CodeOf([&] { skin_.CheckPositionCompatibility(nullptr, 0, 0, 2, 0); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdSkinPositionCheck, BoundarySkinOfSeveralFaces_IsReportedWhenAsked) {
  struct Case {
    const char* name;
    int diagnose;
    unsigned code;
  };
  for (const Case& c : {Case{"silent", 0, 0u}, Case{"reported", 1, 0x2000du}}) {
    SCOPED_TRACE(c.name);
    skin_.SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
    KyrOrxOutput::RedirectStandardToStrings(true);
    unsigned code = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      code = CodeOf(
          [&] { skin_.CheckPositionCompatibility(cube_.shells[0], c.diagnose, 0, 2, 0); });
    });
    const std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(code, c.code);
    const bool reported = text.find("is positionned BOUNDARY with more than one face") !=
                          std::string::npos;
    EXPECT_EQ(reported, c.diagnose == 1) << text;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Under the debug switch "BadIntersectionSkin" the report saves the skin's faces as the shell of
// a body of their own to the model dump instead of telling how to switch it on; the error is
// raised all the same.
TEST_F(KyrSubdSkinPositionCheck, BoundarySkinOfSeveralFaces_IsSavedUnderTheDebugSwitch) {
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(), {"BadIntersectionSkin"}).c_str());
  SetFactory(&factory_);
  skin_.SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
  KyrOrxOutput::RedirectStandardToStrings(true);
  unsigned code = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    code = CodeOf([&] { skin_.CheckPositionCompatibility(cube_.shells[0], 1, 0, 2, 0); });
  });
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  SetFactory(nullptr);
  EXPECT_EQ(code, 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(text.find("ErrorOnIncompatiblePositions"), std::string::npos) << text;
  EXPECT_NE(text.find("is positionned BOUNDARY with more than one face"), std::string::npos);
  ASSERT_EQ(KyrTestModelDump::FilesIn(directory.Path()),
            std::vector<std::string>{"BadIntersectionSkin.NOrx"});
  KyrGeoFactory reading;
  std::vector<KyrOrxObject*> roots =
      KyrTestModelDump::ReadDump(directory.Path() / "BadIntersectionSkin.NOrx", reading);
  ASSERT_EQ(roots.size(), 1u);
  auto* body = dynamic_cast<KyrVqBody*>(roots[0]);
  ASSERT_NE(body, nullptr) << "one body";
  KyrSubdArrayVqShellP shells;
  body->GetShellDomains(shells);
  ASSERT_EQ(shells.GetCount(), 1);
  EXPECT_EQ(shells[0]->GetNbFaces(), 2) << "the skin's two faces";
}

namespace {

// A skin of one face on the boundary is what a boundary skin should be: asked for a report, it
// writes none and is kept.
TEST_F(KyrSubdSkinPositionCheck, BoundarySkinOfOneFace_IsNeverReported) {
  KyrSubdIntersectionSkin single;
  single.AddBoundingFace(cube_.faces[2]->GetSubdFace(), KyrSubdBooleanTrue);
  single.SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  unsigned code = 0;
  int status = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    code = CodeOf([&] { status = single.CheckPositionCompatibility(cube_.shells[0], 1, 0, 1, 0); });
  });
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(text.find("more than one face"), std::string::npos) << text;
  EXPECT_EQ(single.GetPropagPosiVs3DDisco(), KyrSubdPositionBoundary);
  single.GetSharedFaces()[0]->SetShared(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
