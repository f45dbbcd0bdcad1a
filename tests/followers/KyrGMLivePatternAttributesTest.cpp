// The target-value attributes of a live pattern edit: their identifiers and creation, their
// defaults, their copies, and the setters that ignore null.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "KyrGMLivePatternAttributes.h"
#include "KyrMathDirection.h"
#include "KyrMathTransformation.h"
#include "KyrOrxAttrId.h"
#include "KyrTestOwedMembers.h"

namespace {

// Checks the live pattern attribute classes in two ways. The first test reduces the static
// functions of each class to a row of callables, so that one loop can follow the identifier to its
// definition, make an attribute through the definition's creation function and compare that
// attribute's identifier with the class's own. The second test works on local attributes of eight
// of the ten classes and follows a value through construction, null setters, copies and
// assignments. Attributes made by a creation function are held by an owner that calls Release
// instead of delete.
template <class T>
struct Released {
  void operator()(T* attribute) const {
    if (attribute) attribute->Release();
  }
};
// The owner also covers the early return of a failed ASSERT, which would otherwise leave the made
// attribute unreleased.
template <class T>
using Held = std::unique_ptr<T, Released<T>>;

// A row per class: its name, its identifier's accessors and a made attribute's identifier.
struct Identity {
  const char* name;
  std::function<short()> secure;
  // Returns a reference, not a value, because the test compares the address of the identifier.
  std::function<const KyrOrxAttrId&()> id;
  std::function<const KyrOrxAttributeDef*()> definition;
  std::function<KyrOrxAttribute*()> create;
};

template <class T>
Identity IdentityOf(const char* name) {
  return {name, &T::KyrOrxAttrIdSecureInit, &T::GetId, &T::GetAttributeDef, &T::CreateAttribute};
}

TEST(KyrGMLivePatternAttributesTest, Identifiers_OwnNameInNoAppDefMadeByTheirCreation) {
  const Identity rows[] = {
      IdentityOf<KyrGMLivePatternAttr>("KyrGMLivePatternAttr"),
      IdentityOf<KyrGMLivePatternAttrActivationInstance>("KyrGMLivePatternAttrActivationInstance"),
      IdentityOf<KyrGMLivePatternAttrComplete>("KyrGMLivePatternAttrComplete"),
      IdentityOf<KyrGMLivePatternAttrLinearTransfo>("KyrGMLivePatternAttrLinearTransfo"),
      IdentityOf<KyrGMLivePatternAttrOriginPoint>("KyrGMLivePatternAttrOriginPoint"),
      IdentityOf<KyrGMLivePatternAttrReference>("KyrGMLivePatternAttrReference"),
      IdentityOf<KyrGMLivePatternAttrRotationAngle>("KyrGMLivePatternAttrRotationAngle"),
      IdentityOf<KyrGMLivePatternAttrRotationAxis>("KyrGMLivePatternAttrRotationAxis"),
      IdentityOf<KyrGMLivePatternAttrRotationVectorToCenter>(
          "KyrGMLivePatternAttrRotationVectorToCenter"),
      IdentityOf<KyrGMLivePatternAttrSecondaryTransformation>(
          "KyrGMLivePatternAttrSecondaryTransformation"),
  };
  ForgetOwedMembersMet();
  for (const Identity& row : rows) {
    // The number itself is not checked, only that asking again gives the same one.
    const short first = row.secure();
    EXPECT_EQ(row.secure(), first) << row.name << ": registered once";
    const KyrOrxAttributeDef* definition = row.definition();
    // An ASSERT, because the lines below read through the pointer; a failure ends the whole test,
    // so later rows are not run.
    ASSERT_NE(definition, nullptr) << row.name;
    EXPECT_EQ(definition->name, row.name);
    EXPECT_EQ(definition->domain, "NoAppDef");
    // Compares pointers: the lookup by name and domain must find the very definition the class
    // returns, not an equal one.
    EXPECT_EQ(KyrOrxAttrId::Find(row.name, "NoAppDef"), definition) << row.name;
    EXPECT_EQ(row.id().GetDefinition(), definition) << row.name;
    ASSERT_NE(definition->creation, nullptr) << row.name;
    Held<KyrOrxAttribute> made(definition->creation());
    // Only a second view of the same object; `made` stays the owner and releases it at the end of
    // each pass.
    auto* streamed = dynamic_cast<KyrOrxStreamAttribute*>(made.get());
    ASSERT_NE(streamed, nullptr) << row.name;
    // Ties the creation function to its class: one that made another class's attribute would give
    // another identifier's address here.
    EXPECT_EQ(&streamed->GetOrxAttrId(), &row.id()) << row.name;
    EXPECT_EQ(made->GetName(), row.name);
    EXPECT_FALSE(streamed->IsStreamable()) << row.name << " lives while the operator runs";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrGMLivePatternAttributesTest, Values_DefaultsCopiesAndNullSetters) {
  // Defaults and made from null.
  EXPECT_EQ(KyrGMLivePatternAttr().GetTargetNumberOfInstances(), 0);
  EXPECT_FALSE(KyrGMLivePatternAttrComplete().GetTargetPatternComplete());
  EXPECT_EQ(KyrGMLivePatternAttrOriginPoint(nullptr).GetOriginPoint(), KyrMathPoint(0, 0, 0));
  EXPECT_EQ(KyrGMLivePatternAttrRotationAngle().GetTargetRotationAngle(), 0.0);
  EXPECT_EQ(KyrGMLivePatternAttrReference().GetTargetReference(), nullptr);
  EXPECT_EQ(KyrGMLivePatternAttrActivationInstance(nullptr).GetTargetActivationInstance().number,
            0);

  // Values, copies and assignments.
  KyrGMLivePatternAttr count(5);
  KyrGMLivePatternAttr countCopy(count);
  // The copy was taken before this change, so the 5 read from it next shows that it holds its own
  // value; the assignment then brings the -2 over.
  count.SetTargetNumberOfInstances(-2);
  EXPECT_EQ(countCopy.GetTargetNumberOfInstances(), 5);
  countCopy = count;
  EXPECT_EQ(countCopy.GetTargetNumberOfInstances(), -2) << "any value";

  const KyrMathPoint at(1, 2, 3);
  KyrGMLivePatternAttrOriginPoint origin(&at);
  // Null comes after a real point on purpose: on a fresh attribute, ignoring null and resetting to
  // (0, 0, 0) would look the same.
  origin.SetOriginPoint(nullptr);
  EXPECT_EQ(origin.GetOriginPoint(), at) << "null keeps the point";
  KyrGMLivePatternAttrOriginPoint originCopy(origin);
  EXPECT_EQ(originCopy.GetOriginPoint(), at);

  // A made-up address that is only stored and compared. Nothing may read through it, so this part
  // works only while the attribute treats the live body as a plain pointer.
  auto* body = reinterpret_cast<KyrLiveBody*>(0x40);
  KyrGMLivePatternAttrReference reference(body);
  reference.SetTargetReference(nullptr);
  EXPECT_EQ(reference.GetTargetReference(), body) << "null keeps the live body";
  KyrGMLivePatternAttrReference referenceCopy(reference);
  EXPECT_EQ(referenceCopy.GetTargetReference(), body);

  const KyrMathLine line(KyrMathPoint(1, 0, 0), KyrMathDirection(0, 0, 1));
  KyrGMLivePatternAttrRotationAxis axis(&line);
  // Changing `read` and asking the attribute again shows that the caller cannot move the stored
  // axis through the line it was given.
  KyrMathLine read = axis.GetTargetRotationAxis();
  read.Set(KyrMathPoint(9, 9, 9), KyrMathDirection(1, 0, 0));
  EXPECT_EQ(axis.GetTargetRotationAxis().GetOrigin(), KyrMathPoint(1, 0, 0)) << "a copy";
  axis.SetTargetRotationAxis(nullptr);
  EXPECT_EQ(axis.GetTargetRotationAxis().GetOrigin(), KyrMathPoint(1, 0, 0));
  KyrGMLivePatternAttrRotationAxis axisCopy(axis);
  EXPECT_EQ(axisCopy.GetTargetRotationAxis().GetDirection().GetZ(), 1.0);

  // The number 3 differs from the 0 that an attribute made from null reports, so a null setter
  // that reset the value would be seen.
  const KyrPatternActivationInstanceStructure off{3, 0};
  KyrGMLivePatternAttrActivationInstance activation(&off);
  activation.SetTargetActivationInstance(nullptr);
  EXPECT_EQ(activation.GetTargetActivationInstance().number, 3);
  EXPECT_EQ(activation.GetTargetActivationInstance().status, 0);

  const KyrPatternSecondaryTransfoStructure moved{2, KyrMathTransformation::Translation(
                                                         KyrMathVector(0, 0, 4))};
  KyrGMLivePatternAttrSecondaryTransformation secondary(&moved);
  secondary.SetTargetSecondaryTransfo(nullptr);
  // Copied after the null setter, so the checks on the copy cover both steps: the 2 and the
  // translation must survive each.
  KyrGMLivePatternAttrSecondaryTransformation secondaryCopy(secondary);
  EXPECT_EQ(secondaryCopy.GetTargetSecondaryTransfo().number, 2);
  EXPECT_EQ(secondaryCopy.GetTargetSecondaryTransfo().transformation, moved.transformation);

  // 0.25 and 0.5 are exact in binary, so plain equality is enough.
  KyrGMLivePatternAttrRotationAngle angle(0.25);
  KyrGMLivePatternAttrRotationAngle angleCopy(angle);
  angle.SetTargetRotationAngle(0.5);
  EXPECT_EQ(angleCopy.GetTargetRotationAngle(), 0.25);
  KyrGMLivePatternAttrComplete complete(true);
  // The default is false, so the true read from the temporary can only have come from the copied
  // attribute.
  EXPECT_TRUE(KyrGMLivePatternAttrComplete(complete).GetTargetPatternComplete());
}

}  // namespace
