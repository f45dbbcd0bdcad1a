// The bounding face's answers about its shells: which shells bound it, which one the running
// operation works on, its orientation against the operand's material, and the shells it shares
// with another face.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

class Face : public KyrSubdFaceSurface {
 public:
  void SetShells(KyrVqShell* left, KyrVqShell* right) {
    _LeftShell = left;
    _RightShell = right;
  }
  ~Face() override {
    SetShells(nullptr, nullptr);
    PreDeleteClean();
  }
};

class KyrSubdBoundingFaceShellsTest : public ::testing::Test {
 protected:
  KyrVqShell* NewShell() {
    return KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  }
  KyrGeoFactory factory_;
};

}  // namespace

TEST_F(KyrSubdBoundingFaceShellsTest, FaceInTwoShells_HasNoSingleShellAndIsBoundedByBoth) {
  Face f;
  KyrVqShell* first = NewShell();
  KyrVqShell* second = NewShell();
  KyrVqShell* absent = NewShell();
  EXPECT_EQ(f.IsBoundedByShell(first, 0), KyrSubdBooleanFalse);  // empty upward topology
  f.GetUpwardTopology().Append(first, 1);
  EXPECT_EQ(f.IsBoundedByShell(first, 1), KyrSubdBooleanTrue);
  f.GetUpwardTopology().Append(second, 0);

  EXPECT_EQ(CodeOf([&] { f.RetrieveShell(); }), kAbort);
  EXPECT_EQ(f.GetHighestDomain(), nullptr);
  for (KyrVqShell* shell : {first, second}) {
    EXPECT_EQ(f.IsBoundedByShell(shell, 1), KyrSubdBooleanFalse);
    EXPECT_EQ(f.IsBoundedByShell(shell, 0), KyrSubdBooleanTrue);
  }
  EXPECT_EQ(f.IsBoundedByShell(absent, 0), KyrSubdBooleanFalse);
  EXPECT_EQ(CodeOf([&] { f.IsBoundedByShell(nullptr, 0); }), kAbort);

  Face g;
  g.GetUpwardTopology().Append(absent, 1);
  g.GetUpwardTopology().Append(second, 1);
  KyrVqShell* common = nullptr;
  EXPECT_EQ(f.RetrieveCommonShells(&g, common), 1);
  EXPECT_EQ(common, second);
  Face h;
  common = nullptr;
  EXPECT_EQ(f.RetrieveCommonShells(&h, common), 0);
  EXPECT_EQ(common, nullptr);  // untouched without a common shell
  EXPECT_EQ(CodeOf([&] { f.RetrieveCommonShells(nullptr, common); }), kAbort);

  f.SetShellsTouched(KyrSubdBooleanTrue);
  EXPECT_TRUE(first->IsTouched());
  EXPECT_TRUE(second->IsTouched());
  EXPECT_FALSE(absent->IsTouched());
  f.SetShellsTouched(KyrSubdBooleanFalse);
  EXPECT_FALSE(first->IsTouched());
}

// The operand shell and the orientation against the material, for the side shells of the face
// and what the session fixes.
struct OperandRow {
  const char* name;
  bool left, right;         // which side shells are set
  int current;              // session's operand shell: 0 none, 1 left, 2 right, 3 another
  int singleA, singleB;     // single inter-topology shells, same codes
  int operation;            // operation code of the session
  int expected;             // the shell answered, same codes; -1 for an internal error
  KyrSubdBoolean material;  // RetrieveOriVsMaterial when no error
};
void PrintTo(const OperandRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdBoundingFaceOperandShell : public ::testing::TestWithParam<OperandRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrSubdBoundingFaceOperandShell, Select_AnswersTheSideThatTakesPart) {
  const OperandRow& row = GetParam();
  KyrVqShell* shells[4] = {nullptr};
  for (int i = 1; i < 4; ++i)
    shells[i] = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  Face f;
  f.SetShells(row.left ? shells[1] : nullptr, row.right ? shells[2] : nullptr);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = shells[row.current];
    parameters->SetSingleInterTopoShells(shells[row.singleA], shells[row.singleB]);
    parameters->_OperationType = static_cast<KyrSubdOperation>(row.operation);
    if (row.expected < 0) {
      EXPECT_EQ(CodeOf([&] { f.SelectOperandShell(); }), kAbort);
      EXPECT_EQ(CodeOf([&] { f.RetrieveOriVsMaterial(); }), kAbort);
    } else {
      EXPECT_EQ(f.SelectOperandShell(), shells[row.expected]);
      EXPECT_EQ(f.RetrieveOriVsMaterial(), row.material);
    }
    parameters->ResetInterTopoShells();
    parameters->_CurrentShell = nullptr;
  });
}

