// The sharpness line of an edge's dump: "NON." without records; with records, "OUI", the number
// of contexts whose p-curves still stand, and the listing of every record.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrPLine.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopSharpness.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqSharpnessData.h"

namespace {
// What the brief dump writes from the sharpness line on.
std::string SharpnessPart(KyrVqEdge* edge) {
  KyrOrxOutput out;
  out.SetBrief(true);
  edge->Dump(out);
  const std::string& text = out.GetText();
  const std::string label = " Information de vivicite : ";
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return "<no sharpness line>";
  return text.substr(at + label.size());
}

TEST(KyrVqEdgeSharpnessDump, StoredContexts_CountedWhenTheirCurvesStandThenListed) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_NE(edge, nullptr);
  KyrVqFace* faces[2] = {nullptr, nullptr};
  int found = 0;
  for (KyrVqFace* face : cube.faces) {
    if (found < 2 && KyrTestBrep::PLineOf(edge, face)) faces[found++] = face;
  }
  ASSERT_EQ(found, 2);
  KyrPCurve* a = KyrTestBrep::PLineOf(edge, faces[0]);
  KyrPCurve* b = KyrTestBrep::PLineOf(edge, faces[1]);

  EXPECT_EQ(SharpnessPart(edge), "NON.\n");

  edge->CreateAndStoreSharpnessData(a, b, 1, KyrTopSharpness::kSharp, 1, 0.1);
  edge->CreateAndStoreSharpnessData(a, a, 2, KyrTopSharpness::kSmooth, 0, 0.1);
  const std::string listed = SharpnessPart(edge);
  EXPECT_EQ(listed.rfind("OUI 2 contexte(s) :\n^^^This Edge has 2 sharpness data.\n\n"
                         "^^Context number : 1\n",
                         0),
            0u)
      << listed;
  EXPECT_NE(listed.find("^^Context number : 2\n"), std::string::npos) << listed;

  // A context whose second p-curve is being removed is not counted, but is still listed.
  b->SetStateBits(KyrOrxObject::kBeingRemoved);
  const std::string partly = SharpnessPart(edge);
  b->ClearStateBits(KyrOrxObject::kBeingRemoved);
  EXPECT_EQ(partly.rfind("OUI 1 contexte(s) :\n^^^This Edge has 1 sharpness data.\n", 0), 0u)
      << partly;
  EXPECT_NE(partly.find("^^Context number : 2\n"), std::string::npos) << partly;

  edge->DeleteAllSharpnessData();
  EXPECT_EQ(SharpnessPart(edge), "NON.\n");
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
