// The face collector's body and shells, and the reader's scratch list.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOLKCollector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"

namespace {

// Each Add makes one shell holding the face, also for a face added before; the body leaves the
// factory with the collector. Without factory there is no body and Add does nothing.
TEST(KyrOLKCollectorTest, OneShellPerAddAndTheBodyGoesWithTheCollector) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* square = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  auto* face = static_cast<KyrFace*>(square->GetInterface());
  auto bodies = [&] {
    int count = 0;
    for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o))
      if (dynamic_cast<KyrVqBody*>(o)) ++count;
    return count;
  };
  EXPECT_EQ(bodies(), 1);
  {
    KyrOLKCollector collector(&factory);
    ASSERT_NE(collector.GetBody(), nullptr);
    KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(collector.GetBody());
    EXPECT_EQ(bodies(), 2);
    collector.Add(face);
    collector.Add(face);
    ASSERT_NE(body->GetDomains(), nullptr);
    EXPECT_EQ(body->GetDomains()->Size(), 2);
    KyrListPtrKyrCell faces;
    body->GetAllCells(faces, 2);
    faces.RemoveDuplicates();
    EXPECT_EQ(faces.Size(), 1);
  }
  EXPECT_EQ(bodies(), 1);
  KyrOLKCollector none(nullptr);
  EXPECT_EQ(none.GetBody(), nullptr);
  none.Add(face);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The purge of a list never filled leaves it empty; a filled list is emptied.
TEST(KyrOLKCollectorTest, ScratchListPurge) {
  PurgeEdgeDomainUnStreamList();
  EXPECT_EQ(GetEdgeDomainUnStreamList().Size(), 0);
  GetEdgeDomainUnStreamList().Append(nullptr);
  EXPECT_EQ(GetEdgeDomainUnStreamList().Size(), 1);
  PurgeEdgeDomainUnStreamList();
  EXPECT_EQ(GetEdgeDomainUnStreamList().Size(), 0);
}

}  // namespace
