// Face propagation on the cube: tangency across smooth edges only, the result body, the
// diagnosis wires where the propagation stopped, choices, stopping faces and bad inputs.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSharpnessTestShapes.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopPropagationFace.h"
#include "KyrtfoProjectPilot.h"
#include "KyrTopSharpness.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

class KyrTopPropagationFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The cube's faces in fixture order: z = 0, z = 1, y = 0, y = 1, x = 0, x = 1.
  KyrFace* F(int i) { return FaceItf(cube_.faces[i]); }
  void VerticalEdgesSmooth() { DeclareVerticalEdges(brep_, cube_, KyrTopSharpness::kSmooth); }
  std::unique_ptr<KyrTopPropagationFace> Make(std::initializer_list<KyrFace*> start,
                                              KyrOrxJournalList* journal = nullptr) {
    KyrListPtrKyrFace faces;
    for (KyrFace* face : start) faces.Append(face);
    KyrTopData data(configuration_, journal);
    return std::unique_ptr<KyrTopPropagationFace>(
        KyrCreatePropagationFace(&factory_, &data, brep_.BodyItf(), &faces));
  }
  static std::set<KyrFace*> FacesOf(KyrBody* body) {
    std::set<KyrFace*> faces;
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, 2);
    for (KyrCell* cell : cells) faces.insert(dynamic_cast<KyrFace*>(cell));
    return faces;
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// With the vertical edges smooth, the side face y = 0 reaches the four side faces: the result
// body holds them, the propagated faces are the three others, and the propagation stopped on
// the top and bottom rims: two diagnosis bodies of code 1, each a closed wire of four edges,
// whether the propagated faces (which take the start face out of the tangency set) are asked
// before the diagnoses or not.
TEST_F(KyrTopPropagationFaceTest, SideFace_FourSideFacesAndTwoDiagnosisBodies) {
  VerticalEdgesSmooth();
  KyrOrxJournalList journal;
  auto op = Make({F(2)}, &journal);
  EXPECT_STREQ(op->GetOperatorId(), "TopPropagationFace");
  EXPECT_EQ(op->Run(), 1);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(FacesOf(result), (std::set<KyrFace*>{F(2), F(3), F(4), F(5)}));
  KyrListPtrKyrFace propagated;
  op->GetPropagatedFaces(propagated);
  EXPECT_EQ(std::set<KyrFace*>(propagated.begin(), propagated.end()),
            (std::set<KyrFace*>{F(3), F(4), F(5)}));
  KyrRawCollint codes;
  KyrListPtrKyrBody bodies;
  op->GetDiagnoses(codes, bodies);
  ASSERT_EQ(codes.Size(), 2);
  ASSERT_EQ(bodies.Size(), 2);
  std::set<double> heights;
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(codes[i], 1);
    ASSERT_EQ(bodies[i]->GetNbDomains(), 1);
    auto* wire = dynamic_cast<KyrWire*>(bodies[i]->GetDomain(1));
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqWire(wire)->GetNbCells(), 4);
    EXPECT_TRUE(wire->IsClosed());
  }
  // Asked again: the same diagnoses appended once more, not computed again.
  op->GetDiagnoses(codes, bodies);
  EXPECT_EQ(bodies.Size(), 4);
  EXPECT_EQ(bodies[3], bodies[1]);
  // The journal keeps the four faces and makes the eight rim edges from their input faces.
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  EXPECT_EQ(items.size(), 4u + 8u);
  EXPECT_EQ(op->Run(), 1);  // a second run does nothing
  auto diagnosesFirst = Make({F(2)});
  diagnosesFirst->Run();
  ASSERT_NE(diagnosesFirst->GetResult(), nullptr);
  KyrRawCollint firstCodes;
  KyrListPtrKyrBody firstBodies;
  diagnosesFirst->GetDiagnoses(firstCodes, firstBodies);
  EXPECT_EQ(firstBodies.Size(), 2);
}

// Every edge sharp: the start face alone, one diagnosis body of its four edges; sharp convex
// edges are crossed when that convexity is asked, reaching the whole cube without diagnosis.
TEST_F(KyrTopPropagationFaceTest, SharpEdges_StopOrAreCrossedByConvexity) {
  auto alone = Make({F(0)});
  alone->Run();
  EXPECT_EQ(FacesOf(alone->GetResult()), (std::set<KyrFace*>{F(0)}));
  KyrRawCollint codes;
  KyrListPtrKyrBody bodies;
  alone->GetDiagnoses(codes, bodies);
  ASSERT_EQ(bodies.Size(), 1);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqWire(dynamic_cast<KyrWire*>(bodies[1]->GetDomain(1)))
                ->GetNbCells(),
            4);
  auto convex = Make({F(0)});
  convex->SetPropagateOnSharpEdgesUsingConvexity(KyrTopSharpness::kConvex);
  convex->Run();
  KyrListPtrKyrFace propagated;
  convex->GetPropagatedFaces(propagated);
  EXPECT_EQ(propagated.Size(), 5);
  auto concave = Make({F(0)});
  concave->SetPropagateOnSharpEdgesUsingConvexity(KyrTopSharpness::kConcave);
  concave->Run();
  propagated.RemoveAll();
  concave->GetPropagatedFaces(propagated);
  EXPECT_EQ(propagated.Size(), 0);
}

