// The journal of domains derived from a journal of cells, and the domain tracker behind it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrExtTopDomainJournalOperator.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrJournalToolsTestBodies.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopDomainGraph.h"
#include "KyrTopDomainTracker.h"
#include "KyrTopJournalTools.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {
KyrCell* Itf(KyrVqTopology* topology) { return static_cast<KyrCell*>(topology->GetInterface()); }

// Open shells and closed cubes in one factory, each in a body of its own, and bodies gathering
// several of their domains.
class DomainFixture {
 public:
  DomainFixture() : configuration_(new KyrSoftwareConfiguration()), journal_(configuration_) {}
  ~DomainFixture() {
    for (KyrTestBrep* brep : breps_) delete brep;
    configuration_->Release();
  }
  // A new open shell (five faces) in a body of its own.
  KyrTestBrep& Shell() {
    breps_.push_back(new KyrTestBrep(factory_));
    breps_.back()->MakeOpenShell();
    return *breps_.back();
  }
  // A new closed unit cube in a body of its own.
  KyrTestBrep& Cube() {
    breps_.push_back(new KyrTestBrep(factory_));
    solids_.push_back(breps_.back()->MakeClosedCube());
    return *breps_.back();
  }
  // A body holding `domains` (each at location 3).
  KyrBody* Gather(const std::vector<KyrDomain*>& domains) {
    KyrVqBody* body = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    for (KyrDomain* domain : domains) body->AddDomain(domain, 3);
    return static_cast<KyrBody*>(body->GetInterface());
  }
  static KyrDomain* FirstDomain(KyrTestBrep& brep) { return brep.BodyItf()->GetDomain(1); }
  KyrOrxJournalList& Journal() { return journal_; }

 private:
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_;
  KyrOrxJournalList journal_;
  std::vector<KyrTestBrep*> breps_;
  std::vector<KyrTestBrep::Solid> solids_;
};

constexpr auto& List = KyrJournalToolsTestBodies::List;

KyrListPtrKyrBody Bodies(std::initializer_list<KyrBody*> bodies) {
  KyrListPtrKyrBody list;
  for (KyrBody* body : bodies) list.Append(body);
  return list;
}

// Each face of `merged` absorbs the faces of the same place of `first` and `second`.
void ReportMerge(KyrOrxJournalList& journal, KyrTestBrep& first, KyrTestBrep& second,
                 KyrTestBrep& merged) {
  for (size_t f = 0; f < merged.Faces().size(); ++f)
    journal.Report(KyrOrxJournal::Absorption, List({Itf(first.Faces()[f]), Itf(second.Faces()[f])}),
                   List({Itf(merged.Faces()[f])}));
}

// The items of a journal of domains made by a run of the graph; the run must succeed.
std::vector<KyrOrxJournalItem*> RunGraph(const KyrListPtrKyrBody& inputs, KyrBody* output,
                                         KyrOrxJournalList& cells,
                                         std::unique_ptr<KyrOrxJournalList>& domains) {
  std::unique_ptr<KyrTopDomainGraph> graph(KyrTopDomainGraph::Create(inputs, output, &cells));
  EXPECT_NE(graph, nullptr);
  if (!graph) return {};
  EXPECT_EQ(graph->Run(), 0);
  domains.reset(graph->GetJournalOfDomains());
  std::vector<KyrOrxJournalItem*> items;
  if (domains) domains->CollectItems(items, false);
  return items;
}
}  // namespace

class KyrTopDomainGraphTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  DomainFixture model_;
};

// An input shell whose faces are each subdivided into a face of two output shells: one
// subdivision of the shell into the two shells.
TEST_F(KyrTopDomainGraphTest, AShellSplitInTwo_OneSubdivision) {
  KyrTestBrep& input = model_.Shell();
  KyrTestBrep& first = model_.Shell();
  KyrTestBrep& second = model_.Shell();
  KyrDomain* shell = DomainFixture::FirstDomain(input);
  KyrDomain* a = DomainFixture::FirstDomain(first);
  KyrDomain* b = DomainFixture::FirstDomain(second);
  KyrBody* output = model_.Gather({a, b});
  for (size_t f = 0; f < input.Faces().size(); ++f)
    model_.Journal().Report(KyrOrxJournal::Subdivision, List({Itf(input.Faces()[f])}),
                            List({Itf(first.Faces()[f]), Itf(second.Faces()[f])}));
  std::unique_ptr<KyrOrxJournalList> domains;
  const auto items = RunGraph(Bodies({input.BodyItf()}), output, model_.Journal(), domains);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Subdivision);
  ASSERT_EQ(items[0]->GetFirstObjs().Size(), 1);
  EXPECT_EQ(items[0]->GetFirstObjs()[1], shell);
  ASSERT_EQ(items[0]->GetLastObjs().Size(), 2);
  EXPECT_NE(items[0]->GetLastObjs().Locate(a), 0);
  EXPECT_NE(items[0]->GetLastObjs().Locate(b), 0);
}

