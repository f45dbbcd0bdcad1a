// The shell recomposition operator and its extension: the caller's lists, their declaration as
// inputs, the dump of the choices, and the run on inputs of no known kind.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrExtRecomposeShells.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrRecomposeShells.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqFace.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using Objects = std::vector<const KyrIOrxObject*>;

template <class List>
Objects Entries(const List& list) {
  Objects entries;
  for (int i = 1; i <= list.Size(); ++i) entries.push_back(list[i]);
  return entries;
}

// The object's tag in its factory, right-aligned in 7 characters as the dump writes it.
std::string Tag(const KyrIOrxObject* object) {
  char text[32];
  std::snprintf(text, sizeof text, "%7d", object->GetImpl()->GetTag());
  return text;
}

class KyrRecomposeShellsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    configuration_ = new KyrSoftwareConfiguration();
    solid_ = brep_.MakeTwoCubes();
    for (KyrVqShell* shell : solid_.shells)
      shells_.push_back(static_cast<KyrShell*>(shell->GetInterface()));
    for (KyrVqFace* face : solid_.faces)
      faces_.push_back(static_cast<KyrFace*>(face->GetInterface()));
    op_ = KyrCreateRecomposeShells(&factory_, KyrTopData(configuration_, nullptr), brep_.BodyItf());
    ASSERT_NE(op_, nullptr);
    ext_ = op_->GetRecomposeExtension();
    ASSERT_NE(ext_, nullptr);
  }
  void TearDown() override {
    if (op_) op_->Release();
    configuration_->Release();
  }

  KyrListPtrKyrShell ShellList(std::initializer_list<int> picks) const {
    KyrListPtrKyrShell list;
    for (int i : picks) list.Append(i < 0 ? nullptr : shells_[i]);
    return list;
  }
  KyrListPtrKyrFace FaceList(std::initializer_list<int> picks) const {
    KyrListPtrKyrFace list;
    for (int i : picks) list.Append(i < 0 ? nullptr : faces_[i]);
    return list;
  }
  KyrListPtrKyrCell CellList(std::initializer_list<int> picks) const {
    KyrListPtrKyrCell list;
    for (int i : picks) list.Append(i < 0 ? nullptr : faces_[i]);
    return list;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  std::vector<KyrShell*> shells_;
  std::vector<KyrFace*> faces_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrRecomposeShells* op_ = nullptr;
  KyrExtRecomposeShells* ext_ = nullptr;
};

// One list of the extension with the operator's setter that fills it from the fixture's objects
// (shells or faces, by index), and the objects those indices stand for.
struct ListRow {
  const char* name;
  std::function<void(KyrRecomposeShellsFixture&, std::initializer_list<int>)> set;
  std::function<Objects(const KyrExtRecomposeShells&)> read;
  bool ofShells;
};

class KyrRecomposeShellsLists : public KyrRecomposeShellsFixture {
 protected:
  static std::vector<ListRow> Rows();

 public:
  KyrListPtrKyrShell Shells(std::initializer_list<int> p) const { return ShellList(p); }
  KyrListPtrKyrFace Faces(std::initializer_list<int> p) const { return FaceList(p); }
  KyrListPtrKyrCell Cells(std::initializer_list<int> p) const { return CellList(p); }
  KyrRecomposeShells& Operator() const { return *op_; }
  Objects Pick(bool ofShells, std::initializer_list<int> picks) const {
    Objects objects;
    for (int i : picks)
      objects.push_back(i < 0      ? nullptr
                        : ofShells ? static_cast<const KyrIOrxObject*>(shells_[i])
                                   : static_cast<const KyrIOrxObject*>(faces_[i]));
    return objects;
  }
};

