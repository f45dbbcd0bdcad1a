// The decision on the face of a hole region in the healing of face boundaries: where points
// inside the hole face and the healed face lie among the other faces at a connector's model
// vertex, at the older level (the first face decides) and the newer one (two faces of a kind).

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdConnector.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGraph_HealHole.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqFace.h"

namespace {

using Loop = std::vector<std::pair<double, double>>;

class KyrSubdHealHoleDecisionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), kU, kV);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    SetFactory(nullptr);
  }
  // A square of the ground plane from (u0, v0) to (u1, v1), shifted by `shift` along u.
  KyrSubdFace* Square(double shift, double u0, double v0, double u1, double v1) {
    const Loop loop = {{shift + u0, v0}, {shift + u1, v0}, {shift + u1, v1}, {shift + u0, v1}};
    return brep_.MakeFaceOnPlane(plane_, KyrMathPoint(0, 0, 0), kU, kV, {loop})->GetSubdFace();
  }
  KyrSubdHoleDecision Decide(KyrSubdArrayConnectorP& connectors, KyrSubdFace* main,
                             KyrSubdFace* hole, int level, unsigned& code) {
    KyrSubdHoleDecision decision = KyrSubdHoleDecision::kNone;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      code = KyrSubdTest::CodeOf(
          [&] { decision = KyrSubdDecideHoleFace(connectors, main, hole, level); });
    });
    return decision;
  }

  const KyrMathVector kU{1, 0, 0};
  const KyrMathVector kV{0, 1, 0};
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPlane* plane_ = nullptr;
};

// Each row builds, at a corner of its own, the healed face [0,2]x[0,2], the hole face (inside
// it, [0,1]x[0,1], or beside it, [0,1]x[-1,0]) and a number of copies of a square around the
// corner; the connector's model vertex is the shared corner, unless the row puts it elsewhere.
TEST_F(KyrSubdHealHoleDecisionTest, FacesAtTheConnector_DropOrReplace) {
  constexpr int kOlder = 0;
  constexpr int kNewer = 32000 - 1;
  enum Copies { kHoleSquare, kMainSquare };
  struct Case {
    const char* what;
    bool holeInside;  // the hole face lies inside the healed face
    Copies copiesOf;
    int copies;
    int level;
    bool cornerShared;  // the connector stands on the corner of both faces
    KyrSubdHoleDecision expected;
    unsigned code;
  };
  const Case cases[] = {
      {"older: a face holding the hole's point drops it", true, kHoleSquare, 1, kOlder, true,
       KyrSubdHoleDecision::kDrop, 0},
      {"older: a face holding only the healed face's point replaces it", false, kMainSquare, 1,
       kOlder, true, KyrSubdHoleDecision::kReplace, 0},
      {"older: no face decides: broken", false, kHoleSquare, 0, kOlder, true,
       KyrSubdHoleDecision::kNone, 0x2000d},
      {"newer: two faces holding the hole's point drop it", true, kHoleSquare, 2, kNewer, true,
       KyrSubdHoleDecision::kDrop, 0},
      {"newer: one face is not enough", true, kHoleSquare, 1, kNewer, true,
       KyrSubdHoleDecision::kNone, 0},
      {"newer: two faces holding the healed face's point replace it", false, kMainSquare, 2,
       kNewer, true, KyrSubdHoleDecision::kReplace, 0},
      {"a connector that does not reach both faces decides nothing", true, kHoleSquare, 2, kOlder,
       false, KyrSubdHoleDecision::kNone, 0},
  };
  double shift = 0;
  for (const Case& c : cases) {
    shift += 10;
    KyrSubdFace* main = Square(shift, 0, 0, 2, 2);
    KyrSubdFace* hole = c.holeInside ? Square(shift, 0, 0, 1, 1) : Square(shift, 0, -1, 1, 0);
    for (int k = 0; k < c.copies; ++k) {
      if (c.copiesOf == kHoleSquare)
        Square(shift, 0, 0, 1, 1);
      else
        Square(shift, 0, 0, 2, 2);
    }
    KyrSubdConnector connector;
    // The corner (0, 0) of the row is on both faces; (2, 2) is on the healed face alone.
    connector._Vertex = c.cornerShared ? brep_.Vertex(KyrMathPoint(shift, 0, 0))
                                       : brep_.Vertex(KyrMathPoint(shift + 2, 2, 0));
    KyrSubdArrayConnectorP connectors;
    connectors.Add(&connector);
    unsigned code = 0;
    EXPECT_EQ(Decide(connectors, main, hole, c.level, code), c.expected) << c.what;
    EXPECT_EQ(code, c.code) << c.what;
  }
}

// Without healed face nothing is decided; a null connector and a connector without model vertex
// are broken.
TEST_F(KyrSubdHealHoleDecisionTest, NoHealedFaceOrBrokenConnectors) {
  KyrSubdFace* main = Square(0, 0, 0, 2, 2);
  KyrSubdFace* hole = Square(0, 0, 0, 1, 1);
  KyrSubdConnector bare;
  KyrSubdArrayConnectorP withNull, withBare;
  withNull.Add(nullptr);
  withBare.Add(&bare);
  unsigned code = 0;
  EXPECT_EQ(Decide(withNull, nullptr, hole, 0, code), KyrSubdHoleDecision::kNone);
  EXPECT_EQ(code, 0u);
  Decide(withNull, main, hole, 0, code);
  EXPECT_EQ(code, 0x2000du);
  Decide(withBare, main, hole, 0, code);
  EXPECT_EQ(code, 0x2000du);
}

}  // namespace
