// The comparison of a missing intersection vertex with a candidate: broken arguments are refused,
// and cutting records of two different faces never make a pair.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrSubdArrayMissingDataP.h"
#include "KyrSubdCuttingData.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdCompareMissingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    missing_.SetClass(brep_.Body()->CreateVertexInContainer());
    candidate_.SetClass(brep_.Body()->CreateVertexInContainer());
  }
  void TearDown() override { SetFactory(nullptr); }
  template <class Work>
  void InShell(Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_CurrentShell = cube_.shells[0];
      work();
    });
  }
  KyrSubdFace* Face(int i) { return cube_.faces[i]->GetSubdFace(); }
  // Any live model cell: the records decide before the cell is read.
  KyrVqCell* AnyCell() { return cube_.faces[0]->GetSubdFace()->GetClass(); }
  // A cutting record of `face` at the parameter (0, 0).
  std::unique_ptr<KyrSubdCuttingData> RecordOn(KyrSubdFace* face) {
    return std::make_unique<KyrSubdCuttingData>(cube_.shells[0], face, new KyrSurParam());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSubdIntersectionVertex missing_, candidate_;
};

// Every broken argument is the internal error, and the outputs are not touched before the checks.
TEST_F(KyrSubdCompareMissingTest, BrokenArguments_AreTheInternalError) {
  auto own = RecordOn(Face(0));
  auto other = RecordOn(Face(0));
  KyrSubdArrayMissingDataP ownList, otherList, withNull;
  ownList.Add(own.get());
  otherList.Add(other.get());
  withNull.Add(nullptr);
  KyrSubdIntersectionVertex noModel;
  KyrVqCell* cell = AnyCell();
  struct Case {
    const char* what;
    KyrSubdIntersectionVertex* a;
    KyrSubdIntersectionVertex* b;
    KyrVqCell* cell;
    KyrSubdArrayMissingDataP* own;
    KyrSubdArrayMissingDataP* others;
  };
  const Case cases[] = {
      {"no candidate", &missing_, nullptr, cell, &ownList, &otherList},
      {"no cell", &missing_, &candidate_, nullptr, &ownList, &otherList},
      {"no own records", &missing_, &candidate_, cell, nullptr, &otherList},
      {"no candidate records", &missing_, &candidate_, cell, &ownList, nullptr},
      {"missing vertex without model vertex", &noModel, &candidate_, cell, &ownList, &otherList},
      {"a null own record", &missing_, &candidate_, cell, &withNull, &otherList},
  };
  InShell([&] {
    for (const Case& c : cases) {
      KyrSubdEdge* closing = nullptr;
      int status = 0;
      EXPECT_EQ(KyrSubdTest::CodeOf([&] {
                  c.a->CompareMissing(c.b, c.cell, c.own, c.others, 1, 1, 0.0, closing, status,
                                      -1);
                }),
                kAbort)
          << c.what;
    }
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// Records of the two vertices on different faces are never paired: no closing, no edge, status 1
// (written even though the out values held something else), and a report mode that would be
// refused is never reached.
TEST_F(KyrSubdCompareMissingTest, RecordsOnDifferentFaces_AreNeverPaired) {
  auto own = RecordOn(Face(0));
  auto first = RecordOn(Face(1));
  auto second = RecordOn(Face(2));
  KyrSubdArrayMissingDataP ownList, otherList;
  ownList.Add(own.get());
  otherList.Add(first.get());
  otherList.Add(second.get());
  // Never dereferenced: it only shows that the output is cleared.
  KyrSubdEdge* const sentinel = reinterpret_cast<KyrSubdEdge*>(uintptr_t{0x10});
  for (int reportMode : {1, -1, 7}) {
    KyrSubdEdge* closing = sentinel;
    int status = 5;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    std::string stop;
    InShell([&] {
      stop = KyrSubdTest::NotYetBuiltMember([&] {
        answer = missing_.CompareMissing(&candidate_, AnyCell(), &ownList, &otherList,
                                         reportMode, 1, 3.0, closing, status, 1);
      });
    });
    EXPECT_EQ(stop, "") << reportMode;
    EXPECT_EQ(answer, KyrSubdBooleanFalse) << reportMode;
    EXPECT_EQ(closing, nullptr) << reportMode;
    EXPECT_EQ(status, 1) << reportMode;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without a treated shell the comparison cannot look up adjacent edges: the internal error.
TEST_F(KyrSubdCompareMissingTest, WithoutTreatedShell_IsTheInternalError) {
  auto own = RecordOn(Face(0));
  KyrSubdArrayMissingDataP ownList, otherList;
  ownList.Add(own.get());
  KyrSubdEdge* closing = nullptr;
  int status = 0;
  unsigned code = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configuration(parameters);
    parameters->_CurrentShell = nullptr;
    code = KyrSubdTest::CodeOf([&] {
      missing_.CompareMissing(&candidate_, AnyCell(), &ownList, &otherList, 1, 1, 0.0,
                              closing, status, -1);
    });
  });
  EXPECT_EQ(code, kAbort);
}

}  // namespace
