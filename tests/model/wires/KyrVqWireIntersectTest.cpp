// The topology intersection of a wire with another wire and with a vertex: crossings make
// intersection vertices on both wires and mark them touched, wires apart are left alone, the
// existence test tells without leaving anything behind, and a vertex on the wire gets its model
// vertex in the session's container body, journalled from the cell that carries it (and, in a
// compatible fusion, the given vertex deleted); the logging of the free ends. Then the
// cuttings that a shell leaves on a wire, as the wire's queries of its cuttings answer them.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdOperation.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "model/KyrTestWire.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrVqWireIntersectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    ::SetFactory(&factory_);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    ::SetFactory(nullptr);
    configuration_->Release();
  }

  // A wire of `brep`'s body through `corners`, one straight edge between each two.
  static KyrVqWire* WireThrough(KyrTestBrep& brep, std::initializer_list<KyrMathPoint> corners) {
    return KyrTestWire::Through(brep, corners, false);
  }

  // A lone vertex of `brep` at `where`: its macro point holds a point there.
  KyrVqVertex* LoneVertex(KyrTestBrep& brep, const KyrMathPoint& where) {
    KyrVqVertex* vertex = brep.Vertex(where);
    static_cast<KyrMacroPoint*>(vertex->GetPoint())
        ->AddPoint(factory_.CreateCartesianPoint(where));
    return vertex;
  }

  // Runs `work` in a session on the fixture's configuration and container body, the wires
  // made hermetic first and left so afterwards; answers the code of the engine error, 0 without.
  template <class Work>
  unsigned InSession(std::initializer_list<KyrVqWire*> wires, Work&& work) {
    return SubdCodeOf([&] {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
        p->SetConfiguration(configuration_);
        p->_ContainerBody = work_.Body();
        p->_Journal = journal_;
        for (KyrVqWire* wire : wires) {
          wire->Done();
          wire->Hermetise(configuration_);
        }
        work(p);
      });
    });
  }

  // The cutting vertices left on the wire's edges (interior and ends).
  static int CuttingsOn(KyrVqWire* wire) {
    int count = 0;
    for (KyrSubdBoundingEdge* edge : KyrTestModel::ChainOf(wire)) {
      KyrSubdArrayOccurenceP found;
      count += edge->GetCuttingVertices(found) + edge->GetCuttingEdges(found);
    }
    return count;
  }

  static int IntersectionVertices(const KyrSubdArrayOccurenceP& list) {
    int count = 0;
    for (int i = 0; i < list.GetCount(); ++i)
      if (list[i] && list[i]->CastToIntersectionVertex()) ++count;
    return count;
  }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep work_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList* journal_ = nullptr;
};

// Wire against wire: the arguments are checked first; wires that cross or touch make
// intersection vertices and are both touched; wires whose boxes lie apart, or that pass by
// each other inside one box, make nothing and stay untouched.
TEST_F(KyrVqWireIntersectTest, WireAgainstWire_CrossingsMakeVerticesOnBothWires) {
  struct Row {
    const char* what;
    std::initializer_list<KyrMathPoint> first;
    std::initializer_list<KyrMathPoint> second;
    bool meets;
  };
  const Row rows[] = {
      {"crossing inside both edges",
       {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)},
       {KyrMathPoint(1, -1, 0), KyrMathPoint(1, 1, 0)},
       true},
      {"crossing the second edge of a bent wire",
       {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0), KyrMathPoint(2, 2, 0)},
       {KyrMathPoint(1, 1, 0), KyrMathPoint(3, 1, 0)},
       true},
      {"one wire's end on the other's interior",
       {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)},
       {KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)},
       true},
      {"boxes apart",
       {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)},
       {KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5)},
       false},
      {"skew, one box",
       {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 0)},
       {KyrMathPoint(0, 2, 1), KyrMathPoint(2, 0, 1)},
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep a(factory_);
    KyrTestBrep b(factory_);
    KyrVqWire* one = WireThrough(a, row.first);
    KyrVqWire* two = WireThrough(b, row.second);
    KyrSubdArrayOccurenceP created;
    EXPECT_EQ(InSession({one, two},
                        [&](KyrSubdParameters* p) {
                          one->IntersectTopology(two, &created, nullptr);
                          // The step's own settings do not outlive it.
                          EXPECT_EQ(p->_CurrentOccurences, nullptr);
                          EXPECT_EQ(p->_GarbageCollector, nullptr);
                        }),
              0u);
    EXPECT_EQ(created.GetCount() > 0, row.meets);
    EXPECT_EQ(IntersectionVertices(created) > 0, row.meets);
    for (int i = 0; i < created.GetCount(); ++i) EXPECT_TRUE(KyrSubdOccurence::IsLive(created[i]));
    EXPECT_EQ(one->IsTouched(), row.meets);
    EXPECT_EQ(two->IsTouched(), row.meets);
    EXPECT_EQ(CuttingsOn(one) > 0, row.meets);
    EXPECT_EQ(CuttingsOn(two) > 0, row.meets);
  }
}

