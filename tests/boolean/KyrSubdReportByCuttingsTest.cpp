// The journal of cuttings on hand-made engine edges: an intersection edge in a container face
// is reported as created from that face.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrBooleanTestJournal.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// An engine edge of the tests: an intersection edge or a plain edge, with the container and the
// class it is given and no intersection partner. Without container of its own, it is held by
// its confused edge's container, as an intersection edge is.
class HandMadeEdge : public KyrSubdEdge {
 public:
  HandMadeEdge(bool intersection, KyrSubdOccurence* container, KyrVqCell* cell)
      : intersection_(intersection), container_(container), class_(cell) {}
  KyrSubdBoolean IsIE() const override {
    return intersection_ ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  }
  KyrSubdIntersectionEdge* GetInter() override { return nullptr; }
  KyrSubdOccurence* RetrieveContainer() override {
    if (container_ || !GetConfusedEdge()) return container_;
    return GetConfusedEdge()->RetrieveContainer();
  }
  KyrSubdOccurence* GetContainer() const override { return container_; }
  KyrVqCell* GetClass() const override { return class_; }

 private:
  bool intersection_;
  KyrSubdOccurence* container_;
  KyrVqCell* class_;
};

using KyrBooleanTest::Items;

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
  // newest level (at `level_` when it is set).
  template <class F>
  void InSession(int mode, F f) {
    KyrSubdSession session(KyrSubdBooleanTrue, 1);
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_ReportMode = mode;
    KyrSoftwareConfiguration* configuration =
        level_ < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(level_);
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

  // The first live edge curve of the model edge `edge_`.
  KyrSubdEdge* LiveCurve() {
    KyrSubdArrayMemEdgeP& occurrences = edge_->GetSubdEdges();
    for (int i = 0; i < occurrences.GetCount(); ++i)
      if (KyrSubdOccurence::IsLive(occurrences[i]) &&
          occurrences[i]->IsEC() == KyrSubdBooleanTrue)
        return occurrences[i];
    return nullptr;
  }
  // The report of a cutting of `edge` confused with `curve`, with or without the modification
  // flag: one journal item, a creation (21); its parents go to `parents`.
  void ReportConfusedCutting(KyrSubdEdge* curve, KyrVqEdge* edge, bool asModification,
                             std::set<KyrIOrxObject*>& parents) {
    HandMadeEdge cutting(true, nullptr, edge);
    HandMadeConfusedEdge confused(curve, edge);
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
    for (int k = 1; k <= items[0]->GetFirstObjs().Size(); ++k)
      parents.insert(items[0]->GetFirstObjs()[k]);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* face_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  int level_ = -1;  // the general level of InSession's configuration; -1: the newest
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

// A cutting without class, a null entry, and an edge reported by its cuttings that has neither
// container nor confused edge: the engine's internal error, and nothing written.
TEST_F(ReportByCuttingsTest, BrokenCuttings_InternalError) {
  KyrOrxJournalList journal;
  HandMadeEdge classless(true, face_->GetSubdFace(), nullptr);
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(&classless);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              InSession(
                  0, [&] { KyrSubdBooleanOperators::ReportByCuttings(&occurrences, &journal, 0); });
            }),
            0x2000du);
  HandMadeEdge lost(true, nullptr, edge_);  // neither container nor confused edge
  auto* configuration = new KyrSoftwareConfiguration();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              InSession(0, [&] {
                KyrSubdBooleanOperators::ReportEdgeByCuttings(configuration, &lost, &journal, false,
                                                              false);
              });
            }),
            0x2000du);
  configuration->Release();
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
// extremities asked for goes on to the journal of its extremity vertices, each created from the
// face that holds the edge (a face is not deleted with it); without that request nothing more is
// written.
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
    EXPECT_EQ(met, "");
    const std::vector<KyrOrxJournalItem*> items = Items(journal);
    ASSERT_EQ(items.size(), extremities ? 3u : 1u) << "the edge created from its container face";
    for (size_t i = 1; i < items.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(items[i]->GetType(), KyrOrxJournal::Creation);
      ASSERT_EQ(items[i]->GetFirstObjs().Size(), 1);
      EXPECT_EQ(items[i]->GetFirstObjs()[1], KyrTestModel::Itf(face_));
      ASSERT_EQ(items[i]->GetLastObjs().Size(), 1);
      EXPECT_EQ(items[i]->GetLastObjs()[1], KyrTestModel::Itf(i == 1 ? start : end));
    }
    ForgetOwedMembersMet();
    cutting.Isolate();  // its extremity vertices leave their model vertices
  }
}

}  // namespace