// Shells without federator: a left operand shell gives 1, a right one -1, none 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdBoundingFaceOperandShell,
    ::testing::Values(
        OperandRow{"NoShell", false, false, 0, 0, 0, 0, 0, KyrSubdBooleanTrue},
        OperandRow{"OnlyLeft", true, false, 0, 0, 0, 0, 1, KyrSubdBooleanTrue},
        OperandRow{"OnlyRight", false, true, 0, 0, 0, 0, 2, KyrSubdBooleanFalse},
        OperandRow{"BothCurrentRight", true, true, 2, 0, 0, 0, 2, KyrSubdBooleanFalse},
        OperandRow{"BothCurrentElsewhere", true, true, 3, 0, 0, 0, -1, KyrSubdBooleanUnset},
        OperandRow{"BothNoSingleShells", true, true, 0, 0, 0, 0, 0, KyrSubdBooleanTrue},
        OperandRow{"BothSingleLeft", true, true, 0, 1, 0, 0, 1, KyrSubdBooleanTrue},
        OperandRow{"BothSingleRightAsSecond", true, true, 0, 3, 2, 0, 2, KyrSubdBooleanFalse},
        OperandRow{"BothSingleNeither", true, true, 0, 3, 0, 0, 0, KyrSubdBooleanTrue},
        OperandRow{"BothMatchUnderDisjoint", true, true, 0, 1, 2, 9, 0, KyrSubdBooleanTrue},
        OperandRow{"BothMatchOtherwise", true, true, 0, 1, 2, 1, -1, KyrSubdBooleanUnset}),
    [](const ::testing::TestParamInfo<OperandRow>& info) { return info.param.name; });

TEST_F(KyrSubdBoundingFaceShellsTest, IsInShell_AmongTheUpwardShellsAndOnlyOneWhenUnique) {
  Face f;
  KyrVqShell* first = NewShell();
  KyrVqShell* second = NewShell();
  EXPECT_EQ(f.IsInShell(first, KyrSubdBooleanFalse), KyrSubdBooleanFalse);
  EXPECT_EQ(f.IsInShell(nullptr, KyrSubdBooleanFalse), KyrSubdBooleanFalse);
  f.GetUpwardTopology().Append(first, 1);
  EXPECT_EQ(f.IsInShell(first, KyrSubdBooleanFalse), KyrSubdBooleanTrue);
  EXPECT_EQ(f.IsInShell(first, KyrSubdBooleanTrue), KyrSubdBooleanTrue);
  EXPECT_EQ(f.IsInShell(second, KyrSubdBooleanFalse), KyrSubdBooleanFalse);
  f.GetUpwardTopology().Append(second, 0);
  for (KyrVqShell* shell : {first, second}) {
    EXPECT_EQ(f.IsInShell(shell, KyrSubdBooleanFalse), KyrSubdBooleanTrue);
    EXPECT_EQ(f.IsInShell(shell, KyrSubdBooleanTrue), KyrSubdBooleanFalse) << "not the only one";
  }
}

TEST_F(KyrSubdBoundingFaceShellsTest, RetrieveOriVsMaterial_OutsideASessionUsesTheOnlySide) {
  Face f;
  KyrVqShell* shell = NewShell();
  EXPECT_EQ(f.RetrieveOriVsMaterial(), KyrSubdBooleanTrue);
  f.SetShells(nullptr, shell);
  EXPECT_EQ(f.RetrieveOriVsMaterial(), KyrSubdBooleanFalse);
  shell->SetLocation(2);  // a shell located 2 answers its side whatever its federator
  EXPECT_EQ(f.RetrieveOriVsMaterial(), KyrSubdBooleanFalse);
  EXPECT_EQ(KyrSubdBoundingFace::RetrieveFromFace(nullptr), nullptr);
}

TEST_F(KyrSubdBoundingFaceShellsTest, LogInJournal_ReportsTheModelFaceOnlyWhenAskedTo) {
  KyrVqFace* model = KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx)->CastToFace();
  Face f;
  f.SetClass(model);
  f.LogInJournal(nullptr, 0, nullptr);  // outside a session: nothing
  for (int mode : {-1, 1}) {
    KyrOrxJournalList journal;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_Journal = &journal;
      parameters->_FaceReportingMode = mode;
      f.LogInJournal(nullptr, 5, nullptr);
      parameters->_Journal = nullptr;
    });
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    if (mode != 1) {
      EXPECT_TRUE(items.empty());
      continue;
    }
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetType(), 26);  // the type asked by the caller is not used
  }
  // A virtual edge meets nothing on an input face, which needs its class.
  KyrSubdArrayOccurenceP results;
  f.IsIntersectedByVirtualEdge(nullptr, results);
  EXPECT_EQ(results.GetCount(), 0);
  f.TouchDownTopology(nullptr, KyrSubdBooleanTrue, KyrSubdBooleanTrue, results, 0.0, nullptr);
  f.SetClass(nullptr);
  EXPECT_EQ(CodeOf([&] { f.IsIntersectedByVirtualEdge(nullptr, results); }), kAbort);
}

