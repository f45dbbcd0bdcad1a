// The journal of cuttings on hand-made engine edges: an intersection edge in a container face
// is reported as created from that face.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "KyrBooleanTestJournal.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "../subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

// An engine edge of the tests: an intersection edge or a plain edge, with the container and the
// class it is given and no intersection partner.
class HandMadeEdge : public KyrSubdEdge {
 public:
  HandMadeEdge(bool intersection, KyrSubdOccurence* container, KyrVqCell* cell)
      : intersection_(intersection), container_(container), class_(cell) {}
  KyrSubdBoolean IsIE() const override {
    return intersection_ ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  }
  KyrSubdIntersectionEdge* GetInter() override { return nullptr; }
  KyrSubdOccurence* RetrieveContainer() override { return container_; }
  KyrVqCell* GetClass() const override { return class_; }

 private:
  bool intersection_;
  KyrSubdOccurence* container_;
  KyrVqCell* class_;
};

using KyrBooleanTest::Items;

class ReportByCuttingsTest : public ::testing::Test {
 protected:
  ReportByCuttingsTest() {
    brep_.MakeClosedCube();
    face_ = brep_.Faces()[0];
    edge_ = brep_.Edge({0, 0, 0}, {1, 0, 0});
  }
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Runs `f` inside a session of kind TRUE with report mode `mode` and a configuration at the
  // newest level.
  template <class F>
  void InSession(int mode, F f) {
    KyrSubdSession session(KyrSubdBooleanTrue, 1);
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_ReportMode = mode;
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    try {
      f();
    } catch (...) {
      session.SubdCleaner(nullptr);
      throw;
    }
    session.SubdCleaner(nullptr);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* face_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
};

TEST_F(ReportByCuttingsTest, EmptyArrayOrNullJournal_Nothing) {
  KyrOrxJournalList journal;
  KyrSubdArrayOccurenceP empty;
  KyrSubdBooleanOperators::ReportByCuttings(&empty, &journal, 0);
  KyrSubdBooleanOperators::ReportByCuttings(nullptr, &journal, 0);
  HandMadeEdge cutting(true, face_->GetSubdFace(), edge_);
  KyrSubdArrayOccurenceP one;
  one.Add(&cutting);
  KyrSubdBooleanOperators::ReportByCuttings(&one, nullptr, 0);
  EXPECT_TRUE(Items(journal).empty());
}

// With or without the modification flag, a cutting in a container face is created from it;
// edges that are no cuttings are passed over.
TEST_F(ReportByCuttingsTest, CuttingInContainerFace_CreatedFromTheFace) {
  ASSERT_NE(face_->GetSubdFace(), nullptr);
  for (const unsigned char asModification : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(asModification));
    KyrOrxJournalList journal;
    HandMadeEdge cutting(true, face_->GetSubdFace(), edge_);
    HandMadeEdge other(false, face_->GetSubdFace(), edge_);
    KyrSubdArrayOccurenceP occurrences;
    occurrences.Add(&other);
    occurrences.Add(&cutting);
    InSession(0, [&] {
      KyrSubdBooleanOperators::ReportByCuttings(&occurrences, &journal, asModification);
    });
    const std::vector<KyrOrxJournalItem*> items = Items(journal);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetType(), 21);
    ASSERT_EQ(items[0]->GetFirstObjs().Size(), 1);
    EXPECT_EQ(items[0]->GetFirstObjs()[1], KyrTestModel::Itf(face_));
    ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
    EXPECT_EQ(items[0]->GetLastObjs()[1], KyrTestModel::Itf(edge_));
  }
}

TEST_F(ReportByCuttingsTest, BrokenCuttings_InternalError) {
  KyrOrxJournalList journal;
  HandMadeEdge lost(true, nullptr, edge_);  // neither container nor confused edge
  HandMadeEdge classless(true, face_->GetSubdFace(), nullptr);
  for (HandMadeEdge* edge : {&lost, &classless}) {
    KyrSubdArrayOccurenceP occurrences;
    occurrences.Add(edge);
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                InSession(0, [&] {
                  KyrSubdBooleanOperators::ReportByCuttings(&occurrences, &journal, 0);
                });
              }),
              0x2000du);
  }
  KyrSubdArrayOccurenceP withNull;
  withNull.Add(nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              InSession(0,
                        [&] { KyrSubdBooleanOperators::ReportByCuttings(&withNull, &journal, 0); });
            }),
            0x2000du);
  EXPECT_TRUE(Items(journal).empty());
}

}  // namespace

