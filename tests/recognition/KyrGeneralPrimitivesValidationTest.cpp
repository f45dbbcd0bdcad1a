// The general primitives a creator keeps while it validates them: an error leaving the
// validation (from the source of the primitives or from one validation) must not leave any of
// them behind.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrExtrusionManifoldCreatorBase.h"
#include "KyrGeneralExtrusionPrimitive.h"
#include "KyrOrxDefAttrDraftManifold.h"
#include "KyrOrxnull.h"

namespace {

int gLive = 0;

// A primitive whose validation answers `valid`, or throws the null report's exception.
class KyrCountedPrimitive : public KyrGeneralExtrusionPrimitive {
 public:
  enum Validation { kValid, kInvalid, kThrows };
  KyrCountedPrimitive(KyrOrxExtrPrimFaceListAssociation& association, Validation validation)
      : KyrGeneralExtrusionPrimitive(nullptr, nullptr, association), validation_(validation) {
    ++gLive;
  }
  ~KyrCountedPrimitive() override { --gLive; }
  bool ValidateAndFix(bool) override {
    if (validation_ == kThrows) throw KyrOrxNullReported{__FILE__, __LINE__};
    return validation_ == kValid;
  }
  void CreateCMGroup(KyrCellManifoldGroupOperator&) override {}

 private:
  Validation validation_;
};

class KyrValidatingCreator : public KyrExtrusionManifoldCreatorBase {
 public:
  using KyrExtrusionManifoldCreatorBase::DeleteGeneralPrimitives;
  using KyrExtrusionManifoldCreatorBase::ValidatedGeneralPrimitives;
};

// The primitives the source gives, in order; 'v' valid, 'i' invalid, 't' throwing in its
// validation, '!' the source itself throwing.
struct ValidationRow {
  std::string name;
  std::string source;
  bool throws;
  int kept;
};
void PrintTo(const ValidationRow& row, std::ostream* os) { *os << row.name; }

class KyrGeneralPrimitivesValidationTest : public ::testing::TestWithParam<ValidationRow> {};

TEST_P(KyrGeneralPrimitivesValidationTest, KeptOrDeleted_NoneLeftBehind) {
  const ValidationRow& row = GetParam();
  KyrOrxExtrPrimFaceListAssociation association;
  gLive = 0;
  size_t at = 0;
  const std::function<KyrGeneralExtrusionPrimitive*()> next =
      [&]() -> KyrGeneralExtrusionPrimitive* {
    if (at == row.source.size()) return nullptr;
    const char kind = row.source[at++];
    if (kind == '!') throw KyrOrxNullReported{__FILE__, __LINE__};
    return new KyrCountedPrimitive(association, kind == 'v'   ? KyrCountedPrimitive::kValid
                                                : kind == 'i' ? KyrCountedPrimitive::kInvalid
                                                              : KyrCountedPrimitive::kThrows);
  };
  if (row.throws) {
    EXPECT_THROW(KyrValidatingCreator::ValidatedGeneralPrimitives(next), KyrOrxNullReported);
    EXPECT_EQ(gLive, 0) << "the primitives kept before the error are deleted";
    return;
  }
  std::vector<KyrGeneralExtrusionPrimitive*> kept =
      KyrValidatingCreator::ValidatedGeneralPrimitives(next);
  EXPECT_EQ(static_cast<int>(kept.size()), row.kept);
  EXPECT_EQ(gLive, row.kept) << "the invalid ones are deleted";
  KyrValidatingCreator::DeleteGeneralPrimitives(kept);
  EXPECT_EQ(gLive, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGeneralPrimitivesValidationTest,
    ::testing::Values(ValidationRow{"None", "", false, 0},
                      ValidationRow{"ValidAndInvalid", "vivv", false, 3},
                      ValidationRow{"SourceThrowsAfterKept", "vv!", true, 0},
                      ValidationRow{"ValidationThrowsAfterKept", "vit", true, 0},
                      ValidationRow{"FirstValidationThrows", "t", true, 0}),
    [](const ::testing::TestParamInfo<ValidationRow>& info) { return info.param.name; });

}  // namespace
