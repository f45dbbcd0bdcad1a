// The recycle rate: the stored objects a computed result keeps against those of a referential
// result, and the colouring of the cells a result made anew. Stored objects are those read from
// a stream; the fixture writes a cube body and a second body together and reads them into a new
// factory.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrBodyStreamFixture.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxRecycleRate.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"

namespace {

using KyrBodyStreamFixture::Read;
using KyrBodyStreamFixture::Write;

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

KyrBody* Public(KyrOrxObject* object) {
  KyrVqTopology* topology = object ? object->CastToKyrVqTopology() : nullptr;
  KyrVqBody* body = topology ? topology->CastToBody() : nullptr;
  return body ? static_cast<KyrBody*>(body->GetInterface()) : nullptr;
}

int TopologyCount(KyrBody* body) {
  std::unique_ptr<KyrOrxObjectHashTable> all(
      KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(body, 0x8000002)->GetAllTopologies());
  return all->Size();
}

class KyrOrxRecycleRateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrTestBrep cube(source_);
    cube.MakeClosedCube();
    KyrTestBrep square(source_);
    square.MakeFace(KyrMathPoint(5, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                    {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    written_ = Write({cube.Body(), square.Body()}, kKyrOrxStreamLevelModelBlocks, 0).bytes;
    const auto roots = Read(written_, stored_);
    EXPECT_EQ(roots.size(), 2u);
    cube_ = Public(roots[0]);
    square_ = Public(roots[1]);
    ASSERT_NE(cube_, nullptr);
    ASSERT_NE(square_, nullptr);
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  std::string Status() const { return KyrOrxOutput::GetOut().GetText(); }

  std::vector<uint8_t> written_;
  KyrGeoFactory source_;
  KyrGeoFactory stored_;
  KyrBody* cube_ = nullptr;
  KyrBody* square_ = nullptr;
  KyrOrxOperator op_{"TestRecycle"};
};

TEST_F(KyrOrxRecycleRateTest, ResultKeepingExactlyTheStoredObjects_Succeeds) {
  KyrOrxOutput out;
  EXPECT_EQ(KyrOrxRecycleRate::ValidateRecyclingRateIndicator(&op_, cube_, cube_, out), 1);
  const std::string text = out.GetText();
  const int n = TopologyCount(cube_);
  EXPECT_EQ(Occurrences(text, "RecyclingRateIndicator : succeeded , #  " + std::to_string(n) +
                                  "  expected reused objects (all stored and computed) \n"),
            1)
      << text;
  EXPECT_EQ(Occurrences(text, "FYI"), 0);
  EXPECT_EQ(Occurrences(text, "detailing"), 0);
  EXPECT_EQ(Occurrences(text, " => "), 0);
  const std::string count = std::to_string(n);
  EXPECT_NE(text.find("KyrOrxRecycleRate(TestRecycle)  :  succeeded Computed=" + count + "(" +
                      count + " reuse) Referential=" + count + "(" + count + " reuse) .\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(Status(), "   RecycleRate : OK\n");
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrOrxRecycleRateTest, LostObjects_FailWithTheirNamesAndTheCount) {
  // Against the second body (its face is in no shell, so the body is its one topology), the cube
  // loses that one stored object and keeps its own.
  KyrOrxOutput out;
  EXPECT_EQ(KyrOrxRecycleRate::ValidateRecyclingRateIndicator(&op_, cube_, square_, out), 0);
  std::string text = out.GetText();
  const int lost = TopologyCount(square_);
  const int won = TopologyCount(cube_);
  ASSERT_EQ(lost, 1);
  EXPECT_EQ(Occurrences(text, "succeeded , #"), 0);
  EXPECT_EQ(Occurrences(text, "   RecyclingRateIndicator detailing LOST {  "), 1);
  EXPECT_NE(text.find(" Too much REUSE objects ( " + std::to_string(won) + " ) "),
            std::string::npos)
      << "the cube's " << won << " objects are more than seventeen";
  EXPECT_NE(text.find("failed"), std::string::npos);
  EXPECT_NE(text.find(" =>  Lost=" + std::to_string(lost) + " Win=" + std::to_string(won) + " ."),
            std::string::npos)
      << text;
  EXPECT_EQ(Status(), "   RecycleRate : KO\n");

  // The other way round more than seventeen are lost: seventeen names, then the count.
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput many;
  EXPECT_EQ(KyrOrxRecycleRate::ValidateRecyclingRateIndicator(&op_, square_, cube_, many), 0);
  text = many.GetText();
  const std::size_t from = text.find("detailing LOST {  ");
  const std::size_t to = text.find(" Too much LOST objects ( " + std::to_string(won) + " ) ");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos) << text;
  const std::string names = text.substr(from, to - from);
  EXPECT_EQ(Occurrences(names, "_"), 17) << names;  // each short name is "Class_tag"
}

TEST_F(KyrOrxRecycleRateTest, ReferentialReadBesideTheComputed_ComparedByItsRecordedTags) {
  // Read again into the same factory, the copies take other tags and keep those of the record:
  // as a referential they hold the very stored objects the cube holds, and only those.
  const auto copies = Read(written_, stored_);
  ASSERT_EQ(copies.size(), 2u);
  KyrBody* copy = Public(copies[0]);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->GetBoundImplementation()->GetTag(), cube_->GetBoundImplementation()->GetTag());
  KyrOrxOutput out;
  EXPECT_EQ(KyrOrxRecycleRate::ValidateRecyclingRateIndicator(&op_, cube_, copy, out), 1);
  const std::string count = std::to_string(TopologyCount(cube_));
  EXPECT_NE(out.GetText().find("succeeded Computed=" + count + "(" + count +
                               " reuse) Referential=" + count + "(" + count + " reuse) .\n"),
            std::string::npos)
      << out.GetText();

  // Against the copy of the second body, the cube loses its one stored object, named by the
  // copy that carries its recorded tag.
  KyrOrxOutput lost;
  EXPECT_EQ(KyrOrxRecycleRate::ValidateRecyclingRateIndicator(&op_, cube_, Public(copies[1]), lost),
            0);
  const std::string name = "KyrVqBody_" + std::to_string(copies[1]->GetTag());
  EXPECT_NE(lost.GetText().find("detailing LOST {  " + name + "  }. \n"), std::string::npos)
      << lost.GetText();
  EXPECT_NE(lost.GetText().find(" Lost=1 "), std::string::npos) << lost.GetText();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrOrxRecycleRateTest, ObjectsMadeAfterTheRead_AreNotStored) {
  KyrTestBrep fresh(stored_);
  fresh.MakeClosedCube();
  KyrBody* made = fresh.BodyItf();
  KyrOrxOutput out;
  EXPECT_EQ(KyrOrxRecycleRate::ValidateRecyclingRateIndicator(&op_, made, square_, out), 0);
  const std::string text = out.GetText();
  EXPECT_NE(text.find("Computed=" + std::to_string(TopologyCount(made)) + " Referential="),
            std::string::npos)
      << "no stored topology, no reuse count: " << text;
  EXPECT_EQ(Occurrences(text, " Win="), 0);

  // The colouring marks the new cells of the made body, none of a body the inputs hold.
  KyrListPtrKyrBody inputs;
  inputs.Append(square_);
  KyrOrxRecycleRate::ComputeRecycleRate(&op_, inputs, made);
  KyrOrxRecycleRate::ComputeRecycleRate(&op_, inputs, square_);
  int r = 0, g = 0, b = 0, coloured = 0, plain = 0;
  for (KyrBody* body : {made, square_}) {
    std::unique_ptr<KyrOrxObjectHashTable> all(
        KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(body, 0x8000002)->GetAllTopologies());
    for (int i = 0; i < all->Size(); ++i) {
      KyrOrxObject* object = all->Get(i);
      const bool isCell = object->IsATypeOf(KyrOrxTopologyImpl::kCellCode);
      const bool hasColor = object->GetColor(r, g, b);
      if (body == made && isCell) {
        EXPECT_TRUE(hasColor);
        EXPECT_EQ(r * 100 + g * 10 + b, 14 * 100 + 14 * 10);
        ++coloured;
      } else {
        EXPECT_FALSE(hasColor);
        ++plain;
      }
    }
  }
  EXPECT_EQ(coloured, 8 + 12 + 6 + 1);
  EXPECT_GT(plain, 0);
}

TEST_F(KyrOrxRecycleRateTest, MissingPieces_AreNullReportsAnsweringZeroWithNothingWritten) {
  KyrOrxOutput out;
  EXPECT_EQ(KyrOrxRecycleRate::ValidateRecyclingRateIndicator(nullptr, cube_, cube_, out), 0);
  EXPECT_EQ(KyrOrxRecycleRate::ValidateRecyclingRateIndicator(&op_, nullptr, cube_, out), 0);
  EXPECT_EQ(KyrOrxRecycleRate::ValidateRecyclingRateIndicator(&op_, cube_, nullptr, out), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  EXPECT_EQ(out.GetText(), "");
  EXPECT_EQ(Status(), "");
  KyrListPtrKyrBody none;
  KyrOrxRecycleRate::ComputeRecycleRate(&op_, none, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
  KyrOrxnullHooks::Reset();
}

TEST_F(KyrOrxRecycleRateTest, ContainerNothingWasReadInto_HoldsNoStoredObjectAndLosesNone) {
  // Results built in memory: the limit is 0, no object is stored, whatever the referential.
  KyrGeoFactory plain;
  KyrTestBrep made(plain);
  made.MakeClosedCube();
  KyrTestBrep other(plain);
  other.MakeClosedCube();
  ASSERT_EQ(plain.GetStoredTagLimit(), 0);
  KyrOrxOutput out;
  EXPECT_EQ(
      KyrOrxRecycleRate::ValidateRecyclingRateIndicator(&op_, made.BodyItf(), other.BodyItf(), out),
      1);
  const std::string count = std::to_string(TopologyCount(made.BodyItf()));
  EXPECT_EQ(out.GetText(),
            "RecyclingRateIndicator : succeeded , #  0  expected reused objects (all stored and "
            "computed) \nKyrOrxRecycleRate(TestRecycle)  :  succeeded Computed=" +
                count + " Referential=" + count + " .\n");
  EXPECT_EQ(Status(), "   RecycleRate : OK\n");
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
