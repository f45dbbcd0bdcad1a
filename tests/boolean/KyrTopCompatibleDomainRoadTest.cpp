// The lower-dimension booleans on the domain road (below the level at which the union, the
// intersection and the difference go through the compatible fusion, and for the delta always):
// the pieces of the operands are compared domain by domain and gathered into the result's
// domains.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

class KyrTopCompatibleDomainRoadTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ::SetFactory(nullptr);
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    ForgetOwedMembersMet();
  }

  // A configuration whose level of "Orx_Versionning_BooleanFace_CommonEdge" is `level`, with a
  // journal; the toolbox reports into it.
  struct Setup {
    explicit Setup(int level) {
      configuration->SetOrxLevel("Orx_Versionning_BooleanFace_CommonEdge", level);
      configuration->Release();
    }
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrOrxJournalList journal{configuration};
    KyrTopData data{configuration, &journal};
  };

  // The square [x, x + w] x [0, 1] of the plane z = 0 as the one face of a shell of `brep`.
  static void Skin(KyrTestBrep& brep, double x, double w = 1.0) {
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(x, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {w, 0}, {w, 1}, {0, 1}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }
  // A straight wire from `from` to `to` in `brep`.
  static void Wire(KyrTestBrep& brep, const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    wire->AddCellImpl(brep.Edge(from, to), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  }
  // The number of faces of each shell domain of `body`, in domain order.
  static std::vector<int> FacesPerShell(KyrBody* body) {
    std::vector<int> counts;
    KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
    for (int i = 1; vq && i <= vq->GetNbDomains(); ++i) {
      KyrVqShell* shell = vq->GetDomainImpl(i)->CastToShell();
      if (shell) counts.push_back(shell->GetNbFaces());
    }
    return counts;
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

const int kDomainRoad = KyrOrxVersionLevel_BooleanFace_ThroughCompatible - 1;

// The delta never simplifies: of two overlapping squares, each piece of the first that the
// second leaves is a domain of its own.
TEST_F(KyrTopCompatibleDomainRoadTest, DeltaLeavesEachPieceInADomainOfItsOwn) {
  Skin(a_, 0);
  Skin(b_, 0.5);
  Setup setup(kKyrOrxCurrentVersionLevel);
  KyrTopologicalOperator t(&factory_, &setup.data, nullptr, nullptr);
  KyrBody* result = nullptr;
  EXPECT_EQ(RunStopOf([&] { result = t.Delta(a_.BodyItf(), b_.BodyItf(), nullptr); }), "");
  ASSERT_NE(result, nullptr);
  for (int faces : FacesPerShell(result)) EXPECT_EQ(faces, 1);
  EXPECT_FALSE(FacesPerShell(result).empty());
}

// Two wires apart have no common piece: their intersection on the domain road is an empty body.
TEST_F(KyrTopCompatibleDomainRoadTest, IntersectionOfDisjointWiresIsAnEmptyBody) {
  Wire(a_, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  Wire(b_, KyrMathPoint(0, 2, 0), KyrMathPoint(1, 2, 0));
  Setup setup(kDomainRoad);
  KyrTopologicalOperator t(&factory_, &setup.data, nullptr, nullptr);
  KyrBody* result = nullptr;
  EXPECT_EQ(RunStopOf([&] { result = t.Inter(a_.BodyItf(), b_.BodyItf(), nullptr); }), "");
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, a_.BodyItf());
  EXPECT_NE(result, b_.BodyItf());
  EXPECT_EQ(result->GetNbDomains(), 0);
}

}  // namespace