// The existence test: crossing wires give the flag 1 and leave the result array empty, no
// cutting on either wire and no touched mark; wires apart give 0.
TEST_F(KyrVqWireIntersectTest, WireAgainstWire_TheTestLeavesNothingBehind) {
  for (const bool crossing : {true, false}) {
    SCOPED_TRACE(crossing ? "crossing" : "apart");
    KyrTestBrep a(factory_);
    KyrTestBrep b(factory_);
    KyrVqWire* one = WireThrough(a, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)});
    const double y = crossing ? 0 : 3;
    KyrVqWire* two = WireThrough(b, {KyrMathPoint(1, y - 1, 0), KyrMathPoint(1, y + 1, 0)});
    KyrSubdArrayOccurenceP created;
    int found = 7;
    EXPECT_EQ(InSession({one, two},
                        [&](KyrSubdParameters* p) {
                          one->IntersectTopology(two, &created, &found);
                          EXPECT_EQ(p->_TestOccurences, nullptr);
                          EXPECT_EQ(p->_IntersectionVertices, nullptr);
                        }),
              0u);
    EXPECT_EQ(found, crossing ? 1 : 0);
    EXPECT_EQ(created.GetCount(), 0);
    EXPECT_EQ(CuttingsOn(one), 0);
    EXPECT_EQ(CuttingsOn(two), 0);
    EXPECT_FALSE(one->IsTouched());
    EXPECT_FALSE(two->IsTouched());
    for (KyrVqWire* wire : {one, two})
      for (KyrSubdBoundingEdge* edge : KyrTestModel::ChainOf(wire))
        EXPECT_FALSE(edge->GetClass()->IsTouched());
  }
}

TEST_F(KyrVqWireIntersectTest, RefusesMissingArgumentsAndWiresThatAreNotHermetic) {
  KyrVqWire* one = WireThrough(first_, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)});
  KyrVqWire* two = WireThrough(second_, {KyrMathPoint(1, -1, 0), KyrMathPoint(1, 1, 0)});
  KyrVqVertex* vertex = LoneVertex(second_, KyrMathPoint(1, 0, 0));
  KyrSubdArrayOccurenceP created;
  EXPECT_EQ(InSession({one, two},
                      [&](KyrSubdParameters*) {
                        one->IntersectTopology(static_cast<KyrVqWire*>(nullptr), &created,
                                               nullptr);
                      }),
            0x2000du);
  EXPECT_EQ(InSession({one, two},
                      [&](KyrSubdParameters*) { one->IntersectTopology(two, nullptr, nullptr); }),
            0x2000du);
  EXPECT_EQ(InSession({one},
                      [&](KyrSubdParameters*) {
                        one->IntersectTopology(static_cast<KyrVqVertex*>(nullptr), &created,
                                               nullptr);
                      }),
            0x2000du);
  two->UnsetIsHermetic();
  EXPECT_EQ(InSession({one},
                      [&](KyrSubdParameters*) {
                        two->UnsetIsHermetic();
                        one->IntersectTopology(two, &created, nullptr);
                      }),
            0x2000du);
  EXPECT_EQ(InSession({},
                      [&](KyrSubdParameters*) {
                        two->UnsetIsHermetic();
                        two->IntersectTopology(vertex, &created, nullptr);
                      }),
            0x2000du);
  EXPECT_EQ(created.GetCount(), 0);
  EXPECT_FALSE(one->IsTouched());
}

