// The collection of the occurrences linked to a model cell and to the cells below it, on the
// unit cube filled into the engine: an intersection vertex held by the engine vertex of one
// corner is reached from that corner, from an edge and a face at it, and from nowhere else.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanOperators_CurveRanges.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using KyrSubdTest::CodeOf;

TEST(OccurrenceWalksTest, RetrieveAllOccurrencesOfCell_ReachesTheContentsOfTheCellsBelow) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  SetFactory(&factory);
  struct Unset {
    ~Unset() { SetFactory(nullptr); }
  } unset;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_OperationType = KyrSubdOperationUnion;
    parameters->_ContainerBody = brep.Body();
    KyrSubdMultiVolume multiVolume;
    multiVolume.FillWithBody(brep.Body());

    KyrVqVertex* corner = brep.Vertex(KyrMathPoint(1, 1, 1));
    KyrSubdOccurence* engine = GetOccurence(corner);
    ASSERT_NE(engine, nullptr);
    auto* iv = new KyrSubdIntersectionVertex;
    engine->LinkIsoDimContent(iv, 0);

    struct Row {
      const char* name;
      KyrVqCell* cell;
      bool reached;
    };
    for (const Row& row :
         {Row{"the corner", corner, true},
          Row{"an edge at the corner", brep.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1)),
              true},
          Row{"the top face", cube.faces[1], true},
          Row{"the bottom face", cube.faces[0], false},
          Row{"an edge away from it", brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)),
              false}}) {
      SCOPED_TRACE(row.name);
      KyrSubdArrayOccurenceP found;
      KyrSubdBooleanOperators::RetrieveAllOccurrencesOfCell(row.cell, found);
      EXPECT_EQ(found.Find(iv) >= 0, row.reached);
    }
    // A volume has no collection of its own; a cell is required.
    KyrSubdArrayOccurenceP found;
    EXPECT_NE(CodeOf([&] {
                KyrSubdBooleanOperators::RetrieveAllOccurrencesOfCell(cube.volumes[0], found);
              }),
              0u);
    EXPECT_NE(CodeOf([&] { KyrSubdBooleanOperators::GetAllLinkedOccurrences(nullptr, found); }),
              0u);

    engine->UnlinkIsoDimContent(iv, 0);
    KyrSubdOccurence* gone = iv;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
