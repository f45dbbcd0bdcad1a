// What the bend, wall, logo, advanced stamp and pairing attributes answer of the operations every
// feature attribute has: colour, dump, image without parent context, move; and the wall's
// copies, which share its configuration.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "KyrAdvancedStampManifoldGroupAttribute.h"
#include "KyrBendManifoldAttribute.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrLogoManifoldAttribute.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrPairingManifoldAttribute.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTransfoManager.h"
#include "KyrWallManifoldAttribute.h"

namespace {

template <class T>
using Held = KyrHeldAttribute<T>;

class KyrFeatureKindSlotsTest : public KyrFeatureNavigatorFixture {
 protected:
  // One attribute of each kind: a bend, a wall, a logo of cell manifold 1 on 2 and 3, a stamp
  // of fillet radius 2.5 with its fillets represented, and a pairing of 1 and 2 at 0.75.
  struct Kind {
    const char* name;
    Held<KyrManifoldAttribute> attribute;
  };
  std::vector<Kind> Kinds() {
    std::vector<Kind> kinds;
    kinds.push_back({"Bend", Held<KyrManifoldAttribute>(new KyrBendManifoldAttribute)});
    kinds.push_back({"Wall", Held<KyrManifoldAttribute>(new KyrWallManifoldAttribute)});
    kinds.push_back({"Logo", Held<KyrManifoldAttribute>(new KyrLogoManifoldAttribute(
                                 configuration_, Cms({1}), Cms({2, 3})))});
    kinds.push_back({"Stamp", Held<KyrManifoldAttribute>(
                                  new KyrAdvancedStampManifoldGroupAttribute(2.5, true))});
    auto* pairing = new KyrPairingManifoldAttribute;
    pairing->AppendPairingCellManifolds(cms_[1], cms_[2], 0.75);
    kinds.push_back({"Pairing", Held<KyrManifoldAttribute>(pairing)});
    return kinds;
  }
};

// Each kind's display colour, the dump of the kinds without data of their own (the base's line
// only), and the image made without parent context: none, except a stamp's copy of its values.
TEST_F(KyrFeatureKindSlotsTest, EachKind_ColourDumpAndImageWithoutContext) {
  const struct Row {
    std::vector<int> colour;
    const char* dump;  // null: the kind writes lines of its own after the base's
    bool image;
  } rows[] = {
      {{0, 15, 0}, " Attribute KyrBendManifoldAttribute References = 1\n", false},
      {{0, 0, 15}, " Attribute KyrWallManifoldAttribute References = 1\n", false},
      {{14, 13, 10}, nullptr, false},
      {{15, 8, 15}, nullptr, true},
      {{8, 8, 0}, nullptr, false},
  };
  std::vector<Kind> kinds = Kinds();
  ASSERT_EQ(kinds.size(), std::size(rows));
  for (size_t i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(kinds[i].name);
    KyrManifoldAttribute* attribute = kinds[i].attribute.get();
    int r = -1, g = -1, b = -1;
    attribute->GetColor(r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}), rows[i].colour);
    KyrOrxOutput out;
    attribute->Dump(out);
    const std::string base =
        " Attribute " + attribute->GetName() + " References = 1\n";
    if (rows[i].dump) {
      EXPECT_EQ(out.GetText(), rows[i].dump);
    } else {
      EXPECT_EQ(out.GetText().rfind(base, 0), 0u) << out.GetText();
      EXPECT_GT(out.GetText().size(), base.size());
    }
    Held<KyrManifoldAttribute> image(attribute->CreateImageManifoldAttribute(live_, {}));
    EXPECT_EQ(image != nullptr, rows[i].image);
    if (image) {
      EXPECT_NE(image.get(), attribute);
      EXPECT_TRUE(attribute->IsEquivalentTo(*image, &factory_));
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A move, even one that scales, leaves every kind as it was: its record does not change.
TEST_F(KyrFeatureKindSlotsTest, EachKind_MoveLeavesTheRecordUnchanged) {
  const struct Row {
    const char* name;
    KyrMathTransformation move;
  } moves[] = {
      {"Translation", KyrMathTransformation::Translation(KyrMathVector(1, 2, 3))},
      {"Scaling", KyrMathTransformation(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                                        KyrMathVector(0, 0, 2), KyrMathVector(1, 0, 0))},
  };
  for (const Row& row : moves) {
    for (Kind& kind : Kinds()) {
      SCOPED_TRACE(std::string(row.name) + " of " + kind.name);
      KyrManifoldAttribute* attribute = kind.attribute.get();
      std::vector<uint8_t> before = Record([&](KyrOrxStream& out) { attribute->Stream(out); });
      KyrTransfoManager manager(row.move, nullptr, KyrTransfoManager::kMoveType, nullptr);
      attribute->Move3D(manager);
      EXPECT_EQ(Record([&](KyrOrxStream& out) { attribute->Stream(out); }), before);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A copy of a wall, made or assigned, holds the wall's configuration with a reference of its
// own; an assignment gives up the configuration the copy held before.
TEST_F(KyrFeatureKindSlotsTest, Wall_CopiesShareTheConfiguration) {
  Held<KyrWallManifoldAttribute> wall(new KyrWallManifoldAttribute);
  KyrSoftwareConfiguration* shared = wall->GetConfig();
  ASSERT_NE(shared, nullptr);
  const unsigned long alone = shared->GetRefCount();
  Held<KyrWallManifoldAttribute> other(new KyrWallManifoldAttribute);
  KyrSoftwareConfiguration* former = other->GetConfig();
  former->AddRef();  // kept alive to watch it
  const unsigned long formerCount = former->GetRefCount();
  {
    KyrWallManifoldAttribute copy(*wall);
    EXPECT_EQ(copy.GetConfig(), shared);
    EXPECT_EQ(shared->GetRefCount(), alone + 1);
    *other = *wall;
    EXPECT_EQ(other->GetConfig(), shared);
    EXPECT_EQ(shared->GetRefCount(), alone + 2);
    EXPECT_EQ(former->GetRefCount(), formerCount - 1);
    *other = *other;
    EXPECT_EQ(shared->GetRefCount(), alone + 2) << "assigning a wall to itself keeps its count";
  }
  EXPECT_EQ(shared->GetRefCount(), alone + 1);
  other.reset();
  EXPECT_EQ(shared->GetRefCount(), alone);
  former->Release();
}

}  // namespace
