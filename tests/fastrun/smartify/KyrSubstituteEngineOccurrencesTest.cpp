#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPointOnCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubstituteManager.h"
#include "KyrSubstituteTransfo.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// Engine occurrences lying on cells of a cube are duplicated against a manager that maps some of
// the cube's cells and geometries onto others; the copies are found among the occurrences of
// the images.
class KyrSubstituteEngineOccurrencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    cube_.MakeClosedCube();
    manager_ = std::make_unique<KyrSubstituteManager>(&configuration_, 31);
    cubeOwn_ = CubeOccurrences();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    FreeMadeOccurrences();
  }

  KyrVqVertex* Corner(double x, double y, double z) { return cube_.Vertex(KyrMathPoint(x, y, z)); }
  KyrVqEdge* EdgeX(double y, double z) {
    return cube_.Edge(KyrMathPoint(0, y, z), KyrMathPoint(1, y, z));
  }
  KyrLine* Line(double y) {
    return factory_.CreateLine(KyrMathPoint(0, y, 0), KyrMathPoint(10, y, 0));
  }
  void Map(KyrOrxObject* object, KyrOrxObject* image) {
    ASSERT_EQ(manager_->SetSubstitute(object, image, 0, nullptr), 1);
  }
  void Duplicate(const std::vector<KyrSubdOccurence*>& given) {
    KyrListPtrKyrSubdOccurence occurrences;
    for (KyrSubdOccurence* occurrence : given) occurrences.Append(occurrence);
    KyrSubstituteTransfo::DuplicateEngineOccurrences(manager_.get(), occurrences);
  }
  // The occurrences of `cell`.
  template <typename Cell>
  static std::vector<KyrSubdOccurence*> OccurrencesOf(Cell* cell) {
    KyrSubdArrayOccurenceP all;
    cell->GetOccurences(all);
    std::vector<KyrSubdOccurence*> found;
    for (int i = 0; i < all.GetCount(); ++i) found.push_back(all[i]);
    return found;
  }
  // The occurrences that `cell` gained since `before` (the cube's own stay).
  template <typename Cell>
  static std::vector<KyrSubdOccurence*> Gained(Cell* cell,
                                               const std::vector<KyrSubdOccurence*>& before) {
    std::vector<KyrSubdOccurence*> gained;
    for (KyrSubdOccurence* occurrence : OccurrencesOf(cell))
      if (std::find(before.begin(), before.end(), occurrence) == before.end())
        gained.push_back(occurrence);
    return gained;
  }
  static bool Holds(const std::vector<KyrSubdOccurence*>& all, KyrSubdOccurence* occurrence) {
    return std::find(all.begin(), all.end(), occurrence) != all.end();
  }
  // An intersection edge on `curve` with two fresh bounding vertices.
  KyrSubdIntersectionEdge* IntersectionEdge(KyrCurve* curve) {
    auto* edge = new KyrSubdIntersectionEdge();
    edge->SetSupportCurve(curve);
    edge->LinkStart(new KyrSubdBoundingVertex());
    edge->LinkEnd(new KyrSubdBoundingVertex());
    return edge;
  }

  // Every occurrence lying on a vertex or an edge of the cube.
  std::vector<KyrSubdOccurence*> CubeOccurrences() {
    std::vector<KyrSubdOccurence*> found;
    for (short dimension : {0, 1}) {
      KyrListPtrKyrCell cells;
      cube_.Body()->GetAllCells(cells, dimension);
      for (int i = 1; i <= cells.Size(); ++i) {
        KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(cells[i]);
        KyrSubdArrayOccurenceP all;
        if (cell) cell->GetOccurences(all);
        for (int k = 0; k < all.GetCount(); ++k) found.push_back(all[k]);
      }
    }
    return found;
  }
  // Frees what the test made as the engine frees its occurrences: the occurrences that the test
  // laid on the cube's cells, and the copies the duplication laid there, go with their cells
  // when the factory closes; those without a cell (twins, partners, rings, extremities, and the
  // entries the duplication refused, listed in `loose_`) are found from them through their links
  // and each is isolated, which drops the links that name it, and deleted. An edge takes its own
  // extremities with it.
  void FreeMadeOccurrences() {
    std::vector<KyrSubdOccurence*> reached = loose_;
    for (KyrSubdOccurence* occurrence : CubeOccurrences())
      if (!Holds(cubeOwn_, occurrence)) reached.push_back(occurrence);
    auto reach = [&](KyrSubdOccurence* occurrence) {
      if (occurrence && !Holds(reached, occurrence)) reached.push_back(occurrence);
    };
    for (size_t i = 0; i < reached.size(); ++i) {
      KyrSubdOccurence* occurrence = reached[i];
      if (KyrSubdEdge* edge = occurrence->CastToEdge()) {
        reach(edge->GetStart());
        reach(edge->GetEnd());
        reach(edge->GetConfusedEdge());
      }
      if (KyrSubdIntersectionEdge* edge = occurrence->CastToIntersectionEdge())
        reach(edge->GetInter());
      if (KyrSubdConfusedEdge* edge = occurrence->CastToConfusedEdge()) reach(edge->GetReport());
      if (KyrSubdIntersectionVertex* vertex = occurrence->CastToIntersectionVertex()) {
        reach(vertex->GetInterLink());
        reach(vertex->GetReport());
      }
      if (KyrSubdBoundingVertex* vertex = occurrence->CastToBoundingVertex())
        reach(vertex->GetEdge());
    }
    std::vector<KyrSubdOccurence*> loose;
    for (KyrSubdOccurence* occurrence : reached) {
      if (occurrence->GetClass()) continue;
      KyrSubdBoundingVertex* vertex = occurrence->CastToBoundingVertex();
      if (!vertex || !vertex->GetEdge()) loose.push_back(occurrence);
    }
    for (KyrSubdOccurence* occurrence : loose) {
      occurrence->SetCollectorMark(KyrSubdOccurence::kLiveMark);
      occurrence->IsolateAndDelete();
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrSoftwareConfiguration configuration_;
  std::unique_ptr<KyrSubstituteManager> manager_;
  std::vector<KyrSubdOccurence*> cubeOwn_;
  std::vector<KyrSubdOccurence*> loose_;
};

// Nothing is made from an empty list; an entry that is dead or of no duplicated kind is
// reported and makes no copy.
TEST_F(KyrSubstituteEngineOccurrencesTest, EntriesWithoutCopy_AreReportedAndMakeNothing) {
  struct Row {
    const char* name;
    std::vector<KyrSubdOccurence*> (*entries)();
    int reports;
  };
  const Row rows[] = {
      {"empty list", [] { return std::vector<KyrSubdOccurence*>{}; }, 0},
      {"dead vertex",
       [] {
         auto* vertex = new KyrSubdBoundingVertex();
         vertex->SetCollectorMark(1);
         return std::vector<KyrSubdOccurence*>{vertex};
       },
       1},
      {"confusion-limit edge",
       [] { return std::vector<KyrSubdOccurence*>{new KyrSubdConfusionLimitEdge()}; }, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    const std::vector<KyrSubdOccurence*> entries = row.entries();
    loose_.insert(loose_.end(), entries.begin(), entries.end());
    const char* pools[] = {"KyrSubdBoundingVertex", "KyrSubdConfusedEdge",
                           "KyrSubdIntersectionEdge", "KyrSubdIntersectionVertex",
                           "KyrSubdConfusionLimitVertex", "KyrSubdConfusionLimitEdge"};
    std::vector<long> before;
    for (const char* pool : pools) before.push_back(KyrOrxPoolStats::Live(pool));
    Duplicate(entries);
    for (size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(KyrOrxPoolStats::Live(pools[i]), before[i]) << pools[i];
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.reports);
  }
}

// An intersection edge given alone brings its extremities, twin and partner: each has a copy,
// the copies refer to each other both ways, the copy lies on the images of the class and of the
// support curve, and the sources keep their own links.
TEST_F(KyrSubstituteEngineOccurrencesTest, IntersectionEdge_CopiesReferToCopiesAndToImages) {
  KyrVqEdge* source = EdgeX(0, 0);
  KyrVqEdge* image = EdgeX(1, 0);
  KyrLine* curve = Line(0);
  KyrLine* curveImage = Line(1);
  Map(source, image);
  Map(curve, curveImage);
  KyrSubdIntersectionEdge* edge = IntersectionEdge(curve);
  KyrSubdIntersectionEdge* twin = IntersectionEdge(curve);
  auto* partner = new KyrSubdConfusedEdge();
  partner->SetSupportCurve(curve);
  edge->SetInter(twin);
  twin->SetInter(edge);
  edge->SetConfusedEdge(partner);
  partner->SetConfusedEdge(edge);
  source->LinkOccurence(edge);
  edge->SetSidePositions(1, 0, 0, -1);
  edge->SetTopoStatus(1);
  edge->SetInitialOrder(3);
  edge->SetNonManifold(KyrSubdBooleanTrue);
  edge->SetOriVsClass(KyrSubdBooleanFalse);
  edge->SetStopPropagation(static_cast<KyrSubdBoolean>(3));

  const std::vector<KyrSubdOccurence*> before = OccurrencesOf(image);
  Duplicate({edge});

  const std::vector<KyrSubdOccurence*> copies = Gained(image, before);
  ASSERT_EQ(copies.size(), 1u);
  KyrSubdIntersectionEdge* copy = copies[0]->CastToIntersectionEdge();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, edge);
  EXPECT_EQ(copy->RetrieveCurve(), curveImage);
  EXPECT_EQ(copy->GetOriVsClass(), KyrSubdBooleanFalse);
  EXPECT_EQ(copy->GetStopPropagation(), static_cast<KyrSubdBoolean>(2)) << "unknown state";
  EXPECT_EQ(copy->GetBeforVsBefor(), 1);
  EXPECT_EQ(copy->GetAfterVsAfter(), -1);
  EXPECT_EQ(copy->GetTopoStatus(), 1);
  EXPECT_EQ(copy->GetInitialOrder(), 3);
  EXPECT_EQ(copy->GetNonManifold(), KyrSubdBooleanTrue);
  for (KyrSubdBoundingVertex* end : {copy->GetStart(), copy->GetEnd()}) {
    ASSERT_NE(end, nullptr);
    EXPECT_NE(end, edge->GetStart());
    EXPECT_NE(end, edge->GetEnd());
    EXPECT_EQ(end->GetEdge(), copy);
  }
  KyrSubdIntersectionEdge* twinCopy = copy->GetInter();
  ASSERT_NE(twinCopy, nullptr);
  EXPECT_NE(twinCopy, twin);
  EXPECT_EQ(twinCopy->GetInter(), copy);
  EXPECT_EQ(twinCopy->RetrieveCurve(), curveImage);
  KyrSubdEdge* partnerCopy = copy->GetConfusedEdge();
  ASSERT_NE(partnerCopy, nullptr);
  EXPECT_NE(partnerCopy, partner);
  EXPECT_EQ(partnerCopy->GetConfusedEdge(), copy);
  // The sources are untouched.
  EXPECT_EQ(edge->GetInter(), twin);
  EXPECT_EQ(twin->GetInter(), edge);
  EXPECT_EQ(partner->GetConfusedEdge(), edge);
  EXPECT_EQ(edge->GetStart()->GetEdge(), edge);
  EXPECT_TRUE(Holds(OccurrencesOf(source), edge));
  EXPECT_FALSE(Holds(OccurrencesOf(source), copy));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A confused edge's copy takes its two attributes and the copy of the other confused edge of
// its ring, which closes on the copy.
TEST_F(KyrSubstituteEngineOccurrencesTest, ConfusedEdge_RingOfCopiesClosesOnTheCopies) {
  KyrVqEdge* source = EdgeX(0, 0);
  KyrVqEdge* image = EdgeX(1, 1);
  Map(source, image);
  KyrLine* curve = Line(0);
  auto* edge = new KyrSubdConfusedEdge();
  auto* other = new KyrSubdConfusedEdge();
  for (KyrSubdConfusedEdge* e : {edge, other}) e->SetSupportCurve(curve);
  edge->SetReport(other);
  other->SetReport(edge);
  edge->SetRedondancyReference(KyrSubdBooleanTrue);
  edge->SetThisVsProjection(KyrSubdBooleanFalse);
  source->LinkOccurence(edge);

  const std::vector<KyrSubdOccurence*> before = OccurrencesOf(image);
  Duplicate({edge});

  const std::vector<KyrSubdOccurence*> copies = Gained(image, before);
  ASSERT_EQ(copies.size(), 1u);
  KyrSubdConfusedEdge* copy = copies[0]->CastToConfusedEdge();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->RetrieveCurve(), curve) << "a curve without image is kept";
  EXPECT_EQ(copy->GetRedondancyReference(), KyrSubdBooleanTrue);
  EXPECT_EQ(copy->GetThisVsProjection(), KyrSubdBooleanFalse);
  KyrSubdConfusedEdge* otherCopy = copy->GetReport();
  ASSERT_NE(otherCopy, nullptr);
  EXPECT_NE(otherCopy, other);
  EXPECT_EQ(otherCopy->GetReport(), copy);
  EXPECT_EQ(other->GetReport(), edge);
}

// An intersection vertex's copy lies on the images of its point and class, takes its codes and
// refers to the copies of its twin and report vertices.
TEST_F(KyrSubstituteEngineOccurrencesTest, IntersectionVertex_CopyTakesImagesCodesAndLinkedCopies) {
  KyrVqVertex* source = Corner(0, 0, 0);
  KyrVqVertex* image = Corner(1, 1, 1);
  KyrLine* line = Line(0);
  KyrPointOnCurve* point = factory_.CreatePointOnCurve(line, KyrCrvParam(0.5));
  KyrPointOnCurve* pointImage = factory_.CreatePointOnCurve(line, KyrCrvParam(0.25));
  Map(source, image);
  Map(point, pointImage);
  auto* vertex = new KyrSubdIntersectionVertex();
  auto* twin = new KyrSubdIntersectionVertex();
  auto* report = new KyrSubdIntersectionVertex();
  vertex->SetSupportPoint(point);
  vertex->SetInterLink(twin);
  twin->SetInterLink(vertex);
  vertex->SetReport(report);
  report->SetReport(vertex);
  vertex->SetPositions(1, 2, 3, 4);
  vertex->SetCrossing(2);
  vertex->SetMixed(KyrSubdBooleanTrue);
  vertex->SetPotentialMissing(KyrSubdBooleanFalse);
  vertex->SetCuttingKind(7);
  source->LinkOccurence(vertex);
  const std::vector<KyrSubdOccurence*> before = OccurrencesOf(image);

  Duplicate({vertex});

  const std::vector<KyrSubdOccurence*> made = Gained(image, before);
  ASSERT_EQ(made.size(), 1u);
  KyrSubdIntersectionVertex* copy = made[0]->CastToIntersectionVertex();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetSupportPoint(), pointImage);
  EXPECT_EQ(copy->GetBeforeBefore(), 1);
  EXPECT_EQ(copy->GetAfterAfter(), 4);
  EXPECT_EQ(copy->GetCrossing(), 2);
  EXPECT_EQ(copy->GetMixed(), KyrSubdBooleanTrue);
  EXPECT_EQ(copy->GetPotentialMissing(), KyrSubdBooleanFalse);
  EXPECT_EQ(copy->GetCuttingKind(), 7);
  EXPECT_EQ(copy->GetContainerDimension(), 1);
  KyrSubdVertex* twinCopy = copy->GetInterLink();
  ASSERT_NE(twinCopy, nullptr);
  EXPECT_NE(twinCopy, twin);
  EXPECT_EQ(twinCopy->CastToIntersectionVertex()->GetInterLink(), copy);
  KyrSubdIntersectionVertex* reportCopy = copy->GetReport();
  ASSERT_NE(reportCopy, nullptr);
  EXPECT_NE(reportCopy, report);
  EXPECT_EQ(reportCopy->GetReport(), copy);
  EXPECT_EQ(twin->GetInterLink(), vertex);
  EXPECT_EQ(report->GetReport(), vertex);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A confusion-limit vertex brings its edge: the edge's copy ends at the vertex's copy, and the
// copy takes the side and the orientation against the edge.
TEST_F(KyrSubstituteEngineOccurrencesTest, ConfusionLimitVertex_CopyOfItsEdgeEndsAtItsCopy) {
  KyrVqVertex* source = Corner(0, 0, 0);
  KyrVqVertex* image = Corner(0, 1, 1);
  Map(source, image);
  auto* edge = new KyrSubdConfusedEdge();
  edge->SetSupportCurve(Line(0));
  auto* limit = new KyrSubdConfusionLimitVertex();
  auto* end = new KyrSubdBoundingVertex();
  edge->LinkStart(limit);
  edge->LinkEnd(end);
  limit->SetOriVsEdge(KyrSubdBooleanFalse);
  limit->SetSide(2);
  source->LinkOccurence(limit);

  const std::vector<KyrSubdOccurence*> before = OccurrencesOf(image);
  Duplicate({limit});

  const std::vector<KyrSubdOccurence*> copies = Gained(image, before);
  ASSERT_EQ(copies.size(), 1u);
  KyrSubdConfusionLimitVertex* copy = copies[0]->CastToCLV();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetSide(), 2);
  EXPECT_EQ(copy->GetOriVsEdge(), KyrSubdBooleanFalse);
  KyrSubdEdge* edgeCopy = copy->GetEdge();
  ASSERT_NE(edgeCopy, nullptr);
  EXPECT_NE(edgeCopy, edge);
  EXPECT_EQ(edgeCopy->GetStart(), copy);
  ASSERT_NE(edgeCopy->GetEnd(), nullptr);
  EXPECT_NE(edgeCopy->GetEnd(), end);
  EXPECT_EQ(edge->GetStart(), limit);
  EXPECT_EQ(limit->GetEdge(), edge);
}