// Two input cubes whose faces are absorbed into the faces of one output cube: one absorption
// of both lumps into the output lump.
TEST_F(KyrTopDomainGraphTest, TwoLumpsMerged_OneAbsorption) {
  KyrTestBrep& first = model_.Cube();
  KyrTestBrep& second = model_.Cube();
  KyrTestBrep& merged = model_.Cube();
  ReportMerge(model_.Journal(), first, second, merged);
  std::unique_ptr<KyrOrxJournalList> domains;
  const auto items = RunGraph(Bodies({first.BodyItf(), second.BodyItf()}), merged.BodyItf(),
                              model_.Journal(), domains);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Absorption);
  ASSERT_EQ(items[0]->GetFirstObjs().Size(), 2);
  EXPECT_EQ(items[0]->GetFirstObjs()[1], DomainFixture::FirstDomain(first));
  EXPECT_EQ(items[0]->GetFirstObjs()[2], DomainFixture::FirstDomain(second));
  ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
  EXPECT_EQ(items[0]->GetLastObjs()[1], DomainFixture::FirstDomain(merged));
}

// Without input body every output domain is created from nothing; without output domain every
// input domain is deleted.
TEST_F(KyrTopDomainGraphTest, OneSideEmpty_CreationsFromNothingOrDeletions) {
  KyrTestBrep& shell = model_.Shell();
  KyrTestBrep& cube = model_.Cube();
  KyrBody* both =
      model_.Gather({DomainFixture::FirstDomain(shell), DomainFixture::FirstDomain(cube)});
  std::unique_ptr<KyrOrxJournalList> domains;
  const auto created = RunGraph({}, both, model_.Journal(), domains);
  ASSERT_EQ(created.size(), 2u);
  for (KyrOrxJournalItem* item : created) {
    EXPECT_EQ(item->GetType(), KyrOrxJournal::Creation);
    EXPECT_EQ(item->GetFirstObjs().Size(), 0);
    EXPECT_EQ(item->GetLastObjs().Size(), 1);
  }
  KyrBody* empty = model_.Gather({});
  const auto deleted = RunGraph(Bodies({both}), empty, model_.Journal(), domains);
  ASSERT_EQ(deleted.size(), 2u);
  for (KyrOrxJournalItem* item : deleted) {
    EXPECT_EQ(item->GetType(), KyrOrxJournal::Deletion);
    EXPECT_EQ(item->GetFirstObjs().Size(), 1);
  }
}

// A lump in both bodies is never written; the other output lump, whose faces the journal of
// cells creates from nothing, is a creation. With every domain shared and an empty journal of
// cells the journal of domains is empty.
TEST_F(KyrTopDomainGraphTest, ASharedDomainIsNeverWritten) {
  KyrTestBrep& kept = model_.Cube();
  KyrTestBrep& made = model_.Cube();
  KyrDomain* keptLump = DomainFixture::FirstDomain(kept);
  KyrDomain* madeLump = DomainFixture::FirstDomain(made);
  KyrBody* output = model_.Gather({keptLump, madeLump});
  for (KyrVqFace* face : made.Faces())
    model_.Journal().Report(KyrOrxJournal::Creation, {}, List({Itf(face)}));
  std::unique_ptr<KyrOrxJournalList> domains;
  const auto items = RunGraph(Bodies({kept.BodyItf()}), output, model_.Journal(), domains);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Creation);
  EXPECT_EQ(items[0]->GetFirstObjs().Size(), 0);
  ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
  EXPECT_EQ(items[0]->GetLastObjs()[1], madeLump);

  KyrOrxJournalList emptyCells(model_.Journal().GetConfiguration());
  KyrBody* same = model_.Gather({keptLump});
  const auto none = RunGraph(Bodies({kept.BodyItf()}), same, emptyCells, domains);
  ASSERT_NE(domains, nullptr) << "an empty journal of domains is made";
  EXPECT_TRUE(none.empty());
}