// Wire against vertex: a vertex inside an edge or at its end gets one intersection vertex with
// a model vertex of its own in the container body; the wire is touched. A vertex inside the
// wire's box but off every edge, or far away, makes nothing.
TEST_F(KyrVqWireIntersectTest, WireAgainstVertex_AVertexOnTheWireGetsItsModelVertex) {
  struct Row {
    const char* what;
    KyrMathPoint where;
    int made;
  };
  const Row rows[] = {
      {"inside the first edge", KyrMathPoint(1, 0, 0), 1},
      {"inside the second edge", KyrMathPoint(2, 1, 0), 1},
      {"in the box, off the edges", KyrMathPoint(1, 1, 0), 0},
      {"far away", KyrMathPoint(9, 9, 9), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep a(factory_);
    KyrTestBrep b(factory_);
    KyrVqWire* wire =
        WireThrough(a, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0), KyrMathPoint(2, 2, 0)});
    KyrVqVertex* vertex = LoneVertex(b, row.where);
    KyrSubdArrayOccurenceP created;
    EXPECT_EQ(InSession({wire},
                        [&](KyrSubdParameters*) {
                          wire->IntersectTopology(vertex, &created, nullptr);
                        }),
              0u);
    ASSERT_EQ(created.GetCount(), row.made);
    EXPECT_EQ(wire->IsTouched(), row.made > 0);
    for (int i = 0; i < created.GetCount(); ++i) {
      KyrSubdIntersectionVertex* made = created[i]->CastToIntersectionVertex();
      ASSERT_TRUE(made);
      KyrVqCell* cell = made->GetClass();
      ASSERT_TRUE(cell);
      EXPECT_NE(cell, vertex);
    }
  }
}

// With vertex reporting on, each vertex made is journalled as a creation from the carrier's cell
// (the crossed edge) and the given vertex.
TEST_F(KyrVqWireIntersectTest, WireAgainstVertex_JournalsTheVertexMadeFromItsCarrier) {
  journal_ = new KyrOrxJournalList();
  KyrVqWire* wire = WireThrough(first_, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)});
  KyrVqEdge* edge = first_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrVqVertex* vertex = LoneVertex(second_, KyrMathPoint(1, 0, 0));
  KyrSubdArrayOccurenceP created;
  EXPECT_EQ(InSession({wire},
                      [&](KyrSubdParameters* p) {
                        p->_VertexReportingMode = 1;
                        wire->IntersectTopology(vertex, &created, nullptr);
                      }),
            0u);
  ASSERT_EQ(created.GetCount(), 1);
  KyrVqCell* made = created[0]->GetClass();
  ASSERT_TRUE(made);
  std::vector<KyrOrxJournalItem*> items;
  journal_->CollectItems(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetType(), 21);
  ASSERT_EQ(items[0]->GetFirstObjs().Size(), 2);
  EXPECT_EQ(items[0]->GetFirstObjs()[1], edge->GetInterface());
  EXPECT_EQ(items[0]->GetFirstObjs()[2], vertex->GetInterface());
  ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
  EXPECT_EQ(items[0]->GetLastObjs()[1], made->GetInterface());
  delete journal_;
}

