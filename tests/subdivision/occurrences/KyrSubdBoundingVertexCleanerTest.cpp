// The cleaner of a bounding vertex at the end of a subdivision: what it reports in mode -1,
// what it removes in mode 1, and that it answers FALSE whenever something had been left.

#include <gtest/gtest.h>

#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::Occurrence;

namespace {

class KyrSubdBoundingVertexCleanerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cell_ = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    cell_->LinkOccurence(&vertex_);
  }
  void TearDown() override {
    vertex_.CleanTwin(KyrSubdBooleanTrue);
    cell_->RemoveOccurence(&vertex_, 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  /// Twin data, two intersection vertices placed at the vertex and a touched class.
  void LeaveEverything() {
    vertex_.CreateTwinData();
    vertex_.LinkIsoDimContent(&first_, 0);
    vertex_.LinkIsoDimContent(&second_, 0);
    cell_->SetTouched(true);
  }

  /// The cleaner's answer with its trace.
  KyrSubdBoolean Clean(int mode, KyrSubdArrayOccurenceP* collected, std::string& trace) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    const KyrSubdBoolean answer = vertex_.SubdCleaner(mode, collected);
    trace = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    return answer;
  }

  KyrGeoFactory factory_;
  KyrVqVertex* cell_ = nullptr;
  KyrSubdBoundingVertex vertex_;
  Occurrence first_{"IV", 0};
  Occurrence second_{"IV", 0};
};

}  // namespace

TEST_F(KyrSubdBoundingVertexCleanerTest, NothingLeft_AnswersTrueInEveryMode) {
  std::string trace;
  for (int mode : {1, -1, 0}) {
    EXPECT_EQ(Clean(mode, nullptr, trace), KyrSubdBooleanTrue) << mode;
    EXPECT_EQ(trace, "") << mode;
  }
}

TEST_F(KyrSubdBoundingVertexCleanerTest, ReportMode_WritesOneLinePerLeftoverAndKeepsThem) {
  LeaveEverything();
  const std::string tag = std::to_string(cell_->GetTag());
  std::string trace;
  EXPECT_EQ(Clean(-1, nullptr, trace), KyrSubdBooleanFalse);
  EXPECT_EQ(trace, " **** SubdCleaner : Vertex [" + tag + "] remains Twin Data\n" +
                       " **** SubdCleaner : Vertex [" + tag + "] remains 2 Iso Dim \n" +
                       " **** SubdCleaner : Vertex [" + tag + "] remains Touched Status\n");
  EXPECT_NE(vertex_.GetTwinData(), nullptr);
  EXPECT_EQ(vertex_.GetIsoDimContentsCount(), 2);
  EXPECT_TRUE(cell_->IsTouched());
  // Another mode only reads.
  EXPECT_EQ(Clean(0, nullptr, trace), KyrSubdBooleanFalse);
  EXPECT_EQ(trace, "");
  EXPECT_EQ(vertex_.GetIsoDimContentsCount(), 2);
  vertex_.UnlinkIsoDimContent(&first_, 0);
  vertex_.UnlinkIsoDimContent(&second_, 0);
  vertex_.CompactIsoDimContents();
}

TEST_F(KyrSubdBoundingVertexCleanerTest, CleanMode_RemovesEverythingAndStillAnswersFalse) {
  LeaveEverything();
  KyrSubdArrayOccurenceP collected;
  collected.Add(&second_);  // already collected: not added twice
  std::string trace;
  EXPECT_EQ(Clean(1, &collected, trace), KyrSubdBooleanFalse);
  EXPECT_EQ(trace, "");
  EXPECT_EQ(vertex_.GetTwinData(), nullptr);
  EXPECT_EQ(vertex_.GetIsoDimContentsCount(), 0);
  EXPECT_FALSE(cell_->IsTouched());
  ASSERT_EQ(collected.GetCount(), 2);
  EXPECT_EQ(collected[1], &first_);
  // Cleaned, the vertex has nothing left.
  EXPECT_EQ(Clean(1, &collected, trace), KyrSubdBooleanTrue);

  // Twin data alone is a leftover too.
  vertex_.CreateTwinData();
  EXPECT_EQ(Clean(1, nullptr, trace), KyrSubdBooleanFalse);
  EXPECT_EQ(vertex_.GetTwinData(), nullptr);
}

TEST_F(KyrSubdBoundingVertexCleanerTest, CleanMode_RefusesANullPlacedVertex) {
  vertex_.LinkIsoDimContent(&first_, 0);
  (*vertex_.GetIsoDimContents())[0] = nullptr;
  EXPECT_EQ(CodeOf([&] { vertex_.SubdCleaner(1, nullptr); }), 0x2000du);
  (*vertex_.GetIsoDimContents())[0] = &first_;
  vertex_.UnlinkIsoDimContent(&first_, 0);
  vertex_.CompactIsoDimContents();
}
