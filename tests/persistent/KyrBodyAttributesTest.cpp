// The two transient attributes of a body: the input elements of the operation building it, and
// the persistent body standing for it.

#include <gtest/gtest.h>

#include "KyrBodyInputElementAttribute.h"
#include "KyrBodyPersistentBodyAttribute.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrMathPoint.h"
#include "KyrOrxAttrId.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentTestFixture.h"

namespace {

// Exercises two attributes attached to a body: one keeps a list of input bodies, the other ties
// the body to its persistent body. Both are made and found through static functions, and a second
// create call on the same body gives back the attribute already there. The fixture supplies two
// separate boxes and one infrastructure, so a test can pair a body with its own data or with the
// other's.
class KyrBodyAttributesTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    b_.MakeClosedBox(KyrMathPoint(2, 0, 0), KyrMathPoint(3, 1, 1));
  }
  void TearDown() override {
    // The infrastructure was built from the base fixture's factory and configuration, so it goes
    // before the base TearDown runs.
    delete infra_;
    KyrPersistentTest::TearDown();
  }
  KyrTestBrep a_{geoFactory_};
  KyrTestBrep b_{geoFactory_};
  // Made while the fixture is constructed, before SetUp, so the base class has to have its factory
  // and configuration ready by then.
  KyrPersistentCellInfra* infra_ = new KyrPersistentCellInfra(geoFactory_, configuration_, nullptr);
};

TEST_F(KyrBodyAttributesTest, InputElements_OneAttributePerBodyKeepingItsContent) {
  KyrBody* body = a_.BodyItf();
  // Looking up does not create: a body without the attribute gives null, and so does a null body.
  EXPECT_EQ(KyrBodyInputElementAttribute::GetInputElementAttribute(body), nullptr);
  EXPECT_EQ(KyrBodyInputElementAttribute::GetInputElementAttribute(nullptr), nullptr);
  KyrBodyInputElementAttribute* attribute =
      KyrBodyInputElementAttribute::CreateBodyInputElementAttribute(body);
  ASSERT_NE(attribute, nullptr);
  EXPECT_EQ(attribute->GetBody(), body);
  EXPECT_EQ(attribute->GetName(), "KyrBodyInputElementAttribute");
  EXPECT_TRUE(attribute->IsOfId(KyrBodyInputElementAttribute::GetId()));
  KyrListPtrKyrBody inputs;
  inputs.Append(b_.BodyItf());
  inputs.Append(b_.BodyItf());
  attribute->AddInputElements(inputs);
  attribute->SetPersistentInfra(infra_);
  // Asked again once the attribute is filled; the infrastructure and the two inputs read below
  // show that the second call resets nothing.
  EXPECT_EQ(KyrBodyInputElementAttribute::CreateBodyInputElementAttribute(body), attribute);
  EXPECT_EQ(KyrBodyInputElementAttribute::GetInputElementAttribute(body), attribute);
  EXPECT_EQ(attribute->GetPersistentInfra(), infra_);
  KyrListPtrKyrBody out;
  // The list starts with one body, so appending the two inputs would give 3 instead of 2.
  out.Append(body);
  attribute->GetInputElements(out);
  EXPECT_EQ(out.Size(), 2) << "repeats are kept and the output list replaced";
  // Removing bodies the list does not hold changes nothing; removing the input takes it out.
  KyrListPtrKyrBody other;
  other.Append(body);
  attribute->RemoveInputElements(other);
  attribute->GetInputElements(out);
  EXPECT_EQ(out.Size(), 2);
  // The list passed holds the same body twice and both stored entries go, which takes the size
  // from 2 to 0.
  attribute->RemoveInputElements(inputs);
  attribute->GetInputElements(out);
  EXPECT_EQ(out.Size(), 0);
  // Copied after the inputs were removed, so the copy is checked for its body and infrastructure
  // alone.
  KyrBodyInputElementAttribute copy(*attribute);
  EXPECT_EQ(copy.GetBody(), body);
  EXPECT_EQ(copy.GetPersistentInfra(), infra_);
}

TEST_F(KyrBodyAttributesTest, PersistentBody_OnlyForTheBodyOfThePersistentBody) {
  KyrGMLivePersistentCellInformer informer;
  KyrBody* bodyA = a_.BodyItf();
  KyrBody* bodyB = b_.BodyItf();
  // Only bodyA is given a persistent body; bodyB is left out to serve as the mismatched one.
  KyrPersistentBody* persistentA = infra_->AppendInputBody(bodyA, informer, true);
  KyrPersistentBody* none = nullptr;
  EXPECT_EQ(KyrBodyPersistentBodyAttribute::CreateBodyPersistentBodyAttribute(bodyA, persistentA,
                                                                              nullptr),
            nullptr);
  // persistentA was made for bodyA, so pairing it with bodyB is refused even though no argument is
  // null.
  EXPECT_EQ(
      KyrBodyPersistentBodyAttribute::CreateBodyPersistentBodyAttribute(bodyB, persistentA, infra_),
      nullptr);
  EXPECT_EQ(KyrBodyPersistentBodyAttribute::GetPersistentBodyAttribute(bodyA), nullptr);
  EXPECT_EQ(KyrBodyPersistentBodyAttribute::GetPersistentBodyAttribute(bodyB), nullptr)
      << "nothing is put on either body";
  EXPECT_EQ(KyrBodyPersistentBodyAttribute::CreateBodyPersistentBodyAttribute(bodyA, none, infra_),
            nullptr);
  // The same call as the refused ones, now with all three arguments present and matching; the
  // earlier refusals do not block it.
  KyrBodyPersistentBodyAttribute* attribute =
      KyrBodyPersistentBodyAttribute::CreateBodyPersistentBodyAttribute(bodyA, persistentA, infra_);
  ASSERT_NE(attribute, nullptr);
  EXPECT_EQ(attribute->GetBody(), bodyA);
  EXPECT_EQ(attribute->GetPersistentBody(), persistentA);
  EXPECT_EQ(attribute->GetPersistentCellInfra(), infra_);
  EXPECT_EQ(KyrBodyPersistentBodyAttribute::GetPersistentBodyAttribute(bodyA), attribute);
  EXPECT_EQ(
      KyrBodyPersistentBodyAttribute::CreateBodyPersistentBodyAttribute(bodyA, persistentA, infra_),
      attribute);
  KyrListPtrKyrPersistentFace faces;
  // A box has six faces, which is where the expected 6 comes from.
  persistentA->GetAllFaces(faces);
  attribute->SetPersistentFacesForFuturePattern(faces);
  KyrListPtrKyrPersistentFace out;
  attribute->GetFuturePersistentPatternFaces(out);
  EXPECT_EQ(out.Size(), 6);
  KyrBodyPersistentBodyAttribute copy(*attribute);
  // The list still holds the six faces of the previous call, so 6 again means it was replaced;
  // plain appending would give 12.
  copy.GetFuturePersistentPatternFaces(out);
  EXPECT_EQ(out.Size(), 6);
  EXPECT_EQ(copy.GetPersistentBody(), persistentA);
}

}  // namespace
