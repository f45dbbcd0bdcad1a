// Activation of the two operands of a boolean: disjoint bodies are activated as they are; a
// first operand sharing cells with the second is replaced by a full duplicate whose cells pair
// with the touched cells of the original.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolumeDuplicationMemory.h"
#include "KyrVqVolume.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

class KyrSubdBooleanActivationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();
  }
  // The toolbox made the fixture's factory the engine-wide one: the next test must not meet it.
  void TearDown() override {
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }


  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

// A body of another factory, as either operand or against the operator's factory, is refused
// before anything is activated or frozen: both bodies keep their upward links and no body is
// made.
TEST_F(KyrSubdBooleanActivationTest, BodyOfAnotherFactory_RefusedBeforeActivation) {
  KyrGeoFactory other;
  KyrTestBrep foreign(other);
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  foreign.MakeClosedBox(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(2, 2, 2));
  struct Row {
    const char* name;
    KyrTestBrep* first;
    KyrTestBrep* second;
    KyrGeoFactory* operatorFactory;
    const char* operand;
  };
  for (const Row row : {Row{"ForeignSecond", &a_, &foreign, &factory_, "second operand"},
                        Row{"ForeignFirst", &foreign, &a_, &factory_, "second operand"},
                        Row{"BothForeignToTheOperator", &foreign, &foreign, &factory_,
                            "first operand"}}) {
    SCOPED_TRACE(row.name);
    KyrTopBooleanOperator t(row.operatorFactory, &data_, nullptr);
    KyrBody* first = row.first->BodyItf();
    KyrDomain* domain = nullptr;
    const int objects[2] = {factory_.Size(), other.Size()};
    KyrVqBody* const links[2] = {row.first->Body()->GetUpwardLinksBody(),
                                 row.second->Body()->GetUpwardLinksBody()};
    std::string stop;
    std::vector<std::string> parameters;
    try {
      t.ActivateBodies(first, row.second->BodyItf(), domain, nullptr, nullptr, nullptr);
    } catch (const KyrError& error) {
      stop = error.GetMessageId();
      parameters = error.GetParameters();
    }
    EXPECT_EQ(stop, "BooleanOperandOfAnotherFactory");
    EXPECT_EQ(parameters, (std::vector<std::string>{"KyrTopOperator_ActivateBodies",
                                                    row.operand}));
    EXPECT_EQ(first, row.first->BodyItf());
    EXPECT_EQ(factory_.Size(), objects[0]);
    EXPECT_EQ(other.Size(), objects[1]);
    EXPECT_EQ(row.first->Body()->GetUpwardLinksBody(), links[0]);
    EXPECT_EQ(row.second->Body()->GetUpwardLinksBody(), links[1]);
    EXPECT_FALSE(row.first->Body()->IsFrozen());
  }
}