// A face that the journal leaves alone is untouched and gives no domain; a lump whose every
// face is deleted is deleted.
TEST_F(KyrTopDomainGraphTest, Tracker_UntouchedCellsAndWholeDeletion) {
  KyrTestBrep& input = model_.Cube();
  KyrTestBrep& output = model_.Cube();
  KyrDomain* lump = DomainFixture::FirstDomain(input);
  KyrListPtrKyrIOrxObject faces;
  for (KyrVqFace* face : input.Faces()) faces.Append(Itf(face));
  model_.Journal().Report(KyrOrxJournal::Deletion, faces, {});
  std::unique_ptr<KyrTopDomainTracker> tracker(
      KyrTopDomainTracker::Create(&model_.Journal(), Bodies({input.BodyItf()}), output.BodyItf()));
  ASSERT_NE(tracker, nullptr);
  KyrListPtrKyrDomain inputs;
  inputs.Append(lump);
  tracker->SetInputDomains(inputs);
  KyrListPtrKyrDomain domains;
  std::vector<int> types;
  KyrListPtrKyrCell untouched;
  tracker->Track(lump, domains, types, untouched);
  ASSERT_EQ(types, (std::vector<int>{256}));
  EXPECT_EQ(domains[1], nullptr);
  EXPECT_EQ(untouched.Size(), 0);

  KyrOrxJournalList quiet(model_.Journal().GetConfiguration());
  quiet.Report(KyrOrxJournal::Modification, List({Itf(input.Faces()[0])}),
               List({Itf(output.Faces()[0])}));
  std::unique_ptr<KyrTopDomainTracker> second(
      KyrTopDomainTracker::Create(&quiet, Bodies({input.BodyItf()}), output.BodyItf()));
  second->SetInputDomains(inputs);
  domains = KyrListPtrKyrDomain();
  types.clear();
  second->Track(lump, domains, types, untouched);
  EXPECT_EQ(untouched.Size(), 5) << "the five faces the journal does not name";
  EXPECT_EQ(KyrTopDomainTracker::Create(nullptr, Bodies({}), output.BodyItf()), nullptr);
}

// Through the domain journal operator: the journal of domains of two merged cubes; a call with
// a journal already in the out parameter, without output body or without journal fails and
// leaves nothing behind.
TEST_F(KyrTopDomainGraphTest, ComputeJournalOfDomains_RunsTheOperatorOrFails) {
  KyrTestBrep& first = model_.Cube();
  KyrTestBrep& second = model_.Cube();
  KyrTestBrep& merged = model_.Cube();
  ReportMerge(model_.Journal(), first, second, merged);
  KyrListPtrKyrBody inputs = Bodies({first.BodyItf(), second.BodyItf()});
  KyrOrxJournalList* domains = nullptr;
  ASSERT_EQ(KyrTopJournalTools::ComputeJournalOfDomains(inputs, merged.BodyItf(), &model_.Journal(),
                                                        domains),
            0);
  ASSERT_NE(domains, nullptr);
  std::unique_ptr<KyrOrxJournalList> owned(domains);
  std::vector<KyrOrxJournalItem*> items;
  domains->CollectItems(items, false);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Absorption);

  constexpr int kFailure = static_cast<int>(0x80004005);
  KyrOrxJournalList* held = domains;
  EXPECT_EQ(KyrTopJournalTools::ComputeJournalOfDomains(inputs, merged.BodyItf(), &model_.Journal(),
                                                        held),
            kFailure);
  EXPECT_EQ(held, domains);
  KyrOrxJournalList* none = nullptr;
  EXPECT_EQ(KyrTopJournalTools::ComputeJournalOfDomains(inputs, nullptr, &model_.Journal(), none),
            kFailure);
  EXPECT_EQ(KyrTopJournalTools::ComputeJournalOfDomains(inputs, merged.BodyItf(), nullptr, none),
            kFailure);
  KyrOrxJournalList unconfigured;
  EXPECT_EQ(
      KyrTopJournalTools::ComputeJournalOfDomains(inputs, merged.BodyItf(), &unconfigured, none),
      kFailure);
  EXPECT_EQ(none, nullptr);
}

