// The display attributes of edges and vertices: defaults of the registered creation, dumps,
// registration once, and the attribute hung on a cell of the cube.

#include <gtest/gtest.h>

#include <string>

#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrTestBrep.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrtfoEdgeRepAttr.h"
#include "KyrtfoVertexRepAttr.h"

namespace {

// Builds the attribute through the creation function of its registered definition, not through a
// public constructor. A missing definition records a non-fatal failure and gives null, as does a
// created object of another type through the dynamic_cast, so callers assert on the pointer before
// use and call Release when done.
template <class Attr>
Attr* Made() {
  const KyrOrxAttributeDef* def = Attr::GetAttributeDef();
  EXPECT_NE(def, nullptr) << "secured at load";
  return def ? dynamic_cast<Attr*>(def->creation()) : nullptr;
}

TEST(KyrtfoRepAttrTest, RegisteredCreation_DefaultsAndDumps) {
  EXPECT_EQ(KyrtfoEdgeRepAttr::KyrOrxAttrIdSecureInit(), KyrtfoEdgeRepAttr::KyrOrxAttrIdSecureInit());
  const KyrOrxAttributeDef* def = KyrtfoVertexRepAttr::GetAttributeDef();
  // The definition pointer is taken before this extra registration and compared after it, so a
  // registration that replaced the definition would show.
  KyrtfoVertexRepAttr::KyrOrxAttrIdSecureInit();
  EXPECT_EQ(KyrtfoVertexRepAttr::GetAttributeDef(), def) << "a second registration changes nothing";
  EXPECT_EQ(KyrOrxAttrId::Find("KyrtfoVertexRepAttr", "Orx_DRep"), def);

  KyrtfoEdgeRepAttr* edge = Made<KyrtfoEdgeRepAttr>();
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->GetThickness(), 1u);
  EXPECT_EQ(edge->GetLineType(), 1u);
  // Addresses are compared: the object must answer the very id held by its class, not merely an
  // equal one.
  EXPECT_EQ(&edge->GetOrxAttrId(), &KyrtfoEdgeRepAttr::GetId());
  KyrOrxOutput edgeDump;
  edge->Dump(edgeDump);
  EXPECT_EQ(edgeDump.GetText(),
            "========================\n|   KyrtfoEdgeRepAttr  |\n========================\n"
            "Thickness : 1\nLineType  : 1\n");
  edge->Release();

  KyrtfoVertexRepAttr* vertex = Made<KyrtfoVertexRepAttr>();
  ASSERT_NE(vertex, nullptr);
  EXPECT_EQ(vertex->GetVisible(), 1u);
  EXPECT_EQ(vertex->GetSymbol(), 5u);
  // Both values leave their defaults, 5 and 1, before the dump. The visible flag then prints as 0,
  // while the 3 set here must not appear in the text.
  vertex->SetSymbol(3);
  vertex->SetVisible(0);
  KyrOrxOutput vertexDump;
  vertex->Dump(vertexDump);
  EXPECT_EQ(vertexDump.GetText(),
            "========================\n|   KyrtfoVertexRepAttr  |\n========================\n"
            "Visible : 0\n")
      << "four lines, no symbol";
  vertex->Release();
}

TEST(KyrtfoRepAttrTest, PublicConstruction_HangsTheAttributeOnTheCell) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqEdge* vqEdge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  auto* edge = static_cast<KyrEdge*>(vqEdge->GetInterface());
  // Construction with the edge is the only step that attaches the attribute; no separate call
  // follows, and the test does not release it.
  auto* attribute = new KyrtfoEdgeRepAttr(*edge, 3, 2);
  // The search is by address, so other attributes on the cell do not disturb it. If the new one is
  // absent, the pointer stays null and the assertion below ends the test.
  KyrOrxAttribute* hung = nullptr;
  for (KyrOrxAttribute* a : vqEdge->GetAttributes())
    if (a == attribute) hung = a;
  ASSERT_EQ(hung, attribute);
  EXPECT_EQ(attribute->GetThickness(), 3u);
  EXPECT_EQ(attribute->GetLineType(), 2u);
  // The copy must carry the 3 of its source; a copy that fell back to the registered default would
  // answer 1.
  KyrtfoEdgeRepAttr copy(*attribute);
  EXPECT_EQ(copy.GetThickness(), 3u);
}

}  // namespace