TEST_F(KyrSubdBooleanActivationTest, DisjointBodiesAreActivatedAsTheyAre) {
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  b_.MakeClosedBox(KyrMathPoint(2, 2, 2), KyrMathPoint(3, 3, 3));
  KyrTopBooleanOperator t(&factory_, &data_, nullptr);
  KyrBody* first = a_.BodyItf();
  KyrDomain* domain = nullptr;
  const int objects = factory_.Size();
  EXPECT_EQ(t.ActivateBodies(first, b_.BodyItf(), domain, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(first, a_.BodyItf());
  EXPECT_EQ(factory_.Size(), objects);
  EXPECT_EQ(a_.Body()->GetUpwardLinksBody(), a_.Body());
  EXPECT_EQ(b_.Body()->GetUpwardLinksBody(), b_.Body());
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

TEST_F(KyrSubdBooleanActivationTest, ASharedWireGivesANewFirstBodyWithPairedCells) {
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrVqWire* wire = b_.MakeWire();
  // The first operand holds the second's wire too: its three edges and four vertices are shared.
  a_.BodyItf()->AddDomainWithLocation(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  // Operands come to a boolean frozen: the duplication copies what is frozen.
  a_.Body()->Completed(1, "Test", &data_);
  b_.Body()->Completed(1, "Test", &data_);
  KyrTopBooleanOperator t(&factory_, &data_, nullptr);
  KyrBody* first = a_.BodyItf();
  KyrDomain* domain = nullptr;
  KyrListPtrKyrCell in;
  KyrListPtrKyrCell out;
  EXPECT_EQ(t.ActivateBodies(first, b_.BodyItf(), domain, nullptr, &in, &out), 1);
  ASSERT_NE(first, a_.BodyItf());
  KyrVqBody* duplicate = KyrOrxTopologyImpl::GetImplementVqBody(first);
  ASSERT_NE(duplicate, nullptr);
  // Both operands end active for themselves.
  EXPECT_EQ(duplicate->GetUpwardLinksBody(), duplicate);
  EXPECT_EQ(b_.Body()->GetUpwardLinksBody(), b_.Body());
  // The duplicate shares no cell with the second operand, and holds the cube and the wire.
  KyrListPtrKyrCell second;
  b_.Body()->GetAllCells(second, -1);
  std::set<KyrCell*> ofSecond;
  for (int i = 1; i <= second.Size(); ++i) ofSecond.insert(second[i]);
  KyrListPtrKyrCell cells;
  duplicate->GetAllCells(cells, -1);
  EXPECT_EQ(cells.Size(), 8 + 12 + 6 + 1 + 4 + 3);
  std::set<KyrCell*> fresh;
  for (int i = 1; i <= cells.Size(); ++i) {
    EXPECT_EQ(ofSecond.count(cells[i]), 0u);
    fresh.insert(cells[i]);
  }
  // The touched cells pair with their duplicates, the shared wire's edges among them.
  ASSERT_EQ(in.Size(), out.Size());
  EXPECT_GT(in.Size(), 0);
  int sharedPaired = 0;
  for (int i = 1; i <= in.Size(); ++i) {
    EXPECT_NE(in[i], out[i]);
    EXPECT_EQ(fresh.count(out[i]), 1u);
    EXPECT_EQ(fresh.count(in[i]), 0u);
    sharedPaired += static_cast<int>(ofSecond.count(in[i]));
  }
  // Each of the 3 edges and 4 vertices of the shared wire is among them.
  EXPECT_EQ(sharedPaired, 7);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

// With the first operand's domain given, a second wire of the first operand that the second
// operand shares as well is duplicated too: the duplicate replaces the whole first body, the
// given domain by its image, and both operands end active, sharing no cell.
TEST_F(KyrSubdBooleanActivationTest, ADomainGivenAndAnotherSharedWireDuplicatesBoth) {
  KyrVqWire* given = b_.MakeWire();
  KyrVqWire* other = b_.Body()->CreateWireInContainer();
  other->AddCellImpl(b_.Edge(KyrMathPoint(0, 0, 1), KyrMathPoint(0, 1, 1)), 1);
  b_.Body()->AddDomain(static_cast<KyrDomain*>(other->GetInterface()), 3);
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  for (KyrVqWire* wire : {given, other})
    a_.BodyItf()->AddDomainWithLocation(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  a_.Body()->Completed(1, "Test", &data_);
  b_.Body()->Completed(1, "Test", &data_);
  KyrTopBooleanOperator t(&factory_, &data_, nullptr);
  KyrBody* first = b_.BodyItf();
  KyrDomain* domain = static_cast<KyrDomain*>(given->GetInterface());
  EXPECT_EQ(t.ActivateBodies(first, a_.BodyItf(), domain, nullptr, nullptr, nullptr), 1);
  ASSERT_NE(first, b_.BodyItf());
  ASSERT_NE(domain, nullptr);
  EXPECT_NE(domain, static_cast<KyrDomain*>(given->GetInterface()));
  KyrVqBody* duplicate = KyrOrxTopologyImpl::GetImplementVqBody(first);
  ASSERT_NE(duplicate, nullptr);
  EXPECT_EQ(duplicate->GetUpwardLinksBody(), duplicate);
  EXPECT_EQ(a_.Body()->GetUpwardLinksBody(), a_.Body());
  EXPECT_EQ(duplicate->GetNbDomains(), 2);
  KyrListPtrKyrCell second;
  a_.Body()->GetAllCells(second, -1);
  std::set<KyrCell*> ofSecond;
  for (int i = 1; i <= second.Size(); ++i) ofSecond.insert(second[i]);
  KyrListPtrKyrCell cells;
  duplicate->GetAllCells(cells, -1);
  EXPECT_EQ(cells.Size(), 4 + 3 + 2 + 1);
  for (int i = 1; i <= cells.Size(); ++i) EXPECT_EQ(ofSecond.count(cells[i]), 0u);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

// Inside a boolean run, the duplicate's volume is recorded in the run's duplication memory as
// standing for the operand's volume.
TEST_F(KyrSubdBooleanActivationTest, TheRunsMemoryLeadsTheDuplicateVolumeToTheOperands) {
  KyrTestBrep::Solid cube = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrVqWire* wire = b_.MakeWire();
  a_.BodyItf()->AddDomainWithLocation(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  a_.Body()->Completed(1, "Test", &data_);
  b_.Body()->Completed(1, "Test", &data_);
  KyrTopBooleanOperator t(&factory_, &data_, nullptr);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    KyrSubdVolumeDuplicationMemory* memory = KyrSubdVolumeDuplicationMemory::Create();
    KyrListPtrKyrBody operands;
    operands.Append(a_.BodyItf());
    operands.Append(b_.BodyItf());
    memory->Fill(operands);
    ASSERT_EQ(memory->GetTable()->Size(), 1);
    // A touched frozen volume is copied by the duplication.
    cube.volumes[0]->Touch(a_.BodyItf());
    KyrBody* first = a_.BodyItf();
    KyrDomain* domain = nullptr;
    EXPECT_EQ(t.ActivateBodies(first, b_.BodyItf(), domain, nullptr, nullptr, nullptr), 1);
    KyrListPtrKyrCell volumes;
    first->GetAllCells(volumes, 3);
    ASSERT_EQ(volumes.Size(), 1);
    KyrVqVolume* copy = KyrOrxTopologyImpl::GetImplementVqVolume(volumes[1]);
    ASSERT_NE(copy, cube.volumes[0]);
    EXPECT_EQ(memory->GetTable()->Size(), 2);
    EXPECT_EQ(memory->GetTable()->LocateAssoc(copy), cube.volumes[0]);
    KyrSubdVolumeDuplicationMemory::Delete();
  });
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

// The operation's face marks (attributes under its keys) follow the faces into the duplicate:
// each image carries the value of its face under every key given, and nothing under a key that
// was not given.
TEST_F(KyrSubdBooleanActivationTest, DuplicateFacesCarryTheAttributesOfTheKeysGiven) {
  const int k1 = KyrGiveUniqueAttributeKey();
  const int k2 = KyrGiveUniqueAttributeKey();
  struct Case {
    int keyA, keyB;
    bool k1Copied, k2Copied;
  };
  const Case cases[] = {{k1, 0, true, false}, {0, k2, false, true}, {k1, k2, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keyA << " " << c.keyB);
    KyrGeoFactory factory;
    KyrTestBrep a(factory);
    KyrTestBrep b(factory);
    a.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    KyrVqWire* wire = b.MakeWire();
    a.BodyItf()->AddDomainWithLocation(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    KyrListPtrKyrCell faces;
    a.BodyItf()->GetAllCells(faces, 2);
    ASSERT_EQ(faces.Size(), 6);
    // Face i carries 10 + i under the first key and 20 + i under the second.
    for (int i = 1; i <= faces.Size(); ++i) {
      const long long first = 10 + i, second = 20 + i;
      faces[i]->PutAttribute(k1, &first, 8);
      faces[i]->PutAttribute(k2, &second, 8);
    }
    a.Body()->Completed(1, "Test", &data_);
    b.Body()->Completed(1, "Test", &data_);
    // The first three faces are touched, so copied; the others stay shared with the copy.
    for (int i = 1; i <= 3; ++i)
      KyrOrxTopologyImpl::GetImplementVqTopology(faces[i])->Touch(a.BodyItf());
    KyrTopBooleanOperator t(&factory, &data_, nullptr);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      KyrBody* first = a.BodyItf();
      KyrVqBody* v1 = a.Body();
      KyrSmartBodyDuplicator* duplicator = nullptr;
      ASSERT_EQ(KyrTopOperator_ActivateBodies(&t, first, v1, b.Body(), &journal_, c.keyA, c.keyB,
                                              0, nullptr, nullptr, nullptr, &duplicator, nullptr,
                                              0),
                1);
      ASSERT_NE(first, a.BodyItf());
      ASSERT_NE(duplicator, nullptr);
      for (int i = 1; i <= faces.Size(); ++i) {
        KyrCell* image = duplicator->GetDuplicatedCell(faces[i]);
        ASSERT_NE(image, nullptr);
        if (i > 3) {
          EXPECT_EQ(image, faces[i]);
          continue;
        }
        ASSERT_NE(image, faces[i]);
        const unsigned char* v1Bytes = image->GetAttribute(k1);
        const unsigned char* v2Bytes = image->GetAttribute(k2);
        ASSERT_EQ(v1Bytes != nullptr, c.k1Copied);
        ASSERT_EQ(v2Bytes != nullptr, c.k2Copied);
        long long value = 0;
        if (v1Bytes) {
          std::memcpy(&value, v1Bytes, 8);
          EXPECT_EQ(value, 10 + i);
        }
        if (v2Bytes) {
          std::memcpy(&value, v2Bytes, 8);
          EXPECT_EQ(value, 20 + i);
        }
        // The original keeps its own.
        EXPECT_NE(faces[i]->GetAttribute(k1), nullptr);
      }
      duplicator->Release();
    });
    ::SetFactory(nullptr);
  }
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

TEST_F(KyrSubdBooleanActivationTest, RefusedArguments) {
  a_.MakeClosedCube();
  KyrTopBooleanOperator t(&factory_, &data_, nullptr);
  KyrBody* first = a_.BodyItf();
  KyrBody* none = nullptr;
  KyrDomain* domain = nullptr;
  KyrListPtrKyrCell cells;
  EXPECT_EQ(t.ActivateBodies(none, first, domain, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(t.ActivateBodies(first, nullptr, domain, nullptr, nullptr, nullptr), 0);
  // The two cell lists go together.
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { t.ActivateBodies(first, b_.BodyItf(), domain, nullptr, &cells, nullptr); }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { t.ActivateBodies(first, b_.BodyItf(), domain, nullptr, nullptr, &cells); }),
            0x2000du);
  EXPECT_EQ(first, a_.BodyItf());
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

}  // namespace

namespace {

// The activation with the journal of the duplicate, in one mode of journalling the duplicate's
// free ends: 1, from their sources with a local journal; 0, from the extreme edges without one.
struct JournalModeRow {
  const char* name;
  int mode;
};
void PrintTo(const JournalModeRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdBooleanActivationJournalTest : public KyrSubdBooleanActivationTest,
                                            public ::testing::WithParamInterface<JournalModeRow> {
 protected:
  // A = the unit box, holding `wire` of B located 3: both bodies completed and activated with the
  // journal in the row's mode, which duplicates A; `copy` is the duplicate of the wire.
  void ActivateSharing(KyrVqWire* wire, KyrVqWire*& copy) {
    auto* wireItf = static_cast<KyrDomain*>(wire->GetInterface());
    a_.BodyItf()->AddDomainWithLocation(wireItf, 3);
    a_.Body()->Completed(1, "Test", &data_);
    b_.Body()->Completed(1, "Test", &data_);
    op_ = std::make_unique<KyrTopBooleanOperator>(&factory_, &data_, nullptr);
    KyrBody* first = a_.BodyItf();
    KyrDomain* domain = wireItf;
    ASSERT_EQ(op_->ActivateBodiesAndJournal(first, b_.BodyItf(), domain, nullptr, GetParam().mode),
              1);
    ASSERT_NE(domain, wireItf);
    copy = KyrOrxTopologyImpl::GetImplementVqWire(domain);
  }
  std::unique_ptr<KyrTopBooleanOperator> op_;
};

// A first operand sharing an open wire with the second is duplicated, and the operator's journal
// says where the new wire's edges and free ends come from: from their sources with a local
// journal for the ends (mode 1), from the extreme edges with the information 1 and 2 without one
// (mode 0).
TEST_P(KyrSubdBooleanActivationJournalTest, ActivateBodiesAndJournal_TheDuplicatedWireIsJournalled) {
  const int mode = GetParam().mode;
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrVqWire* wire = b_.MakeWire();
  KyrVqWire* copy = nullptr;
  ASSERT_NO_FATAL_FAILURE(ActivateSharing(wire, copy));
  ASSERT_NE(copy, nullptr);

  std::vector<KyrOrxJournalItem*> items;
  journal_.CollectItems(items);
  ASSERT_EQ(items.size(), 5u);  // three edges, two free ends
  for (int i = 0; i < 3; ++i) {
    KyrVqCell* edge = copy->GetCellImpl(i + 1);
    EXPECT_EQ(items[i]->GetType(), KyrOrxJournal::Creation);
    EXPECT_EQ(items[i]->GetConstructedObject(), edge->GetInterface());
    ASSERT_EQ(items[i]->GetFirstObjs().Size(), 1);
    EXPECT_EQ(items[i]->GetFirstObjs()[1], wire->GetCellImpl(i + 1)->GetInterface());
  }
  for (int end = 0; end < 2; ++end) {
    KyrOrxJournalItem* item = items[3 + end];
    EXPECT_EQ(item->GetType(), KyrOrxJournal::Creation);
    ASSERT_EQ(item->GetFirstObjs().Size(), 1);
    KyrIOrxObject* source = item->GetFirstObjs()[1];
    auto* vqSource = KyrOrxTopologyImpl::GetImplementVqCell(dynamic_cast<KyrCell*>(source));
    ASSERT_NE(vqSource, nullptr);
    if (mode == 1) {
      EXPECT_EQ(vqSource->GetDimension(), 0);  // the source vertex
      EXPECT_EQ(item->GetAssociatedInfo(), nullptr);
    } else {
      EXPECT_EQ(vqSource->GetDimension(), 1);  // the extreme edge of the new wire
      ASSERT_NE(item->GetAssociatedInfo(), nullptr);
      EXPECT_EQ(item->GetAssociatedInfo()->GetNumber(), end + 1);
    }
  }
}

// A closed wire has no free end: its duplicate's edges are journalled, and no extremity.
TEST_P(KyrSubdBooleanActivationJournalTest, ActivateBodiesAndJournal_AClosedWireJournalsNoExtremity) {
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrVqWire* wire = b_.Body()->CreateWireInContainer();
  const KyrMathPoint corners[3] = {KyrMathPoint(3, 0, 0), KyrMathPoint(4, 0, 0),
                                   KyrMathPoint(4, 1, 0)};
  for (int i = 0; i < 3; ++i) wire->AddCellImpl(b_.Edge(corners[i], corners[(i + 1) % 3]), 1);
  b_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrVqWire* copy = nullptr;
  ASSERT_NO_FATAL_FAILURE(ActivateSharing(wire, copy));
  std::vector<KyrOrxJournalItem*> items;
  journal_.CollectItems(items);
  ASSERT_EQ(items.size(), 3u) << "the three edges only";
  for (KyrOrxJournalItem* item : items) {
    ASSERT_EQ(item->GetFirstObjs().Size(), 1);
    auto* source =
        KyrOrxTopologyImpl::GetImplementVqCell(dynamic_cast<KyrCell*>(item->GetFirstObjs()[1]));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetDimension(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, KyrSubdBooleanActivationJournalTest,
                         ::testing::Values(JournalModeRow{"LocalJournalOfTheEnds", 1},
                                           JournalModeRow{"ExtremeEdgesWithoutJournal", 0}),
                         [](const ::testing::TestParamInfo<JournalModeRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