// In a compatible fusion, from the compatible-journal level on, the given vertex laid on the wire
// is journalled deleted after the creation of the vertex made; when every cell is expected in
// the journal and the carrier is a vertex (the wire's free end), that vertex goes with it.
// Outside a compatible fusion, or below the level, only the creation is journalled.
TEST_F(KyrVqWireIntersectTest, WireAgainstVertex_ACompatibleFusionJournalsTheGivenVertexDeleted) {
  struct Row {
    const char* name;
    KyrMathPoint where;
    bool compatible;
    bool allCells;
    bool olderLevel;
    bool deletion;
    bool carrierDeleted;
  };
  const Row rows[] = {
      {"inside an edge", KyrMathPoint(1, 0, 0), true, false, false, true, false},
      {"inside an edge, every cell expected", KyrMathPoint(1, 0, 0), true, true, false, true,
       false},
      {"at the free end, every cell expected", KyrMathPoint(2, 0, 0), true, true, false, true,
       true},
      {"at the free end", KyrMathPoint(2, 0, 0), true, false, false, true, false},
      {"no compatible fusion", KyrMathPoint(1, 0, 0), false, true, false, false, false},
      {"below the compatible-journal level", KyrMathPoint(1, 0, 0), true, true, true, false,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep wires(factory_);
    KyrTestBrep lone(factory_);
    journal_ = new KyrOrxJournalList();
    KyrVqWire* wire = WireThrough(wires, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)});
    KyrVqVertex* end = wires.Vertex(KyrMathPoint(2, 0, 0));
    KyrVqVertex* vertex = LoneVertex(lone, row.where);
    configuration_->SetOrxLevel("Orx_Versionning_SplitWire_UntouchedAndClosed",
                                row.olderLevel ? KyrOrxVersionLevel_Compatible_Journal - 1
                                               : kKyrOrxCurrentVersionLevel);
    KyrSubdArrayOccurenceP created;
    EXPECT_EQ(InSession({wire},
                        [&](KyrSubdParameters* p) {
                          p->_VertexReportingMode = 1;
                          p->_AllCellsExpected = row.allCells ? 1 : -1;
                          if (row.compatible) p->_OperationType = KyrSubdOperationCompatible;
                          wire->IntersectTopology(vertex, &created, nullptr);
                          p->_OperationType = KyrSubdOperationUnset;
                        }),
              0u);
    ASSERT_EQ(created.GetCount(), 1);
    std::vector<KyrOrxJournalItem*> items;
    journal_->CollectItems(items);
    ASSERT_EQ(items.size(), row.deletion ? 2u : 1u);
    EXPECT_EQ(items[0]->GetType(), 21);
    if (row.deletion) {
      EXPECT_EQ(items[1]->GetType(), 26);
      ASSERT_EQ(items[1]->GetFirstObjs().Size(), row.carrierDeleted ? 2 : 1);
      EXPECT_EQ(items[1]->GetFirstObjs()[1], vertex->GetInterface());
      if (row.carrierDeleted) {
        EXPECT_EQ(items[1]->GetFirstObjs()[2], end->GetInterface());
      }
    }
    delete journal_;
    journal_ = nullptr;
  }
}

// The free ends of an open wire are logged through their bounding vertices, which needs the
// session's journal; an end whose model vertex another wire uses too is not logged, so a wire
// whose ends are both shared needs none. A closed wire is refused.
TEST_F(KyrVqWireIntersectTest, LogExtremityVertices_OnlyTheEndsNoOtherWireUses) {
  struct Row {
    const char* name;
    bool startShared;
    bool endShared;
    unsigned code;
  };
  const Row rows[] = {{"both ends shared", true, true, 0u},
                      {"the end free", true, false, 0x2000du},
                      {"the start free", false, true, 0x2000du}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep wires(factory_);
    KyrVqWire* wire = WireThrough(wires, {KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0)});
    std::vector<KyrVqWire*> all{wire};
    if (row.startShared)
      all.push_back(WireThrough(wires, {KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)}));
    if (row.endShared)
      all.push_back(WireThrough(wires, {KyrMathPoint(2, 0, 0), KyrMathPoint(2, 1, 0)}));
    ASSERT_EQ(wires.Vertex(KyrMathPoint(1, 0, 0))->OnlyUsedBy(wire),
              row.startShared ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
    KyrSubdArrayVqVertexP vertices;
    EXPECT_EQ(InSession({wire}, [&](KyrSubdParameters*) { wire->LogExtremityVertices(&vertices); }),
              row.code);
  }
  KyrTestBrep loops(factory_);
  KyrVqWire* closed = KyrTestWire::Through(
      loops, {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0)}, true);
  KyrSubdArrayVqVertexP vertices;
  EXPECT_EQ(InSession({closed}, [&](KyrSubdParameters*) { closed->LogExtremityVertices(&vertices); }),
            0x2000du);
}

