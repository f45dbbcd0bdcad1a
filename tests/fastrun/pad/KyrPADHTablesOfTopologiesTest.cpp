// The tables of one kind of the analysis on their own: the classification of the two sides, the
// expansion of one classified object into the record of a lower kind, and the merge of results.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "KyrAdaptiveHashTable.h"
#include "KyrOrxnull.h"
#include "KyrPADTestBodies.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "PAD_HTablesOfTopologies.h"

namespace {

// Checks the record that sorts topological objects of one kind into persistent, disappeared and
// appeared. Objects enter through Insert, the old and new sides wait in working tables, and Treat
// compares these sides to fill the result tables. ExpandElement then carries one classified object
// down into a record of a lower kind, under the same class, while AddResults joins two records of
// the same kind. Tables may be null while nothing is in them, so the helpers here read a null
// table as empty.
int SizeOf(const KyrAdaptiveHashTable* table) { return table ? table->Size() : 0; }

// A missing table and a missing object both answer false, so tests that need to tell them apart
// compare the table pointer itself.
bool Holds(const KyrAdaptiveHashTable* table, KyrTopology* object) {
  return table && table->Locate(object) != nullptr;
}

TEST(KyrPADHTablesOfTopologiesTest, Treat_SplitsTheSidesIntoTheThreeClasses) {
  KyrPADTestBodies bodies;
  KyrTopology* a = bodies.Face(0);
  KyrTopology* b = bodies.Face(1);
  KyrTopology* c = bodies.Face(2);
  KyrTopology* d = bodies.Face(3);
  PAD_HTablesOfTopologies record(KyrPAD_Face);
  // d is put in persistent directly and then on both sides as well, to show that it is counted
  // once. With old {a, b, d} and new {b, c, d}, the result is persistent {b, d}, disappeared {a}
  // and appeared {c}.
  record.Insert(KyrPAD_Persistent, d);
  for (KyrTopology* old : {a, b, d}) record.Insert(KyrPAD_Disappeared, old);
  for (KyrTopology* now : {b, c, d}) record.Insert(KyrPAD_Appeared, now);
  // A null object must leave no entry: appeared_ still has size 1 after Treat.
  record.Insert(KyrPAD_Appeared, nullptr);
  record.Treat();
  // Treat uses up both working tables and leaves them null, which is why a second call finds
  // nothing to do.
  EXPECT_EQ(record.oldWorking_, nullptr);
  EXPECT_EQ(record.newWorking_, nullptr);
  EXPECT_EQ(SizeOf(record.persistent_), 2);
  EXPECT_TRUE(Holds(record.persistent_, b));
  EXPECT_TRUE(Holds(record.persistent_, d));
  EXPECT_EQ(SizeOf(record.disappeared_), 1);
  EXPECT_TRUE(Holds(record.disappeared_, a));
  EXPECT_EQ(SizeOf(record.appeared_), 1);
  EXPECT_TRUE(Holds(record.appeared_, c));

  // Nothing left to treat: the results stay.
  record.Treat();
  EXPECT_EQ(SizeOf(record.persistent_), 2);
  // Reset drops the results but keeps the kind.
  record.Reset();
  EXPECT_EQ(record.persistent_, nullptr);
  EXPECT_EQ(record.type_, KyrPAD_Face);
}

TEST(KyrPADHTablesOfTopologiesTest, DomainFlag_FollowsTheKind) {
  for (int type = KyrPAD_Vertex; type <= KyrPAD_Body; ++type) {
    PAD_HTablesOfTopologies record(static_cast<KyrPAD_TopologyType>(type));
    const bool domain = type == 2 || type == 3 || type == 5 || type == 6 || type == 8 || type == 10;
    EXPECT_EQ(record.isDomain_, domain ? 1 : 0) << type;
  }
}

TEST(KyrPADHTablesOfTopologiesTest, InsertOfAnotherClass_IsReportedAndGoesToPersistent) {
  KyrPADTestBodies bodies;
  PAD_HTablesOfTopologies record(KyrPAD_Face);
  const long before = KyrOrxnullHooks::Count();
  // 2 is none of the three classes. The object is reported once and still kept, in persistent_,
  // instead of being lost.
  record.Insert(2, bodies.Face(0));
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 1);
  EXPECT_TRUE(Holds(record.persistent_, bodies.Face(0)));
}

