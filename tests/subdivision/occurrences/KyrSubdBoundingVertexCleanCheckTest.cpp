// The self-check of the bounding vertices of a sound body.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestDiagnoses.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

// Every bounding vertex at the ends of the bounding edges of the closed cube's loops has its
// class, is among the class's occurrences, holds a point of its class's macro point and is named
// by its edge: the check finds nothing.
TEST(KyrSubdBoundingVertexCleanCheck, EveryVertexOfTheClosedCube_NoDiagnosis) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  {
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    int checked = 0;
    for (KyrVqFace* face : cube.faces) {
      for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) {
        KyrSubdBoundingEdge* first = loop->GetFirstEdge();
        ASSERT_NE(first, nullptr);
        for (KyrSubdBoundingEdge* edge = first; edge;) {
          for (KyrSubdBoundingVertex* vertex : {edge->GetStart(), edge->GetEnd()}) {
            ASSERT_NE(vertex, nullptr);
            KyrSubdCheckParameters check(&factory, KyrSubdBooleanTrue, KyrSubdBooleanFalse,
                                         nullptr);
            vertex->_SubdCheck(&check);
            std::string texts;
            for (const KyrTestDiagnoses::Finding& f : KyrTestDiagnoses::FindingsOf(check))
              texts += f.text + ";";
            EXPECT_EQ(texts, "");
            ++checked;
          }
          edge = loop->GetNextEdgeInDomain(edge);
          if (edge == first) break;
        }
      }
    }
    EXPECT_EQ(checked, 6 * 4 * 2);
  }
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}
