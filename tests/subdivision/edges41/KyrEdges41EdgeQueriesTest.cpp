// Confused edges that shrank to a point on an engine edge, and the model edge's queries about
// the wires and volumes around it: whether a volume holds it as a full wire, and the redundancy
// marks of its confused edges.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrOrxPool.h"
#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxDebug.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrVqVertex.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrLocation.h"
#include "KyrSubdArrayVqVolumeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrListPtrOf.h"
#include "KyrRawColl.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

using KyrSubdTest::CodeOf;
using KyrTestModel::ChainOf;

// ---- Degenerate confused edges -------------------------------------------------------------

// A confused edge on `host` whose limits are bound to intersection vertices lying in `first` and
// `second` (null: the limit has no intersection vertex).
struct Confusion {
  KyrSubdConfusedEdge* edge = nullptr;
  KyrSubdConfusionLimitVertex* start = nullptr;
  KyrSubdConfusionLimitVertex* end = nullptr;
  KyrSubdIntersectionVertex* a = nullptr;
  KyrSubdIntersectionVertex* b = nullptr;
};

class KyrEdges41DegenerateCETest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    for (Confusion& c : made_) {
      for (KyrSubdIntersectionVertex* iv : {c.a, c.b})
        if (iv) {
          iv->SetContainer(nullptr);
          delete iv;
        }
    }
  }

  Confusion Make(KyrSubdOccurence* first, KyrSubdOccurence* second) {
    Confusion c;
    c.edge = new KyrSubdConfusedEdge;
    c.start = new KyrSubdConfusionLimitVertex;
    c.end = new KyrSubdConfusionLimitVertex;
    c.edge->LinkStart(c.start);
    c.edge->LinkEnd(c.end);
    if (first) {
      c.a = new KyrSubdIntersectionVertex;
      c.a->SetContainer(first);
      c.start->SetLimit(c.a);
      c.a->SetConfusionLimit(0, c.start);
    }
    if (second) {
      c.b = new KyrSubdIntersectionVertex;
      c.b->SetContainer(second);
      c.end->SetLimit(c.b);
      c.b->SetConfusionLimit(2, c.end);
    }
    host_.LinkIsoDimContent(c.edge, 0);
    made_.push_back(c);
    return c;
  }

  KyrSubdEdgeCurve host_;
  KyrSubdBoundingVertex corner_, otherCorner_;
  KyrSubdTest::Occurrence notAVertex_{"edge", 1};
  std::vector<Confusion> made_;
};

// Only a confused edge whose two limits rest in one live bounding vertex has shrunk to a point:
// it leaves the edge's contents; the others stay in their order.
TEST_F(KyrEdges41DegenerateCETest, LimitsOnOneBoundingVertex_AreRemoved) {
  Confusion kept1 = Make(&corner_, &otherCorner_);      // two vertices
  [[maybe_unused]] Confusion gone = Make(&corner_, &corner_);  // one vertex: degenerate
  Confusion kept2 = Make(&notAVertex_, &notAVertex_);   // one container that is no vertex
  Confusion kept3 = Make(&corner_, nullptr);            // a limit without intersection vertex
  ASSERT_EQ(host_.GetIsoDimContentsCount(), 4);
  host_.DetectAndRemoveDegeneratedCE();
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(host_.GetIsoDimContentsCount(), 3);
  KyrSubdArrayOccurenceP* contents = host_.GetIsoDimContents();
  EXPECT_EQ((*contents)[0], kept1.edge);
  EXPECT_EQ((*contents)[1], kept2.edge);
  EXPECT_EQ((*contents)[2], kept3.edge);
  for (Confusion* c : {&kept1, &kept2, &kept3}) {
    c->edge->Isolate();
    delete c->edge;
  }
  // The removed edge and its limit vertices were deleted; its intersection vertices are the
  // fixture's, which deletes them.
}

// A collected bounding vertex no longer holds the confusion; a null content is refused.
TEST_F(KyrEdges41DegenerateCETest, CollectedVertexKeepsTheEdge_NullContentIsRefused) {
  Confusion c = Make(&corner_, &corner_);
  corner_.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  host_.DetectAndRemoveDegeneratedCE();
  EXPECT_EQ(host_.GetIsoDimContentsCount(), 1);
  corner_.SetCollectorMark(0);
  host_.GetIsoDimContents()->Add(nullptr);
  const int arrays = KyrOrxPoolStats::Live("KyrSubdArrayOccurenceP");
  EXPECT_EQ(CodeOf([&] { host_.DetectAndRemoveDegeneratedCE(); }), 0x2000du);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdArrayOccurenceP"), arrays)
      << "the refusal leaves no array of degenerate edges behind";
  host_.GetIsoDimContents()->RemoveByIndex(1);
  c.edge->Isolate();
  delete c.edge;
}

