// The healing of a face's boundaries from its graph: the answers of a graph that is not in
// flattened mode or holds no region, and the refusal of broken arguments and regions.

#include <gtest/gtest.h>

#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrSubdBottomFaceFixture.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGraph.h"
#include "KyrSubdGraphFace.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqFace.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdGraphHealTest : public KyrSubdBottomFaceFixture {
 protected:
  template <class Work>
  void InSession(Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      work();
    });
  }
  int TotalOut() const {
    return main_.GetCount() + holes_.GetCount() + nested_.GetCount() + extra_.GetCount();
  }

  KyrSubdArrayFaceP main_, holes_, nested_, extra_;
};

// Outside flattened mode the face stays (1); in flattened mode a graph without region replaces the
// face by nothing (2); an undecided mode is broken. Nothing is output in any case, whatever the
// multiple-result switch.
TEST_F(KyrSubdGraphHealTest, ModeAndEmptyGraph_DecideTheAnswer) {
  struct Case {
    KyrSubdBoolean flattened;
    int allowMultiple;
    int answer;  // 0: the internal error
  };
  const Case cases[] = {
      {KyrSubdBooleanFalse, KyrSubdBooleanFalse, 1}, {KyrSubdBooleanFalse, KyrSubdBooleanTrue, 1},
      {KyrSubdBooleanTrue, KyrSubdBooleanFalse, 2},  {KyrSubdBooleanTrue, 0, 2},
      {KyrSubdBooleanTrue, KyrSubdBooleanTrue, 2},   {KyrSubdBooleanUnset, KyrSubdBooleanTrue, 0},
  };
  for (const Case& c : cases) {
    KyrSubdGraph graph;
    graph._FlattenedMode = c.flattened;
    int answer = -7;
    unsigned code = 0;
    std::string stop;
    InSession([&] {
      stop = KyrSubdTest::NotYetBuiltMember([&] {
        code = KyrSubdTest::CodeOf([&] {
          answer = graph.HealFaceBoundaries(face_, c.allowMultiple, &main_, &holes_, &nested_,
                                            &extra_);
        });
      });
    });
    EXPECT_EQ(stop, "");
    if (c.answer == 0) {
      EXPECT_EQ(code, kAbort) << c.flattened;
    } else {
      EXPECT_EQ(code, 0u) << c.flattened;
      EXPECT_EQ(answer, c.answer) << c.flattened << " " << c.allowMultiple;
    }
    EXPECT_EQ(TotalOut(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A missing face or output array is the internal error, before anything else is read.
TEST_F(KyrSubdGraphHealTest, MissingFaceOrArray_IsTheInternalError) {
  KyrSubdGraph graph;
  graph._FlattenedMode = KyrSubdBooleanFalse;
  unsigned codes[5] = {};
  InSession([&] {
    codes[0] = KyrSubdTest::CodeOf(
        [&] { graph.HealFaceBoundaries(nullptr, 1, &main_, &holes_, &nested_, &extra_); });
    codes[1] = KyrSubdTest::CodeOf(
        [&] { graph.HealFaceBoundaries(face_, 1, nullptr, &holes_, &nested_, &extra_); });
    codes[2] = KyrSubdTest::CodeOf(
        [&] { graph.HealFaceBoundaries(face_, 1, &main_, nullptr, &nested_, &extra_); });
    codes[3] = KyrSubdTest::CodeOf(
        [&] { graph.HealFaceBoundaries(face_, 1, &main_, &holes_, nullptr, &extra_); });
    codes[4] = KyrSubdTest::CodeOf(
        [&] { graph.HealFaceBoundaries(face_, 1, &main_, &holes_, &nested_, nullptr); });
  });
  for (unsigned code : codes) EXPECT_EQ(code, kAbort);
}

// A region without outer path, or a null region, cannot be oriented: the internal error, with no
// face made.
TEST_F(KyrSubdGraphHealTest, RegionWithoutPathOrNullRegion_IsTheInternalError) {
  for (bool nullRegion : {false, true}) {
    KyrSubdGraph graph;
    graph._FlattenedMode = KyrSubdBooleanTrue;
    auto* region = nullRegion ? nullptr : new KyrSubdGraphFace;
    graph._GraphFaces.Add(region);
    unsigned code = 0;
    InSession([&] {
      code = KyrSubdTest::CodeOf(
          [&] { graph.HealFaceBoundaries(face_, 1, &main_, &holes_, &nested_, &extra_); });
    });
    EXPECT_EQ(code, kAbort) << nullRegion;
    EXPECT_EQ(TotalOut(), 0);
    graph._GraphFaces.RemoveAllFrom(0);
    delete region;
  }
}

}  // namespace
