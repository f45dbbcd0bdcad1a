// A touched full loop of a face, run along both sides of a chain of two edges, is cut into one
// loop of two edges per edge of the chain; without a way to pair its edges it stays whole.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/faces/KyrSubdFaceTestCuttings.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBottomFaceFixture.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

// Adds to the bottom-face scene the two helpers the test needs: one makes the edge curves that run
// along a model edge in either direction, the other reads the face's full loops back as edge sets
// that can be compared.
class KyrSubdFaceTouchedFullLoopTest : public KyrSubdBottomFaceFixture {
 protected:
  // An edge curve of `model`, turned `orientation` against it.
  KyrSubdEdgeCurve* Side(KyrVqEdge* model, KyrSubdBoolean orientation) {
    auto* curve = new KyrSubdEdgeCurve();
    KyrSubdFaceTest::LinkEndsOnModelEdge(curve, model);
    curve->SetOriVsClass(orientation);
    return curve;
  }

  // The full loops of the face, each as the set of its edges.
  std::vector<std::set<KyrSubdBoundingEdge*>> FullLoops() {
    // Sets drop the start edge and the order within a loop, but the vector keeps the order of the
    // domains, so a comparison still depends on which loop comes first.
    std::vector<std::set<KyrSubdBoundingEdge*>> loops;
    KyrVqLocatedDomains* domains = face_->GetDomains();
    // A face without domains gives an empty list.
    for (int i = 0; domains && i < domains->Size(); ++i) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      domains->Access(i, domain, location);
      KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
      // Domains that are not loops, and loops at any other location such as the face's outer
      // boundary, are left out.
      if (!loop || location != KyrLocationFull) continue;
      std::set<KyrSubdBoundingEdge*> edges;
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      // The walk ends back at the first edge, at a missing next edge, or at ten distinct edges,
      // well above the four used here. A loop without edges still adds an empty set, which shows
      // up as a mismatch.
      for (KyrSubdBoundingEdge* edge = first; edge && edges.size() < 10;) {
        edges.insert(edge);
        edge = loop->GetNextEdgeInDomain(edge);
        if (edge == first) break;
      }
      loops.push_back(edges);
    }
    return loops;
  }
};

TEST_F(KyrSubdFaceTouchedFullLoopTest, ChainRunBothWays_OneLoopPerEdgeWhenPaired) {
  for (const bool withShell : {true, false}) {
    SCOPED_TRACE(withShell ? "paired across the current shell" : "no current shell");
    // The first pass leaves its loops in the face, so the second starts again from a new scene.
    if (!withShell) SetUp();
    // The two model edges meet at (0.5, 0.5, 0) and lie strictly inside the unit square, so the
    // chain does not touch the face's boundary.
    KyrVqEdge* m1 = brep_.Edge(KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.5, 0.5, 0));
    KyrVqEdge* m2 = brep_.Edge(KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.8, 0.5, 0));
    // Each model edge gets two curves of opposite orientation, one for the way out and one for the
    // way back.
    KyrSubdEdgeCurve* a = Side(m1, KyrSubdBooleanTrue);
    KyrSubdEdgeCurve* b = Side(m2, KyrSubdBooleanTrue);
    KyrSubdEdgeCurve* bBack = Side(m2, KyrSubdBooleanFalse);
    KyrSubdEdgeCurve* aBack = Side(m1, KyrSubdBooleanFalse);
    KyrVqShell* shell = cube_.shells[0];
    // The pairs a with aBack and b with bBack are linked across the shell in both passes, so the
    // adjacency itself exists even when no current shell is set.
    KyrSubdEdgeCheckAdjacency(a, aBack, shell);
    KyrSubdEdgeCheckAdjacency(b, bBack, shell);
    std::string stop;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_ContainerBody = brep_.Body();
      // The only setting that differs between the passes: without a current shell, the treatment
      // has no shell across which to pair the edges.
      parameters->_CurrentShell = withShell ? shell : nullptr;
      stop = KyrSubdTest::NotYetBuiltMember([&] {
        KyrVqLoop* loop = face_->CreateLoop();
        // The edges go in as they are run: x from 0.2 to 0.5, on to 0.8, back to 0.5 and back to
        // 0.2. The last one ends where the first starts, so the loop can be closed.
        loop->ExportEdgeInLoop(a, KyrSubdBooleanTrue);
        loop->ExportEdgeInLoop(b, KyrSubdBooleanTrue);
        loop->ExportEdgeInLoop(bBack, KyrSubdBooleanFalse);
        loop->ExportEdgeInLoop(aBack, KyrSubdBooleanFalse);
        loop->Close();
        // The loop has to be in the face as a full loop and marked touched before
        // TreatTouchedFullLoops looks for it.
        face_->AddFullLoop(loop);
        loop->SetTouched(true);
        face_->TreatTouchedFullLoops();
      });
      parameters->_CurrentShell = nullptr;
      parameters->_ContainerBody = nullptr;
    });
    ASSERT_EQ(stop, "");
    EXPECT_TRUE(NoOwedMemberMet());
    using Loop = std::set<KyrSubdBoundingEdge*>;
    // Paired, the four edges split into two loops of two, with the loop of `a` first; unpaired,
    // the same four stay in one loop.
    const std::vector<Loop> expected =
        withShell ? std::vector<Loop>{Loop{a, aBack}, Loop{b, bBack}}
                  : std::vector<Loop>{Loop{a, b, bBack, aBack}};
    EXPECT_EQ(FullLoops(), expected);
  }
}

}  // namespace
