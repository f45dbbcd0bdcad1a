// The padded names of algorithm elements in dump tables.

#include <gtest/gtest.h>

#include <string>

#include "KyrOrxOutput.h"
#include "KyrtfoAlgoElt.h"
#include "KyrtfoChainMaster.h"
#include "KyrtfoObjName.h"

namespace {

// Checks the names of algorithm elements as dump tables print them, number and padding included.
// An element joins its chain master when constructed, so the order of creation decides its number.
class Elt : public KyrtfoAlgoElt {
 public:
  Elt(KyrtfoChainMaster* master) : KyrtfoAlgoElt(nullptr, master) {}
  void DumpObj(KyrOrxOutput& out, short mode, short brief) override {
    KyrtfoAlgoElt::DumpObj(out, mode, brief);
  }
};

std::string Text(const KyrtfoObjName& name) {
  KyrOrxOutput out;
  out << name;
  return out.GetText();
}

TEST(KyrtfoObjNameTest, DigitsOfPositiveNumbers) {
  // Zero counts as one digit, while -1 and the nine-digit 100000000 both answer 0.
  const struct {
    int n;
    short digits;
  } rows[] = {{-1, 0}, {0, 1}, {9, 1}, {10, 2}, {99999999, 8}, {100000000, 0}};
  for (const auto& row : rows)
    EXPECT_EQ(KyrtfoObjName::GetNbDigitsForPositiveNumber(row.n), row.digits) << row.n;
}

TEST(KyrtfoObjNameTest, PaddedNamesWithOwners) {
  KyrtfoChainMaster outer(3, 1, "Face");
  KyrtfoChainMaster inner(3, 1, "Edge");
  Elt f1(&outer);
  Elt f2(&outer);
  inner.SetOwningElt(&f2);
  Elt e1(&inner);
  EXPECT_EQ(Text(KyrtfoObjName(5, nullptr)), "  0  ");
  // The width covers only the number after the sign: 4 - 1 leaves three blanks.
  EXPECT_EQ(Text(KyrtfoObjName(4, &f1)), "Face#1   ") << "width past the name";
  EXPECT_EQ(Text(KyrtfoObjName(8, &f1, 0, 1)), "Face#1  ") << "width including the name";
  // f2 gives the 2 and e1 the 1; "2.1" takes three of the five places, leaving two blanks.
  EXPECT_EQ(Text(KyrtfoObjName(5, &e1, 1)), "Edge#2.1  ");
  EXPECT_EQ(Text(KyrtfoObjName(3, &f1, 0, 1)), "") << "the name does not fit, no room left";
  Elt lone(nullptr);
  EXPECT_NE(Text(KyrtfoObjName(5, &lone)).find("WARNING !!! NO ADMINISTRATOR"),
            std::string::npos);
}

}  // namespace
