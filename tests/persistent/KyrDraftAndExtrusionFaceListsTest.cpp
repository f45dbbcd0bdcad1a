// The draft manifold attribute's data and identifier, and the face lists kept per extrusion
// primitive.

#include <gtest/gtest.h>

#include "CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt.h"
#include "KyrFace.h"
#include "KyrMetaClass.h"
#include "KyrOrxDefAttrDraftManifoldExt.h"
#include "KyrTestOwedMembers.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxDefAttrDraftManifold.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"

namespace {

TEST(KyrOrxDefAttrDraftManifoldTest, KeepsItsValuesUnderItsIdentifier) {
  KyrOrxDefAttrDraftManifold attribute;
  EXPECT_EQ(attribute.GetFlag(), 0);
  KyrListValShort values;
  attribute.GetShortList(values);
  EXPECT_EQ(values.Size(), 0);
  values.Append(3);
  values.Append(-1);
  attribute.SetShortList(values);
  KyrListValShort back;
  attribute.GetShortList(back);
  ASSERT_EQ(back.Size(), 2);
  EXPECT_EQ(back[2], -1);
  const KyrOrxAttributeDef* definition = KyrOrxDefAttrDraftManifold::GetAttributeDef();
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(KyrOrxDefAttrDraftManifold::GetId().GetDefinition(), definition);
  EXPECT_EQ(definition->name, "KyrOrxAttrDraftManifold");
}

// Each table keeps one list per primitive, replaced by a second set; a table where the
// primitive was never set answers false and leaves the output alone.
TEST(KyrOrxExtrPrimFaceListAssociationTest, OneListPerPrimitiveAndTable) {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid box = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  auto face = [&](int i) { return dynamic_cast<KyrFace*>(box.faces[i]->GetInterface()); };
  int primitive = 0, other = 0;
  KyrOrxExtrPrimFaceListAssociation lists;
  KyrListPtrKyrFace first, second;
  first.Append(face(0));
  second.Append(face(1));
  second.Append(face(2));
  lists.SetExitFaces(&primitive, first);
  lists.SetExitFaces(&primitive, second);
  lists.SetSupportFaces(&other, first);
  KyrListPtrKyrFace out;
  ASSERT_TRUE(lists.GetExitFaces(&primitive, out));
  ASSERT_EQ(out.Size(), 2);
  EXPECT_EQ(out[1], face(1));
  KyrListPtrKyrFace untouched = first;
  EXPECT_FALSE(lists.GetExitDecoFaces(&primitive, untouched));
  EXPECT_EQ(untouched.Size(), 1) << "left as it was";
  EXPECT_FALSE(lists.GetSupportFaces(&primitive, untouched));
  EXPECT_TRUE(lists.GetSupportFaces(&other, out));
  EXPECT_EQ(out.Size(), 1);
  EXPECT_FALSE(lists.GetExitFaces(&other, out));
  lists.SetClogFaces(nullptr, first);  // nothing stored
  EXPECT_FALSE(lists.GetClogFaces(nullptr, out));
}

// The domain binder of the draft-manifold attribute: the extension names the attribute's
// domain and answers for its meta object.
TEST(KyrOrxDefAttrDraftManifoldTest, DomainBinder_NamesTheAttributeDomain) {
  ForgetOwedMembersMet();
  KyrBaseUnknown* made = CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt(nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  auto* ext = dynamic_cast<KyrOrxDefAttrDraftManifoldExt*>(made);
  ASSERT_NE(ext, nullptr);
  EXPECT_STREQ(ext->GetDomainName(), "KyrOrxDefAttrDraftManifold");
  ASSERT_NE(ext->GetMetaObject(), nullptr);
  EXPECT_STREQ(ext->GetMetaObject()->ClassName(), "KyrOrxDefAttrDraftManifoldExt");
  EXPECT_STREQ(ext->GetMetaObject()->GetExtendedName(), "KyrOrxDefAttrDraftManifold");
  EXPECT_EQ(ext->IsAKindOf("KyrOrxDefAttrDraftManifoldExt"), 1);
  EXPECT_EQ(ext->IsAKindOf("KyrIOrxDomainBinder"), 1);
  EXPECT_EQ(ext->IsAKindOf("KyrOrxDefAttrDraftManifold"), 0);
  EXPECT_TRUE(ext->ClassId() == ext->GetMetaObject()->ClassId());
  made->Release();
}

}  // namespace
