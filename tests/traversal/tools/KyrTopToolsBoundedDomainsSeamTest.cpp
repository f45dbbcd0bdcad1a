// The domains bounded by a cell through KyrTopTools::GetBoundedDomains on the seam face: a
// domain that the cell bounds twice is one answer, without orientation.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTopTools.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

using P = KyrMathPoint;

class KyrTopToolsBoundedDomainsSeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    face_ = brep_.MakeSeamFace();
    loop_ = static_cast<KyrDomain*>(KyrTestBrep::Loops(face_)[0]->GetInterface());
  }
  static KyrCell* CellItf(KyrVqTopology* cell) {
    return dynamic_cast<KyrCell*>(cell->GetInterface());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* face_ = nullptr;
  KyrDomain* loop_ = nullptr;
};

TEST_F(KyrTopToolsBoundedDomainsSeamTest, SeamEdge_TheLoopOnceWithBothSides) {
  KyrDomain* domains[3] = {};
  short orientations[3] = {7, 7, 7};
  ASSERT_EQ(KyrTopTools::GetBoundedDomains(CellItf(brep_.SeamEdge()), brep_.BodyItf(), domains,
                                           orientations, 3),
            1);
  EXPECT_EQ(domains[0], loop_);
  EXPECT_EQ(orientations[0], 2);
  EXPECT_EQ(domains[1], nullptr);
  EXPECT_EQ(orientations[1], 7);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrTopToolsBoundedDomainsSeamTest, BorderEdge_TheLoopOnceWithItsSide) {
  KyrDomain* domains[2] = {};
  short orientations[2] = {7, 7};
  ASSERT_EQ(KyrTopTools::GetBoundedDomains(CellItf(brep_.Edge(P(0, 0, 0), P(1, 0, 0))),
                                           brep_.BodyItf(), domains, orientations, 2),
            1);
  EXPECT_EQ(domains[0], loop_);
  EXPECT_TRUE(orientations[0] == 1 || orientations[0] == -1) << orientations[0];
  // Without room the count is still answered and nothing written.
  KyrDomain* none[1] = {nullptr};
  EXPECT_EQ(
      KyrTopTools::GetBoundedDomains(CellItf(brep_.SeamEdge()), brep_.BodyItf(), none, nullptr, 0),
      1);
  EXPECT_EQ(none[0], nullptr);
  // The face itself bounds no domain here (it belongs to no shell).
  EXPECT_EQ(
      KyrTopTools::GetBoundedDomains(CellItf(face_), brep_.BodyItf(), domains, orientations, 2), 0);
}

}  // namespace