namespace {

// From the level that reports every cutting, an edge reported by its cuttings with the
// extremities asked for goes on to the journal of its extremity vertices, whose origins are
// owed by the bounding vertex; without that request nothing more is written.
TEST_F(ReportByCuttingsTest, ReportEdgeByCuttings_ExtremitiesJournalledWhenAsked) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge_->GetVerticesImpl(&start, &end);
  for (const bool extremities : {false, true}) {
    SCOPED_TRACE(extremities ? "extremities asked" : "extremities not asked");
    HandMadeEdge cutting(true, face_->GetSubdFace(), edge_);
    auto* first = new KyrSubdBoundingVertex();
    auto* last = new KyrSubdBoundingVertex();
    start->LinkOccurence(first);
    end->LinkOccurence(last);
    cutting.LinkStart(first);
    cutting.LinkEnd(last);
    KyrOrxJournalList journal;
    auto* configuration = new KyrSoftwareConfiguration();
    std::string met;
    InSession(0, [&] {
      met = KyrSubdTest::NotYetBuiltMember([&] {
        KyrSubdBooleanOperators::ReportEdgeByCuttings(configuration, &cutting, &journal,
                                                      extremities, false);
      });
    });
    configuration->Release();
    EXPECT_EQ(met, extremities ? "KyrSubdBoundingVertex::RetrieveJournalOrigin" : "");
    EXPECT_EQ(Items(journal).size(), 1u) << "the edge created from its container face";
    ForgetOwedMembersMet();
    cutting.Isolate();  // its extremity vertices leave their model vertices
  }
}

}  // namespace

namespace {

// The edge curve of a cube edge in one face: that face, then the face of its neighbour across
// the cube's shell (the other face of the model edge).
TEST_F(ReportByCuttingsTest, RetrieveBorderFaces_TheFaceAndItsNeighbourAcrossTheShell) {
  KyrSubdEdge* curve = nullptr;
  KyrSubdArrayMemEdgeP& occurrences = edge_->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount() && !curve; ++i)
    if (KyrSubdOccurence::IsLive(occurrences[i]) && occurrences[i]->IsEC() == KyrSubdBooleanTrue)
      curve = occurrences[i];
  ASSERT_NE(curve, nullptr);
  KyrSubdArrayFaceP faces;
  InSession(0, [&] { KyrSubdBooleanOperators::RetrieveBorderFaces(curve, faces); });
  ASSERT_GE(faces.GetCount(), 2);
  EXPECT_EQ(faces[0], curve->RetrieveFace());
  std::set<KyrSubdFace*> distinct;
  for (int i = 0; i < faces.GetCount(); ++i) distinct.insert(faces[i]);
  EXPECT_EQ(distinct.size(), 2u) << "one face of each side of the model edge";
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              InSession(0, [&] { KyrSubdBooleanOperators::RetrieveBorderFaces(nullptr, faces); });
            }),
            0x2000du);
}

}  // namespace

namespace {

// A confused edge of the tests, lying on the edge curve it is given.
class HandMadeConfusedEdge : public KyrSubdEdge {
 public:
  HandMadeConfusedEdge(KyrSubdOccurence* curve, KyrVqCell* cell) : curve_(curve), class_(cell) {}
  KyrSubdBoolean IsCE() const override { return KyrSubdBooleanTrue; }
  KyrSubdOccurence* RetrieveContainer() override { return curve_; }
  KyrVqCell* GetClass() const override { return class_; }
  KyrSubdIntersectionEdge* GetInter() override { return nullptr; }

 private:
  KyrSubdOccurence* curve_;
  KyrVqCell* class_;
};

// A cutting confused with an edge curve of the cube is created from the faces on both sides of
// that edge curve, with or without the modification flag.
TEST_F(ReportByCuttingsTest, CuttingConfusedWithAnEdgeCurve_CreatedFromItsBorderFaces) {
  KyrSubdEdge* curve = nullptr;
  KyrSubdArrayMemEdgeP& occurrences = edge_->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount() && !curve; ++i)
    if (KyrSubdOccurence::IsLive(occurrences[i]) && occurrences[i]->IsEC() == KyrSubdBooleanTrue)
      curve = occurrences[i];
  ASSERT_NE(curve, nullptr);
  KyrSubdArrayFaceP faces;
  InSession(0, [&] { KyrSubdBooleanOperators::RetrieveBorderFaces(curve, faces); });
  ASSERT_GE(faces.GetCount(), 2);
  std::set<KyrIOrxObject*> expected;
  for (int i = 0; i < faces.GetCount(); ++i)
    expected.insert(KyrTestModel::Itf(faces[i]->GetClass()));
  for (const bool asModification : {false, true}) {
    SCOPED_TRACE(asModification);
    HandMadeEdge cutting(true, nullptr, edge_);
    HandMadeConfusedEdge confused(curve, edge_);
    cutting.LinkConfusedEdge(&confused, KyrSubdBooleanTrue);
    KyrOrxJournalList journal;
    auto* configuration = new KyrSoftwareConfiguration();
    InSession(0, [&] {
      KyrSubdBooleanOperators::ReportEdgeByCuttings(configuration, &cutting, &journal, false,
                                                    asModification);
    });
    configuration->Release();
    cutting.UnlinkConfusedEdge();
    const std::vector<KyrOrxJournalItem*> items = Items(journal);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetType(), 21);
    std::set<KyrIOrxObject*> parents;
    for (int k = 1; k <= items[0]->GetFirstObjs().Size(); ++k)
      parents.insert(items[0]->GetFirstObjs()[k]);
    EXPECT_EQ(parents, expected);
  }
}

}  // namespace