// ---------------------------------------------------------------------------------------------
// Expansion of one object.

struct ExpandCase {
  const char* name;
  int sourceClass;  // class of the object in the source record; 2: not there
  int sourceKind;
  int targetKind;
  // The object and the wanted sub-object (may be null) from the cube.
  std::function<KyrTopology*(KyrPADTestBodies&)> object;
  // Null asks for every sub-object of the target kind; otherwise only this one may be inserted.
  std::function<KyrTopology*(KyrPADTestBodies&)> wanted;
  // In the cases below, 2 means that something was inserted, 1 that the object was found but gave
  // nothing, 0 that the source record does not hold it, and -1 that the object is null.
  int answer;
  int inserted;  // objects in the target table of the class afterwards
};

void PrintTo(const ExpandCase& c, std::ostream* os) { *os << c.name; }

KyrTopology* LoopOfFace0(KyrPADTestBodies& b) {
  return KyrPADTestBodies::Itf(KyrTestBrep::Loops(b.cube.faces[0])[0]);
}

KyrTopology* EdgeOfFace0(KyrPADTestBodies& b, int index) {
  return KyrPADTestBodies::Itf(KyrTestBrep::Loops(b.cube.faces[0])[0]->GetCellImpl(index));
}

// The call fills both ends of the edge, but only the start is used.
KyrTopology* StartOf(KyrTopology* edge) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  KyrOrxTopologyImpl::GetImplementVqEdge(edge)->GetVerticesImpl(&start, &end);
  return KyrPADTestBodies::Itf(start);
}

class KyrPADExpandElementTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(KyrPADExpandElementTest, ExpandElement_InsertsTheSubObjectsOfTheTargetKind) {
  const ExpandCase& c = GetParam();
  KyrPADTestBodies bodies;
  PAD_HTablesOfTopologies source(static_cast<KyrPAD_TopologyType>(c.sourceKind));
  PAD_HTablesOfTopologies target(static_cast<KyrPAD_TopologyType>(c.targetKind));
  KyrTopology* object = c.object(bodies);
  if (c.sourceClass != 2) {
    // Through the sides, so that the object lands in the result table of its class.
    source.Insert(c.sourceClass == KyrPAD_Appeared ? KyrPAD_Appeared : KyrPAD_Disappeared, object);
    // A persistent object must stand on both sides: the line above has put it among the
    // disappeared, this adds it to the appeared, and Treat turns the match into persistent.
    if (c.sourceClass == KyrPAD_Persistent) source.Insert(KyrPAD_Appeared, object);
    source.Treat();
  }
  // A std::function made from nullptr is empty and tests false, so it must not be called.
  KyrTopology* wanted = c.wanted ? c.wanted(bodies) : nullptr;
  EXPECT_EQ(PAD_HTablesOfTopologies::ExpandElement(&source, object, &target, wanted), c.answer);
  // The class of the source object picks the table. Persistent objects go straight to the result,
  // the others to a working table that Treat has yet to sort. Class 2 falls through to
  // oldWorking_, which must stay empty.
  const KyrAdaptiveHashTable* into = c.sourceClass == KyrPAD_Persistent ? target.persistent_
                                     : c.sourceClass == KyrPAD_Appeared ? target.newWorking_
                                                                        : target.oldWorking_;
  EXPECT_EQ(SizeOf(into), c.inserted);
  // The wanted object can be looked for only where one insertion is expected;
  // WantedObjectNotUnderIt expects none and skips this.
  if (wanted && c.inserted == 1) {
    EXPECT_TRUE(Holds(into, wanted));
  }
}

