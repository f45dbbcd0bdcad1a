// The chamfer face specification on a face of a cube: found back from the face, not from a face
// with another ribbon specification, its clone shares the ribbon but is not activated.

#include "KyrGMChamferFaceDescription.h"

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"

namespace {
// A ribbon face specification of another kind (a fillet one stands for it).
class OtherSpec : public KyrGMRibbonFaceSpec {
 public:
  OtherSpec() : KyrGMRibbonFaceSpec("OtherRibbonFaceSpec") {}
};

TEST(KyrGMChamferFaceSpec, OnAFace_FoundBack_CloneSharesTheRibbonNotTheActivation) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrIOrxObject* chamfered = solid.faces[0]->GetInterface();
  KyrIOrxObject* other = solid.faces[1]->GetInterface();
  KyrIOrxObject* bare = solid.faces[2]->GetInterface();

  auto* spec = new KyrGMChamferFaceSpec(3, 1.5, 2.5, nullptr, nullptr);
  auto* ribbon = reinterpret_cast<KyrDynFilletRibbon*>(&factory);  // an opaque ribbon pointer
  spec->SetRibbon(ribbon);
  spec->SetUpToDate(true);
  chamfered->GetImpl()->AddAttribute(spec);
  auto* otherSpec = new OtherSpec;
  other->GetImpl()->AddAttribute(otherSpec);

  EXPECT_EQ(KyrGMChamferFaceSpec::GetFromFace(chamfered), spec);
  EXPECT_EQ(KyrGMChamferFaceSpec::GetFromFace(other), nullptr);
  EXPECT_EQ(KyrGMRibbonFaceSpec::FindOnObject(other), otherSpec);
  EXPECT_EQ(KyrGMChamferFaceSpec::GetFromFace(bare), nullptr);
  EXPECT_EQ(KyrGMChamferFaceSpec::GetFromFace(nullptr), nullptr);

  KyrGeometry* first = reinterpret_cast<KyrGeometry*>(1);
  KyrGeometry* second = reinterpret_cast<KyrGeometry*>(1);
  spec->GetSupportGeometries(first, second);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  double a = 0, b = 0;
  spec->GetValues(a, b);
  EXPECT_EQ(a, 1.5);
  EXPECT_EQ(b, 2.5);

  KyrGMRibbonFaceSpec* clone = spec->Clone();
  ASSERT_NE(clone, nullptr);
  ASSERT_NE(clone->GetAsChamferFaceSpec(), nullptr);
  EXPECT_EQ(clone->GetRibbon(), ribbon);
  EXPECT_FALSE(clone->IsUpToDate());
  EXPECT_EQ(clone->GetAsChamferFaceSpec()->GetChamferType(), 3);
  EXPECT_EQ(clone->GetAsFilletFaceSpec(), nullptr);
  EXPECT_EQ(otherSpec->Clone(), nullptr);
  clone->Release();
  spec->Release();
  otherSpec->Release();
}
}  // namespace
