// The fixture of the tests of the loop's boolean steps.

#include "KyrVqLoopSubdTest.h"

#include "KyrMathBox.h"
#include "KyrSubdInternalError.h"

// Builds loops of scripted edges over a small test model and lets an edge play out a cut that the
// test has set up. Edges made here write to the fixture's one log, as do the pieces cut from them,
// so the log keeps the order of calls across edges. A test builds its loop first, then sets each
// edge's answers, since a cut needs the edge to be in a loop already.
KyrSubdStatus KyrTestScriptedEdge::DisconnectInterior(KyrSubdArrayOccurenceP& results) {
  Log("interior");
  if (onInterior) onInterior();
  // The hook has run by now, so it fires even for an edge that stays whole.
  if (cutInto == 0) return KyrSubdStatusKept;
  KyrVqLoop* loop = ReturnLoop();
  if (!loop) KyrSubdBlockThrowInternalError();
  KyrVqEdge* model = GetVqEdge();
  KyrSubdArrayOccurenceP made;
  for (int i = 0; i < cutInto; ++i) {
    auto* piece = new KyrTestScriptedEdge(name_ + "." + std::to_string(i), log_);
    auto* start = new KyrSubdBoundingVertex();
    auto* end = new KyrSubdBoundingVertex();
    piece->LinkStart(start);
    piece->LinkEnd(end);
    // The pieces run from the edge's start to its end through the cut vertex.
    start->SetClass(i == 0 ? GetStart()->GetVqVertex() : cutVertex);
    // With cutInto 3, piece 0 ends at cutVertex, piece 1 has it at both ends and piece 2 starts
    // there; with 1, cutVertex is not used.
    end->SetClass(i == cutInto - 1 ? GetEnd()->GetVqVertex() : cutVertex);
    piece->SetClass(model);
    piece->SetOriVsClass(KyrSubdBooleanTrue);
    piece->SetIsModifiable(KyrSubdBooleanTrue);
    piece->support = support;
    pieces.push_back(piece);
    made.Add(piece);
  }
  loop->ReplaceInBoundary(this, &made);
  for (int i = 0; i < made.GetCount(); ++i) results.Add(made[i]);
  return KyrSubdStatusReplaced;
}

KyrTestScriptedEdge* KyrVqLoopSubdTest::NewEdge(const std::string& name, KyrVqEdge* model,
                                                KyrVqVertex* from, KyrVqVertex* to) {
  auto* edge = new KyrTestScriptedEdge(name, &log_);
  auto* start = new KyrSubdBoundingVertex();
  auto* end = new KyrSubdBoundingVertex();
  edge->LinkStart(start);
  edge->LinkEnd(end);
  // The vertices know their engine occurrences, as the engine's own do, so that a merge of two
  // vertices carries them over.
  from->LinkOccurence(start);
  to->LinkOccurence(end);
  edge->SetClass(model);
  edge->SetOriVsClass(KyrSubdBooleanTrue);
  edge->SetIsModifiable(KyrSubdBooleanTrue);
  // The same unit line whatever the vertices: it makes the support non-null but does not tell
  // where the edge lies.
  edge->support = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  return edge;
}

KyrVqLoop* KyrVqLoopSubdTest::ScriptedLoop(const std::vector<KyrMathPoint>& corners,
                                           std::vector<KyrTestScriptedEdge*>& edges,
                                           const std::string& prefix, short location) {
  KyrVqLoop* loop = brep_.Body()->CreateLoopInContainer(location);
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const KyrMathPoint& from = corners[i];
    // The modulo closes the loop: with 4 corners, edge 3 runs from corner 3 to corner 0.
    const KyrMathPoint& to = corners[(i + 1) % n];
    KyrVqEdge* model = brep_.Edge(from, to);
    KyrTestScriptedEdge* edge =
        NewEdge(prefix + "e" + std::to_string(i), model, brep_.Vertex(from), brep_.Vertex(to));
    // Appends without clearing, so a second loop's edges follow the first's in a shared vector.
    edges.push_back(edge);
    loop->AddEdge(edge, 1);
  }
  return loop;
}

void KyrVqLoopSubdTest::SetBox(KyrTestScriptedEdge* edge, double u0, double v0, double u1,
                               double v1) {
  edge->box = std::make_unique<KyrSubdBoundingBoxUV>(KyrSurLimits(u0, v0, u1, v1), nullptr);
}

void KyrVqLoopSubdTest::SetBox(KyrVqLoop* loop, double u0, double v0, double u1, double v1) {
  loop->DefineBoxFromStream(KyrSurLimits(u0, v0, u1, v1), nullptr, 0, KyrMathBox());
}

std::vector<KyrSubdBoundingEdge*> KyrVqLoopSubdTest::Chain(KyrVqLoop* loop) {
  std::vector<KyrSubdBoundingEdge*> chain;
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  // Stops at a null link, on return to the first edge, or at 100 edges, so a badly linked chain
  // cannot hang the test.
  for (KyrSubdBoundingEdge* e = first; e && chain.size() < 100;) {
    chain.push_back(e);
    e = e->GetNextLink();
    if (e == first) break;
  }
  return chain;
}