// The extension's checks on two merged cubes: the inputs and the journal of domains comply;
// without a journal of cells the run answers 1 and the input check is KO.
TEST_F(KyrTopDomainGraphTest, Extension_InputAndOutputChecks) {
  KyrTestBrep& first = model_.Cube();
  KyrTestBrep& second = model_.Cube();
  KyrTestBrep& merged = model_.Cube();
  ReportMerge(model_.Journal(), first, second, merged);
  auto* ext = new KyrExtTopDomainJournalOperator();
  ext->SetInputBodies(Bodies({first.BodyItf(), second.BodyItf()}));
  ext->SetOutputBody(merged.BodyItf());
  KyrOrxOutput out;
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(ext->RunOperator(), 1) << "no journal of cells";
  EXPECT_EQ(ext->CheckInputExt(out), 2);
  ext->SetJournal(&model_.Journal());
  EXPECT_EQ(ext->CheckInputExt(out), 0);
  EXPECT_EQ(ext->RunOperator(), 0);
  EXPECT_EQ(ext->CheckOutputExt(out), 0);
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                " **** KyrExtTopDomainJournalOperator::CheckOutputExt : TopDomainJournal Check "
                "Output OK **** \n"),
            std::string::npos);
  ext->Release();
}

// Without a journal of cells the run answers 1 at once and writes nothing; an input body without
// domains is only a warning of the input check, which stays OK.
TEST_F(KyrTopDomainGraphTest, Extension_NoJournalIsSilent_ADomainlessInputOnlyWarns) {
  KyrTestBrep& first = model_.Cube();
  KyrTestBrep& second = model_.Cube();
  KyrTestBrep& merged = model_.Cube();
  KyrBody* empty = model_.Gather({});
  ReportMerge(model_.Journal(), first, second, merged);
  auto* ext = new KyrExtTopDomainJournalOperator();
  ext->SetInputBodies(Bodies({first.BodyItf(), second.BodyItf(), empty}));
  ext->SetOutputBody(merged.BodyItf());
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  EXPECT_EQ(ext->RunOperator(), 1);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
  ext->SetJournal(&model_.Journal());
  KyrOrxOutput warnings;
  EXPECT_EQ(ext->CheckInputExt(warnings), 0);
  KyrOrxOutput::RedirectStandardToStrings(false);
  const std::string text = warnings.GetText();
  EXPECT_NE(text.find("Warning : Input Body : "), std::string::npos) << text;
  EXPECT_NE(text.find(" with no domains\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Warning : Output Body : "), std::string::npos) << text;
  ext->Release();
}

// With the validity switch, an input body removed from its factory makes the computation fail;
// with the filter switch too, it is taken out of the caller's list and the rest is computed.
TEST_F(KyrTopDomainGraphTest, ComputeJournalOfDomains_RemovedInputBodies) {
  KyrTestBrep& first = model_.Cube();
  KyrTestBrep& second = model_.Cube();
  KyrTestBrep& merged = model_.Cube();
  ReportMerge(model_.Journal(), first, second, merged);
  KyrOrxObject* removed = second.BodyItf()->GetBoundImplementation();
  removed->AddRef();
  removed->GetContainer()->Remove(removed);
  ASSERT_EQ(removed->GetContainer(), nullptr);
  ::setenv("KyrTopComputeDomainJournal_CheckValidityBodies", "", 1);
  KyrReadOnceHooks::ForgetAll();
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrListPtrKyrBody inputs = Bodies({first.BodyItf(), second.BodyItf()});
  KyrOrxJournalList* domains = nullptr;
  EXPECT_EQ(KyrTopJournalTools::ComputeJournalOfDomains(inputs, merged.BodyItf(), &model_.Journal(),
                                                        domains),
            static_cast<int>(0x80004005));
  EXPECT_EQ(domains, nullptr);
  ::setenv("KyrTopComputeDomainJournal_FilterInvalidBodies", "", 1);
  KyrReadOnceHooks::ForgetAll();
  EXPECT_EQ(KyrTopJournalTools::ComputeJournalOfDomains(inputs, merged.BodyItf(), &model_.Journal(),
                                                        domains),
            0);
  KyrOrxOutput::RedirectStandardToStrings(false);
  ::unsetenv("KyrTopComputeDomainJournal_CheckValidityBodies");
  ::unsetenv("KyrTopComputeDomainJournal_FilterInvalidBodies");
  KyrReadOnceHooks::ForgetAll();
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                " **** KyrTopJournalTools::ComputeJournalOfDomains : Input Body removed **** \n"),
            std::string::npos);
  ASSERT_EQ(inputs.Size(), 1);
  EXPECT_EQ(inputs[1], first.BodyItf());
  EXPECT_NE(domains, nullptr);
  delete domains;
  removed->Release();
}

