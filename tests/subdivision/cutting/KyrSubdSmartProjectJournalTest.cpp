// The journal completion of a smart projection at the older level: a held vertex that ends a
// projected wire has its earlier creation items made inactive and leaves the held array with
// its reference.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdParameters.h"
#include "KyrSubdReportProjections.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using KyrTestModel::SubdCodeOf;

namespace {

class KyrSubdSmartProjectJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    session_ = std::make_unique<KyrSubdSession>(KyrSubdBooleanTrue, 1);
    configuration_ = new KyrSoftwareConfiguration();
    configuration_->SetOrxLevel("Orx_Versionning_SmartProject_Journal",
                                KyrOrxVersionLevel_SmartProject_Journal - 1);
    KyrSubdSession::GetParameters()->SetConfiguration(configuration_);
    configuration_->Release();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    session_->SubdCleaner(nullptr);
    session_.reset();
    SetFactory(nullptr);
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::unique_ptr<KyrSubdSession> session_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

}  // namespace

TEST_F(KyrSubdSmartProjectJournalTest, OlderLevel_AHeldEndLosesItsCreationItemsAndItsHold) {
  KyrVqVertex* end = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* parent = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrOrxJournalList journal;
  KyrListPtrKyrIOrxObject parents;
  parents.Append(parent->GetInterface());
  KyrOrxJournalItem* creation = journal.ReportCreation(parents, end->GetInterface());
  KyrOrxJournalItem* keeping = journal.ReportKeeping(end->GetInterface());

  KyrSubdArrayVqWireP wires;
  KyrSubdArrayEdgeP chain;
  KyrSubdArrayArrayEdgePP entries;
  entries.Add(&chain);
  KyrSubdArrayVqVertexP starts, ends, held;
  starts.Add(end);
  ends.Add(nullptr);
  end->AddRef();
  held.Add(end);
  const unsigned long references = end->GetRefCount();

  // The end was laid on nothing: its log as the extremity of a wire immersed in a face refuses
  // it once the old items are replaced.
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdSmartProjectJournal(&journal, &wires, &entries, &starts, &ends, &held,
                                         nullptr);
            }),
            0x2000du);
  EXPECT_FALSE(creation->IsActive());
  EXPECT_TRUE(keeping->IsActive()) << "only creation items give way";
  EXPECT_EQ(held.GetCount(), 0);
  // The completion's own creation item from the free edges stands beside the kept one; the
  // reference the hold gave up is the one that new item takes.
  EXPECT_EQ(journal.SearchReportsAbout(end->GetInterface()), 2);
  EXPECT_EQ(end->GetRefCount(), references);
}

TEST_F(KyrSubdSmartProjectJournalTest, OlderLevel_AHeldEndWithoutItemIsAnInternalError) {
  KyrVqVertex* end = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrOrxJournalList journal;
  KyrSubdArrayVqWireP wires;
  KyrSubdArrayEdgeP chain;
  KyrSubdArrayArrayEdgePP entries;
  entries.Add(&chain);
  KyrSubdArrayVqVertexP starts, ends, held;
  starts.Add(end);
  ends.Add(nullptr);
  end->AddRef();
  held.Add(end);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdSmartProjectJournal(&journal, &wires, &entries, &starts, &ends, &held,
                                         nullptr);
            }),
            0x2000du);
  EXPECT_EQ(held.GetCount(), 1) << "the vertex stays held";
  held[0]->Release();
}

namespace {

// A missing journal, entry or wire, and a held end without journal item, are the engine's
// internal error under the source "KyrSubdIntersect".
struct JournalRefusalRow {
  const char* name;
  bool journal;     // a journal is given
  bool nullEntry;   // the first entry is null
  bool nullWire;    // the wire array holds a null wire
  bool heldEnd;     // the start vertex is held without any journal item about it
};
void PrintTo(const JournalRefusalRow& row, std::ostream* os) { *os << row.name; }

class SmartProjectJournalRefusals : public KyrSubdSmartProjectJournalTest,
                                    public ::testing::WithParamInterface<JournalRefusalRow> {};

TEST_P(SmartProjectJournalRefusals, InternalError_UnderTheSourceKyrSubdIntersect) {
  const JournalRefusalRow& row = GetParam();
  KyrVqVertex* end = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrOrxJournalList journal;
  KyrSubdArrayVqWireP wires;
  if (row.nullWire) wires.Add(nullptr);
  KyrSubdArrayEdgeP chain;
  KyrSubdArrayArrayEdgePP entries;
  entries.Add(row.nullEntry ? nullptr : &chain);
  KyrSubdArrayVqVertexP starts, ends, held;
  starts.Add(row.heldEnd ? end : nullptr);
  ends.Add(nullptr);
  if (row.heldEnd) {
    end->AddRef();
    held.Add(end);
  }
  unsigned code = 0;
  std::string source;
  try {
    KyrSubdSmartProjectJournal(row.journal ? &journal : nullptr, &wires, &entries, &starts, &ends,
                               &held, nullptr);
  } catch (const KyrSubdInternalError& error) {
    code = error.GetId();
    source = error.GetSourceFile() ? error.GetSourceFile() : "";
  }
  EXPECT_EQ(code, 0x2000du);
  EXPECT_EQ(source, "KyrSubdIntersect");
  for (int i = 0; i < held.GetCount(); ++i) held[i]->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SmartProjectJournalRefusals,
    ::testing::Values(JournalRefusalRow{"NoJournal", false, false, false, false},
                      JournalRefusalRow{"NullEntry", true, true, false, false},
                      JournalRefusalRow{"NullWire", true, false, true, false},
                      JournalRefusalRow{"HeldEndWithoutItem", true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
