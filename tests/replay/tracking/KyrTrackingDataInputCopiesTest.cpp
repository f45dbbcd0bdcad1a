// The comparison of recorded and replayed tracking data when the recorded input bodies are
// copies read with the reference: a source cell of the reference is the replayed input cell of
// the same recorded tag, and no other.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellTrackingData.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrOrxReplayCellMapping.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"

namespace {

KyrCell* Itf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

// Maps a reference cell to the object of the same tag in the replay's factory.
class SameTagMapping : public KyrOrxReplayCellMapping {
 public:
  SameTagMapping(KyrBody* reference, KyrBody* result, KyrGeoFactory& replay)
      : reference_(reference), result_(result), replay_(replay) {}
  void GetBodies(KyrBody*& reference, KyrBody*& result) const override {
    reference = reference_;
    result = result_;
  }
  void GetResultCells(KyrCell* cell, int, KyrListPtrKyrCell& cells) const override {
    const KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
    auto* face = impl ? dynamic_cast<KyrVqFace*>(replay_.FindObjectFromTag(impl->GetTag()))
                      : nullptr;
    if (face) cells.Append(Itf(face));
  }

 private:
  KyrBody* reference_;
  KyrBody* result_;
  KyrGeoFactory& replay_;
};

// The recorded run (input and result cubes read with the reference) and the replayed one, each
// in a factory of its own built in the same order, so that the tags agree.
class KyrTrackingDataInputCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    recordedInput_.MakeClosedCube();
    recordedResult_.MakeClosedCube();
    replayedInput_.MakeClosedCube();
    replayedResult_.MakeClosedCube();
  }

  // The source records of every face of a result, each face coming from the input face of the
  // same index, except that face 0 of the recorded result comes from input face `fromFace`.
  static void Sources(KyrCellTrackingData& data, KyrTestBrep& input, KyrTestBrep& result,
                      size_t fromFace) {
    for (size_t f = 0; f < result.Faces().size(); ++f) {
      KyrListPtrKyrCell from;
      from.Append(Itf(input.Faces()[f == 0 ? fromFace : f]));
      data.AddTrackingData(Itf(result.Faces()[f]), result.BodyItf(), input.BodyItf(), from, 0);
    }
  }

  bool Compare(size_t recordedFromFace) {
    KyrCellTrackingData reference, replayed;
    Sources(reference, recordedInput_, recordedResult_, recordedFromFace);
    Sources(replayed, replayedInput_, replayedResult_, 0);
    SameTagMapping mapping(recordedResult_.BodyItf(), replayedResult_.BodyItf(), replayFactory_);
    return KyrCellTrackingData::CompareWithResult(&mapping, &reference, &replayed);
  }

  KyrGeoFactory recordFactory_, replayFactory_;
  KyrTestBrep recordedInput_{recordFactory_}, recordedResult_{recordFactory_};
  KyrTestBrep replayedInput_{replayFactory_}, replayedResult_{replayFactory_};
};

TEST_F(KyrTrackingDataInputCopiesTest, SourceCellsOfTheCopies_MatchByTheirTag) {
  ASSERT_NE(Itf(recordedInput_.Faces()[0]), Itf(replayedInput_.Faces()[0]));
  ASSERT_EQ(Itf(recordedInput_.Faces()[0])->GetImpl()->GetTag(),
            Itf(replayedInput_.Faces()[0])->GetImpl()->GetTag());
  EXPECT_TRUE(Compare(0));
  EXPECT_FALSE(Compare(1));  // the recorded source of face 0 is another input face
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
