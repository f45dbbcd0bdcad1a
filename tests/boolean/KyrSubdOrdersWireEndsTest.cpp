// The reports of the ends of a cutting body's wires: an end vertex holding an intersection vertex
// in a face is created from that face; a closed wire reports no end.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrBooleanTestJournal.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

// The cutting body's wire starts at (0, 0, 0), whose model vertex holds an intersection vertex in
// the cube's first face. Open, the wire's start is reported created from that face (its end holds
// none); closed back to (0, 0, 0), neither end is reported.
TEST(KyrSubdOrdersWireEnds, CreateOrdersFromCuttingBody_OnlyTheEndsOfAnOpenWire) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  KyrTestBrep brep(factory);
  KyrTestBrep other(factory);
  brep.MakeClosedCube();
  other.MakeOpenShell();
  KyrVqFace* face = brep.Faces()[0];
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed wire" : "open wire");
    KyrTestBrep cutting(factory);
    const std::vector<KyrMathPoint> corners =
        closed ? std::vector<KyrMathPoint>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}
               : std::vector<KyrMathPoint>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    KyrVqWire* wire = cutting.Body()->CreateWireInContainer();
    for (std::size_t i = 0; i + 1 < corners.size(); ++i)
      wire->AddCellImpl(cutting.Edge(corners[i], corners[i + 1]), 1);
    cutting.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    KyrVqVertex* start = cutting.Vertex({0, 0, 0});
    auto* iv = new KyrSubdIntersectionVertex();
    iv->SetSupportPoint(start->GetPoint());
    iv->SetContainerAndDimension(face->GetSubdFace(), 2);
    start->LinkOccurence(iv);
    KyrOrxJournalList journal;
    KyrSubdBooleanOperators::CreateOrdersFromCuttingBody(
        &configuration, brep.BodyItf(), other.BodyItf(), cutting.BodyItf(), journal, 0);
    std::vector<KyrOrxJournalItem*> items = KyrBooleanTest::Items(journal);
    if (closed) {
      EXPECT_TRUE(items.empty());
    } else {
      ASSERT_EQ(items.size(), 1u);
      ASSERT_EQ(items[0]->GetFirstObjs().Size(), 1);
      EXPECT_EQ(items[0]->GetFirstObjs()[1], KyrTestModel::Itf(face));
      ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
      EXPECT_EQ(items[0]->GetLastObjs()[1], KyrTestModel::Itf(start));
    }
    start->RemoveUpwardLink(iv);
    iv->SetContainerAndDimension(nullptr, -1);
    iv->SetSupportPoint(nullptr);
    iv->SetClass(nullptr);
    KyrSubdOccurence* occurrence = iv;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}