// Expansion goes down one level at a time: a face gives its 1 loop, a loop its 4 edges, an edge
// its 2 vertices. Asking a loop directly for vertices answers 1 and inserts nothing. A wanted edge
// cuts the 4 insertions to 1.
const ExpandCase kExpandCases[] = {
    {"FaceIntoLoops", KyrPAD_Persistent, KyrPAD_Face, KyrPAD_Loop,
     [](KyrPADTestBodies& b) { return b.Face(0); }, nullptr, 2, 1},
    {"FaceIntoVerticesInFaces", KyrPAD_Appeared, KyrPAD_Face, KyrPAD_VertexInFace,
     [](KyrPADTestBodies& b) { return b.Face(0); }, nullptr, 1, 0},
    {"LoopIntoEdges", KyrPAD_Disappeared, KyrPAD_Loop, KyrPAD_Edge, LoopOfFace0, nullptr, 2, 4},
    {"LoopIntoOneWantedEdge", KyrPAD_Appeared, KyrPAD_Loop, KyrPAD_Edge, LoopOfFace0,
     [](KyrPADTestBodies& b) { return EdgeOfFace0(b, 3); }, 2, 1},
    {"LoopIntoVertices", KyrPAD_Persistent, KyrPAD_Loop, KyrPAD_Vertex, LoopOfFace0, nullptr, 1, 0},
    {"EdgeIntoVertices", KyrPAD_Persistent, KyrPAD_Edge, KyrPAD_Vertex,
     [](KyrPADTestBodies& b) { return EdgeOfFace0(b, 1); }, nullptr, 2, 2},
    {"EdgeIntoItsStartVertex", KyrPAD_Disappeared, KyrPAD_Edge, KyrPAD_Vertex,
     [](KyrPADTestBodies& b) { return EdgeOfFace0(b, 1); },
     [](KyrPADTestBodies& b) { return StartOf(EdgeOfFace0(b, 1)); }, 2, 1},
    {"WantedObjectNotUnderIt", KyrPAD_Persistent, KyrPAD_Face, KyrPAD_Loop,
     [](KyrPADTestBodies& b) { return b.Face(0); },
     [](KyrPADTestBodies& b) {
       // This loop has the right kind but belongs to face 1, so expanding face 0 finds no match
       // and answers 1.
       return KyrPADTestBodies::Itf(KyrTestBrep::Loops(b.cube.faces[1])[0]);
     },
     1, 0},
    {"ObjectNotInTheSource", 2, KyrPAD_Face, KyrPAD_Loop,
     [](KyrPADTestBodies& b) { return b.Face(0); }, nullptr, 0, 0},
    {"NullObject", KyrPAD_Persistent, KyrPAD_Face, KyrPAD_Loop,
     [](KyrPADTestBodies&) { return nullptr; }, nullptr, -1, 0},
};

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, KyrPADExpandElementTest, ::testing::ValuesIn(kExpandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrPADHTablesOfTopologiesTest, AddResults_MergesOnlyRecordsOfOneKind) {
  KyrPADTestBodies bodies;
  PAD_HTablesOfTopologies faces(KyrPAD_Face);
  PAD_HTablesOfTopologies more(KyrPAD_Face);
  PAD_HTablesOfTopologies loops(KyrPAD_Loop);
  faces.Insert(KyrPAD_Persistent, bodies.Face(0));
  more.Insert(KyrPAD_Disappeared, bodies.Face(1));
  more.Insert(KyrPAD_Appeared, bodies.Face(2));
  // Face 0 is persistent in both records, so the merged table must hold it once and keep size 1.
  more.Insert(KyrPAD_Persistent, bodies.Face(0));
  // Until Treat runs, faces 1 and 2 are only in the working tables of this record, not in its
  // results.
  more.Treat();
  faces.AddResults(more);
  EXPECT_EQ(SizeOf(faces.persistent_), 1);
  EXPECT_TRUE(Holds(faces.disappeared_, bodies.Face(1)));
  EXPECT_TRUE(Holds(faces.appeared_, bodies.Face(2)));
  // The merge writes into the result tables alone and leaves no working side to be treated.
  EXPECT_EQ(faces.oldWorking_, nullptr);

  const long before = KyrOrxnullHooks::Count();
  loops.AddResults(more);
  // Loops and faces do not mix: the call is reported once and the target record stays as it was.
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 1);
  EXPECT_EQ(loops.persistent_, nullptr);
}

}  // namespace
