// Skins on the faces of a box: the type codes a skin refuses, the kinds of skin that stay
// without border wires when their faces fall apart, the face order's neighbours before and
// after ordering, and the dump level that silences the skin's dump.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestRecognitionObjects.h"
#include "KyrTopDecSki.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecWir.h"

namespace {

std::string MessageOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const KyrError& error) {
    return error.GetMessageId();
  }
  return "";
}

class KyrTopRecSkiConstructionTest : public KyrTestRecognitionObjects {
 protected:
  void SetUp() override { UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2})); }
};

// The type codes of a skin are 0 and 2 to 6: 1 and 7 are refused whatever the faces.
struct TypeRow {
  const char* name;
  unsigned type;
  const char* message;
};
void PrintTo(const TypeRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecSkiTypeTest : public KyrTopRecSkiConstructionTest,
                             public ::testing::WithParamInterface<TypeRow> {};

TEST_P(KyrTopRecSkiTypeTest, Construction_TypeCode) {
  const TypeRow& row = GetParam();
  KyrTopRecSki* skin = nullptr;
  EXPECT_EQ(MessageOf([&] { skin = new KyrTopRecSki(container_, Faces({2, 3, 4, 5}), row.type); }),
            row.message);
  delete skin;
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecSkiTypeTest,
                         ::testing::Values(TypeRow{"One", 1, "TopOpIntInvalidInput"},
                                           TypeRow{"Seven", 7, "TopOpIntInvalidInput"},
                                           TypeRow{"Zero", 0, ""}, TypeRow{"Six", 6, ""}),
                         [](const ::testing::TestParamInfo<TypeRow>& info) {
                           return info.param.name;
                         });

// The box's top and bottom do not touch: a type-5 or type-6 skin of the two, and a decoration
// skin, compute their borders without a wire and stay.
struct ApartRow {
  const char* name;
  int kind;  // 5 or 6: a main skin of that type; 0: a decoration skin
};
void PrintTo(const ApartRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecSkiApartTest : public KyrTopRecSkiConstructionTest,
                              public ::testing::WithParamInterface<ApartRow> {};

TEST_P(KyrTopRecSkiApartTest, ComputeBorders_NoWireAndStays) {
  const ApartRow& row = GetParam();
  KyrTopRecSki* skin = nullptr;
  if (row.kind == 5) {
    skin = container_->GetOrCreateSkin5(Faces({0, 1}), nullptr);
  } else if (row.kind == 6) {
    skin = container_->CreateSkin(Faces({0, 1}), 6);
  } else {
    skin = container_->CreateDecSki(Faces({0, 1}));
  }
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(MessageOf([&] { skin->ComputeBorders(); }), "");
  EXPECT_EQ(skin->GetNbWires(), 0);
  EXPECT_FALSE(skin->IsAbandoned());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecSkiApartTest,
                         ::testing::Values(ApartRow{"TypeFive", 5}, ApartRow{"TypeSix", 6},
                                           ApartRow{"Decoration", 0}),
                         [](const ::testing::TestParamInfo<ApartRow>& info) {
                           return info.param.name;
                         });

// Before the faces are ordered neither neighbour index is given; after, they wrap around.
TEST_F(KyrTopRecSkiConstructionTest, FaceIndices_RefusedUntilOrderedThenCyclic) {
  KyrTopRecSki* sides = container_->CreateSkin(Faces({2, 3, 4, 5}), 0);
  ASSERT_NE(sides, nullptr);
  EXPECT_EQ(MessageOf([&] { sides->NextFaceIndex(4); }), "TopOpIntInvalidInput");
  EXPECT_EQ(MessageOf([&] { sides->PreviousFaceIndex(1); }), "TopOpIntInvalidInput");
  sides->ComputeBorders();
  ASSERT_TRUE(sides->IsFacesOrdered());
  EXPECT_EQ(sides->NextFaceIndex(4), 1);
  EXPECT_EQ(sides->PreviousFaceIndex(1), 4);
  EXPECT_EQ(sides->NextFaceIndex(2), 3);
  EXPECT_EQ(sides->PreviousFaceIndex(3), 2);
}

// The skin's dump writes only under a dump level: the level 0 of a container made without the
// "Recog_Dump" switch silences it; a container made under the switch (debugging available)
// prints the skin's header.
struct DumpRow {
  const char* name;
  const char* level;  // null: unset
  bool prints;
};
void PrintTo(const DumpRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecSkiDumpTest : public KyrTestRecognitionObjects,
                             public ::testing::WithParamInterface<DumpRow> {
 protected:
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    unsetenv("Recog_Dump");
    KyrOrxDebugAvailableHooks::Force(-1);
    KyrTestRecognitionObjects::TearDown();
  }
};

TEST_P(KyrTopRecSkiDumpTest, Dump_SilentAtLevelZero) {
  const DumpRow& row = GetParam();
  KyrOrxDebugAvailableHooks::Force(1);
  if (row.level) {
    setenv("Recog_Dump", row.level, 1);
  } else {
    unsetenv("Recog_Dump");
  }
  UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2}));
  KyrTopRecSki* sides = container_->CreateSkin(Faces({2, 3, 4, 5}), 0);
  ASSERT_NE(sides, nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  sides->Dump();
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(container_->GetDumpLevel(), row.level ? std::atoi(row.level) : 0);
  if (row.prints) {
    EXPECT_NE(text.find("Dump KyrTopRecSki"), std::string::npos) << text;
  } else {
    EXPECT_EQ(text, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecSkiDumpTest,
                         ::testing::Values(DumpRow{"Unset", nullptr, false},
                                           DumpRow{"Zero", "0", false},
                                           DumpRow{"One", "1", true}),
                         [](const ::testing::TestParamInfo<DumpRow>& info) {
                           return info.param.name;
                         });

// The wire's dump tells "_Closed" TRUE for every state but the open one: before the ordering
// (state -1) and for the closed ring of a face's four edges; FALSE for an ordered open chain of
// two of them.
TEST_F(KyrTopRecSkiDumpTest, WireDump_ClosedTrueForEveryNonZeroState) {
  KyrOrxDebugAvailableHooks::Force(1);
  setenv("Recog_Dump", "1", 1);
  UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2}));
  KyrListPtrOf<KyrTopRecEdg> loop, two;
  recFaces_[0]->GetEdges(loop, 1);
  ASSERT_EQ(loop.Size(), 4);
  KyrTopRecWir* ring = container_->GetOrCreateRecWir(loop);
  two.Append(loop[1]);
  two.Append(loop[2]);
  KyrTopRecWir* chain = container_->GetOrCreateRecWir(two);
  const auto closedLine = [](KyrTopRecWir* wire) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    wire->Dump();
    const std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    const std::size_t at = text.find("_Closed    : ");
    return at == std::string::npos ? std::string() : text.substr(at + 13, 4);
  };
  EXPECT_EQ(closedLine(ring), "TRUE") << "not ordered yet";
  bool failed = true;
  ring->Order(failed, 0);
  ASSERT_FALSE(failed);
  EXPECT_EQ(closedLine(ring), "TRUE");
  chain->Order(failed, 0);
  ASSERT_FALSE(failed);
  EXPECT_EQ(closedLine(chain), "FALS");
}

}  // namespace
