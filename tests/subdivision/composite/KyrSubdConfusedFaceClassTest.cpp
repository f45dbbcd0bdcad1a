// The class of a confused face: the model face it stands for, which owns its located domains.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdConfusedFace.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"

namespace {

TEST(KyrSubdConfusedFaceClass, SetClass_TheFaceOwnsTheDomainsForGood) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* first = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* second = brep.MakeFace(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  auto* face = new KyrSubdConfusedFace(nullptr);
  face->SetClass(first);
  EXPECT_EQ(face->GetClass(), first);
  EXPECT_EQ(face->GetDomains()->GetOwner(), first);
  face->SetClass(nullptr);
  EXPECT_EQ(face->GetClass(), nullptr);
  EXPECT_EQ(face->GetDomains()->GetOwner(), first) << "a null class leaves the owner";
  face->SetClass(first);
  EXPECT_EQ(face->GetClass(), first);
  // The domains have one owner for good, as for a bounding face.
  EXPECT_EQ(KyrTestModel::CodeOf([&] { face->SetClass(second); }), 0x20009);
  EXPECT_EQ(face->GetDomains()->GetOwner(), first);
  face->SetClass(nullptr);
  KyrSubdOccurence* gone = face;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
