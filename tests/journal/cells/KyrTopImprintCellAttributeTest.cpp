// The imprint cell attribute itself: its identifier under the platform's imprint root, its
// creation, its record and its dump.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxAttributeContainer.h"
#include "KyrOrxImprintAttribute.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrTestBrep.h"
#include "KyrTopImprintCellAttribute.h"
#include "KyrVqEdge.h"

namespace {
// An imprint attribute of the older kind: secured under the root only.
class OlderImprint : public KyrOrxImprintAttribute {
 public:
  // Gives only a name and declares no identifier of its own, so a look-up by the newer class's
  // identifier must pass it over.
  OlderImprint() : KyrOrxImprintAttribute("OlderImprint") {}
};

// Returns an attribute on which the caller holds a reference. Each test must call Release on it,
// even after handing it to an object.
KyrTopImprintCellAttribute* NewAttribute() {
  return static_cast<KyrTopImprintCellAttribute*>(KyrTopImprintCellAttribute::CreateAttribute());
}

// Writes the attribute to memory and returns the bytes. Writing has to be started before Stream is
// called. The trace receives one entry per field written and may be null when only the bytes
// matter.
std::vector<uint8_t> Record(const KyrTopImprintCellAttribute& attribute,
                            std::vector<KyrStreamFieldTrace>* trace) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.GetImpl()->SetFieldTrace(trace);
  attribute.Stream(out);
  return out.GetImpl()->TakeBytes();
}

TEST(KyrTopImprintCellAttribute, Identifier_SecuredBelowTheImprintRoot) {
  EXPECT_EQ(KyrTopImprintCellAttribute::KyrOrxAttrIdSecureInit(), KyrOrxAttrId::kRootMarker);
  // Securing is repeated on purpose: a second call must give the same answer as the first.
  EXPECT_EQ(KyrTopImprintCellAttribute::KyrOrxAttrIdSecureInit(), KyrOrxAttrId::kRootMarker);
  const KyrOrxAttributeDef* def = KyrTopImprintCellAttribute::GetAttributeDef();
  ASSERT_NE(def, nullptr);
  // Compares addresses: both ways to the definition must lead to the same object, not to equal
  // copies.
  EXPECT_EQ(def, KyrTopImprintCellAttribute::GetId().GetDefinition());
  EXPECT_EQ(def->name, "KyrTopImprintCellAttribute");
  EXPECT_EQ(def->domain, "NoAppDef");
  // This parent link is what lets a search by the root identifier also find attributes of this
  // class.
  EXPECT_EQ(def->parent, KyrOrxImprintAttribute::GetId().GetDefinition());
  EXPECT_EQ(def->creation, &KyrTopImprintCellAttribute::CreateAttribute);
}

TEST(KyrTopImprintCellAttribute, LookUps_ParentIdFindsBothKindsOwnIdOnlyTheNewer) {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrVqEdge* older = brep.Edge({0, 0, 0}, {1, 0, 0});
  KyrVqEdge* newer = brep.Edge({1, 0, 0}, {1, 1, 0});
  auto* o = new OlderImprint;
  older->AddAttribute(o);
  // The edge keeps its own reference after AddAttribute, so the pointer stays valid for the
  // comparisons below once the creator's reference is given up.
  o->Release();
  KyrTopImprintCellAttribute* n = NewAttribute();
  newer->AddAttribute(n);
  n->Release();
  const KyrOrxAttrId& root = KyrOrxImprintAttribute::GetId();
  const KyrOrxAttrId& own = KyrTopImprintCellAttribute::GetId();
  EXPECT_EQ(KyrOrxStreamAttribute::FindOn(older, root), o);
  EXPECT_EQ(KyrOrxStreamAttribute::FindOn(newer, root), n);
  // The search goes from parent to child only: the older attribute sits directly under the root,
  // so the identifier below it does not match.
  EXPECT_EQ(KyrOrxStreamAttribute::FindOn(older, own), nullptr);
  EXPECT_EQ(KyrOrxStreamAttribute::FindOn(newer, own), n);
  EXPECT_EQ(KyrTopImprintCellAttribute::GetOn(older), nullptr);
  EXPECT_EQ(&n->GetOrxAttrId(), &own);
}

