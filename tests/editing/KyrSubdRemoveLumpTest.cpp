// Removal of lumps (the trim of a body against an empty body) on a body of two lumps, and the
// point inside a face on faces with and without holes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxRemoveWithDependencies.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqVolume.h"

namespace {

int DomainsOf(KyrBody* body) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  return vq ? vq->GetNbDomains() : -1;
}

class KyrSubdRemoveLumpTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
};

// A body of two separate boxes, one lump each, trimmed against an empty body with the second
// lump's volume to remove, the first's to keep, or nothing designated: the result holds the
// first box alone, the first box alone, or both. The result is made of nothing but itself (once
// removed with what only it holds, the factory is as before: the empty body of the trim and the
// cut are gone), and the input keeps its two lumps.
TEST_F(KyrSubdRemoveLumpTest, TwoLumps_TheTrimKeepsTheDesignatedLumps) {
  KyrTestBrep::Solid first = brep_.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  KyrTestBrep::Solid second = brep_.MakeClosedBox({3, 0, 0}, {4, 1, 1});
  ASSERT_EQ(DomainsOf(brep_.BodyItf()), 2);
  KyrCell* firstVolume = static_cast<KyrCell*>(first.volumes[0]->GetInterface());
  KyrCell* secondVolume = static_cast<KyrCell*>(second.volumes[0]->GetInterface());
  const KyrTestSolid firstBox{{8, 12, 6, 1}, 1, 1.0, {0, 0, 0}, {1, 1, 1}};
  struct Row {
    const char* name;
    std::vector<KyrCell*> removed, kept;
    KyrTestSolid result;
  };
  for (const Row& row :
       {Row{"RemoveSecond", {secondVolume}, {}, firstBox},
        Row{"KeepFirst", {}, {firstVolume}, firstBox},
        Row{"Nothing", {}, {}, {{16, 24, 12, 2}, 2, 2.0, {0, 0, 0}, {4, 1, 1}}}}) {
    SCOPED_TRACE(row.name);
    KyrTopologicalOperator toolbox(&factory_, &data_, nullptr, nullptr);
    std::vector<KyrCell*> removed = row.removed, kept = row.kept;
    const int objects = factory_.Size();
    KyrBody* result = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] {
                result = toolbox.RemoveLump(
                    brep_.BodyItf(), removed.empty() ? nullptr : removed.data(),
                    static_cast<int>(removed.size()), kept.empty() ? nullptr : kept.data(),
                    static_cast<int>(kept.size()));
              }),
              "");
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result, brep_.BodyItf());
    KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(result)),
                       row.result);
    KyrOrxObject* impl = result->GetImpl();
    KyrOrxRemoveWithDependencies(impl->GetContainer(), impl);
    EXPECT_EQ(factory_.Size(), objects);
    EXPECT_EQ(DomainsOf(brep_.BodyItf()), 2);
  }
}

// The point inside a face lies inside its outer loop and outside its holes.
struct InsideRow {
  const char* name;
  std::vector<std::vector<std::pair<double, double>>> loops;
};

void PrintTo(const InsideRow& row, std::ostream* os) { *os << row.name; }

class KyrReturnPointInsideTest : public ::testing::TestWithParam<InsideRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTopData data_;
};

TEST_P(KyrReturnPointInsideTest, ReturnPointInside_LiesInsideTheFace) {
  KyrVqFace* face = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, GetParam().loops);
  auto* itf = static_cast<KyrFace*>(face->GetInterface());
  KyrTopBooleanOperator toolbox(&factory_, &data_, nullptr);
  KyrSurParam inside(-100, -100);
  ASSERT_TRUE(toolbox.ReturnPointInside(itf, inside));
  EXPECT_EQ(toolbox.CalculatePosition(itf, inside), -1)
      << "(" << inside.GetU() << ", " << inside.GetV() << ")";
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrReturnPointInsideTest,
    ::testing::Values(InsideRow{"Square", {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}},
                      InsideRow{"LShape", {{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}}},
                      InsideRow{
                          "SquareWithAHole",
                          {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}}},
                      InsideRow{"NarrowFrame",
                                {{{0, 0}, {4, 0}, {4, 4}, {0, 4}},
                                 {{0.25, 0.25}, {0.25, 3.75}, {3.75, 3.75}, {3.75, 0.25}}}},
                      InsideRow{"FrameATenthWide",
                                {{{0, 0}, {4, 0}, {4, 4}, {0, 4}},
                                 {{0.1, 0.1}, {0.1, 3.9}, {3.9, 3.9}, {3.9, 0.1}}}},
                      InsideRow{"FrameAHundredthWide",
                                {{{0, 0}, {4, 0}, {4, 4}, {0, 4}},
                                 {{0.01, 0.01}, {0.01, 3.99}, {3.99, 3.99}, {3.99, 0.01}}}},
                      InsideRow{"TwoHoles",
                                {{{0, 0}, {6, 0}, {6, 2}, {0, 2}},
                                 {{0.5, 0.5}, {0.5, 1.5}, {2.5, 1.5}, {2.5, 0.5}},
                                 {{3.5, 0.5}, {3.5, 1.5}, {5.5, 1.5}, {5.5, 0.5}}}}),
    [](const ::testing::TestParamInfo<InsideRow>& info) { return std::string(info.param.name); });

}  // namespace