std::vector<ListRow> KyrRecomposeShellsLists::Rows() {
  using F = KyrRecomposeShellsLists;
  return {
      {"shells to keep",
       [](KyrRecomposeShellsFixture& f, std::initializer_list<int> p) {
         auto& t = static_cast<F&>(f);
         t.Operator().SetShellsToKeep(t.Shells(p));
       },
       [](const KyrExtRecomposeShells& e) { return Entries(e.GetShellsToKeep()); }, true},
      {"shells to remove",
       [](KyrRecomposeShellsFixture& f, std::initializer_list<int> p) {
         auto& t = static_cast<F&>(f);
         t.Operator().SetShellsToRemove(t.Shells(p));
       },
       [](const KyrExtRecomposeShells& e) { return Entries(e.GetShellsToRemove()); }, true},
      {"faces to keep",
       [](KyrRecomposeShellsFixture& f, std::initializer_list<int> p) {
         auto& t = static_cast<F&>(f);
         t.Operator().SetShellsToKeep(t.Faces(p));
       },
       [](const KyrExtRecomposeShells& e) { return Entries(e.GetFacesToKeep()); }, false},
      {"faces to remove",
       [](KyrRecomposeShellsFixture& f, std::initializer_list<int> p) {
         auto& t = static_cast<F&>(f);
         t.Operator().SetShellsToRemove(t.Faces(p));
       },
       [](const KyrExtRecomposeShells& e) { return Entries(e.GetFacesToRemove()); }, false},
      {"cells to keep",
       [](KyrRecomposeShellsFixture& f, std::initializer_list<int> p) {
         auto& t = static_cast<F&>(f);
         t.Operator().SetCellsToKeep(t.Cells(p));
       },
       [](const KyrExtRecomposeShells& e) { return Entries(e.GetCellsToKeep()); }, false},
      {"cells to remove",
       [](KyrRecomposeShellsFixture& f, std::initializer_list<int> p) {
         auto& t = static_cast<F&>(f);
         t.Operator().SetCellsToRemove(t.Cells(p));
       },
       [](const KyrExtRecomposeShells& e) { return Entries(e.GetCellsToRemove()); }, false},
  };
}

// Each setter fills its own list only, replaces what a first call gave instead of appending to
// it, and keeps nothing of the caller's list (the other lists stay empty).
TEST_F(KyrRecomposeShellsLists, Setters_ReplaceTheirOwnListByACopy) {
  const std::vector<ListRow> rows = Rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE(rows[r].name);
    rows[r].set(*this, {0, 1});
    rows[r].set(*this, {1});
    EXPECT_EQ(rows[r].read(*ext_), Pick(rows[r].ofShells, {1}));
    for (size_t other = 0; other < rows.size(); ++other) {
      if (other != r) {
        EXPECT_EQ(rows[other].read(*ext_), Objects{}) << rows[other].name;
      }
    }
    rows[r].set(*this, {});
    EXPECT_EQ(rows[r].read(*ext_), Objects{});
  }
}

// The extension's setters copy: emptying the caller's list afterwards changes nothing.
TEST_F(KyrRecomposeShellsFixture, ExtensionSetters_KeepTheirCopyWhenTheCallerListChanges) {
  KyrListPtrKyrShell shells = ShellList({0, 1});
  KyrListPtrKyrFace faces = FaceList({2});
  KyrListPtrKyrCell cells = CellList({3});
  ext_->SetShellsToRemove(shells);
  ext_->SetShellsToKeep(faces);
  ext_->SetCellsToRemove(cells);
  shells.RemoveAll();
  faces.RemoveAll();
  cells.Append(faces_[4]);
  EXPECT_EQ(ext_->GetShellsToRemove().Size(), 2);
  EXPECT_EQ(ext_->GetFacesToKeep().Size(), 1);
  EXPECT_EQ(Entries(ext_->GetCellsToRemove()), Objects{faces_[3]});
}