// Two input cubes whose faces are each absorbed into the faces of the same place of two output
// cubes: one absorption per output lump, each with both input lumps as first objects.
TEST_F(KyrTopDomainGraphTest, TwoLumpsIntoTwo_TwoAbsorptionsWithBothFirstObjects) {
  KyrTestBrep& first = model_.Cube();
  KyrTestBrep& second = model_.Cube();
  KyrTestBrep& left = model_.Cube();
  KyrTestBrep& right = model_.Cube();
  KyrDomain* a = DomainFixture::FirstDomain(left);
  KyrDomain* b = DomainFixture::FirstDomain(right);
  KyrBody* output = model_.Gather({a, b});
  for (size_t f = 0; f < left.Faces().size(); ++f)
    model_.Journal().Report(KyrOrxJournal::Absorption,
                            List({Itf(first.Faces()[f]), Itf(second.Faces()[f])}),
                            List({Itf(left.Faces()[f]), Itf(right.Faces()[f])}));
  std::unique_ptr<KyrOrxJournalList> domains;
  const auto items =
      RunGraph(Bodies({first.BodyItf(), second.BodyItf()}), output, model_.Journal(), domains);
  ASSERT_EQ(items.size(), 2u);
  std::vector<KyrIOrxObject*> lasts;
  for (KyrOrxJournalItem* item : items) {
    EXPECT_EQ(item->GetType(), KyrOrxJournal::Absorption);
    ASSERT_EQ(item->GetFirstObjs().Size(), 2);
    EXPECT_NE(item->GetFirstObjs().Locate(DomainFixture::FirstDomain(first)), 0);
    EXPECT_NE(item->GetFirstObjs().Locate(DomainFixture::FirstDomain(second)), 0);
    ASSERT_EQ(item->GetLastObjs().Size(), 1);
    lasts.push_back(item->GetLastObjs()[1]);
  }
  EXPECT_NE(lasts[0], lasts[1]);
  for (KyrIOrxObject* last : lasts) {
    EXPECT_TRUE(last == a || last == b);
  }
}

// An output wire made of edges of an input shell's faces is created from the shell: its Creation
// item names the shell as first object; the shell, which no output domain modifies, is deleted.
TEST_F(KyrTopDomainGraphTest, AWireFromAShell_CreationFromTheShell) {
  KyrTestBrep& brep = model_.Shell();
  KyrDomain* shell = DomainFixture::FirstDomain(brep);
  KyrDomain* wire = static_cast<KyrDomain*>(brep.MakeWire()->GetInterface());
  KyrBody* input = model_.Gather({shell});
  KyrBody* output = model_.Gather({wire});
  std::unique_ptr<KyrOrxJournalList> domains;
  const auto items = RunGraph(Bodies({input}), output, model_.Journal(), domains);
  const KyrOrxJournalItem* creation = nullptr;
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() == KyrOrxJournal::Creation) creation = item;
  }
  ASSERT_NE(creation, nullptr);
  ASSERT_EQ(creation->GetFirstObjs().Size(), 1);
  EXPECT_EQ(creation->GetFirstObjs()[1], shell);
  ASSERT_EQ(creation->GetLastObjs().Size(), 1);
  EXPECT_EQ(creation->GetLastObjs()[1], wire);
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() != KyrOrxJournal::Creation) {
      EXPECT_EQ(item->GetType(), KyrOrxJournal::Deletion);
      EXPECT_EQ(item->GetFirstObjs()[1], shell);
    }
  }
}

