// The booleans of two skins that touch along an edge only: two unit squares of the plane z = 0
// side by side, and two unit squares in perpendicular planes meeting along an edge. Each road
// cuts the squares by each other along their common edge and finds, through that edge, how the
// second square turns against the first; the other operations keep what each square owns.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// A configuration whose level of "Orx_Versionning_BooleanFace_CommonEdge" is `level` (the
// newest behaviour when negative), with a journal.
struct Configured {
  explicit Configured(int level) {
    if (level >= 0) configuration->SetOrxLevel("Orx_Versionning_BooleanFace_CommonEdge", level);
    configuration->Release();
  }
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal{configuration};
  KyrTopData data{configuration, &journal};
};

// The unit square at `origin` spanned by `u` and `v` as the one face of a shell of the body of
// `brep` (located 3).
void Square(KyrTestBrep& brep, const KyrMathPoint& origin, const KyrMathVector& u,
            const KyrMathVector& v) {
  KyrVqFace* face = brep.MakeFace(origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
}

struct TouchCase {
  const char* what;
  bool perpendicular;  // the second square stands on the first one's side x = 1
  int level;           // of "Orx_Versionning_BooleanFace_CommonEdge", newest when negative
  int domains;         // of the union
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.what; }

class KyrTopTouchingSkinsTest : public ::testing::TestWithParam<TouchCase> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    Square(a_, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    if (GetParam().perpendicular)
      Square(b_, KyrMathPoint(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1));
    else
      Square(b_, KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  }
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

// The union keeps both squares whole. Side by side (the common edge seen on opposite sides) the
// second square keeps its orientation; standing up (the edge seen on the same side) it is turned
// over, so that the shell's two faces face the same side of the corner: the first square's
// normal is +z exactly when the second's is -x. Below the common-edge level each square is a
// shell of its own.
TEST_P(KyrTopTouchingSkinsTest, UnionKeepsBothSquaresOrientedAlike) {
  const TouchCase& c = GetParam();
  Configured setup(c.level);
  KyrTopologicalOperator t(&factory_, &setup.data, nullptr, nullptr);
  KyrBody* result = nullptr;
  try {
    result = t.Union(a_.BodyItf(), b_.BodyItf(), nullptr);
  } catch (const KyrError& error) {
    FAIL() << error.GetText();
  }
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  ASSERT_EQ(result->GetNbDomains(), c.domains);
  double area = 0;
  int up = 0;    // faces of z = 0 whose normal in their shell is +z
  int down = 0;  // and -z
  int west = 0;  // faces of x = 1 whose normal in their shell is -x
  int east = 0;  // and +x
  for (int d = 1; d <= result->GetNbDomains(); ++d) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(result->GetDomain(d));
    ASSERT_NE(domain, nullptr);
    KyrListPtrKyrCell faces;
    domain->GetAllCells(faces, 2);
    for (int i = 1; i <= faces.Size(); ++i) {
      KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(static_cast<KyrFace*>(faces[i]));
      ASSERT_NE(face, nullptr);
      short orientation = 0;
      ASSERT_NE(domain->GetCellRank(faces[i], &orientation), 0);
      area += face->CalcArea();
      KyrSurParam middle;
      face->EstimateCenterParam(middle);
      KyrMathVector normal;
      face->EvalNormal(middle, normal);
      const double z = normal.GetZ() * orientation;
      const double x = normal.GetX() * orientation;
      up += z > 0.99;
      down += z < -0.99;
      west += x < -0.99;
      east += x > 0.99;
    }
  }
  EXPECT_NEAR(area, 2.0, 1e-9);
  if (c.perpendicular) {
    EXPECT_EQ(up + down, 1);
    EXPECT_EQ(west + east, 1);
    if (c.domains == 1) {
      EXPECT_EQ(up, west);
    }
  } else {
    EXPECT_EQ(west + east, 0);
    EXPECT_EQ(down, 0);
    EXPECT_GE(up, 1);
  }
  EXPECT_EQ(a_.BodyItf()->GetNbDomains(), 1);
  EXPECT_EQ(b_.BodyItf()->GetNbDomains(), 1);
}

// The squares share no area: the intersection is empty, the difference is the first square
// whole, and the symmetric difference keeps each square in a shell of its own.
TEST_P(KyrTopTouchingSkinsTest, OtherOperationsKeepWhatEachSquareOwns) {
  using Entry =
      KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*, KyrListPtrDynBoolSharedFaceData*);
  struct Operation {
    const char* name;
    Entry entry;
    int faces;
    int domains;
  };
  const Operation operations[] = {{"inter", &KyrTopologicalOperator::Inter, 0, 0},
                                  {"diff", &KyrTopologicalOperator::Diff, 1, 1},
                                  {"delta", &KyrTopologicalOperator::Delta, 2, 2}};
  for (const Operation& operation : operations) {
    SCOPED_TRACE(operation.name);
    Configured setup(GetParam().level);
    KyrTopologicalOperator t(&factory_, &setup.data, nullptr, nullptr);
    KyrBody* result = nullptr;
    try {
      result = (t.*operation.entry)(a_.BodyItf(), b_.BodyItf(), nullptr);
    } catch (const KyrError& error) {
      ADD_FAILURE() << error.GetText();
      continue;
    }
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    KyrListPtrKyrCell faces;
    result->GetAllCells(faces, 2);
    EXPECT_EQ(faces.Size(), operation.faces);
    EXPECT_EQ(result->GetNbDomains(), operation.domains);
    if (operation.faces == 1) {
      KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(static_cast<KyrFace*>(faces[1]));
      ASSERT_NE(face, nullptr);
      EXPECT_NEAR(face->CalcArea(), 1.0, 1e-9);
      KyrMathPoint center;
      face->EstimateCenter(center);
      EXPECT_NEAR(center.GetX(), 0.5, 1e-9);
      EXPECT_NEAR(center.GetZ(), 0.0, 1e-9);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

const int kDomainRoad = KyrOrxVersionLevel_BooleanFace_ThroughCompatible - 1;
const int kBelowCommonEdge = KyrOrxVersionLevel_BooleanFace_CommonEdge - 1;

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopTouchingSkinsTest,
    ::testing::Values(TouchCase{"SideBySideThroughTheFusion", false, -1, 1},
                      TouchCase{"StandingThroughTheFusion", true, -1, 1},
                      TouchCase{"SideBySideByDomains", false, kDomainRoad, 1},
                      TouchCase{"StandingByDomains", true, kDomainRoad, 1},
                      TouchCase{"SideBySideByDomainsBelowCommonEdge", false, kBelowCommonEdge, 2},
                      TouchCase{"StandingByDomainsBelowCommonEdge", true, kBelowCommonEdge, 2}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return info.param.what; });

}  // namespace
