// The cutting vertex of an intersection vertex linked to the ends of intersection edges: the
// vertex that stands for the link on the twin of the link's edge, the one on the face that cuts.

#include <gtest/gtest.h>

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestOwedMembers.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVCuttingVertexTest : public OwedMembersCheck {};

// An intersection edge with its two ends, each end's sense set against the edge.
struct LinkEdge {
  KyrSubdIntersectionEdge edge;
  KyrSubdBoundingVertex start, end;
  explicit LinkEdge(KyrSubdBoolean oriVsClass) {
    edge.UpdateOriVsClass(oriVsClass);
    edge.LinkStart(&start);
    edge.LinkEnd(&end);
    start.SetOriVsEdge(KyrSubdBooleanTrue);
    end.SetOriVsEdge(KyrSubdBooleanFalse);
  }
  ~LinkEdge() {
    edge.SetInter(nullptr);
    edge.SetStart(nullptr);
    edge.SetEnd(nullptr);
  }
  LinkEdge(const LinkEdge&) = delete;
  LinkEdge& operator=(const LinkEdge&) = delete;
  KyrSubdBoundingVertex* End(bool atStart) { return atStart ? &start : &end; }
};

// The link's own edge lies on the vertex's face; its twin runs along the other face, with the
// same sense against their model edge or the opposite one. The answer is the twin's end at the
// same model vertex, never the link itself.
TEST_F(KyrSubdIVCuttingVertexTest, ALinkGivesItsCounterpartOnTheTwinEdge) {
  struct Case {
    const char* name;
    bool linkAtStart;  // the link is its edge's start, else its end
    bool sameSense;    // the twin runs as the link's edge against their model edge
    int side;          // the bounding link the vertex holds: 1 start, -1 end
    bool twinAtStart;  // expected: the twin's start, else its end
  };
  const Case cases[] = {
      {"start link at the start, same sense", true, true, 1, true},
      {"start link at the end, same sense", false, true, 1, false},
      {"start link at the start, opposite sense", true, false, 1, false},
      {"start link at the end, opposite sense", false, false, 1, true},
      {"end link alone at the start, same sense", true, true, -1, true},
      {"end link alone at the end, opposite sense", false, false, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkEdge own(KyrSubdBooleanTrue);
    LinkEdge twin(c.sameSense ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    own.edge.SetInter(&twin.edge);
    twin.edge.SetInter(&own.edge);
    KyrSubdIntersectionVertex v;
    v.ClearUnsetConfusionLimits();
    KyrSubdBoundingVertex* link = own.End(c.linkAtStart);
    v.SetBoundingLink(c.side, link);
    EXPECT_EQ(v.GetCuttingVertex(), twin.End(c.twinAtStart));
    v.SetBoundingLink(c.side, nullptr);
    twin.edge.SetInter(nullptr);
  }
}

// Of two links, the start one is read when it holds an intersection vertex, else the end one;
// either is carried over to the twin of its own edge.
TEST_F(KyrSubdIVCuttingVertexTest, OfTwoLinksTheChosenOneIsCarriedOverToItsTwin) {
  for (const bool startHolds : {true, false}) {
    SCOPED_TRACE(startHolds ? "the start link holds a vertex" : "the start link is a placeholder");
    LinkEdge before(KyrSubdBooleanTrue), beforeTwin(KyrSubdBooleanTrue);
    LinkEdge after(KyrSubdBooleanTrue), afterTwin(KyrSubdBooleanFalse);
    before.edge.SetInter(&beforeTwin.edge);
    after.edge.SetInter(&afterTwin.edge);
    KyrSubdIntersectionVertex v;
    v.ClearUnsetConfusionLimits();
    // The vertex ends the edge before it and starts the edge after it.
    if (startHolds) before.end.CreateTwinData(), before.end.SetTwin(&v);
    v.SetBoundingLink(1, &before.end);
    v.SetBoundingLink(-1, &after.start);
    EXPECT_EQ(v.GetCuttingVertex(), startHolds ? &beforeTwin.end : &afterTwin.end);
    v.SetBoundingLink(1, nullptr);
    v.SetBoundingLink(-1, nullptr);
    if (startHolds) before.end.SetTwin(nullptr), before.end.CleanTwin(KyrSubdBooleanFalse);
  }
}

}  // namespace
