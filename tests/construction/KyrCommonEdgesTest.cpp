// The edges common to lists of faces as records: one record per edge with the faces it borders
// and the indices of their lists, an edge found by two pairs recorded once, pairs of the same
// list skipped on demand, refusals, the records' stream, dump and equality, the service's
// question record, and the same records through the service manager while recording.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrExtTopCommonEdgesManager.h"
#include "KyrExtTopCommonEdges_Query.h"
#include "KyrGeoFactory.h"
#include "KyrIPGMTopGNCommonEdgeData.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayRecord.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopGN_CommonEdges.h"
#include "KyrTopGenericServiceManager.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// The literal is unsigned, so with a 64-bit long the cast gives the positive value 2147500037. A
// check for a negative status would miss it there, which is why the tests compare for equality.
constexpr long kFailed = static_cast<long>(0x80004005);

KyrCell* Itf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

// A null topology gives 0. The dump test uses these numbers to build the text it expects, so they
// must come from the implementation object behind the interface.
int TagOf(KyrTopology* topology) {
  return topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology)->GetTag() : 0;
}

// The records answered, released with the holder.
struct Records {
  // The holder owns one reference for each non-null record in the list, so a record must stand in
  // one holder only, or it would be released twice.
  KyrListPtrKyrIPGMTopGNCommonEdgeData list;
  ~Records() {
    // Null entries are allowed: one test puts a null in the list before the manager fills it.
    for (KyrIPGMTopGNCommonEdgeData* record : list)
      if (record) record->Release();
  }
  int Size() const { return list.Size(); }
  // Positions start at 1, as in the list itself. The entry is dereferenced unchecked, so it must
  // be in range and not null.
  KyrIPGMTopGNCommonEdgeData& operator[](int i) const { return *list[i]; }
};

// The (bording topology, list index) pairs of a record.
std::set<std::pair<KyrTopology*, int>> Bordings(const KyrIPGMTopGNCommonEdgeData& record) {
  // The two lists run in parallel: entry j of the indices tells which input list the face at entry
  // j came from.
  KyrListPtrKyrTopology bording;
  KyrRawCollint indices;
  record.GetBordingTopologies(bording);
  record.GetSubListIndices(indices);
  std::set<std::pair<KyrTopology*, int>> pairs;
  // The set makes comparisons independent of the order of the bordings. It would also swallow a
  // repeated pair, so the size check below catches that: (f, 1) twice gives one pair against two
  // entries. One face under two list indices stays two pairs and passes.
  for (int j = 1; j <= bording.Size(); ++j) pairs.insert({bording[j], indices[j]});
  EXPECT_EQ(static_cast<int>(pairs.size()), bording.Size()) << "a bording topology twice";
  return pairs;
}

// The bytes of what `write` puts in a factory block of `factory`.
template <class Write>
std::vector<uint8_t> WrittenInBlock(KyrGeoFactory& factory, Write write) {
  // The factory block has to be opened after BeginWrite and closed before EndWrite hands over the
  // bytes, so that whatever the callback writes lies inside the block.
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  out.GetImpl()->OpenFactoryForWrite(&factory, 0);
  write(out);
  out.GetImpl()->CloseFactoryForWrite();
  return out.EndWrite();
}

// Reads `bytes` with `read` inside a factory block of `target`.
template <class Read>
void ReadInBlock(const std::vector<uint8_t>& bytes, KyrGeoFactory& target, Read read) {
  // Mirrors WrittenInBlock step by step. The stream ends with this function, so what the callback
  // keeps must not refer to it.
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&target, 0);
  read(in);
  in.GetImpl()->CloseFactoryForRead();
}

