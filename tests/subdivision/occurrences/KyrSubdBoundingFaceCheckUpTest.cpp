// The bounding face's self-check into a check-up report: silent on the faces of a closed cube,
// and one record per broken link of a face to its model face and shells.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqReport.h"
#include "KyrVqShell.h"
#include "KyrVq_CHECKUP.h"

namespace {

// Breaks one link of a cube face at a time, runs CheckUp and compares the names of the records
// with an expected list. Names keeps the order of the report, so a case fails on a missing, extra
// or reordered record. Links saves the face's shells before the break and restores them when its
// scope ends, while the cube still exists. The closed-cube test shows that the faces start without
// records, so those in the broken cases come from the break.
std::vector<std::string> Names(const KyrVq_CHECKUP& report) {
  std::vector<std::string> names;
  for (const KyrVqReport* record : report.GetListOfKyrVqReport())
    names.push_back(record->GetName());
  return names;
}

// The links of a face that a case breaks, put back afterwards so that the cube is taken apart
// as it was made.
struct Links {
  explicit Links(KyrSubdBoundingFace* face) : face_(face) {
    // The entries are copied out as pairs, because the break changes the topology in place.
    const KyrSubdBoundingFace::UpwardTopology& upward = face->GetUpwardTopology();
    for (int i = 0; i < upward.GetCount(); ++i)
      entries_.emplace_back(upward.GetShell(i), upward.GetTag(i));
    left_ = face->GetLeftShell();
    right_ = face->GetRightShell();
  }
  ~Links() {
    KyrSubdBoundingFace::UpwardTopology& upward = face_->GetUpwardTopology();
    // Reset drops whatever the case appended or retagged, and the saved entries then go back in
    // their first order. After ShellEnteredTwice, for example, two entries are dropped and one is
    // appended again.
    upward.Reset();
    for (const auto& [shell, tag] : entries_) upward.Append(shell, tag);
    // The side shells are stored apart from the upward entries, so they need their own restoring.
    face_->SetLeftShell(left_);
    face_->SetRightShell(right_);
  }
  KyrSubdBoundingFace* face_;
  std::vector<std::pair<KyrVqShell*, int>> entries_;
  KyrVqShell* left_;
  KyrVqShell* right_;
};

struct BrokenFace {
  // Also used as the test's name suffix, so it must be unique and hold only characters that
  // GoogleTest accepts there.
  const char* name;
  // Breaks the face of the cube's shell; `other` is a shell that holds no face.
  std::function<void(KyrSubdBoundingFace& face, KyrVqShell* shell, KyrVqShell* other)> breakIt;
  std::vector<std::string> expected;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const BrokenFace& c, std::ostream* os) { *os << c.name; }

// The TEST_F tests share this fixture but must not call GetParam, which has a value only in the
// TEST_P test.
class BoundingFaceCheckUp : public ::testing::TestWithParam<BrokenFace> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
};

// Every face of the closed cube lies once in the cube's shell, on its left, and passes.
TEST_F(BoundingFaceCheckUp, ClosedCubeFaces_RecordNothing) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  for (KyrVqFace* face : cube.faces) {
    KyrSubdBoundingFace* occurrence = face->GetSubdFace();
    ASSERT_EQ(occurrence->GetUpwardTopology().GetCount(), 1);
    ASSERT_EQ(occurrence->GetLeftShell(), cube.shells[0]);
    // A new report for each face, so that a record is blamed on the face that caused it.
    KyrVq_CHECKUP report("Face", 0);
    occurrence->CheckUp(report);
    EXPECT_EQ(Names(report), std::vector<std::string>{}) << "face " << face->GetTag();
  }
}

