// The simplification of a boolean's result: the faces, edges and vertices that the cutting split
// for nothing are merged again. A toolbox that holds a face ordering simplifies through the
// journal: every non-frozen edge of the faces the operation made may go, so boxes whose faces
// coincide give the solid with its true counts (a box: 8 vertices, 12 edges, 6 faces). From the
// level at which the face ordering serves the booleans, a boolean of planar bodies with a journal
// makes the ordering itself when its caller made none. Below that level, without a face
// ordering, each skin group merges only the scar edges it keeps to simplify; the edges laid onto
// an intersection edge by the flattening of a confused face are not among them, and the coplanar
// pieces on either side stay two faces.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrFaceOrder.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

using Solid = KyrTestSolid;
using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);

// A box operand and the box it must be united with.
struct Case {
  const char* what;
  KyrMathPoint lo, hi;  // the second box; the first is [0,2]^3
  Entry entry;
  Solid solid;
};

class KyrSubdBooleanSimplifiedResultTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  // Runs `c` on a toolbox at the build's level with its own journal, the boolean's face-order
  // level at `orderLevel`, holding a face ordering when `ordered`; checks the solid, one closed
  // shell, no marker met, the check-up, the operands unchanged, the journal tracing every result
  // face to the input faces and whether the toolbox holds a face ordering afterwards.
  void Expect(const Case& c, bool ordered, int orderLevel = kKyrOrxCurrentVersionLevel,
              bool orderedAfter = true) {
    KyrTestBrep a(factory_), b(factory_);
    a.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b.MakeClosedBox(c.lo, c.hi);
    a.Body()->Freeze();
    b.Body()->Freeze();

    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    configuration->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder", orderLevel);
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    configuration->Release();
    KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
    if (ordered) {
      ASSERT_NE(t.CreateFaceOrdering(), nullptr);
    }
    ForgetOwedMembersMet();
    KyrBody* result = (t.*c.entry)(a.BodyItf(), b.BodyItf(), nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    ASSERT_NE(body, nullptr);
    KyrTestExpectSolid(KyrTestReadSolid(body), c.solid);
    EXPECT_EQ(t.GetFaceOrdering() != nullptr, orderedAfter);

    KyrSubdArrayVqShellP shells;
    body->GetShellDomains(shells);
    ASSERT_EQ(shells.GetCount(), 1);
    EXPECT_TRUE(shells[0]->IsClosed());

    KyrListPtrKyrIOrxObject checked;
    for (KyrVqBody* checkedBody : {body, a.Body(), b.Body()})
      checked.Append(checkedBody->GetInterface());
    EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "simplified result"), 0);
    for (const KyrTestBrep* operand : {&a, &b}) {
      const Solid s = KyrTestReadSolid(operand->Body());
      EXPECT_EQ(std::vector<int>(s.cells, s.cells + 3), (std::vector<int>{8, 12, 6}));
      EXPECT_TRUE(operand->Body()->IsFrozen());
      // The merge of edges cut from an operand's edge gives the merged edge a curve of its own;
      // the operand's edge keeps its curve, in the factory.
      KyrListPtrKyrCell edges;
      operand->Body()->GetAllCells(edges, 1);
      for (int i = 1; i <= edges.Size(); ++i) {
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
        KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->GetContainer(), &factory_) << "an operand's curve left the factory";
      }
    }

    // The merges are journalled: a merged face comes from the input faces it joins.
    std::vector<KyrIOrxObject*> inputs = KyrTestFacesOf(a.Body());
    for (KyrIOrxObject* face : KyrTestFacesOf(b.Body())) inputs.push_back(face);
    for (KyrIOrxObject* face : KyrTestFacesOf(body)) {
      if (std::find(inputs.begin(), inputs.end(), face) != inputs.end()) continue;
      KyrListPtrKyrIOrxObject firsts;
      journal.FindFirsts(face, firsts);
      EXPECT_TRUE(KyrTestAnyIn(firsts, inputs)) << "a result face of no input face";
    }
    t.ResetInputBodies();
  }

  KyrGeoFactory factory_;
};

const Solid kLongBox = {{8, 12, 6, 1}, 1, 12, {0, 0, 0}, {3, 2, 2}};

