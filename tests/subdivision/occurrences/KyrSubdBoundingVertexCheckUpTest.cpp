// The bounding vertex's self-check: silent on the vertices of a sound wire and cube, one record
// per broken link otherwise, the faulty vertex's line then written on the dump service.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopoVqMODEL_DebugText.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqReport.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVq_CHECKUP.h"

using KyrSubdTest::Occurrence;

namespace {

// Keeps the report's order and any duplicates, so the tests compare the exact sequence of records
// and not just which names occur.
std::vector<std::string> Names(const KyrVq_CHECKUP& report) {
  std::vector<std::string> names;
  for (const KyrVqReport* record : report.GetListOfKyrVqReport())
    names.push_back(record->GetName());
  return names;
}

// Collects the lines the dump service hands it while installed.
struct Lines : KetchupServer::Client {
  // Only one collector can be installed at a time, and the destructor installs none rather than
  // the previous one. A collector made while another is alive therefore takes over its lines for
  // good: read the outer one's lines before making the inner one, as the broken-link test does
  // before its last soundness check.
  Lines() { KetchupServer::client = this; }
  ~Lines() override { KetchupServer::client = nullptr; }
  void Write() override { lines.push_back(KetchupServer::LineOfDump); }
  std::vector<std::string> lines;
};

// The junction of the wire's first two edges: `v` ends the first edge, `a` starts the second
// and is made its adjacent vertex; `u` starts the first edge.
struct Junction {
  // None of the three is owned here: they belong to the edges of the fixture's wire. Since `v`
  // ends its edge, its sound orientation is FALSE, the value the orientation cases put back.
  KyrSubdBoundingVertex* v;
  KyrSubdBoundingVertex* a;
  KyrSubdBoundingVertex* u;
};

// `vertex` made the adjacent vertex of `v` on `v`'s side only, as a copy of a vertex whose
// adjacent vertex is cloned into `vertex` does it.
void MakeOneSidedAdjacent(KyrSubdBoundingVertex* v, KyrSubdBoundingVertex* vertex) {
  // The mapping does the work: `source` names `adjacent`, the map sends `adjacent` to `vertex`,
  // and the copy gives `v` the mapped vertex. SetAdjacentVertex is not called on `v`, so `vertex`
  // gets no link back.
  KyrGeoFactory factory;
  KyrCloneManager manager(&factory, 0, nullptr);
  KyrOrxHashTableWithAssoc map;
  KyrSubdBoundingVertex source, adjacent;
  source.SetAdjacentVertex(&adjacent);
  // Gives the source `v`'s own orientation, so that copying the data cannot bring in an
  // orientation fault beside the adjacency one.
  source.SetOriVsEdge(v->GetOriVsEdge());
  map.Insert(&adjacent, vertex);
  v->CopyData(&source, manager, map);
  // Locals are destroyed in reverse order, `adjacent` before `source`; the link is cut first so
  // that `source` does not outlive the vertex it names.
  source.SetAdjacentVertex(nullptr);
}

struct BrokenVertex {
  const char* name;
  // Breaks `j.v` and answers what puts it back.
  std::function<std::function<void()>(const Junction& j)> breakIt;
  std::vector<std::string> expected;
};
// Found by GoogleTest through argument-dependent lookup; without it a failing row would be shown
// as raw bytes.
void PrintTo(const BrokenVertex& c, std::ostream* os) { *os << c.name; }

class BoundingVertexCheckUp : public ::testing::TestWithParam<BrokenVertex> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  // Runs before the members are destroyed, so the factory is unset while it still exists.
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Uses EXPECT and not ASSERT because the ASSERT macros return without a value, which a function
  // returning a Junction does not allow.
  Junction MakeJunction() {
    KyrVqWire* wire = brep_.MakeWire();
    KyrSubdBoundingEdge* first = wire->GetFirstEdge();
    EXPECT_NE(first, nullptr);
    KyrSubdBoundingEdge* second = first->GetNextInEdgeDomain();
    EXPECT_NE(second, nullptr);
    // The junction's vertices made adjacent, as closing a domain makes them.
    first->GetEnd()->SetAdjacentVertex(second->GetStart());
    return {first->GetEnd(), second->GetStart(), first->GetStart()};
  }
  KyrGeoFactory factory_;
  // Must stay declared after `factory_`: it is built from it, and is destroyed before it.
  KyrTestBrep brep_{factory_};
};

// Each call has its own report and collector, so nothing carries over between vertices. A failed
// ASSERT leaves this helper only; the caller's loop goes on.
void ExpectSound(KyrSubdBoundingVertex* vertex) {
  ASSERT_NE(vertex, nullptr);
  Lines out;
  KyrVq_CHECKUP report("Vertex", 0);
  vertex->CheckUp(report);
  EXPECT_EQ(Names(report), std::vector<std::string>{});
  EXPECT_TRUE(out.lines.empty());
}