// ---- Wires full in volumes -----------------------------------------------------------------

class KyrEdges41FullWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    wire_ = brep_.MakeWire();
    edge_ = ChainOf(wire_)[0]->GetVqEdge();
    volume_ = cube_.MakeClosedCube().volumes[0];
    engineVolume_.SetClass(volume_);
  }
  void TearDown() override {
    wire_->SetFederator(nullptr);
    engineVolume_.SetClass(nullptr);
    KyrSubdSettingsHooks::Reset();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep cube_{factory_};
  KyrVqWire* wire_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  KyrVqVolume* volume_ = nullptr;
  KyrSubdVolume engineVolume_;
};

// An edge is full in a volume when its wire is federated by that volume and lies inside it;
// among given volumes it is found by the federator alone.
TEST_F(KyrEdges41FullWireTest, FederatedWire_IsFullInItsVolume) {
  KyrSubdArrayVqVolumeP volumes;
  const short location = wire_->GetLocation();
  EXPECT_FALSE(edge_->IsFullInSomeVolume()) << "a free wire";
  EXPECT_FALSE(edge_->IsFullInSomeOfThoseVols(&volumes));

  wire_->SetFederator(&engineVolume_);
  EXPECT_EQ(wire_->GetFederator(), &engineVolume_);
  EXPECT_FALSE(edge_->IsFullInSomeVolume()) << "federated but not located inside";
  wire_->SetLocation(KyrLocationFull);
  EXPECT_TRUE(edge_->IsFullInSomeVolume());

  EXPECT_FALSE(edge_->IsFullInSomeOfThoseVols(&volumes)) << "no volume given";
  KyrTestBrep other(factory_);
  volumes.Add(other.MakeClosedCube().volumes[0]);
  EXPECT_FALSE(edge_->IsFullInSomeOfThoseVols(&volumes)) << "another volume";
  volumes.Add(volume_);
  EXPECT_TRUE(edge_->IsFullInSomeOfThoseVols(&volumes));
  EXPECT_EQ(CodeOf([&] { edge_->IsFullInSomeOfThoseVols(nullptr); }), 0x2000du);
  wire_->SetLocation(location);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The redundancy marks of the confused edges of a model edge are all cleared.
TEST_F(KyrEdges41FullWireTest, ResetRedondancyReference_ClearsEveryConfusedEdge) {
  KyrSubdConfusedEdge first, second;
  edge_->LinkOccurence(&first);
  edge_->LinkOccurence(&second);
  first.SetRedondancyReference(KyrSubdBooleanTrue);
  second.SetRedondancyReference(KyrSubdBooleanTrue);
  ASSERT_EQ(first.GetVqEdge(), edge_);
  edge_->ResetRedondancyReference();
  EXPECT_EQ(first.GetRedondancyReference(), KyrSubdBooleanFalse);
  EXPECT_EQ(second.GetRedondancyReference(), KyrSubdBooleanFalse);
  edge_->RemoveOccurence(&first, 1);
  edge_->RemoveOccurence(&second, 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Container faces of the intersection edges ---------------------------------------------

// Each intersection edge of a model edge gives its container face (as the public face) and the
// side of it that is set: 1 for its left shell, -1 for its right one, the other way when the
// face runs against its model face. A face with both sides set, or neither, is refused.
TEST_F(KyrEdges41FullWireTest, ContainerFacesFromIE_FaceAndSideOfEach) {
  KyrTestBrep::Solid solid = cube_.MakeClosedCube();
  KyrVqShell* shell = solid.shells[0];
  KyrSubdFaceSurface* left = solid.faces[0]->GetSubdFace();
  KyrSubdFaceSurface* right = solid.faces[1]->GetSubdFace();
  KyrSubdFaceSurface* reversed = solid.faces[2]->GetSubdFace();
  struct Saved {
    KyrSubdFaceSurface* face;
    KyrVqShell *left, *right;
    KyrSubdBoolean orientation;
  };
  std::vector<Saved> saved;
  for (KyrSubdFaceSurface* face : {left, right, reversed})
    saved.push_back({face, face->GetLeftShell(), face->GetRightShell(), face->GetOriVsClass()});
  left->SetLeftShell(shell);
  left->SetRightShell(nullptr);
  right->SetLeftShell(nullptr);
  right->SetRightShell(shell);
  reversed->SetLeftShell(shell);
  reversed->SetRightShell(nullptr);
  reversed->SetOriVsClass(KyrSubdBooleanFalse);
  left->SetOriVsClass(KyrSubdBooleanTrue);
  right->SetOriVsClass(KyrSubdBooleanTrue);

  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  std::vector<KyrSubdIntersectionEdge*> ies;
  for (KyrSubdFaceSurface* face : {left, right, reversed}) {
    auto* ie = new KyrSubdIntersectionEdge();
    ie->SetOriVsClass(KyrSubdBooleanTrue);
    ie->SetContainerAndDimension(face, 1);
    model->LinkOccurence(ie);
    ies.push_back(ie);
  }
  KyrListPtrKyrFace faces;
  KyrRawCollint sides;
  model->RetrieveContainerFacesFromIE(&faces, &sides);
  ASSERT_EQ(faces.Size(), 3);
  ASSERT_EQ(sides.Size(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(faces[i + 1], static_cast<KyrFace*>(solid.faces[i]->GetInterface())) << i;
  EXPECT_EQ(sides[1], 1);
  EXPECT_EQ(sides[2], -1);
  EXPECT_EQ(sides[3], -1) << "the left side of a face running against its model face";
  EXPECT_TRUE(NoOwedMemberMet());

  right->SetLeftShell(shell);  // both sides set
  EXPECT_EQ(CodeOf([&] { model->RetrieveContainerFacesFromIE(&faces, &sides); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { model->RetrieveContainerFacesFromIE(nullptr, &sides); }), 0x2000du);

  for (KyrSubdIntersectionEdge* ie : ies) ie->SetContainerAndDimension(nullptr, 0);
  model->ClearSubd();
  for (const Saved& s : saved) {
    s.face->SetLeftShell(s.left);
    s.face->SetRightShell(s.right);
    s.face->SetOriVsClass(s.orientation);
  }
}

// ---- Dump of a plain edge ------------------------------------------------------------------

// The edge of a cube, seen by its two faces, dumps one line per edge curve and ends " OK ": edge
// curves without twin data show no intersection edge.
TEST_F(KyrEdges41FullWireTest, SubdDump_APlainCubeEdgeIsOK) {
  KyrTestBrep box(factory_);
  KyrTestBrep::Solid solid = box.MakeClosedCube();
  KyrVqEdge* edge = ChainOf(KyrTestBrep::Loops(solid.faces[0])[0])[0]->GetVqEdge();
  ASSERT_EQ(edge->GetSubdEdges().GetCount(), 2);
  int answer = -1;
  KyrOrxOutput::RedirectStandardToStrings(true);
  const unsigned code = CodeOf([&] { answer = edge->SubdDump(0); });
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(code, 0u) << text;
  EXPECT_EQ(answer, 0) << text;
  EXPECT_EQ(text.find("Inter("), std::string::npos) << text;
  EXPECT_NE(text.find("VqEdge[" + std::to_string(edge->GetTag()) + "] => 2 Edges OK \n"),
            std::string::npos)
      << text;
  EXPECT_TRUE(NoOwedMemberMet());
}

// A vertex shows itself as a point of its colour at its centre, kept by the display holder of
// slot 1 until it is flushed; the implicit events are off again afterwards.
TEST_F(KyrEdges41FullWireTest, Visu_APointOfTheColourAtTheVertex) {
  KyrSubdBoundingVertex* limit = ChainOf(wire_)[0]->GetStart();
  KyrVqVertex* vertex = limit->GetVqVertex();
  KyrMathPoint expected;
  ASSERT_EQ(limit->GetMathPoint(expected), nullptr);
  KyrSubdVisuGarbage* holder = GetVisuGarbage(1);
  const int before = holder->GetCount();
  vertex->Visu(10, 20, 30);
  ASSERT_EQ(holder->GetCount(), before + 1);
  auto* point = dynamic_cast<KyrCartesianPoint*>(holder->Get(before));
  ASSERT_NE(point, nullptr);
  EXPECT_LT(point->GetMathPoint().DistanceTo(expected), factory_.GetResolution());
  int red = 0, green = 0, blue = 0;
  ASSERT_TRUE(point->GetColor(red, green, blue));
  EXPECT_EQ(red * 10000 + green * 100 + blue, 102030);
  EXPECT_FALSE(KyrOrxDebug::EventsOnImplicit());
  holder->Flush();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
