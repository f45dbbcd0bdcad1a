// The connection test of a border cell shared by cells being grouped, on the unit cube: edges
// bounding two faces, a corner where three edges meet, and imprinted border cells when imprints
// are considered.

#include <gtest/gtest.h>

#include <initializer_list>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopGN_IsConnectingBorderCell.h"
#include "KyrTopImprintCellServices.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

KyrCell* Itf(KyrVqTopology* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

KyrListPtrKyrCell List(std::initializer_list<KyrCell*> cells) {
  KyrListPtrKyrCell out;
  for (KyrCell* cell : cells) out.Append(cell);
  return out;
}

TEST(KyrTopGNBorderConnection, ImprintedCellsWhenImprintsAreConsidered) {
  ForgetOwedMembersMet();
  const KyrMathPoint o(0, 0, 0), x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  struct Row {
    const char* name;
    bool imprintEdge;    // the edge o-x carries an imprint
    bool imprintCorner;  // the three edges at o carry an imprint
    unsigned char considerImprint;
    int edge;    // answer for the edge o-x with its two faces in the list
    int corner;  // answer for the corner o with the edge o-x alone in the list
  };
  const Row rows[] = {
      {"no imprint", false, false, 1, 1, 1},
      {"imprinted edge, imprints ignored", true, false, 0, 1, 1},
      {"imprinted edge, imprints considered", true, false, 1, 0, 1},
      // Three imprinted edges at the corner are three free edges, two of them outside the list.
      {"imprinted corner edges, imprints considered", true, true, 1, 0, 0},
      {"imprinted corner edges, imprints ignored", true, true, 0, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrCell* ox = Itf(brep.Edge(o, x));
    KyrCell* oy = Itf(brep.Edge(o, y));
    KyrCell* oz = Itf(brep.Edge(o, z));
    KyrCell* corner = Itf(brep.Vertex(o));
    if (row.imprintEdge) {
      ASSERT_EQ(KyrTopImprintCellServices::SetImprint(ox), 0);
    }
    if (row.imprintCorner) {
      ASSERT_EQ(KyrTopImprintCellServices::SetImprint(List({oy, oz})), 0);
    }
    // The faces z = 0 and y = 0 meet along o-x.
    const KyrListPtrKyrCell faces = List({Itf(cube.faces[0]), Itf(cube.faces[2])});
    EXPECT_EQ(KyrTopGN_IsConnectingBorderCell(ox, brep.BodyItf(), &faces, row.considerImprint,
                                              nullptr),
              row.edge);
    const KyrListPtrKyrCell oneEdge = List({ox});
    EXPECT_EQ(KyrTopGN_IsConnectingBorderCell(corner, brep.BodyItf(), &oneEdge,
                                              row.considerImprint, nullptr),
              row.corner);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