// With "KyrComputeDomainJournal_Inactivate_EmptyDomainJournal" on, bodies sharing every domain
// with an empty journal of cells leave no journal of domains; two empty bodies still get one.
TEST_F(KyrTopDomainGraphTest, EverythingSharedWithTheNoEmptyJournalSwitch_NoJournal) {
  KyrTestBrep& kept = model_.Cube();
  KyrBody* same = model_.Gather({DomainFixture::FirstDomain(kept)});
  ::setenv("KyrComputeDomainJournal_Inactivate_EmptyDomainJournal", "", 1);
  KyrReadOnceHooks::ForgetAll();
  std::unique_ptr<KyrOrxJournalList> domains;
  const auto none = RunGraph(Bodies({kept.BodyItf()}), same, model_.Journal(), domains);
  const bool sharedLeftNone = domains == nullptr;
  RunGraph(Bodies({model_.Gather({})}), model_.Gather({}), model_.Journal(), domains);
  ::unsetenv("KyrComputeDomainJournal_Inactivate_EmptyDomainJournal");
  KyrReadOnceHooks::ForgetAll();
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(sharedLeftNone);
  ASSERT_NE(domains, nullptr) << "both sides empty";
  std::vector<KyrOrxJournalItem*> items;
  domains->CollectItems(items, false);
  EXPECT_TRUE(items.empty());
}

namespace {
// An input shell that the graph links to no output domain (its first face modified into a face
// of a body outside the run, or into itself; its other faces untouched), beside an output shell
// the journal of cells does not speak of.
struct SurvivingImageRow {
  const char* name;
  bool keepWhenImaged;  // "KyrComputeDomainJournal_ActivateEvolution_7"
  bool imageElsewhere;  // the first face's image is a face of another body, else the face itself
  bool deleted;         // the input shell gets a Deletion item
};

void PrintTo(const SurvivingImageRow& row, std::ostream* os) { *os << row.name; }

class KyrTopDomainGraphSurvivingImageTest : public ::testing::TestWithParam<SurvivingImageRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    if (GetParam().keepWhenImaged) {
      ::setenv("KyrComputeDomainJournal_ActivateEvolution_7", "", 1);
      KyrReadOnceHooks::ForgetAll();
    }
  }
  void TearDown() override {
    ::unsetenv("KyrComputeDomainJournal_ActivateEvolution_7");
    KyrReadOnceHooks::ForgetAll();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  DomainFixture model_;
};
}  // namespace

// An input domain linked to nothing is deleted, unless the switch keeps it because one of its
// cells still has an image that exists (the cell itself does not count as its own image). The
// output shell is created from nothing either way.
TEST_P(KyrTopDomainGraphSurvivingImageTest, UnlinkedInputShell_DeletedUnlessACellLivesOn) {
  const SurvivingImageRow& row = GetParam();
  KyrTestBrep& input = model_.Shell();
  KyrTestBrep& elsewhere = model_.Shell();
  KyrTestBrep& made = model_.Shell();
  KyrDomain* shell = DomainFixture::FirstDomain(input);
  KyrDomain* madeShell = DomainFixture::FirstDomain(made);
  KyrBody* output = model_.Gather({madeShell});
  KyrCell* face = Itf(input.Faces()[0]);
  KyrCell* image = row.imageElsewhere ? Itf(elsewhere.Faces()[0]) : face;
  model_.Journal().Report(KyrOrxJournal::Modification, List({face}), List({image}));
  std::unique_ptr<KyrOrxJournalList> domains;
  const auto items = RunGraph(Bodies({input.BodyItf()}), output, model_.Journal(), domains);
  int creations = 0;
  int deletions = 0;
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() == KyrOrxJournal::Creation) {
      ++creations;
      EXPECT_EQ(item->GetFirstObjs().Size(), 0);
      ASSERT_EQ(item->GetLastObjs().Size(), 1);
      EXPECT_EQ(item->GetLastObjs()[1], madeShell);
    } else if (item->GetType() == KyrOrxJournal::Deletion) {
      ++deletions;
      ASSERT_EQ(item->GetFirstObjs().Size(), 1);
      EXPECT_EQ(item->GetFirstObjs()[1], shell);
      EXPECT_EQ(item->GetLastObjs().Size(), 0);
    } else {
      ADD_FAILURE() << "unexpected item of type " << item->GetType();
    }
  }
  EXPECT_EQ(creations, 1);
  EXPECT_EQ(deletions, row.deleted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopDomainGraphSurvivingImageTest,
    ::testing::Values(SurvivingImageRow{"SwitchOff_ImageElsewhere", false, true, true},
                      SurvivingImageRow{"SwitchOff_ImageItself", false, false, true},
                      SurvivingImageRow{"SwitchOn_ImageElsewhere", true, true, false},
                      SurvivingImageRow{"SwitchOn_ImageItself", true, false, true}),
    [](const ::testing::TestParamInfo<SurvivingImageRow>& info) { return info.param.name; });

