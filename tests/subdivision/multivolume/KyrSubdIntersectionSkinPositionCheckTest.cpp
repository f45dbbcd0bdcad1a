// The skin's check of its propagated position against a disconnector shell: an unset position
// becomes unknown and the skin is kept; a BOUNDARY skin of several faces, asked for a report,
// writes it and is the engine's internal error; a null disconnector is refused.

#include <gtest/gtest.h>

#include <string>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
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