// Every bounding vertex of the wire and of the closed cube passes without a line.
TEST_F(BoundingVertexCheckUp, WireAndCubeVertices_PassWithoutRecords) {
  KyrVqWire* wire = brep_.MakeWire();
  int checked = 0;
  for (KyrSubdBoundingEdge* e = wire->GetFirstEdge(); e; e = e->GetNextInEdgeDomain()) {
    ExpectSound(e->GetStart());
    ExpectSound(e->GetEnd());
    checked += 2;
    // The walk ends on a null next edge for an open wire and here for a closed one, which would
    // otherwise loop forever.
    if (e->GetNextInEdgeDomain() == wire->GetFirstEdge()) break;
  }
  // Two edges with two ends each give 4, so the walk cannot pass by having met nothing.
  EXPECT_GE(checked, 4);
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  int cubeChecked = 0;
  for (KyrVqFace* face : cube.faces) {
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) {
      KyrSubdBoundingEdge* start = loop->GetFirstEdge();
      KyrSubdBoundingEdge* e = start;
      // The test comes after the body because `e` equals `start` on the first pass too.
      do {
        ASSERT_NE(e, nullptr);
        ExpectSound(e->GetStart());
        ExpectSound(e->GetEnd());
        cubeChecked += 2;
        e = e->GetNextInEdgeDomain();
      } while (e && e != start);
    }
  }
  // 6 faces with 4 edges each make 24 edges, and two ends per edge make 48 checks. A vertex shared
  // by several faces is met through each face's own edges.
  EXPECT_EQ(cubeChecked, 2 * 24);
}

// A vertex on no point and of no edge records both and names itself in one line.
TEST_F(BoundingVertexCheckUp, LoneVertex_RecordsWhatItLacksAndWritesItsLine) {
  // Two records still give a single line; the brackets hold 0 because there is no model vertex to
  // take a tag from.
  KyrSubdBoundingVertex lone;
  Lines out;
  KyrVq_CHECKUP report("Vertex", 0);
  lone.CheckUp(report);
  EXPECT_EQ(Names(report),
            (std::vector<std::string>{"SubdVertex.WithoutSupportPoint", "SubdVertex.WithoutEdge"}));
  EXPECT_EQ(out.lines, std::vector<std::string>{"SubdVertex [0] unset no edge"});
}

