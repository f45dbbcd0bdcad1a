// The journal of projected edges: one creation item per live intersection edge of the array,
// with the cells it comes from as antecedents.

#include <gtest/gtest.h>

#include <vector>

#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrMathVector.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCutCubeFixture.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdReportProjections.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrCell.h"

namespace {

class KyrSubdReportProjectedEdgesTest : public KyrSubdCutCubeFixture {
 protected:
  // An edge of the other body on the cube edge's curve, running with it.
  KyrVqEdge* LooseEdgeAlong(const KyrMathPoint& from, const KyrMathPoint& to) {
    const bool forwards = brep_.RunsFrom(from, to);
    KyrVqEdge* loose = other_.Edge(forwards ? from : to, forwards ? to : from);
    short orientation = 0;
    loose->SetCurve(Edge01()->GetCurve(&orientation), 1);
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    Edge01()->GetVerticesPointsOnEdgeCurve(&start, &end);
    loose->SetVerticesPointsOnEdgeCurve(start, end);
    return loose;
  }
  // The creation items of `journal`, in order.
  static std::vector<KyrOrxJournalItem*> Items(const KyrOrxJournalList& journal) {
    std::vector<KyrOrxJournalItem*> items;
    for (KyrOrxJournal* j = journal.Next(); j; j = journal.Next(j))
      if (KyrOrxJournalItem* item = j->CastToReportItem()) items.push_back(item);
    return items;
  }
};

// An intersection edge lying in the bottom face comes from that face; one in no face, without
// sources or confused edge, is created from nothing. An edge curve and a collected intersection
// edge write no item.
TEST_F(KyrSubdReportProjectedEdgesTest, OneItemPerLiveIntersectionEdge) {
  KyrPLine* pline = KyrTestBrep::PLineOf(Edge01(), solid_.faces[0]);
  ASSERT_NE(pline, nullptr);
  KyrVqEdge* inFace = LooseEdgeAlong(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  toolbox_.SetCutting(Bottom(), ItfOf<KyrEdge>(inFace), pline);
  KyrSubdIntersectionEdge* lying = KyrSubdCuttingFindCuttingEdge(Bottom(), ItfOf<KyrEdge>(inFace));
  ASSERT_NE(lying, nullptr);
  KyrVqEdge* free = other_.Edge(KyrMathPoint(0, 0, 3), KyrMathPoint(1, 0, 3));
  KyrSubdIntersectionEdge* alone =
      free->CreateIntersectionEdge(nullptr, pline, KyrSubdBooleanTrue, 5, 4, 4, 4, 4);
  ASSERT_NE(alone, nullptr);
  ASSERT_EQ(alone->HasContainer(), nullptr);
  KyrVqEdge* gone = other_.Edge(KyrMathPoint(0, 0, 4), KyrMathPoint(1, 0, 4));
  KyrSubdIntersectionEdge* collected =
      gone->CreateIntersectionEdge(nullptr, pline, KyrSubdBooleanTrue, 5, 4, 4, 4, 4);
  ASSERT_NE(collected, nullptr);
  collected->SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  KyrSubdEdge* curve = Edge01()->GetSubdEdge(Bottom(), 1);
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->CastToIntersectionEdge(), nullptr);

  KyrSubdArrayOccurenceP edges;
  edges.Add(curve);
  edges.Add(lying);
  edges.Add(collected);
  edges.Add(alone);
  KyrOrxJournalList journal;
  ForgetOwedMembersMet();
  KyrSubdReportProjectedEdges(&edges, brep_.BodyItf(), &journal, 0);
  collected->SetCollectorMark(0);
  EXPECT_TRUE(NoOwedMemberMet());
  const std::vector<KyrOrxJournalItem*> items = Items(journal);
  ASSERT_EQ(items.size(), 2u);
  for (KyrOrxJournalItem* item : items) EXPECT_EQ(item->GetType(), 21);
  EXPECT_EQ(items[0]->GetLastObjs().Size(), 1);
  EXPECT_TRUE(items[0]->HasLast(inFace->GetInterface()));
  ASSERT_EQ(items[0]->GetFirstObjs().Size(), 1);
  EXPECT_TRUE(items[0]->HasFirst(solid_.faces[0]->GetInterface()));
  EXPECT_TRUE(items[1]->HasLast(free->GetInterface()));
  EXPECT_EQ(items[1]->GetFirstObjs().Size(), 0);
}

// A result edge laid along an inner edge of the operand (the cube edge, bounding two faces): it
// cites the two faces around that edge, in the projection and in the lay-down alike.
TEST_F(KyrSubdReportProjectedEdgesTest, AlongAnInnerEdge_CitesTheFacesAroundIt) {
  KyrVqVertex* s = nullptr;
  KyrVqVertex* e = nullptr;
  Edge01()->GetVerticesImpl(&s, &e);
  KyrVqEdge* along = LooseEdgeAlong(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ForgetOwedMembersMet();
  toolbox_.SetCutting(nullptr, Bottom(), ItfOf<KyrEdge>(Edge01()), 1, ItfOf<KyrEdge>(along),
                      ItfOf<KyrCell>(s), ItfOf<KyrCell>(e), nullptr, nullptr);
  KyrSubdIntersectionEdge* laid = nullptr;
  KyrSubdArrayMemEdgeP& occurrences = along->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i)
    if (KyrSubdIntersectionEdge* ie = occurrences[i]->CastToIntersectionEdge()) laid = ie;
  ASSERT_NE(laid, nullptr);
  ASSERT_NE(laid->GetConfusedEdge(), nullptr);
  // The faces z = 0 and y = 0 meet along the cube edge.
  KyrIOrxObject* around[2] = {solid_.faces[0]->GetInterface(), solid_.faces[2]->GetInterface()};
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    KyrSubdArrayOccurenceP edges;
    edges.Add(laid);
    KyrOrxJournalList journal;
    KyrSubdReportProjectedEdges(&edges, brep_.BodyItf(), &journal, mode);
    const std::vector<KyrOrxJournalItem*> items = Items(journal);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0]->HasLast(along->GetInterface()));
    EXPECT_EQ(items[0]->GetFirstObjs().Size(), 2);
    for (KyrIOrxObject* face : around) EXPECT_TRUE(items[0]->HasFirst(face));
    EXPECT_FALSE(items[0]->HasFirst(Edge01()->GetInterface()));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Along a border edge of the operand (the edge of a lone square, bounding that face only), the
