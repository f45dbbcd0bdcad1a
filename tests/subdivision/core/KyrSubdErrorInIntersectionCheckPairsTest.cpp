// The recovery after a failed intersection dissolves what the intersection created: an
// intersection edge takes its multi-confused partner without confused edge or container with
// it, and the partner's later entry in the list is cleared so that it is not dissolved twice.
// A cleared entry met by the scan of a later edge stops the recovery below the cleaning level
// of the healing and is passed over from it on. Each created occurrence first leaves the contents
// of its container: an intersection edge, an intersection vertex at each container dimension and
// a confused face.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"

namespace {

using KyrSubdTest::CodeOf;

class KyrSubdErrorInIntersectionCheckPairsTest : public ::testing::Test,
                                                 public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override {
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Two intersection edges paired with each other, the second multi-confused, with neither
  // confused edge nor container.
  std::pair<KyrSubdIntersectionEdge*, KyrSubdIntersectionEdge*> Pair(double a, double b) {
    auto* edge = new KyrSubdIntersectionEdge(pline_, Point(a), Point(b));
    auto* partner = new KyrSubdIntersectionEdge(pline_, Point(a), Point(b));
    edge->SetInter(partner);
    partner->SetInter(edge);
    partner->SetMultiConfused(KyrSubdBooleanTrue);
    return {edge, partner};
  }
};

TEST_F(KyrSubdErrorInIntersectionCheckPairsTest,
       PartnersLaterInTheList_DissolvedOnceWithTheirEdge) {
  struct Row {
    const char* name;
    int level;  // -1: the newest behaviour
    unsigned code;
  };
  for (const Row& row : {Row{"newest", -1, 0u},
                         Row{"below the cleaning level",
                             KyrOrxVersionLevel_XHealing_CleaningActionForDSP - 1, 0x2000du}}) {
    SCOPED_TRACE(row.name);
    KyrSubdTest::Occurrence self("T", 2);
    auto [first, firstPartner] = Pair(0.1, 0.4);
    auto [second, secondPartner] = Pair(0.5, 0.9);
    KyrSubdArrayOccurenceP created;
    for (KyrSubdOccurence* o :
         std::vector<KyrSubdOccurence*>{first, second, firstPartner, secondPartner})
      created.Add(o);
    KyrSubdArrayVqCellP cells;
    unsigned code = 0;
    RunInConfiguredSession(
        [&] {
          code = CodeOf([&] {
            EXPECT_EQ(self.ErrorInIntersectionCheck(nullptr, cells, created), KyrSubdBooleanFalse);
          });
        },
        row.level);
    EXPECT_EQ(code, row.code);
    EXPECT_EQ(created[2], nullptr) << "the first partner went with its edge";
    if (row.code == 0) {
      EXPECT_EQ(created[3], nullptr);
    } else {
      // The second edge was not reached: it and its partner are dissolved now.
      KyrSubdArrayOccurenceP rest;
      rest.Add(second);
      rest.Add(secondPartner);
      RunInConfiguredSession([&] { self.ErrorInIntersectionCheck(nullptr, cells, rest); });
      EXPECT_EQ(rest[1], nullptr);
    }
  }
}

// What the recovery asks of each created occurrence before it dissolves them: to leave the
// contents of its container. An intersection edge in a face, an intersection vertex on a bounding
// vertex, on an edge curve and in a face, and a confused face in a face each leave them and
// their container; one that is in no contents stays as it is.
TEST(KyrSubdCleanContainer, EachKindLeavesTheContentsOfItsContainer) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdFaceSurface* face = cube.faces[0]->GetSubdFace();
  KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrSubdEdge* onLoop = nullptr;
  for (int i = 0; i < model->GetOccurences().GetCount() && !onLoop; ++i)
    if (model->GetOccurences()[i]->ReturnLoop()) onLoop = model->GetOccurences()[i];
  ASSERT_NE(onLoop, nullptr);
  KyrSubdBoundingVertex* corner = onLoop->GetStart();
  ASSERT_NE(corner, nullptr);
  const int faceLower = face->GetLowerDimContentsCount();
  const int face2Below = face->GetLower2DimContentsCount();
  const int edgeLower = onLoop->GetLowerDimContentsCount();
  const int cornerIso = corner->GetIsoDimContentsCount();
  const int faceIso = face->GetIsoDimContentsCount();

  struct Row {
    const char* name;
    std::function<KyrSubdOccurence*()> make;
    std::function<int()> count;
    int before;
  };
  const std::vector<Row> rows = {
      {"edge in a face",
       [&] {
         auto* ie = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
         face->LinkLowerDimContent(ie, 0);
         return ie;
       },
       [&] { return face->GetLowerDimContentsCount(); }, faceLower},
      {"vertex on a vertex",
       [&] {
         auto* iv = new KyrSubdIntersectionVertex();
         corner->LinkIsoDimContent(iv, 0);
         return iv;
       },
       [&] { return corner->GetIsoDimContentsCount(); }, cornerIso},
      {"vertex on an edge curve",
       [&] {
         auto* iv = new KyrSubdIntersectionVertex();
         onLoop->LinkLowerDimContent(iv, 0);
         return iv;
       },
       [&] { return onLoop->GetLowerDimContentsCount(); }, edgeLower},
      {"vertex in a face",
       [&] {
         auto* iv = new KyrSubdIntersectionVertex();
         face->LinkLower2DimContent(iv, 0);
         return iv;
       },
       [&] { return face->GetLower2DimContentsCount(); }, face2Below},
      {"confused face in a face",
       [&] {
         auto* cf = new KyrSubdConfusedFace(nullptr);
         face->LinkIsoDimContent(cf, 0);
         return cf;
       },
       [&] { return face->GetIsoDimContentsCount(); }, faceIso},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdOccurence* made = row.make();
    ASSERT_EQ(row.count(), row.before + 1);
    ASSERT_NE(made->IsContainedInSomeDimContents(), 0);
    EXPECT_EQ(CodeOf([&] { made->CleanContainer(); }), 0u);
    EXPECT_EQ(row.count(), row.before);
    EXPECT_EQ(made->IsContainedInSomeDimContents(), 0);
    EXPECT_EQ(made->GetContainer(), nullptr);
    EXPECT_EQ(CodeOf([&] { made->CleanContainer(); }), 0u) << "again: nothing to leave";
    made->IsolateAndDelete();
  }
}

}  // namespace
