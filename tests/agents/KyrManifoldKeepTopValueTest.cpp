// The keep-topology value of a feature: its record (flags, version, data presence, data), what
// reading a record back gives, and its advanced-stamp data.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrManifoldKeepTopValueImpl.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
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

// On a cube: data keeping the edges of face 0 (each with face 0).
class KyrManifoldKeepTopValueCubeTest : public KyrManifoldKeepTopValueTest {
 protected:
  void SetUp() override {
    KyrManifoldKeepTopValueTest::SetUp();
    solid_ = brep_.MakeClosedCube();
    face0_ = dynamic_cast<KyrFace*>(solid_.faces[0]->GetInterface());
    face1_ = dynamic_cast<KyrFace*>(solid_.faces[1]->GetInterface());
    KyrGMTessformUtilities::GetBorders(face0_, kept_);
    KyrGMTessformUtilities::GetBorders(face1_, others_);
    ASSERT_EQ(kept_.Size(), 4);
  }
  KyrtfoAdvancedStampData* MakeData() {
    KyrFaceHashTable faces, top;
    faces.Insert(face0_);
    top.Insert(face1_);
    KyrOrxHashTableWithAssoc table;
    for (int i = 1; i <= kept_.Size(); ++i) table.Insert(kept_[i], &faces);
    return new KyrtfoAdvancedStampData(nullptr, nullptr, nullptr, top, table);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrFace* face0_ = nullptr;
  KyrFace* face1_ = nullptr;
  KyrListPtrKyrEdge kept_, others_;
};

// A value with data reads back as a value: the same flags and data that writes the same record.
TEST_F(KyrManifoldKeepTopValueCubeTest, Record_WithDataReadsBackTheSame) {
  for (bool value : {true, false}) {
    SCOPED_TRACE(value);
    auto* written = new KyrManifoldKeepTopValueImpl(value, !value, true, nullptr, nullptr, nullptr,
                                                    40, true, false, 3, 1);
    written->SetAdvancedStampData(MakeData());
    const std::vector<uint8_t> bytes =
        Record([&](KyrOrxStream& out) { written->SpecificStream(out); });
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrManifoldKeepTopValue* read = KyrManifoldKeepTopValueImpl::ReadValue(
        in, 40, &factory_, nullptr, nullptr, nullptr, true, false, 3, 1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
    auto* impl = dynamic_cast<KyrManifoldKeepTopValueImpl*>(read);
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(impl->GetValue(), value);
    ASSERT_NE(impl->GetAdvancedStampData(), nullptr);
    EXPECT_EQ(Record([&](KyrOrxStream& out) { impl->SpecificStream(out); }), bytes);
    EXPECT_EQ(Record([&](KyrOrxStream& out) { impl->GetAdvancedStampData()->Stream(out); }),
              Record([&](KyrOrxStream& out) { written->GetAdvancedStampData()->Stream(out); }));
    impl->Release();
    written->Release();
  }
}

// The edges to keep are appended after what the list holds.
TEST_F(KyrManifoldKeepTopValueCubeTest, EdgesToKeep_AppendedToTheList) {
  auto* value = new KyrManifoldKeepTopValueImpl(false, static_cast<KyrCellManifoldGroup*>(nullptr),
                                                40, 3, true, true);
  value->SetAdvancedStampData(MakeData());
  KyrListPtrKyrEdge edges;
  KyrEdge* held = nullptr;
  for (int i = 1; i <= others_.Size() && !held; ++i)
    if (kept_.Locate(others_[i]) == 0) held = others_[i];
  ASSERT_NE(held, nullptr);
  edges.Append(held);
  value->GetEdgeListToKeep(edges);
  ASSERT_EQ(edges.Size(), 5);
  EXPECT_EQ(edges[1], held);
  for (int i = 2; i <= 5; ++i) EXPECT_NE(kept_.Locate(edges[i]), 0) << i;
  value->Release();
}
}  // namespace