// The body is a copy-mode input; every non-null entry of the six lists is a no-copy-mode input
// object, in the order of the lists; nothing else is declared.
TEST_F(KyrRecomposeShellsFixture, Declaration_BodyCopyModeAndListsNoCopyModeInListOrder) {
  op_->SetCellsToRemove(CellList({5}));
  op_->SetCellsToKeep(CellList({4, -1}));
  op_->SetShellsToRemove(FaceList({3}));
  op_->SetShellsToKeep(FaceList({2}));
  op_->SetShellsToRemove(ShellList({-1, 1}));
  op_->SetShellsToKeep(ShellList({0}));
  op_->RequireDefinitionOfInputAndOutputObjects();
  EXPECT_TRUE(op_->IsFullyDefinedForInputAndOutputObjects());
  KyrTopCheckJournalData* record = ext_->GetTopCheckJournalData(false);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(Entries(record->copyModeInputBodies), Objects{brep_.BodyItf()});
  EXPECT_EQ(record->noCopyModeInputBodies.Size(), 0);
  EXPECT_EQ(record->copyModeInputObjects.Size(), 0);
  EXPECT_EQ(record->otherInputObjects.Size(), 0);
  const Objects expected = {shells_[0], shells_[1], faces_[2], faces_[3], faces_[4], faces_[5]};
  EXPECT_EQ(Entries(record->noCopyModeInputObjects), expected);
}