TEST_P(BoundingFaceCheckUp, BrokenLink_IsRecordedOnTheModelFace) {
  const BrokenFace& c = GetParam();
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqFace* face = cube.faces[2];
  KyrSubdBoundingFace* occurrence = face->GetSubdFace();
  KyrVqShell* other =
      static_cast<KyrVqShell*>(KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx));
  KyrVq_CHECKUP report("Face", 0);
  {
    // Must come before breakIt, since it saves the links as they are at this point. The closing
    // brace restores them, and the report stays readable after that.
    Links kept(occurrence);
    c.breakIt(*occurrence, cube.shells[0], other);
    occurrence->CheckUp(report);
  }
  EXPECT_EQ(Names(report), c.expected);
  for (const KyrVqReport* record : report.GetListOfKyrVqReport()) {
    // Guards the GetObject(0) call that follows.
    ASSERT_GE(record->GetNbObjects(), 1);
    EXPECT_EQ(record->GetObject(0), face);
    EXPECT_EQ(record->GetError(), 10);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingFaceCheckUp,
    ::testing::Values(BrokenFace{"TagOutOfRange",
                                 [](KyrSubdBoundingFace& f, KyrVqShell*, KyrVqShell*) {
                                   // With tag 5 the entry is invalid and no longer backs the left
                                   // shell, hence the second record.
                                   f.GetUpwardTopology().SetTag(0, 5);
                                 },
                                 {"SubdFace.InvalidUpwardEntry", "SubdFace.SideShellNotUpward"}},
                      BrokenFace{"ShellEnteredTwice",
                                 [](KyrSubdBoundingFace& f, KyrVqShell* shell, KyrVqShell*) {
                                   // The repeated entry matches the true one, shell and tag 1, so
                                   // only the repetition is recorded.
                                   f.GetUpwardTopology().Append(shell, 1);
                                 },
                                 {"SubdFace.ShellTwice"}},
                      BrokenFace{"EntryOfAShellWithoutTheFace",
                                 [](KyrSubdBoundingFace& f, KyrVqShell*, KyrVqShell* other) {
                                   // The face's own entry stays intact, so the side shells still
                                   // agree and only the added entry is recorded.
                                   f.GetUpwardTopology().Append(other, 0);
                                 },
                                 {"SubdFace.NotInShell"}},
                      BrokenFace{"EntryOnTheWrongSide",
                                 [](KyrSubdBoundingFace& f, KyrVqShell*, KyrVqShell*) {
                                   // Tag 1 is the left side, where the shell holds the face. With
                                   // 0 the entry matches neither the shell nor the left shell
                                   // link, which gives two records.
                                   f.GetUpwardTopology().SetTag(0, 0);
                                 },
                                 {"SubdFace.NotInShell", "SubdFace.SideShellNotUpward"}},
                      BrokenFace{"SameShellOnBothSides",
                                 [](KyrSubdBoundingFace& f, KyrVqShell* shell, KyrVqShell*) {
                                   // The only entry of the shell has tag 1, for the left, so the
                                   // right link has no entry behind it, besides being equal to the
                                   // left one.
                                   f.SetRightShell(shell);
                                 },
                                 {"SubdFace.SideShellNotUpward", "SubdFace.SameShellOnBothSides"}},
                      BrokenFace{"RightShellOutsideTheUpwardTopology",
                                 [](KyrSubdBoundingFace& f, KyrVqShell*, KyrVqShell* other) {
                                   // No entry is added for this shell, so the side link alone is
                                   // recorded, without a NotInShell.
                                   f.SetRightShell(other);
                                 },
                                 {"SubdFace.SideShellNotUpward"}}),
    [](const ::testing::TestParamInfo<BrokenFace>& info) { return std::string(info.param.name); });

// An engine face without model face has nothing to be checked against.
TEST_F(BoundingFaceCheckUp, WithoutModelFace_RecordsOnlyThat) {
  KyrSubdFaceSurface face;
  KyrVq_CHECKUP report("Face", 0);
  face.CheckUp(report);
  // An ASSERT, because the next line reads record 0. That record carries no object, unlike those
  // of the broken links, whose first object is the model face.
  ASSERT_EQ(Names(report), std::vector<std::string>{"SubdFace.WithoutClass"});
  EXPECT_EQ(report.GetListOfKyrVqReport()[0]->GetNbObjects(), 0);
}

}  // namespace