// Lists of faces of the cube, by index in the order of MakeUnitCube (0 z=0, 1 z=1, 2 y=0,
// 3 y=1, 4 x=0, 5 x=1).
class FaceLists {
 public:
  FaceLists(const KyrTestBrep::Solid& cube, std::initializer_list<std::vector<int>> lists) {
    for (const std::vector<int>& indices : lists) {
      lists_.emplace_back();
      for (int i : indices) lists_.back().Append(Itf(cube.faces[i]));
    }
    // Addresses are taken in a second pass, once lists_ has its final size. Taken in the loop
    // above, they would dangle as soon as a later emplace_back moved the vector's storage.
    for (KyrListPtrKyrCell& list : lists_) cells_.Append(&list);
  }
  // The collection holds pointers into lists_, so it can be used only as long as this object
  // lives.
  KyrListPtrListPOfKyrCell& Cells() { return cells_; }
  // Gives the same lists typed as topologies. The answer is a copy, but its entries point into
  // topologyLists_, so each new call invalidates the entries given by the call before, and this
  // object must outlive them all.
  KyrListPtrListPOfKyrTopology Topologies() {
    KyrListPtrListPOfKyrTopology topologies;
    topologyLists_.clear();
    topologyLists_.reserve(lists_.size());
    for (KyrListPtrKyrCell& list : lists_) {
      topologyLists_.emplace_back();
      for (KyrCell* cell : list) topologyLists_.back().Append(cell);
    }
    // As with cells_, the addresses are taken only after the last list has been added.
    for (KyrListPtrKyrTopology& list : topologyLists_) topologies.Append(&list);
    return topologies;
  }

 private:
  std::vector<KyrListPtrKyrCell> lists_;
  std::vector<KyrListPtrKyrTopology> topologyLists_;
  KyrListPtrListPOfKyrCell cells_;
};

class KyrCommonEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before anything is built, so that the check in TearDown speaks about this test
    // alone.
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeClosedCube();
    body_ = brep_.BodyItf();
  }
  // Runs after a failed ASSERT too, so the environment variable and the recording switches, which
  // are shared by the whole process, never leak into the next test.
  void TearDown() override {
    unsetenv("KyrTopGNCommonEdges_CheckSameList");
    KyrOrxReplayRecord::SetRecording(false);
    KyrOrxReplayRecord::SetKeepName(nullptr);
    // Comes after unsetenv: a setting already read is remembered, and forgetting it makes the next
    // test read the environment afresh.
    KyrReadOnceHooks::ForgetAll();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Finds the edge shared by two cube faces, given by their indices, through the pairwise query,
  // which gives the list tests a reference to compare with. Only adjacent faces are valid
  // arguments: opposite ones such as 0 and 1 share no edge, which fails the test and gives null.
  KyrCell* EdgeBetween(int first, int second) {
    KyrListPtrKyrCell a, b, edges;
    a.Append(Itf(cube_.faces[first]));
    b.Append(Itf(cube_.faces[second]));
    KyrRawCollKyrLONG32 orientations, sizes;
    EXPECT_EQ(KyrTopGN_CommonEdges(body_, &a, &b, edges, orientations, sizes,
                                   KyrOrxVersionCommonEdges_New, 1, nullptr),
              0);
    // EXPECT rather than ASSERT, because ASSERT macros return without a value and cannot stand in
    // a function that returns one. The size is therefore tested again before indexing.
    EXPECT_EQ(edges.Size(), 1);
    return edges.Size() == 1 ? edges[1] : nullptr;
  }

  // Must stay declared before brep_, whose initializer uses it. Members are built in declaration
  // order and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrBody* body_ = nullptr;
};

TEST_F(KyrCommonEdges, TwoSingleFacesSharingAnEdgeGiveOneRecordWithBothFaces) {
  FaceLists lists(cube_, {{0}, {2}});
  Records records;
  ASSERT_EQ(KyrTopGN_CommonEdges(body_, nullptr, lists.Cells(), records.list), 0);
  ASSERT_EQ(records.Size(), 1);
  const KyrIPGMTopGNCommonEdgeData& record = records[1];
  EXPECT_EQ(static_cast<KyrCell*>(record.GetCommonEdge()), EdgeBetween(0, 2));
  // Either direction is accepted, as the test does not fix which way the edge runs; any other
  // value fails.
  EXPECT_TRUE(record.GetOrientation() == 1 || record.GetOrientation() == -1);
  EXPECT_NE(record.GetUpperDomain(), nullptr);
  // The numbers are positions of the lists, counted from 1, not cube indices: face 0 is in list 1
  // and face 2 in list 2.
  const std::set<std::pair<KyrTopology*, int>> expected = {{Itf(cube_.faces[0]), 1},
                                                           {Itf(cube_.faces[2]), 2}};
  EXPECT_EQ(Bordings(record), expected);
  // Faces that share no edge give no record.
  FaceLists apart(cube_, {{0}, {1}});
  Records none;
  EXPECT_EQ(KyrTopGN_CommonEdges(body_, nullptr, apart.Cells(), none.list), 0);
  EXPECT_EQ(none.Size(), 0);
}