// The container of an occurrence is kept for its copy only when the manager leaves the
// container's class as it is; otherwise the copy gets none and the two refusals are reported.
TEST_F(KyrSubstituteEngineOccurrencesTest, Container_KeptOnlyWhenItsClassHasNoOtherImage) {
  for (const bool classReplaced : {false, true}) {
    SCOPED_TRACE(classReplaced ? "container's class replaced" : "container's class kept");
    manager_ = std::make_unique<KyrSubstituteManager>(&configuration_, 31);
    KyrVqVertex* source = Corner(0, 0, classReplaced ? 1 : 0);
    KyrVqVertex* image = Corner(1, 0, classReplaced ? 1 : 0);
    KyrVqEdge* containerClass = EdgeX(classReplaced ? 1 : 0, 0);
    Map(source, image);
    Map(containerClass, classReplaced ? static_cast<KyrOrxObject*>(EdgeX(1, 1))
                                      : static_cast<KyrOrxObject*>(containerClass));
    KyrSubdIntersectionEdge* container = IntersectionEdge(Line(0));
    containerClass->LinkOccurence(container);
    auto* vertex = new KyrSubdIntersectionVertex();
    vertex->SetContainerAndDimension(container, container->GetDimension());
    vertex->SetLyingOn(KyrSubdBooleanTrue);
    source->LinkOccurence(vertex);
    KyrOrxnullHooks::Reset();
    const std::vector<KyrSubdOccurence*> before = OccurrencesOf(image);

    Duplicate({vertex});

    const std::vector<KyrSubdOccurence*> copies = Gained(image, before);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->GetContainer(), classReplaced ? nullptr : container);
    EXPECT_EQ(KyrOrxnullHooks::Count(), classReplaced ? 2 : 0);
  }
}

}  // namespace