namespace {

// The edge curve of a cube edge in one face: that face, then the face of its neighbour across
// the cube's shell (the other face of the model edge).
TEST_F(ReportByCuttingsTest, RetrieveBorderFaces_TheFaceAndItsNeighbourAcrossTheShell) {
  KyrSubdEdge* curve = LiveCurve();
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

// A cutting confused with an edge curve of the cube is created from the faces on both sides of
// that edge curve, with or without the modification flag.
TEST_F(ReportByCuttingsTest, CuttingConfusedWithAnEdgeCurve_CreatedFromItsBorderFaces) {
  KyrSubdEdge* curve = LiveCurve();
  ASSERT_NE(curve, nullptr);
  KyrSubdArrayFaceP faces;
  InSession(0, [&] { KyrSubdBooleanOperators::RetrieveBorderFaces(curve, faces); });
  ASSERT_GE(faces.GetCount(), 2);
  std::set<KyrIOrxObject*> expected;
  for (int i = 0; i < faces.GetCount(); ++i)
    expected.insert(KyrTestModel::Itf(faces[i]->GetClass()));
  for (const bool asModification : {false, true}) {
    SCOPED_TRACE(asModification);
    std::set<KyrIOrxObject*> parents;
    ASSERT_NO_FATAL_FAILURE(ReportConfusedCutting(curve, edge_, asModification, parents));
    EXPECT_EQ(parents, expected);
  }
}

}  // namespace

namespace {

// An intersection edge of the tests with the container, class and intersection partner it is
// given; without container of its own it is held by its confused edge's container.
class HandMadeInter : public KyrSubdIntersectionEdge {
 public:
  HandMadeInter(KyrSubdOccurence* container, KyrVqCell* cell)
      : container_(container), class_(cell) {}
  KyrSubdIntersectionEdge* GetInter() override { return partner_; }
  KyrSubdOccurence* RetrieveContainer() override {
    if (container_ || !GetConfusedEdge()) return container_;
    return GetConfusedEdge()->RetrieveContainer();
  }
  KyrSubdOccurence* GetContainer() const override { return container_; }
  KyrVqCell* GetClass() const override { return class_; }
  KyrSubdIntersectionEdge* partner_ = nullptr;

 private:
  KyrSubdOccurence* container_;
  KyrVqCell* class_;
};

// The live edge curve of `edge` whose face is the engine face of `face`.
KyrSubdEdge* CurveIn(KyrVqEdge* edge, KyrVqFace* face) {
  KyrSubdArrayMemEdgeP& occurrences = edge->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* o = occurrences[i];
    if (KyrSubdOccurence::IsLive(o) && o->IsEC() == KyrSubdBooleanTrue &&
        o->RetrieveFace() == face->GetSubdFace())
      return o;
  }
  return nullptr;
}

std::set<KyrIOrxObject*> ParentsOf(KyrOrxJournalItem* item) {
  std::set<KyrIOrxObject*> parents;
  for (int k = 1; k <= item->GetFirstObjs().Size(); ++k) parents.insert(item->GetFirstObjs()[k]);
  return parents;
}

// In the list of cuttings, an intersection edge that stands for no cut any more (neither
// container nor confused edge nor live twin, as the absorption of two coincident confusions
// leaves the twin of the cut it let go) is passed over; the cutting beside it is reported. Such
// an edge whose twin is still live is a broken cutting: the engine's internal error.
TEST_F(ReportByCuttingsTest, CuttingStandingForNoCut_PassedOverInTheList) {
  HandMadeInter cutting(face_->GetSubdFace(), edge_);
  HandMadeInter absorbed(nullptr, edge_);
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(&absorbed);
  occurrences.Add(&cutting);
  KyrOrxJournalList journal;
  InSession(0, [&] { KyrSubdBooleanOperators::ReportByCuttings(&occurrences, &journal, 0); });
  const std::vector<KyrOrxJournalItem*> items = Items(journal);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(ParentsOf(items[0]), std::set<KyrIOrxObject*>{KyrTestModel::Itf(face_)});

  HandMadeInter broken(nullptr, edge_);
  broken.partner_ = &cutting;
  KyrSubdArrayOccurenceP withBroken;
  withBroken.Add(&broken);
  KyrOrxJournalList other;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              InSession(0,
                        [&] { KyrSubdBooleanOperators::ReportByCuttings(&withBroken, &other, 0); });
            }),
            0x2000du);
  EXPECT_TRUE(Items(other).empty());
}