TEST_F(KyrCommonEdges, EachEdgeHoldsTheFacesOfEveryListItBorders) {
  // z = 0 and z = 1 each share an edge with y = 0: two records, indices (1, 3) and (2, 3).
  FaceLists lists(cube_, {{0}, {1}, {2}});
  Records records;
  ASSERT_EQ(KyrTopGN_CommonEdges(body_, nullptr, lists.Cells(), records.list), 0);
  ASSERT_EQ(records.Size(), 2);
  const std::set<std::pair<KyrTopology*, int>> first = {{Itf(cube_.faces[0]), 1},
                                                        {Itf(cube_.faces[2]), 3}};
  const std::set<std::pair<KyrTopology*, int>> second = {{Itf(cube_.faces[1]), 2},
                                                         {Itf(cube_.faces[2]), 3}};
  // The order of the records is checked too: lists 1 and 2 hold opposite faces and give nothing,
  // then the pair (1, 3) gives the first record and (2, 3) the second.
  EXPECT_EQ(Bordings(records[1]), first);
  EXPECT_EQ(Bordings(records[2]), second);
  EXPECT_EQ(static_cast<KyrCell*>(records[1].GetCommonEdge()), EdgeBetween(0, 2));
  EXPECT_EQ(static_cast<KyrCell*>(records[2].GetCommonEdge()), EdgeBetween(1, 2));
}

// y = 0 against z = 0 twice: the pairs (1, 2) and (1, 3) both find their edge, recorded once
// with the face of each list; the pair (2, 3) of two lists holding the same face is skipped
// with "KyrTopGNCommonEdges_CheckSameList" 1, computed like any other with 0.
TEST_F(KyrCommonEdges, AnEdgeFoundByTwoPairsIsRecordedOnceAndSameListsAreSkippedOnDemand) {
  FaceLists lists(cube_, {{2}, {0}, {0}});
  KyrCell* edge = EdgeBetween(0, 2);
  setenv("KyrTopGNCommonEdges_CheckSameList", "1", 1);
  // Needed after each change of the variable, because the value is read once and kept; without it
  // the new setting might go unseen.
  KyrReadOnceHooks::ForgetAll();
  Records skipped;
  ASSERT_EQ(KyrTopGN_CommonEdges(body_, nullptr, lists.Cells(), skipped.list), 0);
  ASSERT_EQ(skipped.Size(), 1);
  EXPECT_EQ(static_cast<KyrCell*>(skipped[1].GetCommonEdge()), edge);
  // Face 0 stands in lists 2 and 3, so it is expected twice, once with each index.
  const std::set<std::pair<KyrTopology*, int>> expected = {
      {Itf(cube_.faces[2]), 1}, {Itf(cube_.faces[0]), 2}, {Itf(cube_.faces[0]), 3}};
  EXPECT_EQ(Bordings(skipped[1]), expected);

  // With 0 the pair of the same face adds what the pairwise query finds for it.
  unsetenv("KyrTopGNCommonEdges_CheckSameList");
  KyrReadOnceHooks::ForgetAll();
  KyrListPtrKyrCell same, found;
  same.Append(Itf(cube_.faces[0]));
  KyrRawCollKyrLONG32 orientations, sizes;
  ASSERT_EQ(KyrTopGN_CommonEdges(body_, &same, &same, found, orientations, sizes,
                                 KyrOrxVersionCommonEdges_New, 1, nullptr),
            0);
  // The expected count is the union of the edges found for the face against itself and the shared
  // edge. The set keeps an edge found both ways from counting twice: four edges that include the
  // shared one make 4, not 5.
  std::set<KyrCell*> distinct(found.begin(), found.end());
  distinct.insert(edge);
  Records computed;
  ASSERT_EQ(KyrTopGN_CommonEdges(body_, nullptr, lists.Cells(), computed.list), 0);
  EXPECT_EQ(computed.Size(), static_cast<int>(distinct.size()));
}

