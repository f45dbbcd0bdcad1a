// Journal completion from bodies: the keeping and deletion items added for deletion and keep
// bodies that keep, lose or gain cells against the result, on solids (faces only), a skin kept
// (faces and border edges) and a wire (edges and end vertices); the items the journal already
// holds; the completion from followed cells; and the type 3 journal completion at the default
// levels, which runs this completion.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "CompleteJournalFromReportableCells.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalCompletion.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdPrivateExported.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqCompleteJournalUsingBodies.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqJournalCompletion.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

constexpr int kModification = KyrOrxJournal::Modification;
constexpr int kDeletion = KyrOrxJournal::Deletion;
constexpr int kKeep = KyrOrxJournal::Keep;

// An item as the tests read it: type, then first objects by name.
struct ItemView {
  int type;
  std::set<std::string> firsts;
  bool operator==(const ItemView& o) const { return type == o.type && firsts == o.firsts; }
};
std::ostream& operator<<(std::ostream& os, const ItemView& v) {
  os << "{" << v.type << " [";
  for (const std::string& s : v.firsts) os << s << " ";
  return os << "]}";
}
ItemView Del(std::set<std::string> names) { return {kDeletion, std::move(names)}; }
ItemView Keep(const std::string& name) { return {kKeep, {name}}; }
std::vector<ItemView> Keeps(const std::vector<std::string>& names) {
  std::vector<ItemView> views;
  for (const std::string& n : names) views.push_back(Keep(n));
  return views;
}

// Models in one factory: cubes A and B (faces "a0".."a5", "b0".."b5"), an open shell S (faces
// "s0".."s4"; its border edges "sE0".."sE3", its other edges "sI0".."sI7") and a wire W (edges
// "w0".."w2", vertices "wv0".."wv3" along the wire). Bodies are made from their domains, so one
// domain can sit in several bodies.
class Models {
 public:
  Models() {
    a_ = aBrep_.MakeClosedCube();
    b_ = bBrep_.MakeClosedCube();
    shell_ = sBrep_.MakeOpenShell();
    wire_ = wBrep_.MakeWire();
    for (int i = 0; i < 6; ++i) {
      Name(a_.faces[static_cast<size_t>(i)], "a" + std::to_string(i));
      Name(b_.faces[static_cast<size_t>(i)], "b" + std::to_string(i));
    }
    for (int i = 0; i < shell_->GetNbFaces(); ++i)
      Name(shell_->GetFaceImpl(i + 1), "s" + std::to_string(i));
    NameShellEdges();
    const KyrMathPoint corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
    for (int i = 0; i < 4; ++i) Name(wBrep_.Vertex(corners[i]), "wv" + std::to_string(i));
    for (int i = 0; i < 3; ++i)
      Name(wBrep_.Edge(corners[i], corners[i + 1]), "w" + std::to_string(i));
  }
  // A new body holding the domains named by the letters of `domains`: 'A', 'B' (lumps), 'S'
  // (the open shell), 'W' (the wire).
  KyrBody* Body(const std::string& domains) {
    KyrVqBody* body = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    for (char d : domains) {
      KyrVqTopology* domain = d == 'A'   ? static_cast<KyrVqTopology*>(a_.lump)
                              : d == 'B' ? static_cast<KyrVqTopology*>(b_.lump)
                              : d == 'S' ? static_cast<KyrVqTopology*>(shell_)
                                         : static_cast<KyrVqTopology*>(wire_);
      body->AddDomain(static_cast<KyrDomain*>(domain->GetInterface()), 3);
    }
    return static_cast<KyrBody*>(body->GetInterface());
  }
  std::string NameOf(KyrIOrxObject* object) const {
    auto it = names_.find(object);
    return it == names_.end() ? "?" : it->second;
  }
  KyrIOrxObject* Object(const std::string& name) const {
    for (const auto& [object, n] : names_)
      if (n == name) return object;
    return nullptr;
  }
  std::vector<ItemView> Views(const KyrOrxJournalList& journal) const {
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items, true);
    std::vector<ItemView> views;
    for (KyrOrxJournalItem* item : items) {
      ItemView v{item->GetType(), {}};
      for (KyrIOrxObject* o : item->GetFirstObjs()) v.firsts.insert(NameOf(o));
      views.push_back(v);
    }
    return views;
  }

 private:
  void Name(KyrVqTopology* object, const std::string& name) {
    names_[object->GetInterface()] = name;
  }
  // The edges of the open shell used by one face only are its border (around the missing face
  // x = 1); they are named in the order the shell's faces meet them.
  void NameShellEdges() {
    std::map<KyrVqEdge*, int> uses;
    std::vector<KyrVqEdge*> order;
    for (int i = 1; i <= shell_->GetNbFaces(); ++i) {
      for (KyrVqLoop* loop : KyrTestBrep::Loops(shell_->GetFaceImpl(i))) {
        const int n = loop->GetNbCellUses();
        for (int j = 1; j <= n; ++j) {
          KyrVqEdge* edge = static_cast<KyrVqEdge*>(loop->GetCellImpl(j));
          if (uses[edge]++ == 0) order.push_back(edge);
        }
      }
    }
    int border = 0;
    int inner = 0;
    for (KyrVqEdge* edge : order)
      Name(edge,
           uses[edge] == 1 ? "sE" + std::to_string(border++) : "sI" + std::to_string(inner++));
  }

  KyrGeoFactory factory_;
  KyrTestBrep aBrep_{factory_};
  KyrTestBrep bBrep_{factory_};
  KyrTestBrep sBrep_{factory_};
  KyrTestBrep wBrep_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
  KyrVqShell* shell_ = nullptr;
  KyrVqWire* wire_ = nullptr;
  std::map<KyrIOrxObject*, std::string> names_;
};

