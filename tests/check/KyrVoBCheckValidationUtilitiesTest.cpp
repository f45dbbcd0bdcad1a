// The acceptance of the intersection elements found after an operation: the old collisions by
// what the table of faces to filter says of the two faces, and the elements that the VoB option
// word leaves to the engine.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVoBOptionControl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFaceSurface.h"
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
        OldCollisionRow{"FirstReplacedOne", 3, -1,
                        "KyrIntersectionCheckUtilities::CheckSplitByIntersection", true},
        OldCollisionRow{"BothReplacedOne", 3, 4,
                        "KyrIntersectionCheckUtilities::CheckSplitByIntersection", true}),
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
  KyrOrxVoBOptionControl options;
  for (uint32_t word : {0x0u, 0x3F5u, 0xFFFFFFFFu}) {
    options.SetWord(word);
    EXPECT_EQ(KyrVoBCheckValidationUtilities::ValidateCollision(face, face, other, &options),
              KyrSubdBooleanUnset);
  }
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrVoBCheckValidationUtilities::ValidateCollision(face, face, other, nullptr);
            }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrVoBCheckValidationUtilities::ValidateCollision(nullptr, face, other, &options);
            }),
            0x2000du);
}

}  // namespace