// The existence test with a vertex on the wire: the flag 1, nothing returned, no cutting on the
// wire, no new object left in the geometry factory, the wire untouched.
TEST_F(KyrVqWireIntersectTest, WireAgainstVertex_TheTestLeavesNoPointBehind) {
  KyrVqWire* wire = WireThrough(first_, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)});
  KyrVqVertex* vertex = LoneVertex(second_, KyrMathPoint(1, 0, 0));
  KyrSubdArrayOccurenceP created;
  int found = 7;
  int before = -1;
  int after = -1;
  EXPECT_EQ(InSession({wire},
                      [&](KyrSubdParameters*) {
                        before = factory_.Size();
                        wire->IntersectTopology(vertex, &created, &found);
                        after = factory_.Size();
                      }),
            0u);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(created.GetCount(), 0);
  EXPECT_EQ(after, before);
  EXPECT_EQ(CuttingsOn(wire), 0);
  EXPECT_FALSE(wire->IsTouched());
}

// A crossing at the junction of two edges of a bent wire is met by both edges; the redundancy
// elimination keeps one intersection vertex of the two, and the caller gets that one alone:
// the other, collected, leaves the array before the step's own garbage collector deletes it
// (the session has none here). Under a memory checker (the sanitizer build, valgrind), a
// compaction after the deletion shows as a read of freed memory.
TEST_F(KyrVqWireIntersectTest, CrossingAtAJunction_OneLiveOccurrenceReachesTheCaller) {
  struct Row {
    const char* what;
    bool againstVertex;  // the bent wire meets a lone vertex, else a straight wire
  };
  for (const Row& row : {Row{"a wire through the junction", false},
                         Row{"a vertex at the junction", true}}) {
    SCOPED_TRACE(row.what);
    KyrTestBrep a(factory_);
    KyrTestBrep b(factory_);
    KyrVqWire* bent =
        WireThrough(a, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0), KyrMathPoint(2, 2, 0)});
    KyrVqWire* across = WireThrough(b, {KyrMathPoint(1, -1, 0), KyrMathPoint(3, 1, 0)});
    KyrVqVertex* lone = LoneVertex(b, KyrMathPoint(2, 0, 0));
    KyrSubdArrayOccurenceP created;
    int cuttings = -1;
    EXPECT_EQ(InSession({bent, across},
                        [&](KyrSubdParameters* p) {
                          if (row.againstVertex)
                            bent->IntersectTopology(lone, &created, nullptr);
                          else
                            bent->IntersectTopology(across, &created, nullptr);
                          EXPECT_EQ(p->_GarbageCollector, nullptr);
                          cuttings = CuttingsOn(bent);
                        }),
              0u);
    ASSERT_EQ(created.GetCount(), 1);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(created[0]));
    EXPECT_NE(created[0]->CastToIntersectionVertex(), nullptr);
    EXPECT_EQ(cuttings, 1) << "one cutting vertex on the bent wire for the one crossing";
  }
}

