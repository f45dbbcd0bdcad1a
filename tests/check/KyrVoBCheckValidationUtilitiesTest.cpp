// The decisions of the volume-of-body check on the intersection elements of the engine's check.

#include <gtest/gtest.h>

#include <string>

#include "../subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdInternalError.h"
#include "KyrTestOwedMembers.h"
#include "KyrVoBCheckValidationUtilities.h"

namespace {

class ConfusedFace : public KyrSubdTest::Occurrence {
 public:
  KyrSubdBoolean IsCF() const override { return KyrSubdBooleanTrue; }
  // A confused face whose domains hold no loop.
  KyrVqLocatedDomains* GetDomains() override { return nullptr; }
};

// Confused faces and edges are accepted with the confusion bit 0x10 only, and named whatever
// the answer; any other element is left undecided.
TEST(KyrVoBCheckValidationUtilitiesTest, ConfusionsFollowTheConfusionBit) {
  ForgetOwedMembersMet();
  ConfusedFace face;
  KyrSubdTest::Occurrence edge("CE", 1);
  edge.SetKind(KyrSubdTest::Kind::kConfusedEdge);
  KyrSubdTest::Occurrence plain("plain", 1);
  KyrSubdTest::Occurrence a("a", 2), b("b", 2);
  struct Case {
    KyrSubdOccurence* element;
    unsigned int word;
    KyrSubdBoolean answer;
    const char* trace;
  };
  for (const Case& c : {Case{&face, 0x10, KyrSubdBooleanTrue, "ConfusedFaceFound\n"},
                        Case{&face, 0x3E5, KyrSubdBooleanUnset, "ConfusedFaceFound\n"},
                        Case{&edge, 0x3F5, KyrSubdBooleanTrue, "ConfusedEdgeFound\n"},
                        Case{&edge, 0x0, KyrSubdBooleanUnset, "ConfusedEdgeFound\n"},
                        Case{&plain, 0xFFFF, KyrSubdBooleanUnset, ""}}) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    const KyrSubdBoolean answer =
        KyrVoBCheckValidationUtilities::ValidateCollision(c.element, &a, &b, &c.word);
    const std::string trace = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(answer, c.answer) << c.word;
    EXPECT_EQ(trace, c.trace);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A confused face without a confused loop among its domains is not walked: unset, no trace.
TEST(KyrVoBCheckValidationUtilitiesTest, ConfusedFaceWithoutConfusedLoopIsUnset) {
  ForgetOwedMembersMet();
  ConfusedFace face;
  KyrSubdArrayVqCellP common(2);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(KyrVoBCheckValidationUtilities::CheckConfusedFaceOnCommonEdge(&face, &common),
            KyrSubdBooleanUnset);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Old collisions: a face that appeared in the operation (associated with itself), or faces
// with no older face, are undecided without a trace.
TEST(KyrVoBCheckValidationUtilitiesTest, OldCollisionNeedsOlderFaces) {
  ForgetOwedMembersMet();
  KyrSubdTest::Occurrence a("a", 2), b("b", 2), element("IE", 1);
  KyrOrxHashTableWithAssoc table;
  KyrGeoFactory factory;
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxOutput::RedirectStandardToStrings(true);
  // Without model cells the faces have no public face.
  EXPECT_EQ(KyrVoBCheckValidationUtilities::CheckOldCollision(&factory, configuration, &element, &a,
                                                              &b, &table),
            KyrSubdBooleanUnset);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
  KyrOrxOutput::RedirectStandardToStrings(false);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrVoBCheckValidationUtilitiesTest, MissingArgumentsAreInternalErrors) {
  KyrSubdTest::Occurrence a("a", 2), b("b", 2);
  const unsigned int word = 0x3F5;
  EXPECT_THROW(KyrVoBCheckValidationUtilities::ValidateCollision(nullptr, &a, &b, &word),
               KyrSubdInternalError);
  EXPECT_THROW(KyrVoBCheckValidationUtilities::ValidateCollision(&a, &a, &b, nullptr),
               KyrSubdInternalError);
  KyrOrxHashTableWithAssoc table;
  EXPECT_THROW(
      KyrVoBCheckValidationUtilities::CheckOldCollision(nullptr, nullptr, &a, &a, &b, &table),
      KyrSubdInternalError);
  EXPECT_THROW(KyrVoBCheckValidationUtilities::CheckConfusedFaceOnCommonEdge(nullptr, nullptr),
               KyrSubdInternalError);
}

}  // namespace
