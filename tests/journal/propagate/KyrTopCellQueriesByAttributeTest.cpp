// Cells found from outside the propagation: the descendants of cells carrying an attribute of
// an identifier, and the cells of a factory lying on a geometry.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrPoint.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrPropagateTestSupport.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopCellRetrieve.h"
#include "KyrTopCellTrackerByOrxAttrId.h"
#include "KyrTopImprintCellAttribute.h"
#include "KyrTopImprintCellServices.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

using KyrPropagateTest::Itf;

namespace {

// The descendant of an imprinted edge is found; the descendant of a plain edge is not, and
// neither is a vertex.
TEST(KyrTopCellTrackerByOrxAttrIdTest, DescendantOfAnImprintedEdge_IsFound) {
  KyrGeoFactory factory;
  KyrTestBrep input(factory);
  input.MakeWire();
  KyrTestBrep output(factory);
  output.MakeWire();
  auto* configuration = new KyrSoftwareConfiguration();
  {
    // The inner scope destroys the tracker and the journal, both built with the configuration,
    // before the configuration is released.
    KyrOrxJournalList journal(configuration);
    KyrCell* imprinted = Itf(input.Edge({0, 0, 0}, {1, 0, 0}));
    KyrCell* plain = Itf(input.Edge({1, 0, 0}, {1, 1, 0}));
    // The output edges have the same end points as the input ones but belong to another body; the
    // journal reports below are what tie them together.
    KyrCell* fromImprinted = Itf(output.Edge({0, 0, 0}, {1, 0, 0}));
    KyrCell* fromPlain = Itf(output.Edge({1, 0, 0}, {1, 1, 0}));
    // Only the input edge is marked, so a positive answer for the output edge has to come through
    // its ancestor.
    ASSERT_EQ(KyrTopImprintCellServices::SetImprint(imprinted), 0);
    KyrListPtrKyrIOrxObject a, b, c, d;
    a.Append(imprinted);
    b.Append(fromImprinted);
    c.Append(plain);
    d.Append(fromPlain);
    // Two separate reports keep the pairs apart: fromImprinted comes from imprinted alone,
    // fromPlain from plain alone.
    journal.Report(KyrOrxJournal::Modification, a, b);
    journal.Report(KyrOrxJournal::Modification, c, d);
    KyrListPtrKyrBody inputs;
    inputs.Append(input.BodyItf());
    // The same body is appended twice on purpose; creating the tracker must leave one entry in
    // this caller's list.
    inputs.Append(input.BodyItf());
    KyrListPtrKyrBody outputs;
    outputs.Append(output.BodyItf());
    KyrListPtrKyrOrxJournal journals;
    journals.Append(&journal);
    std::unique_ptr<KyrTopCellTrackerByOrxAttrId> tracker(
        KyrTopCellTrackerByOrxAttrId::CreateKyrTopCellTrackerByOrxAttrId(
            configuration, inputs, outputs, journals, &KyrTopImprintCellAttribute::GetId()));
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(inputs.Size(), 1) << "the input list is deduplicated";
    bool found = false;
    // Only the first question needs the macro: if it stops at a member built elsewhere, the test
    // ends before the direct calls below.
    KYR_PROPAGATE_RUN_OR_SKIP(found = tracker->IsCellDescendantFromCellWithOrxAttrId(fromImprinted));
    EXPECT_TRUE(found);
    EXPECT_FALSE(tracker->IsCellDescendantFromCellWithOrxAttrId(fromPlain));
    // No report mentions this vertex, so it has no ancestor to carry the attribute.
    EXPECT_FALSE(tracker->IsCellDescendantFromCellWithOrxAttrId(Itf(output.Vertex({0, 0, 0}))));
    KyrCellHashTable cells(8), descendants(8), others(8);
    cells.Insert(fromImprinted);
    cells.Insert(fromPlain);
    // Splits the two cells: fromImprinted goes to descendants, and the one left in others is
    // fromPlain.
    tracker->RetrieveCellsDescendantFromCellWithOrxAttrId(&cells, &descendants, &others);
    EXPECT_EQ(descendants.Size(), 1);
    EXPECT_NE(descendants.Locate(fromImprinted), nullptr);
    EXPECT_EQ(others.Size(), 1);
  }
  configuration->Release();
}

// A curve among those an edge curve gathers finds the edge; a surface finds nothing.
TEST(KyrTopCellRetrieveTest, CurveOfAnEdgeCurveFindsTheEdgeSurfaceFindsNothing) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeWire();
  KyrVqEdge* edge = brep.Edge({0, 0, 0}, {1, 0, 0});
  KyrEdgeCurve* curve = edge->GetCurve();
  ASSERT_NE(curve, nullptr);
  // Curves are numbered from 1, so at least one must exist before GetCurve(1) is asked for.
  ASSERT_GE(curve->GetNumberOfCurves(), 1);
  KyrListPtrKyrBody bodies;
  KyrListPtrKyrCell cells;
  ForgetOwedMembersMet();
  KyrTopCellRetrieve::GetCellFromGeometry(&factory, curve->GetCurve(1), bodies, cells);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], Itf(edge));
  // The two lists run in parallel: bodies[1] is the body that holds cells[1].
  EXPECT_EQ(bodies[1], brep.BodyItf());
  EXPECT_TRUE(KyrTopCellRetrieve::FindGeom(curve, curve->GetCurve(1)));

  // The face is made in the same factory that is searched, so the empty answer is due to its
  // geometry being a surface, not to its being out of reach.
  KyrTestBrep faces(factory);
  KyrVqFace* face = faces.MakeFace({0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}}});
  // Both lists still hold the edge and its body from the first search; sizes of 0 show that a
  // search clears old results even when it finds nothing.
  KyrTopCellRetrieve::GetCellFromGeometry(&factory, face->GetGeometry(), bodies, cells);
  EXPECT_EQ(cells.Size(), 0);
  EXPECT_EQ(bodies.Size(), 0);

  KyrVqVertex* vertex = brep.Vertex({0, 0, 0});
  // A point is matched as well as a curve, and gives the one wire vertex lying on it.
  KyrTopCellRetrieve::GetCellFromGeometry(&factory, vertex->GetPoint(), bodies, cells);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], Itf(vertex));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