// A journal entry: type, first objects, last objects (by name), active or not.
struct Entry {
  int type;
  std::vector<std::string> firsts;
  std::vector<std::string> lasts;
  bool active = true;
};

// A row: the domains of each deletion body and each keep body, of the result ("" for none),
// the journal, and the items the completion adds (compared as sets of items per type, deletion
// items by their whole set of objects).
struct BodiesCase {
  const char* name;
  std::vector<std::string> deletions;
  std::vector<std::string> keeps;
  std::string result;
  std::vector<Entry> journal;
  std::vector<ItemView> added;
};
void PrintTo(const BodiesCase& c, std::ostream* os) { *os << c.name; }

const std::set<std::string> kFacesA = {"a0", "a1", "a2", "a3", "a4", "a5"};
const std::set<std::string> kFacesB = {"b0", "b1", "b2", "b3", "b4", "b5"};

const BodiesCase kBodiesCases[] = {
    // Solids report faces only.
    {"DeletionLosesAll_OneDeletionOfItsFaces", {"A"}, {}, "B", {}, {Del(kFacesA)}},
    {"DeletionWithoutResult_OneDeletionOfItsFaces", {"A"}, {}, "", {}, {Del(kFacesA)}},
    {"DeletionKeepsAll_NothingAdded", {"A"}, {}, "A", {}, {}},
    {"DeletionLosesOneLump_DeletionOfThatLumpsFaces", {"AB"}, {}, "A", {}, {Del(kFacesB)}},
    {"DeletionResultGainsLump_NothingAdded", {"A"}, {}, "AB", {}, {}},
    {"KeepKeepsAll_OneKeepPerFace",
     {},
     {"A"},
     "A",
     {},
     Keeps({"a0", "a1", "a2", "a3", "a4", "a5"})},
    {"KeepLosesAll_NothingAdded", {}, {"A"}, "B", {}, {}},
    {"KeepLosesOneLump_KeepsOnlyTheOther",
     {},
     {"AB"},
     "A",
     {},
     Keeps({"a0", "a1", "a2", "a3", "a4", "a5"})},
    {"KeepResultGainsLump_KeepsOnlyItsOwn",
     {},
     {"A"},
     "AB",
     {},
     Keeps({"a0", "a1", "a2", "a3", "a4", "a5"})},
    {"DeletionAndKeep_KeepsThenDeletion",
     {"A"},
     {"B"},
     "B",
     {},
     [] {
       std::vector<ItemView> v = Keeps({"b0", "b1", "b2", "b3", "b4", "b5"});
       v.push_back(Del(kFacesA));
       return v;
     }()},
    // What the journal already says.
    {"AccountedFacesNotDeletedAgain",
     {"A"},
     {},
     "B",
     {{kModification, {"a0"}, {"b0"}},
      {KyrOrxJournal::Subdivision, {"a1"}, {"b1", "b2"}},
      {KyrOrxJournal::Absorption, {"a2"}, {"b3"}},
      {kDeletion, {"a3"}, {}}},
     {Del({"a4", "a5"})}},
    {"InactiveItemAccountsForNothing",
     {"A"},
     {},
     "B",
     {{kModification, {"a0", "a1", "a2", "a3", "a4"}, {"b0"}, false}},
     {Del(kFacesA)}},
    {"KeptFaceNotKeptAgain",
     {},
     {"A"},
     "A",
     {{kKeep, {"a2"}, {"a2"}}},
     Keeps({"a0", "a1", "a3", "a4", "a5"})},
    {"CreationAccountsForNothing",
     {"A"},
     {},
     "B",
     {{KyrOrxJournal::Creation, {"a0"}, {"b0"}}},
     {Del(kFacesA)}},
    // A skin reports faces and border edges, never inner edges nor vertices.
    {"SkinKept_FacesAndBorderEdges",
     {},
     {"S"},
     "S",
     {},
     Keeps({"s0", "s1", "s2", "s3", "s4", "sE0", "sE1", "sE2", "sE3"})},
    // A wire reports edges and its end vertices.
    {"WireDeleted_EdgesThenEndVertices",
     {"W"},
     {},
     "",
     {},
     {Del({"w0", "w1", "w2"}), Del({"wv0", "wv3"})}},
    {"WireKept_EdgesAndEndVertices", {}, {"W"}, "W", {}, Keeps({"w0", "w1", "w2", "wv0", "wv3"})},
    // A body of a solid and a wire: the solid's edges and vertices bound two faces or several
    // edges, and are not reported.
    {"SolidAndWireKept_FacesWireEdgesAndEndVertices",
     {},
     {"AW"},
     "AW",
     {},
     Keeps({"a0", "a1", "a2", "a3", "a4", "a5", "w0", "w1", "w2", "wv0", "wv3"})},
};