// The dump of the choices, through the operator (no engine exists before an exact run).
TEST_F(KyrRecomposeShellsFixture, Dump_WritesTheChoicesWithTheirTags) {
  ASSERT_NE(Tag(shells_[0]), Tag(shells_[1])) << "the dump tells entries apart by their tags";
  ASSERT_NE(Tag(faces_[3]), Tag(faces_[4]));
  struct Row {
    const char* name;
    std::function<void()> choose;
    std::function<std::string()> lists;
    const char* mode;
  };
  const std::string noShells = " No Shell to keep \n\n No Shell to remove\n\n";
  const Row rows[] = {
      {"nothing chosen", [] {}, [&] { return noShells; }, " DISABLED "},
      {"every list and the mode",
       [&] {
         op_->SetShellsToKeep(ShellList({0, -1}));
         op_->SetShellsToRemove(ShellList({1}));
         op_->SetShellsToKeep(FaceList({2}));
         op_->SetShellsToRemove(FaceList({3, 4}));
         op_->SetCellsToKeep(CellList({5}));
         op_->SetCellsToRemove(CellList({6}));
         op_->RemoveInternalShells();
       },
       [&] {
         return " 2 Shell(s) to keep :\n Shell[ 1] - Tag = " + Tag(shells_[0]) + "\n\n" +
                " 1 Shell(s) to remove :\n Shell[ 1] - Tag = " + Tag(shells_[1]) + "\n\n" +
                " 1 Face(s) to keep :\n Face[ 1] - Tag = " + Tag(faces_[2]) + "\n\n" +
                " 2 Face(s) to remove :\n Face[ 1] - Tag = " + Tag(faces_[3]) +
                "\n Face[ 2] - Tag = " + Tag(faces_[4]) + "\n\n" +
                " 1 Cell(s) to keep :\n Cell[ 1] - Tag = " + Tag(faces_[5]) + "\n\n" +
                " 1 Cell(s) to remove :\n Cell[ 1] - Tag = " + Tag(faces_[6]) + "\n\n";
       },
       " ENABLED "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.choose();
    KyrOrxOutput out;
    op_->Dump(out);
    const std::string expected =
        "========================\nKyrExtRecomposeShells: \n"
        "Input Body : Tag = " +
        Tag(brep_.BodyItf()) + "\n\n" + row.lists() + " Remove Internal Shells Mode : " + row.mode +
        "\n\n========================\n";
    EXPECT_EQ(out.GetText(), expected);
  }
}

// Without input body the declaration holds no input, which counts as exact inputs: the run takes
// the exact recomposition, whose engine refuses a missing body, and the extension is not marked
// as run. No engine was made, so there is no conflict to report.
TEST(KyrRecomposeShells, RunWithoutInputBody_TakesTheExactRunAndNoConflict) {
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrRecomposeShells* op =
      KyrCreateRecomposeShells(&factory, KyrTopData(configuration, nullptr), nullptr);
  ASSERT_NE(op, nullptr);
  ForgetOwedMembersMet();
  // The recomposition engine needs an input body: the engine's internal error.
  EXPECT_THROW(op->RunOperator(), KyrSubdInternalError);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_FALSE(op->GetRecomposeExtension()->IsRun());
  EXPECT_EQ(op->GetResult(), nullptr);
  KyrOrxOutput out;
  op->Dump(out);
  EXPECT_NE(out.GetText().find("Input Body :  No \n"), std::string::npos) << out.GetText();

  KyrShell* including = reinterpret_cast<KyrShell*>(op);
  KyrShell* included = including;
  EXPECT_EQ(op->GetConflictingShells(including, included), 0);
  EXPECT_EQ(including, nullptr);
  EXPECT_EQ(included, nullptr);
  op->Release();
  configuration->Release();
}

// An operator whose extension could not be allocated refuses every member that needs it with
// the engine's internal error.
TEST(KyrRecomposeShells, WithoutExtension_MembersRaiseTheInternalError) {
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrOrxPoolStats::FailNextAllocations(1);
  KyrRecomposeShells* op =
      KyrCreateRecomposeShells(&factory, KyrTopData(configuration, nullptr), nullptr);
  ASSERT_NE(op, nullptr);
  ASSERT_EQ(op->GetRecomposeExtension(), nullptr);
  const KyrListPtrKyrShell shells;
  const KyrListPtrKyrFace faces;
  const KyrListPtrKyrCell cells;
  KyrOrxOutput out;
  const std::pair<const char*, std::function<void()>> members[] = {
      {"SetShellsToKeep(shells)", [&] { op->SetShellsToKeep(shells); }},
      {"SetShellsToRemove(shells)", [&] { op->SetShellsToRemove(shells); }},
      {"SetShellsToKeep(faces)", [&] { op->SetShellsToKeep(faces); }},
      {"SetShellsToRemove(faces)", [&] { op->SetShellsToRemove(faces); }},
      {"SetCellsToKeep", [&] { op->SetCellsToKeep(cells); }},
      {"SetCellsToRemove", [&] { op->SetCellsToRemove(cells); }},
      {"RemoveInternalShells", [&] { op->RemoveInternalShells(); }},
      {"Dump", [&] { op->Dump(out); }},
      {"RunOperator", [&] { op->RunOperator(); }},
  };
  for (const auto& [name, call] : members)
    EXPECT_EQ(KyrTestModel::SubdCodeOf(call), 0x2000du) << name;
  op->Release();
  configuration->Release();
}

// The exact run on the two cubes: the shells chosen to be kept (by shell or by face) keep their
// volumes in the output body, the others' volumes are not in it; no conflict, and the dump of
// the engine lists the selections and both bodies.
struct ExactRunRow {
  const char* name;
  std::function<void(KyrRecomposeShells&, const std::vector<KyrShell*>&,
                     const std::vector<KyrFace*>&)>
      choose;
  std::vector<int> keptVolumes;  // indices of the input volumes in the output body
  const char* selections;        // the selection lines of the dump, in shell order
  /// Names the row in the test output.
  friend void PrintTo(const ExactRunRow& row, std::ostream* os) { *os << row.name; }
};

class KyrRecomposeShellsExactRun : public KyrRecomposeShellsFixture,
                                   public ::testing::WithParamInterface<ExactRunRow> {};

TEST_P(KyrRecomposeShellsExactRun, KeptShellsKeepTheirVolumes) {
  const ExactRunRow& row = GetParam();
  row.choose(*op_, shells_, faces_);
  ForgetOwedMembersMet();
  ASSERT_EQ(op_->RunOperator(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_TRUE(ext_->IsRun());
  KyrShell* including = nullptr;
  KyrShell* included = nullptr;
  EXPECT_EQ(op_->GetConflictingShells(including, included), 0);
  EXPECT_EQ(including, nullptr);
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_NE(result, brep_.BodyItf());
  std::vector<KyrVqVolume*> volumes;
  KyrVqBodyIterator walk(KyrOrxTopologyImpl::GetImplementVqBody(result));
  while (KyrVqVolume* volume = walk.NextVolume()) volumes.push_back(volume);
  std::vector<KyrVqVolume*> expected;
  for (int i : row.keptVolumes) expected.push_back(solid_.volumes[i]);
  EXPECT_EQ(volumes, expected);

  KyrOrxOutput out;
  op_->Dump(out);
  const std::string text = out.GetText();
  const std::string head = std::string(95, '=') + "\n KyrVqRecomposeShells\n" +
                           std::string(95, '-') + "\n * Shell selections:\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  std::string lines;
  for (std::size_t i = 0; row.selections[i]; ++i) {
    const char c = row.selections[i];
    lines += "    " + Tag(shells_[i]) + (c == 'K' || c == 'k' ? " Keep  " : " Remove");
    if (c == 'K' || c == 'R') lines += " (set as input)";
    lines += "\n";
  }
  EXPECT_EQ(text.substr(head.size(), lines.size()), lines);
  EXPECT_NE(text.find(" * OutputBody :\nB " + Tag(result)), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrRecomposeShellsExactRun,
    ::testing::Values(
        // Capital letters: the shell was given; small ones: the default selection.
        ExactRunRow{"NothingGiven", [](auto&, const auto&, const auto&) {}, {0, 1}, "kk"},
        ExactRunRow{"KeepTheFirstByAFace",
                    [](KyrRecomposeShells& op, const auto&, const std::vector<KyrFace*>& faces) {
                      KyrListPtrKyrFace list;
                      list.Append(faces[0]);
                      op.SetShellsToKeep(list);
                    },
                    {0},
                    "Kr"},
        ExactRunRow{"RemoveTheSecond",
                    [](KyrRecomposeShells& op, const std::vector<KyrShell*>& shells, const auto&) {
                      KyrListPtrKyrShell list;
                      list.Append(shells[1]);
                      op.SetShellsToRemove(list);
                    },
                    {0},
                    "kR"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A hollow box [0, 3]^3 whose void is the box [1, 2]^3 (an inner shell of the outer box's
// volume, made of the void box's faces reversed), with the solid box [1.2, 1.8]^3 in the void:
// removing the inner shells fills the void over the inner solid, a conflict.
class KyrRecomposeShellsHollow : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    configuration_ = new KyrSoftwareConfiguration();
    // The inner solid comes first: its volume, kept whole, is met before the conflict.
    kept_ = brep_.MakeClosedBox(KyrMathPoint(1.2, 1.2, 1.2), KyrMathPoint(1.8, 1.8, 1.8));
    outer_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 3, 3));
    KyrTestBrep voidBox(factory_);
    const KyrTestBrep::Solid cavity = voidBox.MakeClosedBox(KyrMathPoint(1, 1, 1),
                                                            KyrMathPoint(2, 2, 2));
    inner_ = brep_.Body()->CreateShellInContainer(-1);
    for (KyrVqFace* face : cavity.faces) inner_->AddCellImpl(face, -1);
    outer_.volumes[0]->AddDomain(static_cast<KyrDomain*>(inner_->GetInterface()), -1);
    op_ = KyrCreateRecomposeShells(&factory_, KyrTopData(configuration_, nullptr), brep_.BodyItf());
  }
  void TearDown() override {
    op_->Release();
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid outer_;
  KyrTestBrep::Solid kept_;
  KyrVqShell* inner_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrRecomposeShells* op_ = nullptr;
};

TEST_F(KyrRecomposeShellsHollow, RemoveInternalShells_ConflictNamesBothShellsAndKeepsTheInput) {
  op_->RemoveInternalShells();
  ForgetOwedMembersMet();
  ASSERT_EQ(op_->RunOperator(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op_->GetResult(), nullptr);
  KyrShell* including = nullptr;
  KyrShell* included = nullptr;
  ASSERT_EQ(op_->GetConflictingShells(including, included), 1);
  EXPECT_EQ(including, inner_->GetInterface());
  EXPECT_EQ(included, kept_.shells[0]->GetInterface());
  // The input volumes stay in their factory and in the input body.
  for (KyrVqVolume* volume : {outer_.volumes[0], kept_.volumes[0]}) {
    EXPECT_EQ(volume->GetContainer(), outer_.volumes[0]->GetContainer());
    EXPECT_FALSE(volume->IsBeingRemoved());
  }
  std::vector<KyrVqVolume*> volumes;
  KyrVqBodyIterator walk(brep_.Body());
  while (KyrVqVolume* volume = walk.NextVolume()) volumes.push_back(volume);
  EXPECT_EQ(volumes, (std::vector<KyrVqVolume*>{kept_.volumes[0], outer_.volumes[0]}));

  KyrOrxOutput out;
  op_->Dump(out);
  EXPECT_NE(out.GetText().find(" * Conflict between shells : " + Tag(including) +
                               " (including) and " + Tag(included) + " (included)\n"),
            std::string::npos)
      << out.GetText();
}

}  // namespace

namespace {

// The generic recomposition on the two cubes: nothing given copies the body; keeping the first
// cube's shell (by a face) gives a body whose only volume is the first cube's.
using KyrRecomposeShellsGeneric = KyrRecomposeShellsFixture;

TEST_F(KyrRecomposeShellsGeneric, NothingGiven_ACopyOfTheBody) {
  ForgetOwedMembersMet();
  ASSERT_EQ(ext_->RunGenericOperator(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrBody* result = ext_->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, brep_.BodyItf());
  EXPECT_GT(result->GetNbDomains(), 0);
}

TEST_F(KyrRecomposeShellsGeneric, KeepTheFirstShellByAFace_OnlyItsVolume) {
  op_->SetShellsToKeep(FaceList({0}));
  ForgetOwedMembersMet();
  ASSERT_EQ(ext_->RunGenericOperator(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrBody* result = ext_->GetResult();
  ASSERT_NE(result, nullptr);
  std::vector<KyrVqVolume*> volumes;
  KyrVqBodyIterator walk(KyrOrxTopologyImpl::GetImplementVqBody(result));
  while (KyrVqVolume* volume = walk.NextVolume()) volumes.push_back(volume);
  EXPECT_EQ(volumes, (std::vector<KyrVqVolume*>{solid_.volumes[0]}));
}

// A body whose only shell is in no volume has nothing to recompose: the run fails.
TEST(KyrRecomposeShellsGenericRun, ShellsWithoutVolumes_Fails) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeOpenShell();
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrRecomposeShells* op =
      KyrCreateRecomposeShells(&factory, KyrTopData(configuration, nullptr), brep.BodyItf());
  ForgetOwedMembersMet();
  EXPECT_EQ(op->GetRecomposeExtension()->RunGenericOperator(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op->GetRecomposeExtension()->GetResult(), nullptr);
  op->Release();
  configuration->Release();
}

// Filling the void of the hollow box over the solid inside it: the void's box holds the solid's
// box, so the generic run refuses.
TEST_F(KyrRecomposeShellsHollow, GenericRemoveInternalShells_TheBoxTestRefuses) {
  op_->RemoveInternalShells();
  ForgetOwedMembersMet();
  EXPECT_EQ(op_->GetRecomposeExtension()->RunGenericOperator(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op_->GetRecomposeExtension()->GetResult(), nullptr);
}

}  // namespace