TEST_F(KyrCommonEdges, Refusals) {
  FaceLists lists(cube_, {{0}, {2}});
  auto* configuration = new KyrSoftwareConfiguration();
  struct Row {
    const char* what;
    KyrBody* body;
    KyrSoftwareConfiguration* configuration;
  } rows[] = {{"no body", nullptr, configuration}, {"no configuration", body_, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Rebuilt on each turn; the lists handed out on the turn before are no longer valid from here
    // on, and nothing uses them.
    KyrListPtrListPOfKyrTopology topologies = lists.Topologies();
    Records records;
    EXPECT_EQ(KyrTopGN_CommonEdges(row.body, row.configuration, topologies, records.list), kFailed);
    EXPECT_EQ(records.Size(), 0);
  }
  Records none;
  // The second argument is null in the successful calls of this overload as well, so it is the
  // missing body that is refused here.
  EXPECT_EQ(KyrTopGN_CommonEdges(nullptr, nullptr, lists.Cells(), none.list), kFailed);

  // Lists of domains, or of mixed kinds, are refused.
  KyrListPtrKyrTopology shells, mixed;
  shells.Append(static_cast<KyrTopology*>(cube_.shells[0]->GetInterface()));
  // The valid face comes first, so a check that looked only at the first element of a list would
  // let this one through.
  mixed.Append(Itf(cube_.faces[0]));
  mixed.Append(static_cast<KyrTopology*>(cube_.shells[0]->GetInterface()));
  KyrListPtrKyrTopology face;
  face.Append(Itf(cube_.faces[2]));
  for (KyrListPtrKyrTopology* first : {&shells, &mixed}) {
    KyrListPtrListPOfKyrTopology topologies;
    topologies.Append(first);
    topologies.Append(&face);
    Records records;
    EXPECT_EQ(KyrTopGN_CommonEdges(body_, configuration, topologies, records.list), kFailed);
    EXPECT_EQ(records.Size(), 0);
  }
  // Fewer than two lists: nothing, and no failure.
  KyrListPtrListPOfKyrTopology single;
  single.Append(&face);
  Records records;
  // Status 0 with no records sets this apart from the refusals above, which answer kFailed.
  EXPECT_EQ(KyrTopGN_CommonEdges(body_, configuration, single, records.list), 0);
  EXPECT_EQ(records.Size(), 0);
  // Gives back the reference held since the creation, after the last call that uses the
  // configuration.
  configuration->Release();
}

TEST_F(KyrCommonEdges, RecordsAreEqualWhenTheyTellTheSame) {
  KyrTopology* edge = EdgeBetween(0, 2);
  KyrTopology* other = EdgeBetween(1, 2);
  KyrTopology* f0 = Itf(cube_.faces[0]);
  KyrTopology* f2 = Itf(cube_.faces[2]);
  auto* domain = static_cast<KyrDomain*>(cube_.shells[0]->GetInterface());
  // Each call creates a new record that the caller has to release, so every result ends up in the
  // holder below.
  auto make = [&](KyrTopology* e, std::vector<std::pair<KyrTopology*, int>> bordings,
                  short orientation, KyrDomain* d) {
    KyrListPtrKyrTopology list;
    KyrRawCollint indices;
    for (auto& [topology, index] : bordings) {
      list.Append(topology);
      indices.Append(index);
    }
    return KyrIPGMCreateTopGNCommonEdgeData(e, list, indices, orientation, d);
  };
  Records records;
  records.list.Append(make(edge, {{f0, 1}, {f2, 2}}, 1, domain));
  // Each record expected to differ changes a single thing in the reference record, so a wrong
  // answer points straight at the field that was not compared.
  struct Row {
    const char* what;
    KyrIPGMTopGNCommonEdgeData* other;
    bool equal;
  } rows[] = {
      {"the bordings in the other order", make(edge, {{f2, 2}, {f0, 1}}, 1, domain), true},
      {"another edge", make(other, {{f0, 1}, {f2, 2}}, 1, domain), false},
      {"another orientation", make(edge, {{f0, 1}, {f2, 2}}, -1, domain), false},
      {"another index", make(edge, {{f0, 1}, {f2, 3}}, 1, domain), false},
      {"a bording missing", make(edge, {{f0, 1}}, 1, domain), false},
      {"no upper domain", make(edge, {{f0, 1}, {f2, 2}}, 1, nullptr), false},
      {"null", nullptr, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(KyrTopGNCommonEdgeData_AreEqual(&records[1], row.other), row.equal);
    // Asked both ways round, since a comparison that only looked for one record's bordings in the
    // other would accept the record with a bording missing in one direction.
    EXPECT_EQ(KyrTopGNCommonEdgeData_AreEqual(row.other, &records[1]), row.equal);
    // Handed to the holder after the checks. These are EXPECTs, which do not leave the loop, so
    // every record made for the table gets released. Appending leaves the reference at position 1.
    if (row.other) records.list.Append(row.other);
  }
  // Two nulls are equal, while a null against a record is not, as the last row shows.
  EXPECT_TRUE(KyrTopGNCommonEdgeData_AreEqual(nullptr, nullptr));
}

TEST_F(KyrCommonEdges, RecordsWrittenAndReadBackAreEqualAndTheDumpTellsThem) {
  FaceLists lists(cube_, {{0}, {1}, {2}});
  Records written;
  ASSERT_EQ(KyrTopGN_CommonEdges(body_, nullptr, lists.Cells(), written.list), 0);
  ASSERT_EQ(written.Size(), 2);

  const std::vector<uint8_t> bytes = WrittenInBlock(
      factory_, [&](KyrOrxStream& out) { KyrTopGNCommonEdgeData_Write(out, written.list); });
  // Declared before the records read into it, so it is destroyed after they are released.
  KyrGeoFactory target;
  Records read;
  ReadInBlock(bytes, target, [&](KyrOrxStream& in) { KyrTopGNCommonEdgeData_Read(in, read.list); });
  ASSERT_EQ(read.Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_TRUE(KyrTopGNCommonEdgeData_AreEqual(&written[i], &read[i])) << i;
    // Checked apart from the equality, which only says that the two records agree, not that the
    // edge and the domain are there.
    EXPECT_NE(read[i].GetCommonEdge(), nullptr);
    EXPECT_NE(read[i].GetUpperDomain(), nullptr);
  }

  KyrOrxOutput dump;
  KyrTopGNCommonEdgeData_Dump(dump, written.list);
  const std::string text = dump.GetText();
  std::ostringstream expected;
  expected << "CommonEdgeData#1\n - Common Edge : E" << TagOf(written[1].GetCommonTopology())
           << "\n - Orientation : " << (written[1].GetOrientation() == 1 ? "Positive" : "Negative")
           << "\n - Upper Domain : Dom" << TagOf(written[1].GetUpperDomain())
           << "\n - Bording Topology List\n";
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // dump begins with the expected text.
  EXPECT_EQ(text.rfind(expected.str(), 0), 0u) << text;
  // Face y = 0 is in the third list, so its line names sublist 3; the numbers in the dump count
  // from 1 like the indices.
  EXPECT_NE(text.find(" from SubList#3\n"), std::string::npos);
  EXPECT_NE(text.find("CommonEdgeData#2\n"), std::string::npos);
}

TEST_F(KyrCommonEdges, ACountBeyondTheBytesLeftIsAStreamError) {
  for (const char* label : {"NbData", "NbBordTopo"}) {
    SCOPED_TRACE(label);
    const std::vector<uint8_t> bytes = WrittenInBlock(factory_, [&](KyrOrxStream& out) {
      if (std::string(label) == "NbData") {
        // A million records announced and nothing written after the count.
        out.WriteLong(1000000, "NbData");
        return;
      }
      // The second case must be well formed up to the count under test, in the order in which the
      // reader takes the fields: one record, a common topology that is null, an empty bording
      // list, then a count of -3.
      out.WriteLong(1, "NbData");
      KyrListPtrKyrIOrxObject none;
      none.Append(nullptr);
      out.GetImpl()->WriteListOfLinkedObjects(none, "CommonTopology", 0);
      out.GetImpl()->WriteListOfLinkedObjects(KyrListPtrKyrIOrxObject(), "BordTopoList", 0);
      out.WriteLong(-3, "NbBordTopo");
    });
    KyrGeoFactory target;
    KyrOrxStream in;
    in.BeginRead(bytes);
    // The block is opened here rather than through ReadInBlock, so that EXPECT_THROW surrounds the
    // reading of the records alone and an exception from the set-up would not pass for the
    // expected one.
    in.GetImpl()->OpenFactoryForRead(&target, 0);
    Records read;
    EXPECT_THROW(KyrTopGNCommonEdgeData_Read(in, read.list), KyrOrxStreamError);
    // The record begun before the bad count must not be left in the caller's list.
    EXPECT_EQ(read.Size(), 0);
  }
}

TEST_F(KyrCommonEdges, TheQuestionRecordKeepsTheListsAndSkipsNullOnes) {
  FaceLists lists(cube_, {{0, 1}, {2}});
  KyrListPtrListPOfKyrTopology asked = lists.Topologies();
  // The null goes between the two lists, giving {0, 1} at 1, null at 2 and {2} at 3.
  asked.InsertAt(2, nullptr);
  auto* writer = new KyrExtTopCommonEdgesManager(&factory_, nullptr, body_, asked);
  ASSERT_EQ(writer->GetInputLists().Size(), 3);
  EXPECT_EQ(writer->GetInputLists()[2], nullptr);
  KyrOrxOutput dump;
  writer->DumpExt(dump);
  EXPECT_NE(dump.GetText().find("Operator ID: GenService_CommonEdges\n"), std::string::npos)
      << dump.GetText();
  EXPECT_NE(dump.GetText().find("InputTopology#2 NULL\n"), std::string::npos) << dump.GetText();
  // The null list keeps its number in the dump, so the list after it is still 3.
  EXPECT_NE(dump.GetText().find("InputTopology#3 "), std::string::npos);
  const std::vector<uint8_t> bytes =
      WrittenInBlock(factory_, [&](KyrOrxStream& out) { writer->WriteServiceInput(out); });
  writer->Release();

  KyrGeoFactory target;
  // Built without a body or lists, as the reading is what fills the lists.
  auto* loaded = new KyrExtTopCommonEdgesManager(&target, nullptr, nullptr);
  EXPECT_EQ(loaded->GetInputLists().Size(), 0);
  ReadInBlock(bytes, target, [&](KyrOrxStream& in) { loaded->ReadServiceInput(in); });
  // The null list is not read back as a list.
  ASSERT_EQ(loaded->GetInputLists().Size(), 2);
  EXPECT_EQ(loaded->GetInputLists()[1]->Size(), 2);
  // The list of one face, third when written, has moved up to position 2.
  EXPECT_EQ(loaded->GetInputLists()[2]->Size(), 1);
  ASSERT_NE(loaded->GetStreamData(), nullptr);
  EXPECT_EQ(loaded->GetStreamData()->GetStreamLevel(), 1);
  loaded->Release();
}

// A computation that fails (a list holding the body, not cells) makes the manager's run answer 1:
// the failure status has its sign bit set in its 32-bit form only.
TEST_F(KyrCommonEdges, TheManagerRunAnswersOneWhenTheComputationFails) {
  FaceLists lists(cube_, {{0}, {1}});
  auto* configuration = new KyrSoftwareConfiguration();
  const KyrTopData data(configuration, nullptr);
  // The test gives up its own reference at once; from here on the configuration is reached through
  // data.
  configuration->Release();
  KyrListPtrListPOfKyrTopology topologies = lists.Topologies();
  KyrListPtrKyrTopology withBody;
  withBody.Append(body_);
  // The first two lists are valid, so the failure can come only from this third one.
  topologies.Append(&withBody);
  KyrTopGenericServiceManager* op =
      KyrTopGenericServiceManager::Create_CommonEdges(&factory_, &data, body_, topologies);
  // Creation does not refuse the body in the list; the failure shows only when the manager runs.
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->Run(), 1);
  op->Release();
}

TEST_F(KyrCommonEdges, TheManagerAndRecordModeGiveTheDirectRecords) {
  FaceLists lists(cube_, {{0}, {1}, {2}});
  Records direct;
  ASSERT_EQ(KyrTopGN_CommonEdges(body_, nullptr, lists.Cells(), direct.list), 0);
  ASSERT_EQ(direct.Size(), 2);

  auto* configuration = new KyrSoftwareConfiguration();
  const KyrTopData data(configuration, nullptr);
  configuration->Release();
  KyrListPtrListPOfKyrTopology topologies = lists.Topologies();
  KyrListPtrListPOfKyrTopology one;
  one.Append(topologies[1]);
  // The manager is not even created for a single list, whereas the direct function answers 0 with
  // no records.
  EXPECT_EQ(KyrTopGenericServiceManager::Create_CommonEdges(&factory_, &data, body_, one), nullptr);
  KyrTopGenericServiceManager* op =
      KyrTopGenericServiceManager::Create_CommonEdges(&factory_, &data, body_, topologies);
  ASSERT_NE(op, nullptr);
  EXPECT_STREQ(op->GetOperatorId(), "GenService_CommonEdges");
  // The results are fetched only after a successful run.
  ASSERT_EQ(op->Run(), 0);
  Records managed;
  managed.list.Append(nullptr);  // replaced
  op->GetResult_CommonEdges(managed.list);
  op->Release();
  // The records the caller was given outlive the manager.
  ASSERT_EQ(managed.Size(), 2);
  for (int i = 1; i <= 2; ++i)
    EXPECT_TRUE(KyrTopGNCommonEdgeData_AreEqual(&direct[i], &managed[i])) << i;

  KyrOrxReplayRecord::SetRecording(true);
  KyrOrxReplayRecord::SetKeepName("CommonEdges");
  // Without record mode the call below would merely repeat the direct computation and the
  // comparison would prove nothing about recording. TearDown switches it off again.
  ASSERT_TRUE(KyrTopGenericServiceManager::IsRecordModeON());
  Records recorded;
  ASSERT_EQ(KyrTopGN_CommonEdges(body_, nullptr, lists.Cells(), recorded.list), 0);
  ASSERT_EQ(recorded.Size(), 2);
  for (int i = 1; i <= 2; ++i)
    EXPECT_TRUE(KyrTopGNCommonEdgeData_AreEqual(&direct[i], &recorded[i])) << i;
}

}  // namespace