// result edge cites that edge, and in the lay-down the square too.
TEST_F(KyrSubdReportProjectedEdgesTest, AlongABorderEdge_CitesItAndInTheLayDownItsFace) {
  KyrTestBrep lone(factory_);
  const KyrMathPoint a(0, 0, 5), b(1, 0, 5);
  KyrVqFace* square = lone.MakeFace(a, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                                    {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  ASSERT_NE(square, nullptr);
  KyrVqShell* shell = lone.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(square, 1);
  lone.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrVqEdge* border = lone.Edge(a, b);
  KyrVqVertex* s = nullptr;
  KyrVqVertex* e = nullptr;
  border->GetVerticesImpl(&s, &e);
  // An edge of the other body on the border's curve, running with it.
  const bool forwards = lone.RunsFrom(a, b);
  KyrVqEdge* along = other_.Edge(forwards ? a : b, forwards ? b : a);
  short orientation = 0;
  along->SetCurve(border->GetCurve(&orientation), 1);
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  border->GetVerticesPointsOnEdgeCurve(&start, &end);
  along->SetVerticesPointsOnEdgeCurve(start, end);
  ForgetOwedMembersMet();
  toolbox_.SetCutting(nullptr, ItfOf<KyrFace>(square), ItfOf<KyrEdge>(border), 1,
                      ItfOf<KyrEdge>(along), ItfOf<KyrCell>(s), ItfOf<KyrCell>(e), nullptr,
                      nullptr);
  KyrSubdIntersectionEdge* laid = nullptr;
  KyrSubdArrayMemEdgeP& occurrences = along->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i)
    if (KyrSubdIntersectionEdge* ie = occurrences[i]->CastToIntersectionEdge()) laid = ie;
  ASSERT_NE(laid, nullptr);
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    KyrSubdArrayOccurenceP edges;
    edges.Add(laid);
    KyrOrxJournalList journal;
    KyrSubdReportProjectedEdges(&edges, lone.BodyItf(), &journal, mode);
    const std::vector<KyrOrxJournalItem*> items = Items(journal);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0]->HasLast(along->GetInterface()));
    EXPECT_TRUE(items[0]->HasFirst(border->GetInterface()));
    EXPECT_EQ(items[0]->HasFirst(square->GetInterface()), mode == 1);
    EXPECT_EQ(items[0]->GetFirstObjs().Size(), mode == 1 ? 2 : 1);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