// After a crossing, the disconnection splits each wire's crossed edge at the intersection: two
// uses each, meeting at one model vertex; a wire left uncrossed keeps its edge.
TEST_F(KyrVqWireIntersectTest, Disconnect_SplitsTheCrossedEdgesAtTheCrossing) {
  KyrVqWire* one = WireThrough(first_, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)});
  KyrVqWire* two = WireThrough(second_, {KyrMathPoint(1, -1, 0), KyrMathPoint(1, 1, 0)});
  KyrTestBrep c(factory_);
  KyrVqWire* apart = WireThrough(c, {KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5)});
  KyrSubdArrayOccurenceP created;
  EXPECT_EQ(InSession({one, two, apart},
                      [&](KyrSubdParameters*) {
                        one->IntersectTopology(two, &created, nullptr);
                        one->IntersectTopology(apart, &created, nullptr);
                        for (KyrVqWire* wire : {one, two, apart}) {
                          wire->UnsetIsHermetic();
                          wire->Disconnect();
                        }
                      }),
            0u);
  EXPECT_EQ(one->GetNbCellUses(), 2);
  EXPECT_EQ(two->GetNbCellUses(), 2);
  EXPECT_EQ(apart->GetNbCellUses(), 1);
  EXPECT_EQ(one->GetVertex(1), two->GetVertex(1));
}

TEST_F(KyrVqWireIntersectTest, Disconnect_RefusesAWireWithoutEdges) {
  KyrVqWire* empty = first_.Body()->CreateWireInContainer();
  EXPECT_EQ(InSession({}, [&](KyrSubdParameters*) { empty->Disconnect(); }), 0x2000du);
}

// A wire whose two edges do not meet: its vertex rests on the first edge's end (1, 0, 0) and on
// the second's start (1, 0.5, 0), and the hermetic wire fills the gap with a gap edge.
KyrVqWire* GapWire(KyrGeoFactory& factory, KyrTestBrep& brep) {
  auto vertex = [&] {
    KyrVqVertex* made = KyrOrxTopologyImpl::GetImplementVqVertex(brep.Body()->CreateVertex());
    made->SetPoint(factory.CreateMacroPoint(), 1);
    return made;
  };
  auto edge = [&](KyrVqVertex* from, KyrVqVertex* to, const KyrMathPoint& a,
                  const KyrMathPoint& b) {
    KyrVqEdge* made = KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge());
    KyrLine* line = factory.CreateLine(a, b);
    KyrEdgeCurve* curve = factory.CreateEdgeCurve(line);
    made->SetCurve(curve, 1);
    made->SetStartVertex(from, 1);
    made->SetEndVertex(to, 1);
    KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve);
    made->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(from->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(to->GetPoint())->AddPoint(p1);
    return made;
  };
  KyrVqVertex* start = vertex();
  KyrVqVertex* shared = vertex();
  KyrVqVertex* end = vertex();
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  wire->AddCellImpl(edge(start, shared, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)), 1);
  wire->AddCellImpl(edge(shared, end, KyrMathPoint(1, 0.5, 0), KyrMathPoint(2, 0.5, 0)), 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  return wire;
}

// A wire crossing the gap of the wire above only meets it there. In both directions of the call
// the wire has its gap, the gap edge is intersected with the crossing edge (from the gap's side,
// then from the edge's side) without reaching an owed member, and nothing is created: a gap
// between edges in space lies on no surface.
TEST_F(KyrVqWireIntersectTest, WireAgainstWire_TheGapsAreMet) {
  for (const bool gapFirst : {true, false}) {
    SCOPED_TRACE(gapFirst ? "the wire with the gap first" : "the wire with the gap second");
    KyrTestBrep a(factory_);
    KyrTestBrep b(factory_);
    KyrVqWire* gapped = GapWire(factory_, a);
    KyrVqWire* across = WireThrough(b, {KyrMathPoint(0.5, 0.25, 0), KyrMathPoint(1.5, 0.25, 0)});
    KyrSubdArrayOccurenceP created;
    int gaps = -1;
    EXPECT_EQ(OwedMemberMetBy([&] {
                InSession({gapped, across}, [&](KyrSubdParameters*) {
                  gaps = gapped->GetFirstGap() ? 1 : 0;
                  if (gapFirst)
                    gapped->IntersectTopology(across, &created, nullptr);
                  else
                    across->IntersectTopology(gapped, &created, nullptr);
                });
              }),
              "")
        << "a gap between edges in space lies on no surface and meets nothing";
    EXPECT_EQ(gaps, 1);
    EXPECT_EQ(created.GetCount(), 0);
    ForgetOwedMembersMet();
  }
}

}  // namespace

