// The ribbon face specification on the faces of a cube: put on a face, found back without
// knowing its kind, taken off again; a new one has no ribbon and is not up to date.

#include "KyrGMRibbonFaceDescription.h"

#include <gtest/gtest.h>

#include "KyrGMChamferFaceDescription.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"

namespace {
TEST(KyrGMRibbonFaceSpec, PutFoundByKindAndRemoved) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrIOrxObject* face = solid.faces[0]->GetInterface();
  KyrIOrxObject* bare = solid.faces[1]->GetInterface();

  auto* spec = new KyrGMChamferFaceSpec(3, 1.5, 2.5, nullptr, nullptr);
  KyrDynFilletRibbon* ribbon = reinterpret_cast<KyrDynFilletRibbon*>(&factory);
  EXPECT_EQ(spec->GetRibbon(ribbon), nullptr);
  EXPECT_EQ(ribbon, nullptr) << "given back through the argument";
  EXPECT_FALSE(spec->IsUpToDateWithSpec());
  KyrDynFilletRibbon* mine = reinterpret_cast<KyrDynFilletRibbon*>(&brep);
  spec->SetRibbon(mine);
  spec->SetUpToDateWithSpec();
  EXPECT_TRUE(spec->IsUpToDateWithSpec());
  EXPECT_EQ(spec->GetRibbon(ribbon), mine);
  EXPECT_EQ(ribbon, mine);

  KyrGMRibbonFaceSpec::PutOnObject(spec, face);
  spec->Release();
  KyrGMRibbonFaceSpec* found = KyrGMRibbonFaceSpec::FindOnObject(face);
  ASSERT_EQ(found, spec);
  EXPECT_NE(found->GetAsChamferFaceSpec(), nullptr);
  EXPECT_EQ(found->GetAsFilletFaceSpec(), nullptr);

  KyrGMRibbonFaceSpec::RemoveFromObject(bare);
  EXPECT_EQ(KyrGMRibbonFaceSpec::FindOnObject(bare), nullptr);
  KyrGMRibbonFaceSpec::RemoveFromObject(face);
  EXPECT_EQ(KyrGMRibbonFaceSpec::FindOnObject(face), nullptr);
  EXPECT_FALSE(face->GetImpl()->HasAttributes());
}

// A face carries one specification: a second one put on it replaces the first, which the face
// releases; putting the one it carries again changes nothing.
TEST(KyrGMRibbonFaceSpec, PutReplacesTheSpecificationTheFaceCarried) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrIOrxObject* face = solid.faces[0]->GetInterface();
  KyrOrxObject* impl = face->GetImpl();

  auto* first = new KyrGMChamferFaceSpec(3, 1.5, 2.5, nullptr, nullptr);
  KyrGMRibbonFaceSpec::PutOnObject(first, face);
  auto* second = new KyrGMChamferFaceSpec(3, 4.0, 4.0, nullptr, nullptr);
  KyrGMRibbonFaceSpec::PutOnObject(second, face);
  EXPECT_EQ(KyrGMRibbonFaceSpec::FindOnObject(face), second);
  EXPECT_FALSE(impl->HoldsAttribute(first)) << "the former specification stays on the face";
  KyrGMRibbonFaceSpec::PutOnObject(second, face);
  EXPECT_EQ(impl->GetFirstAttribute(), second);
  EXPECT_EQ(impl->GetNextAttribute(second), nullptr) << "one specification on the face";
  first->Release();
  KyrGMRibbonFaceSpec::RemoveFromObject(face);
  EXPECT_EQ(KyrGMRibbonFaceSpec::FindOnObject(face), nullptr);
  second->Release();
}
}  // namespace