// The face shared by two cubes bounds both shells: a cutting confused with the edge curve of
// one of its edges there is created from three faces (the shared face and the face across each
// shell), with or without the modification flag.
TEST_F(ReportByCuttingsTest, CuttingOnAnEdgeOfASharedFace_CreatedFromThreeFaces) {
  KyrGeoFactory factory;
  KyrTestBrep twin(factory);
  KyrTestBrep::Solid cubes = twin.MakeTwoCubes();
  KyrVqFace* shared = cubes.faces[5];
  KyrVqEdge* edge = twin.Edge({1, 0, 0}, {1, 1, 0});
  KyrSubdEdge* curve = CurveIn(edge, shared);
  ASSERT_NE(curve, nullptr);
  KyrSubdArrayFaceP faces;
  InSession(0, [&] { KyrSubdBooleanOperators::RetrieveBorderFaces(curve, faces); });
  const std::set<KyrIOrxObject*> expected = {KyrTestModel::Itf(shared),
                                             KyrTestModel::Itf(cubes.faces[0]),
                                             KyrTestModel::Itf(cubes.faces[6])};
  std::set<KyrIOrxObject*> found;
  for (int i = 0; i < faces.GetCount(); ++i) found.insert(KyrTestModel::Itf(faces[i]->GetClass()));
  EXPECT_EQ(faces.GetCount(), 3);
  EXPECT_EQ(found, expected);
  for (const bool asModification : {false, true}) {
    SCOPED_TRACE(asModification);
    std::set<KyrIOrxObject*> parents;
    ASSERT_NO_FATAL_FAILURE(ReportConfusedCutting(curve, edge, asModification, parents));
    EXPECT_EQ(parents, expected);
  }
}

// On an open shell, a cutting confused with an edge curve along the free border has one border
// face: with the modification flag it is a modification of that edge; with its intersection
// partner on another free edge the same way it absorbs both; a partner in a container face, or
// no flag, makes a creation.
TEST_F(ReportByCuttingsTest, CuttingsOnFreeBorders_ModificationOrAbsorption) {
  KyrGeoFactory factory;
  KyrTestBrep open(factory);
  KyrVqShell* shell = open.MakeOpenShell();
  ASSERT_NE(shell, nullptr);
  KyrVqEdge* first = open.Edge({1, 0, 0}, {1, 1, 0});
  KyrVqEdge* second = open.Edge({1, 1, 0}, {1, 1, 1});
  auto freeCurve = [](KyrVqEdge* edge) {
    KyrSubdArrayMemEdgeP& occurrences = edge->GetSubdEdges();
    for (int i = 0; i < occurrences.GetCount(); ++i)
      if (KyrSubdOccurence::IsLive(occurrences[i]) && occurrences[i]->IsEC() == KyrSubdBooleanTrue)
        return occurrences[i];
    return static_cast<KyrSubdEdge*>(nullptr);
  };
  KyrSubdEdge* curves[2] = {freeCurve(first), freeCurve(second)};
  ASSERT_NE(curves[0], nullptr);
  ASSERT_NE(curves[1], nullptr);
  KyrSubdFace* container = curves[0]->RetrieveFace();
  ASSERT_NE(container, nullptr);
  enum Partner { kNone, kOnFreeEdge, kInFace };
  struct Row {
    const char* name;
    bool asModification;
    Partner partner;
    int type;
    std::set<KyrIOrxObject*> parents;
  };
  KyrIOrxObject* firstItf = KyrTestModel::Itf(first);
  KyrIOrxObject* secondItf = KyrTestModel::Itf(second);
  KyrIOrxObject* faceItf = KyrTestModel::Itf(container->GetClass());
  const Row rows[] = {
      {"modification", true, kNone, 23, {firstItf}},
      {"absorption", true, kOnFreeEdge, 25, {firstItf, secondItf}},
      {"partner in a face", true, kInFace, 21, {firstItf, faceItf}},
      {"no flag", false, kNone, 21, {firstItf}},
      {"no flag, partner on a free edge", false, kOnFreeEdge, 21, {firstItf, secondItf}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HandMadeInter cutting(nullptr, first);
    HandMadeConfusedEdge confused(curves[0], first);
    cutting.LinkConfusedEdge(&confused, KyrSubdBooleanTrue);
    HandMadeInter partner(row.partner == kInFace ? container : nullptr, first);
    HandMadeConfusedEdge partnerConfused(curves[1], second);
    if (row.partner == kOnFreeEdge) partner.LinkConfusedEdge(&partnerConfused, KyrSubdBooleanTrue);
    if (row.partner != kNone) cutting.partner_ = &partner;
    KyrOrxJournalList journal;
    auto* configuration = new KyrSoftwareConfiguration();
    InSession(0, [&] {
      KyrSubdBooleanOperators::ReportEdgeByCuttings(configuration, &cutting, &journal, false,
                                                    row.asModification);
    });
    configuration->Release();
    cutting.UnlinkConfusedEdge();
    if (row.partner == kOnFreeEdge) partner.UnlinkConfusedEdge();
    const std::vector<KyrOrxJournalItem*> items = Items(journal);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetType(), row.type);
    EXPECT_EQ(ParentsOf(items[0]), row.parents);
    ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
    EXPECT_EQ(items[0]->GetLastObjs()[1], firstItf);
  }
}

}  // namespace