namespace {

// The heights of the entries of `list` after the first (the wires below run along z): that of
// each cutting vertex, rounded, and 99 for anything else.
std::vector<double> HeightsAfterFirst(const KyrSubdArrayOccurenceP& list) {
  std::vector<double> heights;
  for (int i = 1; i < list.GetCount(); ++i) {
    KyrSubdIntersectionVertex* vertex = list[i] ? list[i]->CastToIntersectionVertex() : nullptr;
    KyrMathPoint point;
    heights.push_back(
        vertex && !vertex->GetMathPoint(point) ? std::round(point.GetZ() * 1000) / 1000 : 99);
  }
  return heights;
}

std::vector<KyrSubdOccurence*> AfterFirst(const KyrSubdArrayOccurenceP& list) {
  std::vector<KyrSubdOccurence*> entries;
  for (int i = 1; i < list.GetCount(); ++i) entries.push_back(list[i]);
  return entries;
}

// The shell's intersection with a wire hands back only live occurrences, in order: the
// redundancies its wire step collects (two edges meeting on the shell give one vertex where
// each edge found one) leave the caller's list, whether the session has a garbage collector of
// its own (the collected entry stayed in the list) or the shell makes one for the call (the
// list kept a pointer to a deleted occurrence).
TEST_F(KyrVqWireIntersectTest, ShellAndWire_TheCallerGetsOnlyLiveOccurrences) {
  struct Row {
    const char* what;
    std::initializer_list<KyrMathPoint> corners;
    int vertices;  // intersection vertices handed back
  };
  const Row rows[] = {
      {"piercing z = 2 inside its edge", {KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3)}, 1},
      {"two edges meeting on z = 2",
       {KyrMathPoint(1, 1, 3), KyrMathPoint(1, 1, 2), KyrMathPoint(1, 1, 1)},
       1},
      {"upwards through z = 0 then z = 2",
       {KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3)},
       2},
  };
  for (const bool sessionCollector : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.what) + (sessionCollector ? ", the session's collector"
                                                             : ", a collector for the call"));
      KyrTestBrep box(factory_);
      KyrVqShell* shell =
          box.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2)).shells[0];
      KyrTestBrep line(factory_);
      KyrVqWire* wire = WireThrough(line, row.corners);
      EXPECT_EQ(InSession({wire},
                          [&](KyrSubdParameters* p) {
                            KyrSubdGarbageCollector collector;
                            if (sessionCollector) p->_GarbageCollector = &collector;
                            KyrSubdArrayOccurenceP created;
                            shell->IntersectTopology(wire, &created, nullptr);
                            int vertices = 0;
                            for (int i = 0; i < created.GetCount(); ++i) {
                              ASSERT_NE(created[i], nullptr);
                              EXPECT_NE(created[i]->GetCollectorMark(),
                                        KyrSubdOccurence::kCollectedMark)
                                  << "entry " << i;
                              if (created[i]->CastToIntersectionVertex()) ++vertices;
                            }
                            EXPECT_EQ(vertices, row.vertices);
                            if (sessionCollector) {
                              p->_GarbageCollector = nullptr;
                              collector.Flush();
                            }
                          }),
                0u);
    }
  }
}

}  // namespace