class KyrVqCompleteJournalUsingBodiesCases : public ::testing::TestWithParam<BodiesCase> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  void TearDown() override { configuration_->Release(); }
  KyrListPtrKyrBody Bodies(const std::vector<std::string>& domains) {
    KyrListPtrKyrBody list;
    for (const std::string& d : domains) list.Append(models_.Body(d));
    return list;
  }
  KyrListPtrKyrIOrxObject Objects(const std::vector<std::string>& names) const {
    KyrListPtrKyrIOrxObject list;
    for (const std::string& n : names) list.Append(models_.Object(n));
    return list;
  }
  Models models_;
  KyrSoftwareConfiguration* configuration_ =
      new KyrSoftwareConfiguration(KyrSoftwareConfiguration::GetCurrentLevel());
};

// Keeping items are compared as a set (their order is the scan's), deletion items in order.
TEST_P(KyrVqCompleteJournalUsingBodiesCases, Complete_AddsExpectedItems) {
  const BodiesCase& c = GetParam();
  KyrOrxJournalList journal(configuration_);
  for (const Entry& e : c.journal) {
    KyrOrxJournalItem* item = journal.Report(e.type, Objects(e.firsts), Objects(e.lasts));
    if (!e.active) item->SetActiveMode(0);
  }
  const size_t before = models_.Views(journal).size();
  KyrListPtrKyrBody deletions = Bodies(c.deletions);
  KyrListPtrKyrBody keeps = Bodies(c.keeps);
  KyrVqCompleteJournalUsingBodies(journal, deletions, keeps,
                                  c.result.empty() ? nullptr : models_.Body(c.result));

  const std::vector<ItemView> views = models_.Views(journal);
  ASSERT_GE(views.size(), before);
  std::vector<ItemView> added(views.begin() + static_cast<long>(before), views.end());
  auto split = [](const std::vector<ItemView>& items, std::set<std::string>& kept,
                  std::vector<ItemView>& others) {
    for (const ItemView& v : items) {
      if (v.type == kKeep && v.firsts.size() == 1) {
        EXPECT_TRUE(kept.insert(*v.firsts.begin()).second) << "kept twice: " << v;
      } else {
        others.push_back(v);
      }
    }
  };
  std::set<std::string> keptGot, keptWant;
  std::vector<ItemView> othersGot, othersWant;
  split(added, keptGot, othersGot);
  split(c.added, keptWant, othersWant);
  EXPECT_EQ(keptGot, keptWant);
  EXPECT_EQ(othersGot, othersWant);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, KyrVqCompleteJournalUsingBodiesCases,
                         ::testing::ValuesIn(kBodiesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The completion from followed cells: kept cells of the result not kept yet get keeping items;
// deleted cells neither in the result nor accounted for get one deletion item.
TEST(KyrVqCompleteJournalUsingFollowedCells, KeepsAndDeletion_SkipWhatTheJournalSays) {
  Models models;
  KyrSoftwareConfiguration* configuration =
      new KyrSoftwareConfiguration(KyrSoftwareConfiguration::GetCurrentLevel());
  {
    KyrOrxJournalList journal(configuration);
    KyrListPtrKyrIOrxObject firsts;
    firsts.Append(models.Object("a2"));
    journal.Report(kModification, firsts, firsts);
    KyrListPtrKyrIOrxObject kept;
    kept.Append(models.Object("a4"));
    journal.Report(kKeep, kept, kept);
    auto table = [&](const std::vector<std::string>& names) {
      KyrCellHashTable t;
      for (const std::string& n : names) t.Insert(dynamic_cast<KyrCell*>(models.Object(n)));
      return t;
    };
    KyrVqCompleteJournalUsingFollowedCells(journal, table({"a0", "a1", "a2"}),
                                           table({"a3", "a4", "a5"}), table({"a1", "a3", "a4"}));
    const std::vector<ItemView> views = models.Views(journal);
    ASSERT_EQ(views.size(), 4u);
    EXPECT_EQ(views[2], Keep("a3"));
    EXPECT_EQ(views[3], Del({"a0"}));
  }
  configuration->Release();
}

// The engine's exported entry takes the deletion bodies first and the keep bodies second.
TEST(KyrVqCompleteJournalUsingBodies, ExportedEntry_DeletionBodiesThenKeepBodies) {
  Models models;
  KyrSoftwareConfiguration* configuration =
      new KyrSoftwareConfiguration(KyrSoftwareConfiguration::GetCurrentLevel());
  {
    KyrOrxJournalList journal(configuration);
    KyrListPtrKyrBody deletions;
    deletions.Append(models.Body("AB"));
    KyrListPtrKyrBody keeps;
    keeps.Append(models.Body("A"));
    KyrSubdPrivateExported::CompleteJournalWithDeleteAndKeepItems(journal, deletions, keeps,
                                                                  models.Body("A"));
    std::vector<ItemView> views = models.Views(journal);
    ASSERT_EQ(views.size(), 7u);
    EXPECT_EQ(views.back(), Del(kFacesB));
    views.pop_back();
    std::set<std::string> kept;
    for (const ItemView& v : views) {
      EXPECT_EQ(v.type, kKeep);
      kept.insert(v.firsts.begin(), v.firsts.end());
    }
    EXPECT_EQ(kept, kFacesA);
  }
  configuration->Release();
}

// At the default levels the type 3 journal completion runs this completion: the input cube's
// faces gone from the old output are deleted in one item, and a cube still in the output adds
// nothing.
TEST(KyrVqCompleteJournalUsingBodies, Type3JournalCompletionAtDefaultLevels_RunsIt) {
  for (const char* output : {"B", "A"}) {
    SCOPED_TRACE(output);
    Models models;
    KyrSoftwareConfiguration* configuration =
        new KyrSoftwareConfiguration(KyrSoftwareConfiguration::GetCurrentLevel());
    {
      KyrOrxJournalList journal(configuration);
      std::unique_ptr<KyrOrxJournalCompletion> completion(
          new KyrVqJournalCompletion(configuration));
      completion->SetBody(models.Body("A"));
      completion->SetOldOutput(models.Body(output));
      completion->SetJournal(&journal);
      completion->SetJournalIsModifiable(1);
      completion->SetOperationType(KyrOrxJournalCompletion::kDeletionAndKeepCompletion);
      completion->Run();
      EXPECT_EQ(models.Views(journal), std::string(output) == "B"
                                           ? std::vector<ItemView>{Del(kFacesA)}
                                           : std::vector<ItemView>{});
    }
    configuration->Release();
  }
}

}  // namespace