namespace {

// A confused edge of the tests with the container and class it is given.
class HandMadeRingEdge : public KyrSubdConfusedEdge {
 public:
  HandMadeRingEdge(KyrSubdOccurence* container, KyrVqCell* cell)
      : container_(container), class_(cell) {}
  KyrSubdOccurence* RetrieveContainer() override { return container_; }
  KyrSubdOccurence* GetContainer() const override { return container_; }
  KyrVqCell* GetClass() const override { return class_; }

 private:
  KyrSubdOccurence* container_;
  KyrVqCell* class_;
};

// A confused edge is created from its container's cell and that of the next edge of its report
// ring; one alone from its container's; one without class, or below the level that reports
// every cutting, writes nothing.
TEST_F(ReportByCuttingsTest, ConfusedEdge_CreatedFromItsContainerAndTheNextOfItsRing) {
  KyrVqFace* top = brep_.Faces()[1];
  KyrIOrxObject* bottomItf = KyrTestModel::Itf(face_);
  KyrIOrxObject* topItf = KyrTestModel::Itf(top);
  struct Row {
    const char* name;
    bool withClass;
    bool withNext;
    bool below;
    std::set<KyrIOrxObject*> parents;  // empty: no item
  };
  const Row rows[] = {
      {"with the next of its ring", true, true, false, {bottomItf, topItf}},
      {"alone", true, false, false, {bottomItf}},
      {"without class", false, true, false, {}},
      {"below the report-always level", true, true, true, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    level_ = row.below ? KyrOrxVersionLevel_InterTopo_ReportByCuttingsAlways - 1 : -1;
    HandMadeRingEdge confused(face_->GetSubdFace(), row.withClass ? edge_ : nullptr);
    HandMadeRingEdge next(top->GetSubdFace(), edge_);
    if (row.withNext) confused.SetReport(&next);
    KyrSubdArrayOccurenceP occurrences;
    occurrences.Add(&confused);
    KyrOrxJournalList journal;
    InSession(0, [&] { KyrSubdBooleanOperators::ReportByCuttings(&occurrences, &journal, 0); });
    if (row.withNext) confused.SetReport(nullptr);
    const std::vector<KyrOrxJournalItem*> items = Items(journal);
    if (row.parents.empty()) {
      EXPECT_TRUE(items.empty());
      continue;
    }
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetType(), 21);
    EXPECT_EQ(ParentsOf(items[0]), row.parents);
    ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
    EXPECT_EQ(items[0]->GetLastObjs()[1], KyrTestModel::Itf(edge_));
  }
}

// Outside report mode 1 a confused face is reported through its loops: each confusion limit
// edge gives the intersection edge it stands for, created from that edge's container face. A
// bounding edge of the loop that is no confusion limit edge is an internal error.
TEST_F(ReportByCuttingsTest, ConfusedFace_ReportedThroughTheLimitsOfItsLoop) {
  KyrVqEdge* edges[2] = {edge_, brep_.Edge({1, 0, 0}, {1, 1, 0})};
  auto* face = new KyrSubdConfusedFace(nullptr);
  auto* loop = new KyrSubdConfusedLoop(&factory_);
  face->GetDomains()->Add(loop, 1, 0);
  HandMadeInter first(face_->GetSubdFace(), edges[0]);
  HandMadeInter second(face_->GetSubdFace(), edges[1]);
  HandMadeInter* limits[2] = {&first, &second};
  for (HandMadeInter* limit : limits) {
    auto* edge = new KyrSubdConfusionLimitEdge;
    limit->LinkConfusionLimit(0, edge);
    loop->LinkBoundary(edge, KyrSubdBooleanTrue);
  }
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(face);
  KyrOrxJournalList journal;
  InSession(0, [&] { KyrSubdBooleanOperators::ReportByCuttings(&occurrences, &journal, 0); });
  const std::vector<KyrOrxJournalItem*> items = Items(journal);
  ASSERT_EQ(items.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i]->GetType(), 21);
    EXPECT_EQ(ParentsOf(items[i]), std::set<KyrIOrxObject*>{KyrTestModel::Itf(face_)});
    ASSERT_EQ(items[i]->GetLastObjs().Size(), 1);
    EXPECT_EQ(items[i]->GetLastObjs()[1], KyrTestModel::Itf(edges[i]));
  }
  // A plain bounding edge in the loop.
  auto* plain = new KyrSubdBoundingEdge;
  loop->LinkBoundary(plain, KyrSubdBooleanTrue);
  KyrOrxJournalList other;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              InSession(
                  0, [&] { KyrSubdBooleanOperators::ReportByCuttings(&occurrences, &other, 0); });
            }),
            0x2000du);
  for (HandMadeInter* limit : limits) limit->DetachConfusionLimit(0);
  // The plain edge, which no model edge stands for, leaves the loop first; the face goes with
  // its loop and the limit edges in it.
  loop->RemoveEdge(plain);
  KyrSubdOccurence* occurrence = plain;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  face->IsolateAndDelete();
}

}  // namespace