TEST_F(KyrSubdBoundingFaceShellsTest, RetrieveFederators_PutsEachShellsFederatorOnItsSide) {
  constexpr unsigned kOrientation = 0x20006;
  KyrVqBody* body = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  KyrVqFace* model = KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx)->CastToFace();
  KyrSubdTest::OccurrenceOf<KyrSubdUpperDimContainer> outer("F1", 3), inner("F2", 3);
  KyrVqShell* first = NewShell();
  KyrVqShell* second = NewShell();
  first->SetFederator(&outer);
  first->SetOriVsFederator(1);
  second->SetFederator(&inner);
  second->SetOriVsFederator(1);
  Face f;
  KyrSubdUpperDimContainer* left = nullptr;
  KyrSubdUpperDimContainer* right = nullptr;
  EXPECT_EQ(CodeOf([&] { f.RetrieveFederators(body, &left, &right); }), kOrientation);  // no class
  f.SetClass(model);
  EXPECT_EQ(CodeOf([&] { f.RetrieveFederators(body, &left, &right); }), kOrientation);  // other body
  model->SetUpwardLinksComputedForBody(body);
  f.GetUpwardTopology().Append(first, 1);   // +1 in a shell with the federator's sense: left
  f.GetUpwardTopology().Append(second, 0);  // -1: right
  f.RetrieveFederators(body, &left, &right);
  EXPECT_EQ(left, &outer);
  EXPECT_EQ(right, &inner);

  second->SetOriVsFederator(-1);  // now both on the left
  EXPECT_EQ(CodeOf([&] { f.RetrieveFederators(body, &left, nullptr); }), kOrientation);
  second->SetOriVsFederator(2);
  EXPECT_EQ(CodeOf([&] { f.RetrieveFederators(body, &left, nullptr); }), kOrientation);

  // The orientation against the material through the operand shell's federator.
  second->SetOriVsFederator(-1);
  f.SetShells(nullptr, second);
  EXPECT_EQ(f.RetrieveOriVsMaterial(), KyrSubdBooleanTrue);  // right shell, against its federator
  second->SetOriVsFederator(2);
  EXPECT_EQ(f.RetrieveOriVsMaterial(), KyrSubdBooleanUnset);

  first->SetFederator(nullptr);
  second->SetFederator(nullptr);
  model->SetUpwardLinksComputedForBody(nullptr);
  f.SetClass(nullptr);
}

// A model face that two shells of its body link, once each way, as a face between two volumes
// is: its engine face has both sides set and no single shell.
TEST_F(KyrSubdBoundingFaceShellsTest, FaceLinkedByTwoShells_HasBothSidesAndNoSingleShell) {
  KyrVqBody* body = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  KyrVqFace* model = KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx)->CastToFace();
  KyrVqShell* outer = NewShell();
  KyrVqShell* inner = NewShell();
  for (KyrVqTopology* t : std::initializer_list<KyrVqTopology*>{model, outer, inner})
    t->SetUpwardLinksComputedForBody(body);
  KyrSubdBoundingFace* f = model->GetSubdFace();
  ASSERT_NE(f, nullptr);
  outer->LinkFace(f, KyrSubdBooleanTrue);
  EXPECT_EQ(f->RetrieveShell(), outer);
  EXPECT_EQ(f->GetHighestDomain(), outer);
  EXPECT_EQ(f->IsBoundedByShell(outer, 1), KyrSubdBooleanTrue);
  inner->LinkFace(f, KyrSubdBooleanFalse);

  ASSERT_EQ(f->GetUpwardTopology().GetCount(), 2);
  EXPECT_EQ(f->GetLeftShell(), outer);
  EXPECT_EQ(f->GetRightShell(), inner);
  EXPECT_EQ(f->GetOriVsShell(outer), KyrSubdBooleanTrue);
  EXPECT_EQ(f->GetOriVsShell(inner), KyrSubdBooleanFalse);
  EXPECT_EQ(CodeOf([&] { f->RetrieveShell(); }), kAbort);
  EXPECT_EQ(f->GetHighestDomain(), nullptr);
  for (KyrVqShell* shell : {outer, inner}) {
    EXPECT_EQ(f->IsBoundedByShell(shell, 1), KyrSubdBooleanFalse);
    EXPECT_EQ(f->IsBoundedByShell(shell, 0), KyrSubdBooleanTrue);
  }
  // The defaults of a new face are untouched by its shells.
  EXPECT_EQ(f->GetOriVsShared(), KyrSubdBooleanUnset);
  EXPECT_EQ(f->HasCuttings(), KyrSubdBooleanFalse);
  EXPECT_EQ(f->RetrievePositionVs3DDisconnector(), KyrSubdPositionUnset);

  // Once one shell lets go, the other is the face's only shell again.
  inner->UnlinkFace(f, 0);
  EXPECT_EQ(f->GetUpwardTopology().GetCount(), 1);
  EXPECT_EQ(f->GetRightShell(), nullptr);
  EXPECT_EQ(f->GetLeftShell(), outer);
  EXPECT_EQ(f->RetrieveShell(), outer);
  EXPECT_EQ(f->IsBoundedByShell(outer, 1), KyrSubdBooleanTrue);
  outer->UnlinkFace(f, 0);
  EXPECT_EQ(f->GetUpwardTopology().GetCount(), 0);
  for (KyrVqTopology* t : std::initializer_list<KyrVqTopology*>{model, outer, inner})
    t->SetUpwardLinksComputedForBody(nullptr);
}
