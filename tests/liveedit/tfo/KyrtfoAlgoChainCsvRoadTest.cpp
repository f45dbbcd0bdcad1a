// An algorithm chain fed from the CSV reader, as a face-editing operator reads its settings: each
// line of a file on disk names a kind of working object and how many to make; the context takes
// one chain master per line, the objects are numbered in their chain and tagged across the
// context in the order made, and the whole set goes with the context. Rows differ by the file.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "KyrUnicodeString.h"
#include "KyrtfoAlgoChainTestFixture.h"
#include "KyrtfoAlgoElt.h"
#include "KyrtfoCSVFile.h"
#include "KyrtfoCSVLine.h"
#include "KyrtfoChainMaster.h"

namespace {

using kyr_test_algo_chain::Elt;

struct ChainRow {
  const char* name;
  std::string bytes;                 // the file's contents
  std::vector<std::string> kinds;    // the chains made, in the order of the lines
  std::vector<int> counts;           // the objects of each chain
  friend void PrintTo(const ChainRow& row, std::ostream* os) { *os << row.name; }
};

class KyrtfoAlgoChainCsvRoadTest : public KyrtfoAlgoChainTest,
                                   public ::testing::WithParamInterface<ChainRow> {
 protected:
  void TearDown() override {
    std::remove(path_.c_str());
    KyrtfoAlgoChainTest::TearDown();
  }
  std::string path_ = ::testing::TempDir() + "tfo_chain_road.csv";
};

TEST_P(KyrtfoAlgoChainCsvRoadTest, EachLineMakesOneNumberedChain) {
  const ChainRow& row = GetParam();
  std::ofstream(path_, std::ios::binary) << row.bytes;
  KyrtfoCSVFile file(KyrUnicodeString(path_.c_str()));

  std::vector<KyrtfoChainMaster*> masters;
  std::vector<std::string> kinds;
  std::vector<Elt*> made;
  for (const KyrtfoCSVLine* line = file.Next(nullptr); line; line = file.Next(line)) {
    // A line of a carriage return alone is read as a line without elements: nothing to make.
    if (line->Size() == 0) continue;
    ASSERT_EQ(line->Size(), 2) << "a kind and a count";
    kinds.push_back(line->GetElement(0)->CastToCharPtr());
    KyrtfoChainMaster* master = context_.Attach(kinds.back().c_str());
    masters.push_back(master);
    const int count = std::atoi(line->GetElement(1)->CastToCharPtr());
    for (int i = 0; i < count; ++i) made.push_back(new Elt(&context_, master));
  }
  ASSERT_EQ(kinds, row.kinds);

  int total = 0;
  for (size_t k = 0; k < masters.size(); ++k) {
    std::vector<int> numbers;
    for (int n = 1; n <= row.counts[k]; ++n) numbers.push_back(n);
    EXPECT_EQ(Walk(masters[k]), numbers) << kinds[k] << ": numbered from 1 in its chain";
    EXPECT_EQ(masters[k]->GetNbElements(), row.counts[k]);
    EXPECT_STREQ(masters[k]->GetClassName(), kinds[k].c_str());
    total += row.counts[k];
  }
  ASSERT_EQ(static_cast<int>(made.size()), total);
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i]->GetUTag(), static_cast<int>(i) + 1) << "tagged in the order made";
    EXPECT_STREQ(made[i]->Logo(), made[i]->GetAdmin()->GetClassName());
  }
  EXPECT_EQ(context_.GetLastUTag(), total);
}

INSTANTIATE_TEST_SUITE_P(
    CsvFiles, KyrtfoAlgoChainCsvRoadTest,
    ::testing::Values(
        ChainRow{"OneKind", "Face,3\n", {"Face"}, {3}},
        ChainRow{"ThreeKinds", "Face,2\nEdge,4\nIntersection,1\n",
                 {"Face", "Edge", "Intersection"}, {2, 4, 1}},
        ChainRow{"EmptyLinesAndCarriageReturns", "Move,2\r\n\r\n\nExtrapolate,3\r\n",
                 {"Move", "Extrapolate"}, {2, 3}},
        ChainRow{"AChainWithNoObject", "Face,0\nEdge,2\n", {"Face", "Edge"}, {0, 2}}),
    [](const ::testing::TestParamInfo<ChainRow>& info) { return std::string(info.param.name); });

}  // namespace