namespace {

// An intersection vertex of the tests with the container it is given, registered as an
// occurrence of the model vertex it stands for.
class HandMadeVertex : public KyrSubdIntersectionVertex {
 public:
  HandMadeVertex(KyrSubdOccurence* container, KyrVqVertex* vertex)
      : container_(container), vertex_(vertex) {
    vertex_->LinkOccurence(this);
  }
  ~HandMadeVertex() override { vertex_->RemoveOccurence(this, 0); }
  KyrSubdOccurence* RetrieveContainer() override { return container_; }
  KyrSubdOccurence* GetContainer() const override { return container_; }
  KyrVqCell* GetClass() const override { return vertex_; }

 private:
  KyrSubdOccurence* container_;
  KyrVqVertex* vertex_;
};

// In report mode 1 an intersection vertex without paired intersection is created from its
// container and from the containers of the other intersection vertices of its model vertex,
// each once; below the level of that search, from its own container alone; in another mode, or
// below the level that reports every cutting, intersection vertices are not reported.
TEST_F(ReportByCuttingsTest, IntersectionVertex_FromTheContainersOfItsModelVertexOnlyInModeOne) {
  KyrVqVertex* corner = brep_.Vertex({0, 0, 0});
  KyrVqFace* front = brep_.Faces()[2];
  struct Row {
    int mode;
    bool below;
    bool belowSearch;
  };
  for (const Row& row : {Row{1, false, false}, Row{0, false, false}, Row{1, true, false},
                         Row{1, false, true}}) {
    SCOPED_TRACE(testing::Message() << "mode " << row.mode << (row.below ? ", below" : "")
                                    << (row.belowSearch ? ", below the search" : ""));
    const int mode = row.mode;
    level_ = row.below         ? KyrOrxVersionLevel_InterTopo_ReportByCuttingsAlways - 1
             : row.belowSearch ? KyrOrxVersionLevel_Journal_SearchInClassIfIVHasNoInter - 1
                               : -1;
    HandMadeVertex reported(face_->GetSubdFace(), corner);
    HandMadeVertex inFront(front->GetSubdFace(), corner);
    HandMadeVertex alsoInBottom(face_->GetSubdFace(), corner);
    KyrSubdArrayOccurenceP occurrences;
    occurrences.Add(&reported);
    KyrOrxJournalList journal;
    InSession(mode, [&] { KyrSubdBooleanOperators::ReportByCuttings(&occurrences, &journal, 0); });
    const std::vector<KyrOrxJournalItem*> items = Items(journal);
    if (mode != 1 || row.below) {
      EXPECT_TRUE(items.empty());
      continue;
    }
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetType(), 21);
    if (row.belowSearch) {
      EXPECT_EQ(ParentsOf(items[0]), (std::set<KyrIOrxObject*>{KyrTestModel::Itf(face_)}));
      EXPECT_EQ(items[0]->GetFirstObjs().Size(), 1);
    } else {
      EXPECT_EQ(items[0]->GetFirstObjs().Size(), 2) << "each container once";
      EXPECT_EQ(ParentsOf(items[0]),
                (std::set<KyrIOrxObject*>{KyrTestModel::Itf(face_), KyrTestModel::Itf(front)}));
    }
    ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
    EXPECT_EQ(items[0]->GetLastObjs()[1], KyrTestModel::Itf(corner));
  }
}

}  // namespace