// With a face ordering the boxes whose faces coincide give their solids with the counts of the
// solid itself: the pieces of one plane become one face, the edges left on one line one edge,
// and no vertex stays inside an edge.
TEST_F(KyrSubdBooleanSimplifiedResultTest, WithAFaceOrdering_CoplanarFacesAreMerged) {
  const Case cases[] = {
      {"overlapping along four faces", KyrMathPoint(1, 0, 0), KyrMathPoint(3, 2, 2),
       &KyrTopologicalOperator::Union, kLongBox},
      {"stacked", KyrMathPoint(0, 0, 1), KyrMathPoint(2, 2, 3), &KyrTopologicalOperator::Union,
       {{8, 12, 6, 1}, 1, 12, {0, 0, 0}, {2, 2, 3}}},
      {"sharing one face", KyrMathPoint(2, 0, 0), KyrMathPoint(4, 2, 2),
       &KyrTopologicalOperator::Union, {{8, 12, 6, 1}, 1, 16, {0, 0, 0}, {4, 2, 2}}},
      // A stack shifted along x: the sides y = 0 and y = 2 of both boxes become one face each,
      // the rest of A's top and B's bottom stay on their plane apart (16, 24, 10).
      {"stack shifted along x", KyrMathPoint(1, 0, 2), KyrMathPoint(3, 2, 4),
       &KyrTopologicalOperator::Union, {{16, 24, 10, 1}, 1, 16, {0, 0, 0}, {3, 2, 4}}},
      // A box on half of A's top, flush with three of A's sides: an L-shaped prism (12, 18, 8).
      {"stacked on half the top", KyrMathPoint(0, 0, 2), KyrMathPoint(1, 2, 4),
       &KyrTopologicalOperator::Union, {{12, 18, 8, 1}, 1, 12, {0, 0, 0}, {2, 2, 4}}},
      {"overlap kept by the intersection", KyrMathPoint(1, 0, 0), KyrMathPoint(3, 2, 2),
       &KyrTopologicalOperator::Inter, {{8, 12, 6, 1}, 1, 4, {1, 0, 0}, {2, 2, 2}}},
      {"difference along four faces", KyrMathPoint(1, 0, 0), KyrMathPoint(3, 2, 2),
       &KyrTopologicalOperator::Diff, {{8, 12, 6, 1}, 1, 4, {0, 0, 0}, {1, 2, 2}}},
      // Boxes in general position: nothing to merge, the union has its true counts.
      {"general position", KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3),
       &KyrTopologicalOperator::Union, {{20, 30, 12, 1}, 1, 15, {0, 0, 0}, {3, 3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Expect(c, true);
  }
}

// Without a face ordering, with the boolean's face-order level below the one at which the
// ordering serves the booleans, the skin groups simplify their own scar edges only: the union of the boxes overlapping along four
// faces keeps each side in two faces, one of them holding the corners of the other box on its
// long edges; boxes in general position need no more.
TEST_F(KyrSubdBooleanSimplifiedResultTest,
       WithoutAFaceOrderingBelowItsLevel_TheSkinGroupsMergeTheirScarsOnly) {
  const Case cases[] = {
      {"overlapping along four faces", KyrMathPoint(1, 0, 0), KyrMathPoint(3, 2, 2),
       &KyrTopologicalOperator::Union, {{16, 24, 10, 1}, 1, 12, {0, 0, 0}, {3, 2, 2}}},
      {"general position", KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3),
       &KyrTopologicalOperator::Union, {{20, 30, 12, 1}, 1, 15, {0, 0, 0}, {3, 3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Expect(c, false, KyrOrxVersionLevel_FaceOrder_BestLevelForBooleans - 1, false);
  }
}

// At this build's level the boolean makes its face ordering when its caller made none: the
// boxes overlapping along four faces unite into the long box, as with an ordering.
TEST_F(KyrSubdBooleanSimplifiedResultTest, WithoutAFaceOrdering_TheBooleanOrdersAndMerges) {
  const Case cases[] = {
      {"overlapping along four faces", KyrMathPoint(1, 0, 0), KyrMathPoint(3, 2, 2),
       &KyrTopologicalOperator::Union, kLongBox},
      {"stacked", KyrMathPoint(0, 0, 2), KyrMathPoint(2, 2, 4), &KyrTopologicalOperator::Union,
       {{8, 12, 6, 1}, 1, 16, {0, 0, 0}, {2, 2, 4}}},
      {"general position", KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3),
       &KyrTopologicalOperator::Union, {{20, 30, 12, 1}, 1, 15, {0, 0, 0}, {3, 3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Expect(c, false);
  }
}

}  // namespace
