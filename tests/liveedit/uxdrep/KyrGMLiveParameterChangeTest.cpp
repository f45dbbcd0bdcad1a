// The parameter-change attribute on the faces of a box: its identifier, the single and list
// lookups in the object's order, and the attribute a clone receives.

#include <gtest/gtest.h>

#include <string>

#include "KyrFace.h"
#include "KyrGMLiveParameterChange.h"
#include "KyrGeoFactory.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqAttributeIds.h"
#include "KyrVqFace.h"
#include "live/KyrManifoldValue.h"

namespace {

// Each test gets a cube of its own, so an attribute put on a face in one test is not found in
// another. The tests recognise targets by address alone, which is why two distinct values are
// enough.
class KyrGMLiveParameterChangeTest : public ::testing::Test {
 protected:
  void SetUp() override { solid_ = box_.MakeClosedCube(); }
  KyrIOrxObject* Face(int i) { return solid_.faces[static_cast<size_t>(i)]->GetInterface(); }
  // Release gives up the creator's reference once the object holds the attribute, so the returned
  // pointer is good only as long as the object keeps it. A null target is allowed and makes an
  // attribute without target.
  KyrGMLiveSpecChg* Mark(KyrIOrxObject* object, KyrManifoldBaseParameter* target) {
    auto* change = new KyrGMLiveSpecChg(target);
    object->GetImpl()->AddAttribute(change);
    change->Release();
    return change;
  }

  KyrGeoFactory factory_;
  // Members are built in the order they are declared, so the factory must stay above the box that
  // is built on it.
  KyrTestBrep box_{factory_};
  KyrTestBrep::Solid solid_;
  KyrManifoldValue radius_{nullptr, 0, 1.0, 1, true, true};
  KyrManifoldValue offset_{nullptr, 29, 2.0, 1, true, true};
};

TEST_F(KyrGMLiveParameterChangeTest, Identifier_SecuredOnceOverTheBaseAttribute) {
  const KyrOrxAttributeDef* def = KyrGMLiveSpecChg::GetAttributeDef();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(&KyrGMLiveSpecChg::GetId(), KyrVqAttributeIds::GetId("KyrGMLiveSpecChg"));
  EXPECT_EQ(def->name, "KyrGMLiveSpecChg");
  ASSERT_NE(def->parent, nullptr);
  EXPECT_EQ(def->parent->name, "KyrOrxAttribute");
  EXPECT_EQ(def->creation, &KyrGMLiveSpecChg::CreateAttribute);
  // Securing the identifier again must return the same marker as before.
  const short marker = KyrGMLiveSpecChg::KyrOrxAttrIdSecureInit();
  EXPECT_EQ(KyrGMLiveSpecChg::KyrOrxAttrIdSecureInit(), marker);
  ForgetOwedMembersMet();
  KyrOrxAttribute* made = def->creation();
  EXPECT_TRUE(NoOwedMemberMet());
  auto* change = dynamic_cast<KyrGMLiveSpecChg*>(made);
  // The creation function returns the base type, so the cast proves the concrete one; both
  // pointers name one object, and the single Release below ends the use of both.
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->GetTargetBaseParam(), nullptr);
  EXPECT_EQ(change->GetTargetParam(), nullptr);
  made->Release();
}

TEST_F(KyrGMLiveParameterChangeTest, Lookups_FirstAndAllInTheObjectsOrder) {
  KyrGMLiveSpecChg* first = Mark(Face(0), &radius_);
  KyrGMLiveSpecChg* second = Mark(Face(0), &offset_);
  EXPECT_EQ(KyrGMLiveSpecChg::GetSpecChg(Face(0)), first);
  EXPECT_EQ(first->GetTargetParam(), &radius_);
  KyrListPtrKyrGMLiveSpecChg all;
  // The list starts with one entry, so a lookup that merely appended would end with three instead
  // of two.
  all.Append(first);
  KyrGMLiveSpecChg::GetSpecChg(Face(0), all);
  ASSERT_EQ(all.Size(), 2) << "the list is emptied first";
  EXPECT_EQ(all[1], first);
  EXPECT_EQ(all[2], second);
  EXPECT_EQ(KyrGMLiveSpecChg::GetSpecChg(Face(1)), nullptr);
  EXPECT_EQ(KyrGMLiveSpecChg::GetSpecChg(nullptr), nullptr);
  // Without an object the list is still emptied, here from two entries to none.
  KyrGMLiveSpecChg::GetSpecChg(nullptr, all);
  EXPECT_EQ(all.Size(), 0);
  KyrGMLiveSpecChg copy(*second);
  EXPECT_EQ(copy.GetTargetParam(), &offset_);
  copy = *first;
  EXPECT_EQ(copy.GetTargetBaseParam(), &radius_);
  copy.SetTargetParam(nullptr);
  EXPECT_EQ(copy.GetTargetParam(), nullptr);
}

TEST_F(KyrGMLiveParameterChangeTest, Clone_ReceivesAnAttributeWithTheSameTarget) {
  KyrGMLiveSpecChg* change = Mark(Face(0), &radius_);
  KyrOrxAttribute* report = change->ReportClonableAttributes(nullptr, Face(0), Face(1));
  ASSERT_NE(report, nullptr);
  // The report is found on the clone without any call to Mark, so ReportClonableAttributes
  // attaches the new attribute itself.
  KyrGMLiveSpecChg* onClone = KyrGMLiveSpecChg::GetSpecChg(Face(1));
  EXPECT_EQ(onClone, report);
  EXPECT_NE(onClone, change);
  EXPECT_EQ(onClone->GetTargetParam(), &radius_);

  // No target gives a clone's attribute without target.
  KyrGMLiveSpecChg* empty = Mark(Face(2), nullptr);
  KyrOrxAttribute* emptyReport = empty->ReportClonableAttributes(nullptr, Face(2), Face(3));
  ASSERT_NE(emptyReport, nullptr);
  EXPECT_EQ(KyrGMLiveSpecChg::GetSpecChg(Face(3))->GetTargetParam(), nullptr);

  // The same object, or an origin without this attribute, gives nothing.
  EXPECT_EQ(change->ReportClonableAttributes(nullptr, Face(0), Face(0)), nullptr);
  EXPECT_EQ(change->ReportClonableAttributes(nullptr, Face(0), nullptr), nullptr);
  // The message goes to the platform's trace output, with a line end.
  KyrOrxOutput::RedirectStandardToStrings(true);
  // The origin passed in decides, not the attribute the call is made on: change has a target, but
  // face 4 was never marked.
  KyrOrxAttribute* notCarried = change->ReportClonableAttributes(nullptr, Face(4), Face(5));
  // The text is copied before the redirection ends, and checked only after normal output is
  // restored.
  const std::string traced = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(notCarried, nullptr);
  EXPECT_EQ(traced,
            "Origin object doesn't have an attribute in KyrGMLiveSpecChg::"
            "ReportClonableAttributes\n");
  EXPECT_EQ(KyrGMLiveSpecChg::GetSpecChg(Face(5)), nullptr);
}

}  // namespace
