// The acceptance of the intersection elements found after an operation: the old collisions by
// what the table of faces to filter says of the two faces, the elements that the VoB option
// word accepts or leaves to the engine, and the walk of a confused face's loop.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVoBCheckValidationUtilities.h"
#include "KyrVqFace.h"

namespace {

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

struct OldCollisionRow {
  const char* name;
  // The faces associated with the first and the second face (indexes of the cube's faces, -1:
  // not in the table).
  int firstOld, secondOld;
  const char* owed;  // the member the answer waits for, "" when none
  bool traced;
};
void PrintTo(const OldCollisionRow& row, std::ostream* os) { *os << row.name; }

class KyrVoBOldCollision : public ::testing::TestWithParam<OldCollisionRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// Faces 0 and 1 of the cube meet in the element (face 2 stands for it); face 0 may have
// appeared (associated with itself) or replaced face 3 or 4.
TEST_P(KyrVoBOldCollision, Answer_FollowsTheTable) {
  const OldCollisionRow& row = GetParam();
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrOrxHashTableWithAssoc table;
  if (row.firstOld >= 0) table.Insert(Itf(cube.faces[0]), Itf(cube.faces[row.firstOld]));
  if (row.secondOld >= 0) table.Insert(Itf(cube.faces[1]), Itf(cube.faces[row.secondOld]));
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  const std::string owed = OwedMemberMetBy([&] {
    answer = KyrVoBCheckValidationUtilities::CheckOldCollision(
        &factory_, configuration_, cube.faces[2]->GetSubdFace(), cube.faces[0]->GetSubdFace(),
        cube.faces[1]->GetSubdFace(), &table);
  });
  EXPECT_EQ(owed, row.owed);
  if (owed.empty()) {
    EXPECT_EQ(answer, KyrSubdBooleanUnset);
  }
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(text.find("CheckOldCollision\n") != std::string::npos, row.traced) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVoBOldCollision,
    ::testing::Values(
        OldCollisionRow{"NeitherInTheTable", -1, -1, "", false},
        OldCollisionRow{"FirstAppeared", 0, 3, "", false},
        OldCollisionRow{"SecondAppeared", 3, 1, "", false},
        OldCollisionRow{"FirstReplacedOne", 3, -1, "", true},
        OldCollisionRow{"BothReplacedOne", 3, 4, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrVoBOldCollisionArguments, MissingOne_IsTheInternalError) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxHashTableWithAssoc table;
  KyrSubdOccurence* face = cube.faces[0]->GetSubdFace();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrVoBCheckValidationUtilities::CheckOldCollision(&factory, configuration, face,
                                                                face, face, nullptr);
            }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrVoBCheckValidationUtilities::CheckOldCollision(nullptr, configuration, face,
                                                                face, face, &table);
            }),
            0x2000du);
  configuration->Release();
}

// An element that is neither an intersection edge or vertex nor a confused face or edge is left
// to the engine, whatever the option word; a missing argument is the internal error.
TEST(KyrVoBValidateCollision, OtherElementsUnset_MissingArgumentRefused) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdOccurence* face = cube.faces[0]->GetSubdFace();
  KyrSubdOccurence* other = cube.faces[1]->GetSubdFace();
  for (const unsigned int word : {0x0u, 0x3F5u, 0xFFFFFFFFu}) {
    EXPECT_EQ(KyrVoBCheckValidationUtilities::ValidateCollision(face, face, other, &word),
              KyrSubdBooleanUnset);
  }
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrVoBCheckValidationUtilities::ValidateCollision(face, face, other, nullptr);
            }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              const unsigned int word = 0x3F5u;
              KyrVoBCheckValidationUtilities::ValidateCollision(nullptr, face, other, &word);
            }),
            0x2000du);
}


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