// Lists of one length where every face of the first is in the second are not the same lists
// when the second holds a face the first does not: z = 0 twice against z = 0 and y = 0 is
// computed under "KyrTopGNCommonEdges_CheckSameList" 1 as without it, the edge between z = 0
// and y = 0 recorded.
TEST_F(KyrCommonEdges, AFaceListedTwiceIsNotTheSameListAsItWithAnotherFace) {
  FaceLists lists(cube_, {{0, 0}, {0, 2}});
  // Computed first, while the variable is unset, to serve as the reference.
  Records plain;
  ASSERT_EQ(KyrTopGN_CommonEdges(body_, nullptr, lists.Cells(), plain.list), 0);
  setenv("KyrTopGNCommonEdges_CheckSameList", "1", 1);
  KyrReadOnceHooks::ForgetAll();
  Records checked;
  ASSERT_EQ(KyrTopGN_CommonEdges(body_, nullptr, lists.Cells(), checked.list), 0);
  // Keeps the comparison from passing on two empty answers.
  ASSERT_GT(plain.Size(), 0);
  ASSERT_EQ(checked.Size(), plain.Size());
  for (int i = 1; i <= plain.Size(); ++i)
    EXPECT_TRUE(KyrTopGNCommonEdgeData_AreEqual(&plain[i], &checked[i])) << "record " << i;
  KyrCell* edge = EdgeBetween(0, 2);
  bool found = false;
  // Searched for rather than expected at a fixed position, because face 0 is in both lists and its
  // pairing with itself may add records of its own.
  for (int i = 1; i <= checked.Size(); ++i)
    found = found || static_cast<KyrCell*>(checked[i].GetCommonEdge()) == edge;
  EXPECT_TRUE(found);
}