// A wire of straight edges against the closed box [0, 2]^3, and what the shell/wire
// intersection leaves on it as each of the wire's queries answers: the cutting vertices inside
// its edges, those at the ends of its edges, and the cutting edges where it lies on a face, each
// in the wire's order; the cutting vertices are those inside then those at the ends, and the
// cuttings are those vertices then the cutting edges. Every query appends to what the array
// held (an entry put first stays first) and answers the number it appended.
TEST_F(KyrVqWireIntersectTest, CutByAShell_EachQueryAnswersItsCuttingsInTheWiresOrder) {
  struct Row {
    const char* what;
    std::initializer_list<KyrMathPoint> corners;
    std::vector<double> interior;  // heights of the cutting vertices inside the edges
    std::vector<double> boundary;  // heights of those at the edges' ends
    int edges;                     // cutting edges
  };
  const Row rows[] = {
      {"piercing z = 2 inside its edge",
       {KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3)},
       {2},
       {},
       0},
      {"ending on z = 2", {KyrMathPoint(1, 1, 3), KyrMathPoint(1, 1, 2)}, {}, {2}, 0},
      {"two edges meeting on z = 2",
       {KyrMathPoint(1, 1, 3), KyrMathPoint(1, 1, 2), KyrMathPoint(1, 1, 1)},
       {},
       {2},
       0},
      {"upwards through z = 0 then z = 2",
       {KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3)},
       {0, 2},
       {},
       0},
      {"downwards through z = 2 then z = 0",
       {KyrMathPoint(1, 1, 3), KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, -1)},
       {2, 0},
       {},
       0},
      {"ending on z = 2, then through z = 0",
       {KyrMathPoint(1, 1, 3), KyrMathPoint(1, 1, 2), KyrMathPoint(1, 1, -1)},
       {0},
       {2},
       0},
      {"lying in z = 2", {KyrMathPoint(0.5, 0.5, 2), KyrMathPoint(1.5, 0.5, 2)}, {}, {}, 1},
      {"lying in z = 2, then through z = 0",
       {KyrMathPoint(0.5, 0.5, 2), KyrMathPoint(1.5, 0.5, 2), KyrMathPoint(1.5, 0.5, -1)},
       {0},
       {2},
       1},
      {"apart", {KyrMathPoint(5, 5, 5), KyrMathPoint(5, 5, 6)}, {}, {}, 0},
  };
  KyrSubdTest::Occurrence held("H", 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep box(factory_);
    KyrVqShell* shell = box.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2)).shells[0];
    KyrTestBrep line(factory_);
    KyrVqWire* wire = WireThrough(line, row.corners);
    KyrSubdArrayOccurenceP created;
    EXPECT_EQ(
        InSession(
            {wire},
            [&](KyrSubdParameters*) {
              shell->IntersectTopology(wire, &created, nullptr);
              KyrSubdArrayOccurenceP interior, boundary, edges, vertices, all;
              for (KyrSubdArrayOccurenceP* list : {&interior, &boundary, &edges, &vertices, &all})
                list->Add(&held);
              const int ni = wire->GetCuttingVerticesInInterior(interior);
              const int nb = wire->GetCuttingVerticesInBoundary(boundary);
              const int ne = wire->GetCuttingEdges(edges);
              const int nv = wire->GetCuttingVertices(vertices);
              const int na = wire->GetCuttings(all);
              for (KyrSubdArrayOccurenceP* list : {&interior, &boundary, &edges, &vertices, &all})
                EXPECT_EQ((*list)[0], &held);
              EXPECT_EQ(ni, interior.GetCount() - 1);
              EXPECT_EQ(nb, boundary.GetCount() - 1);
              EXPECT_EQ(ne, edges.GetCount() - 1);
              EXPECT_EQ(nv, vertices.GetCount() - 1);
              EXPECT_EQ(na, all.GetCount() - 1);

              EXPECT_EQ(HeightsAfterFirst(interior), row.interior);
              EXPECT_EQ(HeightsAfterFirst(boundary), row.boundary);
              ASSERT_EQ(ne, row.edges);
              for (int i = 1; i <= ne; ++i) EXPECT_NE(edges[i]->CastToIntersectionEdge(), nullptr);

              std::vector<KyrSubdOccurence*> expected = AfterFirst(interior);
              for (KyrSubdOccurence* at : AfterFirst(boundary)) expected.push_back(at);
              EXPECT_EQ(AfterFirst(vertices), expected);
              for (KyrSubdOccurence* edge : AfterFirst(edges)) expected.push_back(edge);
              EXPECT_EQ(AfterFirst(all), expected);
            }),
        0u);
  }
}
