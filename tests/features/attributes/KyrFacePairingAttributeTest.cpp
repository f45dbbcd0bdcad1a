// The face pairing attribute: the opposite faces of one face with their pairing and largest
// distance, kept on the face while pairings are computed.

#include <gtest/gtest.h>

#include "KyrFacePairingAttribute.h"
#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"

namespace {

using Type = KyrFacePairingAttribute::KyrPairingType;

// The attributes here are built on faces of the fixture's body, so an entry is told by face
// pointer, and F(0) serves as the carrier in the first test.
class KyrFacePairingAttributeTest : public KyrFeatureNavigatorFixture {
 protected:
  // The cast gives null when cell i is not a face, and the attribute answers a null face with -1
  // instead of an index.
  KyrFace* F(int i) const { return dynamic_cast<KyrFace*>(Face(i)); }
};

TEST_F(KyrFacePairingAttributeTest, OppositeFaces_TypesDistancesAndCompletion) {
  KyrFacePairingAttribute attribute(F(0));
  // A refused face takes up no entry: the next call still gets index 0.
  EXPECT_EQ(attribute.AppendOppositeFace(nullptr, KyrFacePairingAttribute::kExactOffset, 1.0), -1);
  EXPECT_EQ(attribute.AppendOppositeFace(F(1), KyrFacePairingAttribute::kExactOffset, 2.0), 0);
  EXPECT_EQ(attribute.AppendOppositeFace(F(2), KyrFacePairingAttribute::kNotComputed, 0.0), 1);
  // Again with the distance 0: the type changes, the distance stays.
  EXPECT_EQ(attribute.AppendOppositeFace(F(1), KyrFacePairingAttribute::kVariable, 0.0), 0);
  Type type = KyrFacePairingAttribute::kUnknownPairing;
  double distance = 0.0;
  EXPECT_EQ(attribute.FindPairing(F(1), type, &distance), 0);
  EXPECT_EQ(type, KyrFacePairingAttribute::kVariable);
  EXPECT_EQ(distance, 2.0);
  // The carrier face is a new entry each time and is never found.
  EXPECT_EQ(attribute.AppendOppositeFace(F(0), KyrFacePairingAttribute::kUnknownPairing, 0.0), 2);
  EXPECT_EQ(attribute.AppendOppositeFace(F(0), KyrFacePairingAttribute::kUnknownPairing, 0.0), 3);
  EXPECT_EQ(attribute.FindPairing(F(0), type, &distance), -1);
  EXPECT_EQ(attribute.FindPairing(F(3), type, nullptr), -1);
  // The table grows past its first block of three.
  EXPECT_EQ(attribute.AppendOppositeFace(F(3), KyrFacePairingAttribute::kExactOffset, 4.0), 4);

  KyrListPtrKyrFace faces;
  // The entries are faces 1, 2, 0, 0 and 3 in the order they were appended, so both carrier
  // entries count, as does face 2, which is not computed yet.
  EXPECT_EQ(attribute.GetNbOppositeFaces(&faces), 5);
  EXPECT_EQ(faces.Size(), 5);
  faces.RemoveAll();
  // Only entries with a real pairing are given: 1 is variable and 3 an exact offset, while 2 is
  // not computed and the two carrier entries are unknown.
  EXPECT_EQ(attribute.GetNbPairingFaces(&faces), 2);
  EXPECT_EQ(faces, Faces({1, 3}));

  // Completion: once the list is complete, the last face given a type completes the pairings.
  attribute.AppendOppositeFace(F(4), KyrFacePairingAttribute::kExactOffset, 1.0);
  EXPECT_FALSE(attribute.GetIsPairingComputationComplete()) << "the list is not complete";
  attribute.SetIsOppositeListComplete(true);
  attribute.AppendOppositeFace(F(4), KyrFacePairingAttribute::kExactOffset, 1.0);
  EXPECT_FALSE(attribute.GetIsPairingComputationComplete()) << "face 2 is not computed";
  // Unknown counts as a computed result, unlike not computed. Face 2 was the last entry still
  // waiting, so this call completes the pairings.
  attribute.AppendOppositeFace(F(2), KyrFacePairingAttribute::kUnknownPairing, 0.0);
  EXPECT_TRUE(attribute.GetIsPairingComputationComplete());
  // Face 5 is a new entry that is not computed, yet the completion reached above stays.
  attribute.AppendOppositeFace(F(5), KyrFacePairingAttribute::kNotComputed, 0.0);
  EXPECT_TRUE(attribute.GetIsPairingComputationComplete()) << "never goes back";

  attribute.SetUsedMaxThickness(0.5);
  KyrOrxOutput out;
  attribute.Dump(out);
  const std::string text = out.GetText();
  EXPECT_NE(text.find("_UsedMaxThickness = 0.5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("_IsOppositeListComplete = TRUE\n"), std::string::npos) << text;
  EXPECT_NE(text.find("_TabOfOppositeFaces[0] = Face#"), std::string::npos) << text;
  // This is the entry of face 1: its type comes from the second call and its distance 2 from the
  // first.
  EXPECT_NE(text.find(", _PairingType = Variable, _MaxDistance = 2\n"), std::string::npos) << text;
  // Face 5 provides this text, since face 2 has become unknown by now.
  EXPECT_NE(text.find("_PairingType = Not computed"), std::string::npos) << text;
}

// The order matters: face 2 must be asked without creation before the attribute is made there, and
// afterwards both forms of the call must give that same object.
TEST_F(KyrFacePairingAttributeTest, GetAttribute_FoundOnTheFaceOrMadeThere) {
  EXPECT_EQ(KyrFacePairingAttribute::GetAttribute(nullptr, true), nullptr);
  EXPECT_EQ(KyrFacePairingAttribute::GetAttribute(F(2), false), nullptr);
  KyrFacePairingAttribute* made = KyrFacePairingAttribute::GetAttribute(F(2), true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetFace(), F(2));
  EXPECT_EQ(KyrFacePairingAttribute::GetAttribute(F(2), false), made);
  EXPECT_EQ(KyrFacePairingAttribute::GetAttribute(F(2), true), made);
  EXPECT_EQ(KyrFacePairingAttribute::GetAttribute(F(3), false), nullptr);
  const KyrOrxAttributeDef* def = KyrFacePairingAttribute::GetAttributeDef();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->domain, "Dftr");
  ASSERT_NE(def->creation, nullptr);
  // The creation function makes an attribute tied to no face, so the test itself has to release
  // it.
  KyrOrxAttribute* empty = def->creation();
  ASSERT_NE(dynamic_cast<KyrFacePairingAttribute*>(empty), nullptr);
  EXPECT_EQ(dynamic_cast<KyrFacePairingAttribute*>(empty)->GetFace(), nullptr);
  empty->Release();
}

}  // namespace
