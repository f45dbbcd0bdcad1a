// The keep-topology value of a feature: its record (flags, version, data presence, data), what
// reading a record back gives, and its advanced-stamp data.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrManifoldKeepTopValueImpl.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrtfoAdvancedStampData.h"

namespace {

template <class Write>
std::vector<uint8_t> Record(Write write) {
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  write(out);
  return out.EndWrite();
}

KyrManifoldKeepTopValue* Read(const std::vector<uint8_t>& bytes) {
  KyrOrxStream in;
  in.BeginRead(bytes);
  return KyrManifoldKeepTopValueImpl::ReadValue(in, 40, nullptr, nullptr, nullptr, nullptr, true,
                                                false, 3, 0);
}

class KyrManifoldKeepTopValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

// Without data the record is the three flags, the version 1 and false; read back it gives no
// value (there is nothing to keep) and no report. Another version, or a record cut in its
// flags, is reported and gives none either.
TEST_F(KyrManifoldKeepTopValueTest, Record_WithoutDataReadsBackAsNothing) {
  auto* value = new KyrManifoldKeepTopValueImpl(true, false, true, nullptr, nullptr, nullptr, 40,
                                                true, false, 3, 1);
  EXPECT_TRUE(value->GetValue());
  EXPECT_TRUE(value->GetHasChanged());
  EXPECT_FALSE(value->CopyData());
  EXPECT_EQ(value->GetAdvancedStampData(), nullptr);
  const std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) { value->SpecificStream(out); });
  const auto layout = [](short version) {
    return Record([version](KyrOrxStream& out) {
      out.WriteBoolean(true, "");
      out.WriteBoolean(false, "");
      out.WriteBoolean(true, "");
      out.WriteShort(version, "");
      out.WriteBoolean(false, "");
    });
  };
  EXPECT_EQ(bytes, layout(1));
  value->Release();

  struct Row {
    const char* name;
    std::vector<uint8_t> bytes;
    long reports;
  };
  const Row rows[] = {
      {"no data", layout(1), 0},
      {"version 2", layout(2), 1},
      {"cut in the flags", Record([](KyrOrxStream& out) { out.WriteBoolean(true, ""); }), 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(Read(row.bytes), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.reports);
  }
}

// The data is taken over once given (a null one changes nothing) and is written after the
// flags by its own writer; the edges to keep come from it.
TEST_F(KyrManifoldKeepTopValueTest, Data_KeptWrittenAndAskedForItsEdges) {
  auto* value = new KyrManifoldKeepTopValueImpl(false, static_cast<KyrCellManifoldGroup*>(nullptr),
                                                40, 3, true, true);
  KyrListPtrKyrEdge edges;
  value->GetEdgeListToKeep(edges);
  EXPECT_EQ(edges.Size(), 0) << "nothing without data";
  auto* data = new KyrtfoAdvancedStampData;
  value->SetAdvancedStampData(data);
  value->SetAdvancedStampData(nullptr);
  EXPECT_EQ(value->GetAdvancedStampData(), data);
  value->GetEdgeListToKeep(edges);
  EXPECT_EQ(edges.Size(), 0) << "data without kept edges";
  Record([&](KyrOrxStream& out) { value->SpecificStream(out); });
  EXPECT_TRUE(NoOwedMemberMet());
  value->Release();
}
}  // namespace
