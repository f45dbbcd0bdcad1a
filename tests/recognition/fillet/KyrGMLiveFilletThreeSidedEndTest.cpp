// The end cells of a fillet bone made of one three-sided face held by one support only (the
// other side of the face is a free border): the side across the fillet is end 1 and the apex
// opposite it end 2, found from the three-sided fix's level on before the contact chain is
// extended along the free borders, below that level after.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestPrism.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

struct Ends {
  long status = 0;
  KyrListPtrKyrEdge edges[2];
  KyrVertex* vertices[2] = {nullptr, nullptr};
};

Ends EndCellsOf(KyrSoftwareConfiguration* configuration, KyrBody* body,
                const KyrListPtrKyrFace& faces, int isopar, const KyrListPtrKyrFace& supports1,
                const KyrListPtrKyrFace& supports2) {
  KyrGMLiveFilletUtilities utilities(configuration);
  KyrRawCollint isopars;
  isopars.Append(isopar);
  Ends ends;
  ends.status = utilities.GetEndCells(body, faces, isopars, supports1, supports2, ends.edges[0],
                                      ends.edges[1], ends.vertices[0], ends.vertices[1], false);
  return ends;
}

// The triangle A (0, 0), B (2, 0), C (0, 2) of the plane z = 0 in a sheet, held along AB by one
// support; nothing holds BC or CA. With the circular direction 1 (the sections keep u, so AB runs
// along the fillet and CA across it), the three-sided test gives end 1 the side CA and end 2 the
// apex B, the support handed as either one. A configuration at the three-sided fix's level lies
// below the level that admits sheets: the sheet is refused before any test.
TEST(KyrGMLiveFilletThreeSidedEndTest, SheetTriangle_CrossSideAndApexFromTheSheetLevel) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrMathPoint o(0, 0, 0);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  KyrVqFace* triangle = brep.MakeFace(o, x, y, {{{0, 0}, {2, 0}, {0, 2}}});
  KyrVqFace* support = brep.MakeFace(o, x, y, {{{0, 0}, {0, -1}, {2, -1}, {2, 0}}});
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  for (KyrVqFace* face : {triangle, support}) shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  auto itf = [](KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); };
  KyrListPtrKyrFace faces, held, none;
  faces.Append(itf(triangle));
  held.Append(itf(support));
  KyrEdge* cross = static_cast<KyrEdge*>(brep.Edge(KyrMathPoint(0, 2, 0), o)->GetInterface());
  KyrVertex* apex = static_cast<KyrVertex*>(brep.Vertex(KyrMathPoint(2, 0, 0))->GetInterface());
  struct Row {
    const char* name;
    int level;
    bool heldAsFirst;  // the support is handed as support 1, else as support 2
    bool found;
  };
  const Row rows[] = {
      {"SupportOne", kKyrOrxCurrentVersionLevel, true, true},
      {"SupportTwo", kKyrOrxCurrentVersionLevel, false, true},
      {"AtTheThreeSidedFixLevel", KyrOrxVersionLevel_AdvancedFilletRecognizerFix, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* configuration = new KyrSoftwareConfiguration(row.level);
    const Ends ends = EndCellsOf(configuration, brep.BodyItf(), faces, 1,
                                 row.heldAsFirst ? held : none, row.heldAsFirst ? none : held);
    configuration->Release();
    if (!row.found) {
      EXPECT_NE(ends.status, 0);
      continue;
    }
    EXPECT_EQ(ends.status, 0);
    ASSERT_EQ(ends.edges[0].Size(), 1);
    EXPECT_EQ(ends.edges[0][1], cross);
    EXPECT_EQ(ends.vertices[0], nullptr);
    EXPECT_EQ(ends.edges[1].Size(), 0);
    EXPECT_EQ(ends.vertices[1], apex);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The same triangle as the cap y = 0 of a closed prism (a volume, so that the levels below the
// sheet level apply), its loop starting with CA; the side face along AB is the only support. With
// the circular direction 1 both positions of the three-sided test give CA and B. With the
// circular direction 2 (AB and CA now both run along the fillet, nothing across it from AB):
// - from the fix's level the test runs on the contact chain AB alone, finds no side across and
//   passes; the chain then takes the free border CA, and the one edge left, BC, ends the bone in
//   its two vertices;
// - below it the test runs on the extended chain AB + CA, whose first side, CA, is the contact
//   side: AB lies across it, and the apex is C.
TEST(KyrGMLiveFilletThreeSidedEndTest, PrismCap_TheTestRunsBeforeOrAfterTheChainIsExtended) {
  ForgetOwedMembersMet();
  struct Row {
    const char* name;
    int isopar;
    int levelShift;        // from KyrOrxVersionLevel_AdvancedFilletRecognizerFix
    const char* end1;      // "CA", "AB", or null for a vertex end
    const char* vertices;  // the end vertices: "-B" (end 2 only), "-C", or "BC" (either order)
  };
  const Row rows[] = {
      {"Circular1_AtTheFix", 1, 0, "CA", "-B"},
      {"Circular1_BelowTheFix", 1, -1, "CA", "-B"},
      {"Circular2_AtTheFix", 2, 0, nullptr, "BC"},
      {"Circular2_BelowTheFix", 2, -1, "AB", "-C"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestPrism prism({{0, 2}, {0, 0}, {2, 0}});  // C, A, B: side faces CA, AB, BC, caps
    auto vertex = [&](char name) {
      const KyrMathPoint at = name == 'B' ? KyrMathPoint(2, 0, 0) : KyrMathPoint(0, 0, 2);
      return static_cast<KyrVertex*>(prism.Brep().Vertex(at)->GetInterface());
    };
    auto edge = [&](const char* name) { return prism.EdgeBetween(3, name[0] == 'C' ? 0 : 1); };
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("AdvancedFilletRecognizerFix",
                               KyrOrxVersionLevel_AdvancedFilletRecognizerFix + row.levelShift);
    const Ends ends = EndCellsOf(configuration, prism.Body(), prism.Faces({3}), row.isopar,
                                 prism.Faces({1}), KyrListPtrKyrFace());
    configuration->Release();
    EXPECT_EQ(ends.status, 0);
    EXPECT_EQ(ends.edges[1].Size(), 0);
    if (row.end1) {
      ASSERT_EQ(ends.edges[0].Size(), 1);
      EXPECT_EQ(ends.edges[0][1], edge(row.end1));
      EXPECT_EQ(ends.vertices[0], nullptr);
      EXPECT_EQ(ends.vertices[1], vertex(row.vertices[1]));
    } else {
      EXPECT_EQ(ends.edges[0].Size(), 0);
      const std::pair<KyrVertex*, KyrVertex*> found(ends.vertices[0], ends.vertices[1]);
      EXPECT_TRUE(found == std::make_pair(vertex('B'), vertex('C')) ||
                  found == std::make_pair(vertex('C'), vertex('B')));
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