namespace {
// An output shell that no input domain shares a cell with, whose first face (or an edge of it)
// the journal of cells names, beside an input shell the journal leaves alone.
struct CreationVetoRow {
  const char* name;
  const char* switchOn;  // a switch set for the row, or null
  enum Item { kModifiedFromOutside, kFaceKept, kEdgeKept } item;
  bool created;  // the output shell gets a Creation item
};

void PrintTo(const CreationVetoRow& row, std::ostream* os) { *os << row.name; }

class KyrTopDomainGraphCreationVetoTest : public ::testing::TestWithParam<CreationVetoRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    if (GetParam().switchOn) {
      ::setenv(GetParam().switchOn, "", 1);
      KyrReadOnceHooks::ForgetAll();
    }
  }
  void TearDown() override {
    if (GetParam().switchOn) {
      ::unsetenv(GetParam().switchOn);
      KyrReadOnceHooks::ForgetAll();
    }
    EXPECT_TRUE(NoOwedMemberMet());
  }
  DomainFixture model_;
};
}  // namespace

// A cell named by a Deletion or Keep item forbids the creation of its output domain, any other
// item only under "KyrComputeDomainJournal_InactivateEvolution_1" (its first object lying in no
// input body); only the domain's main cells (here its faces) count unless
// "KyrComputeDomainJournal_InactivateEvolution_6" is on. A forbidden domain is not written.
TEST_P(KyrTopDomainGraphCreationVetoTest, UnlinkedOutputShell_CreatedUnlessACellForbids) {
  const CreationVetoRow& row = GetParam();
  KyrTestBrep& input = model_.Shell();
  KyrTestBrep& outside = model_.Shell();
  KyrTestBrep& made = model_.Shell();
  KyrDomain* madeShell = DomainFixture::FirstDomain(made);
  KyrBody* output = model_.Gather({madeShell});
  KyrCell* face = Itf(made.Faces()[0]);
  KyrListPtrKyrCell edges;
  made.Faces()[0]->GetAllCells(edges, 1);
  ASSERT_GT(edges.Size(), 0);
  switch (row.item) {
    case CreationVetoRow::kModifiedFromOutside:
      model_.Journal().Report(KyrOrxJournal::Modification, List({Itf(outside.Faces()[0])}),
                              List({face}));
      break;
    case CreationVetoRow::kFaceKept:
      model_.Journal().ReportKeeping(face);
      break;
    case CreationVetoRow::kEdgeKept:
      model_.Journal().ReportKeeping(edges[1]);
      break;
  }
  std::unique_ptr<KyrOrxJournalList> domains;
  const auto items = RunGraph(Bodies({input.BodyItf()}), output, model_.Journal(), domains);
  int creations = 0;
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() != KyrOrxJournal::Creation) continue;
    ++creations;
    EXPECT_EQ(item->GetFirstObjs().Size(), 0);
    ASSERT_EQ(item->GetLastObjs().Size(), 1);
    EXPECT_EQ(item->GetLastObjs()[1], madeShell);
  }
  EXPECT_EQ(creations, row.created ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopDomainGraphCreationVetoTest,
    ::testing::Values(
        CreationVetoRow{"ModifiedFromOutside", nullptr, CreationVetoRow::kModifiedFromOutside,
                        true},
        CreationVetoRow{"ModifiedFromOutsideEvolution1",
                        "KyrComputeDomainJournal_InactivateEvolution_1",
                        CreationVetoRow::kModifiedFromOutside, false},
        CreationVetoRow{"FaceKept", nullptr, CreationVetoRow::kFaceKept, false},
        CreationVetoRow{"EdgeKeptMainCellsOnly", nullptr, CreationVetoRow::kEdgeKept, true},
        CreationVetoRow{"EdgeKeptEveryCellEvolution6",
                        "KyrComputeDomainJournal_InactivateEvolution_6",
                        CreationVetoRow::kEdgeKept, false}),
    [](const ::testing::TestParamInfo<CreationVetoRow>& info) { return info.param.name; });