TEST(KyrTopImprintCellAttribute, Creation_NullContainerOrFailedAllocationGivesNothing) {
  KyrGeoFactory factory;
  EXPECT_EQ(KyrTopImprintCellAttribute::CreateKyrTopImprintCellAttribute(nullptr), nullptr);
  // A new factory has no container yet, and the create mode makes one.
  KyrOrxAttributeContainer* container =
      KyrOrxAttributeContainer::GetContainer(&factory, KyrOrxAttributeContainer::kCreateMode);
  ASSERT_NE(container, nullptr);
  // Set up after the container exists, so the single failure falls on the attribute. It is used up
  // by the next creation, which is why the one after that succeeds.
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_EQ(KyrTopImprintCellAttribute::CreateKyrTopImprintCellAttribute(container), nullptr);
  // A failed creation must leave nothing behind in the container, or later callers would be given
  // a broken shared attribute.
  EXPECT_EQ(KyrTopImprintCellAttribute::GetShared(container), nullptr);
  KyrTopImprintCellAttribute* made =
      KyrTopImprintCellAttribute::CreateKyrTopImprintCellAttribute(container);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(KyrTopImprintCellAttribute::GetShared(container), made);
  // Two attempts, one failed, leave exactly one shared attribute.
  EXPECT_EQ(container->GetNbSharedAttributes(), 1);
}

TEST(KyrTopImprintCellAttribute, Record_TheVersionOneUnderItsLabel) {
  KyrTopImprintCellAttribute* attribute = NewAttribute();
  std::vector<KyrStreamFieldTrace> trace;
  const std::vector<uint8_t> bytes = Record(*attribute, &trace);
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].label, "Version");
  EXPECT_EQ(trace[0].kind, 'h');
  // The version is two bytes with the low byte first: 1 + 0 * 256 = 1.
  EXPECT_EQ(trace[0].bytes, (std::vector<uint8_t>{1, 0}));

  KyrOrxStream in;
  // The reader works on the caller's buffer, so bytes must outlive the reading below.
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  std::vector<KyrStreamFieldTrace> read;
  in.GetImpl()->SetFieldTrace(&read);
  attribute->UnStream(in);
  // Nothing may remain: a reader that took fewer bytes than were written would shift whatever
  // follows in a longer stream.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  ASSERT_EQ(read.size(), 1u);
  // The reader names the field differently from the writer, which used "Version", so the two
  // traces cannot be compared label by label.
  EXPECT_EQ(read[0].label, "iVersion");
  attribute->Release();
}

// With the old-version switch (read at load, debugging available), the reader consumes nothing.
TEST(KyrTopImprintCellAttributeSwitch, OldVersionSwitch_UnStreamReadsNothing) {
  ::setenv("KyrOrxDebugAvailable", "1", 1);
  ::setenv("KyrTopImprintCellAttributeUnStreamOldVersion", "1", 1);
  // The statement runs in a child process and std::exit ends only that child. Its exit code
  // carries the answer: 0 when the count of bytes left still equals the whole record.
  EXPECT_EXIT(
      {
        KyrTopImprintCellAttribute* attribute = NewAttribute();
        const std::vector<uint8_t> bytes = Record(*attribute, nullptr);
        KyrOrxStream in;
        in.GetImpl()->StartReading(bytes.data(), bytes.size());
        attribute->UnStream(in);
        std::exit(in.GetNumberOfBytesToRead() == bytes.size() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::unsetenv("KyrTopImprintCellAttributeUnStreamOldVersion");
  ::unsetenv("KyrOrxDebugAvailable");
}

TEST(KyrTopImprintCellAttribute, Dump_FramedByTheImprintBanners) {
  KyrTopImprintCellAttribute* attribute = NewAttribute();
  KyrOrxOutput out;
  attribute->Dump(out);
  const std::string text = out.GetText();
  const std::string head = "\t **** Attribut Imprint ***** \n";
  const std::string tail = " **** ******** ******* ***** \n";
  // Ensures there is text between the two banners, and that the subtraction of sizes below cannot
  // wrap round.
  ASSERT_GT(text.size(), head.size() + tail.size());
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // The address line belongs to the switch tested further down and must be absent without it.
  EXPECT_EQ(text.find("ADRESSE"), std::string::npos);
  EXPECT_NE(text.find("KyrTopImprintCellAttribute"), std::string::npos);
  attribute->Release();
}

TEST(KyrTopImprintCellAttributeSwitch, DumpAddressSwitch_PrintsTheAddressAfterTheBanner) {
  ::setenv("KyrOrxDebugAvailable", "1", 1);
  ::setenv("DumpAdresseImprintAttribute", "", 1);
  // The expected address is formatted through a second KyrOrxOutput, so the comparison does not
  // depend on how pointers are printed. Searching backwards from position 0 can match only at the
  // start, which makes rfind a test of the prefix.
  EXPECT_EXIT(
      {
        KyrTopImprintCellAttribute* attribute = NewAttribute();
        KyrOrxOutput out;
        attribute->Dump(out);
        KyrOrxOutput address;
        address << static_cast<const void*>(attribute);
        const std::string expected =
            "\t **** Attribut Imprint ***** \n ADRESSE = " + address.GetText() + "\n";
        std::exit(out.GetText().rfind(expected, 0) == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::unsetenv("DumpAdresseImprintAttribute");
  ::unsetenv("KyrOrxDebugAvailable");
}
}  // namespace