// Filters and choices: a stopping face is never entered, a stopping edge never crossed;
// complementary mode gives the faces not selected; choice 0 reaches every connected face;
// choice -1 keeps the face without propagating from it.
TEST_F(KyrTopPropagationFaceTest, FiltersAndChoices) {
  VerticalEdgesSmooth();
  auto stopped = Make({F(2)});
  KyrListPtrKyrFace stop;
  stop.Append(F(3));
  stopped->SetStoppingFaces(stop);
  stopped->Run();
  EXPECT_EQ(FacesOf(stopped->GetResult()), (std::set<KyrFace*>{F(2), F(4), F(5)}));

  // Stopping edges are never crossed, though smooth: the face x = 1 beyond both is not reached.
  auto edgeStopped = Make({F(2)});
  KyrListPtrKyrEdge stopEdges;
  for (double y : {0.0, 1.0})
    stopEdges.Append(EdgeItf(brep_.Edge(KyrMathPoint(1, y, 0), KyrMathPoint(1, y, 1))));
  edgeStopped->SetStoppingEdges(stopEdges);
  edgeStopped->Run();
  EXPECT_EQ(FacesOf(edgeStopped->GetResult()), (std::set<KyrFace*>{F(2), F(3), F(4)}));

  auto complement = Make({F(2)});
  complement->SetComplementaryMode(1);
  complement->Run();
  EXPECT_EQ(FacesOf(complement->GetResult()), (std::set<KyrFace*>{F(0), F(1)}));

  auto point = Make({F(0), F(1)});
  KyrRawCollint choices;
  choices.Append(0);
  choices.Append(-1);
  point->SetChoicesOfPropagation(&choices);
  point->Run();
  EXPECT_EQ(FacesOf(point->GetResult()).size(), 6u);
}

// A sharp edge of unknown convexity is not crossed when no convexity is asked (0 means none,
// not "unknown"): vertical edges declared sharp without convexity keep the side face alone.
TEST_F(KyrTopPropagationFaceTest, SharpEdgeOfUnknownConvexity_NotCrossedWithoutAConvexity) {
  DeclareVerticalEdges(brep_, cube_, KyrTopSharpness::kSharp);
  auto op = Make({F(2)});
  op->Run();
  EXPECT_EQ(FacesOf(op->GetResult()), (std::set<KyrFace*>{F(2)}));
}

// Bad inputs: a repeated or null start face, a body of another factory, a choice list of the
// wrong length or with a value outside -1..1 raise "TopOpIntInvalidInput".
TEST_F(KyrTopPropagationFaceTest, BadInputs_InvalidInput) {
  auto message = [](const std::function<void()>& work) -> std::string {
    try {
      work();
    } catch (KyrTopOpInError& error) {
      std::string id = error.GetMessageId();
      error.Flush();
      return id;
    }
    return "";
  };
  EXPECT_EQ(message([&] { Make({F(0), F(0)}); }), "TopOpIntInvalidInput");
  EXPECT_EQ(message([&] { Make({nullptr}); }), "TopOpIntInvalidInput");
  KyrGeoFactory other;
  EXPECT_EQ(message([&] {
              KyrListPtrKyrFace faces;
              faces.Append(F(0));
              KyrTopData data(configuration_);
              delete KyrCreatePropagationFace(&other, &data, brep_.BodyItf(), &faces);
            }),
            "TopOpIntInvalidInput");
  auto op = Make({F(0), F(1)});
  KyrRawCollint shortList;
  shortList.Append(1);
  EXPECT_EQ(message([&] { op->SetChoicesOfPropagation(&shortList); }), "TopOpIntInvalidInput");
  KyrRawCollint wrong;
  wrong.Append(1);
  wrong.Append(3);
  EXPECT_EQ(message([&] { op->SetChoicesOfPropagation(&wrong); }), "TopOpIntInvalidInput");
}

// Under the cell-manifold rule of mode 1 with the face-editing project 15 on, the canonical
// propagation leaves out the faces made on planes: from a side face whose vertical edges are
// smooth, the allowed side faces are reached with the project off, none with it on.
TEST_F(KyrTopPropagationFaceTest, CanonicalRule_LeavesOutFacesOnPlanes) {
  VerticalEdgesSmooth();
  KyrtfoProjectPilotHooks::Reload();
  for (bool project : {false, true}) {
    SCOPED_TRACE(project);
    SetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(15), project ? 1 : 0);
    auto op = Make({F(2)});
    KyrListPtrKyrFace allowed;
    for (int i : {3, 4, 5}) allowed.Append(F(i));
    op->SetAllowedFaces(allowed);
    op->SetCellManifoldCreationRule(1, 1);
    op->Run();
    KyrListPtrKyrFace propagated;
    op->GetPropagatedFaces(propagated);
    const std::set<KyrFace*> expected =
        project ? std::set<KyrFace*>() : std::set<KyrFace*>{F(3), F(4), F(5)};
    EXPECT_EQ(std::set<KyrFace*>(propagated.begin(), propagated.end()), expected);
  }
  KyrtfoProjectPilotHooks::Reload();
}

}  // namespace