TEST_P(BoundingVertexCheckUp, BrokenLink_IsRecordedWithTheVertexLine) {
  const BrokenVertex& c = GetParam();
  Junction j = MakeJunction();
  KyrVqVertex* model = j.v->GetVqVertex();
  ASSERT_NE(model, nullptr);
  // Installed after the junction is built, so only lines written from here on are counted.
  Lines out;
  KyrVq_CHECKUP report("Vertex", 0);
  {
    // The link is put back before anything is asserted: a failing ASSERT below returns at once and
    // would skip the repair, leaving the fixture to be destroyed with a broken link.
    std::function<void()> putBack = c.breakIt(j);
    j.v->CheckUp(report);
    putBack();
  }
  EXPECT_EQ(Names(report), c.expected);
  for (const KyrVqReport* record : report.GetListOfKyrVqReport()) {
    EXPECT_EQ(record->GetError(), 10);
    ASSERT_GT(record->GetNbObjects(), 0);
    EXPECT_EQ(record->GetObject(0), model);
  }
  // One line per vertex, not per record: the case expecting two records must also give exactly one
  // line.
  ASSERT_EQ(out.lines.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this tests the prefix and
  // leaves the rest of the line free.
  EXPECT_EQ(out.lines[0].rfind("SubdVertex [" + std::to_string(model->GetTag()) + "] ", 0), 0u);
  // Put back, the vertex is sound again.
  ExpectSound(j.v);
}

// A content of the same dimension linked to `j.v`, then broken by `spoil`.
std::function<void()> WithContent(const Junction& j, KyrSubdOccurence* content,
                                  const std::function<void()>& spoil) {
  // Takes ownership of `content`, which the returned function deletes. That function resets both
  // the mark and the container, whichever was spoiled, before unlinking, so one repair serves all
  // the content cases. An empty `spoil` suits a content that is wrong as linked, such as one of
  // dimension 1.
  j.v->LinkIsoDimContent(content, 0);
  spoil();
  return [j, content] {
    content->SetCollectorMark(0);
    content->SetContainerAndDimension(j.v, 0);
    j.v->UnlinkIsoDimContent(content, 0);
    delete content;
  };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingVertexCheckUp,
    ::testing::Values(
        BrokenVertex{"EdgeCollected",
                     [](const Junction& j) -> std::function<void()> {
                       KyrSubdEdge* edge = j.v->GetEdge();
                       const uint16_t mark = edge->GetCollectorMark();
                       edge->SetCollectorMark(1);
                       return [edge, mark] { edge->SetCollectorMark(mark); };
                     },
                     {"SubdVertex.DeadEdge"}},
        BrokenVertex{"OrientationUnset",
                     [](const Junction& j) -> std::function<void()> {
                       j.v->SetOriVsEdge(KyrSubdBooleanUnset);
                       return [j] { j.v->SetOriVsEdge(KyrSubdBooleanFalse); };
                     },
                     {"SubdVertex.InvalidOrientation"}},
        BrokenVertex{"OrientationOfTheStart",
                     [](const Junction& j) -> std::function<void()> {
                       // The edge's start is `u`, so `v` now claims an end at which its edge names
                       // another vertex.
                       j.v->SetOriVsEdge(KyrSubdBooleanTrue);
                       return [j] { j.v->SetOriVsEdge(KyrSubdBooleanFalse); };
                     },
                     {"SubdVertex.NotExtremityOfEdge"}},
        BrokenVertex{"AdjacentCollected",
                     [](const Junction& j) -> std::function<void()> {
                       const uint16_t mark = j.a->GetCollectorMark();
                       j.a->SetCollectorMark(1);
                       return [j, mark] { j.a->SetCollectorMark(mark); };
                     },
                     {"SubdVertex.DeadAdjacent"}},
        BrokenVertex{"AdjacentNamesAnother",
                     [](const Junction& j) -> std::function<void()> {
                       // `other` shares `v`'s model vertex, so the class comparison holds and only
                       // the missing link back is recorded. The repair points `v` at `a` again
                       // before `other` is deleted.
                       auto* other = new KyrSubdBoundingVertex;
                       other->SetClass(j.v->GetVqVertex());
                       MakeOneSidedAdjacent(j.v, other);
                       return [j, other] {
                         j.v->SetAdjacentVertex(j.a);
                         other->SetClass(nullptr);
                         delete other;
                       };
                     },
                     {"SubdVertex.AdjacentNotMutual"}},
        BrokenVertex{"AdjacentOfAnotherModelVertex",
                     [](const Junction& j) -> std::function<void()> {
                       // `u` stands at the far end of the first edge, on another model vertex, so
                       // both adjacency records are expected, in this order.
                       MakeOneSidedAdjacent(j.v, j.u);
                       return [j] { j.v->SetAdjacentVertex(j.a); };
                     },
                     {"SubdVertex.AdjacentNotMutual", "SubdVertex.AdjacentOfAnotherClass"}},
        BrokenVertex{"TwinCollected",
                     [](const Junction& j) -> std::function<void()> {
                       // The twin is detached and the twin data removed before the twin is
                       // deleted, so `v` never names a freed vertex.
                       auto* twin = new KyrSubdBoundingVertex;
                       twin->SetCollectorMark(1);
                       j.v->CreateTwinData();
                       j.v->GetTwinData()->SetTwin(twin);
                       return [j, twin] {
                         j.v->GetTwinData()->SetTwin(nullptr);
                         j.v->CleanTwin(KyrSubdBooleanTrue);
                         twin->SetCollectorMark(0);
                         delete twin;
                       };
                     },
                     {"SubdVertex.DeadTwin"}},
        BrokenVertex{"ContentCollected",
                     [](const Junction& j) {
                       auto* content = new KyrSubdIntersectionVertex;
                       return WithContent(j, content, [content] { content->SetCollectorMark(1); });
                     },
                     {"SubdVertex.DeadContent"}},
        BrokenVertex{"ContentHeldByAnother",
                     [](const Junction& j) {
                       // The content stays in `v`'s list while naming `a` as its container, so the
                       // two directions of the link disagree.
                       auto* content = new Occurrence("IV", 0);
                       return WithContent(
                           j, content, [j, content] { content->SetContainerAndDimension(j.a, 0); });
                     },
                     {"SubdVertex.ContentOfAnother"}},
        BrokenVertex{
            "ContentOfDimensionOne",
            [](const Junction& j) { return WithContent(j, new Occurrence("E", 1), [] {}); },
            {"SubdVertex.ContentNotVertex"}}),
    [](const ::testing::TestParamInfo<BrokenVertex>& info) {
      // GoogleTest needs these names unique and made of letters, digits or underscores, which
      // binds the `name` of any row added above.
      return std::string(info.param.name);
    });

}  // namespace
