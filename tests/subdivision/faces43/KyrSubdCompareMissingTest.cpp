// The comparison of a missing intersection vertex with a candidate: broken arguments are refused,
// and cutting records of two different faces never make a pair.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrSubdCompareMissingFixture.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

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

// The paths of a pair whose records meet on one face: the report modes, the common carrier within
// the resolution, a pair too far apart on a free edge, and the point-on-face record that a
// reported missing vertex takes on the face of the pair. None meets an owed member.
TEST_F(KyrSubdCompareMissingPairTest, PairOnOneFace_ClosesByTheReportMode) {
  const double r = GetFactoryResolution();
  struct Case {
    const char* what;
    bool freeEdge;
    double gap;  // distance between the two vertices, in resolutions
    int reportMode;
    KyrSubdBoolean answer;
    int status;
    bool recorded;  // the missing vertex takes a point-on-face record on the face of the pair
    unsigned code;  // the internal error expected, 0 for none
    bool covered = false;  // the records name a face over the free edge, not one far away
    bool alongFace = false;  // the records name the cube's face whose edge carries the pair
    bool continued = false;  // a cutting ends at the missing vertex along the carrying edge
  };
  const Case cases[] = {
      {"close, report mode -1: nothing reported", false, 1.5, -1, KyrSubdBooleanTrue, 1, false, 0},
      {"one point on a common carrier: left to the merge", false, 0.5, 1, KyrSubdBooleanTrue, 2,
       false, 0},
      {"close on a common carrier, beyond the resolution: reported", false, 1.5, 1,
       KyrSubdBooleanTrue, 1, true, 0},
      {"close with an unknown report mode", false, 1.5, 7, KyrSubdBooleanUnset, 0, false, kAbort},
      {"far apart on a free edge: no closing", true, 1000, 1, KyrSubdBooleanFalse, 1, false, 0},
      {"far apart beside an adjacent edge: the coupling with a face far away fails", false, 1000,
       1, KyrSubdBooleanFalse, 1, false, 0},
      {"close on a free edge, the face of the pair far away: the closing edge goes", true, 1.5, 1,
       KyrSubdBooleanFalse, 1, false, 0},
      {"close on a free edge under a face, no smooth neighbour: the closing edge goes", true, 1.5,
       1, KyrSubdBooleanFalse, 1, false, 0, true},
      {"far apart along the edge of the face of the pair: coupled", false, 1000, 1,
       KyrSubdBooleanTrue, 1, true, 0, false, true},
      {"close on a free edge under a face, continuing a cutting: the closing edge stays", true,
       1.5, 1, KyrSubdBooleanTrue, 1, false, 0, true, false, true},
  };
  KyrSubdFace* cover = brep_.MakeFaceOnPlane(plane_, KyrMathPoint(0, 0, 5), kU, kV,
                                              {{{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}})
                            ->GetSubdFace();
  for (const Case& c : cases) {
    KyrSubdEdge* edge = c.freeEdge ? FirstEdgeOf(lone_) : FirstEdgeOf(cube_.faces[0]);
    const double length = 1.0;
    KyrSubdIntersectionVertex* missing = On(edge, 0.5);
    KyrSubdIntersectionVertex* candidate = On(edge, 0.5 + c.gap * r / length);
    KyrSubdFace* paired = c.covered     ? cover
                          : c.alongFace ? cube_.faces[0]->GetSubdFace()
                                        : other_.faces[0]->GetSubdFace();
    auto own = RecordOn(paired);
    auto theirs = RecordOn(paired);
    KyrSubdArrayMissingDataP ownList, otherList;
    ownList.Add(own.get());
    otherList.Add(theirs.get());
    KyrSubdEdge* closing = nullptr;
    int status = 0;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    unsigned code = 0;
    std::string stop;
    InShell([&] {
      if (c.continued) Continue(edge, missing);
      stop = KyrSubdTest::NotYetBuiltMember([&] {
        code = KyrSubdTest::CodeOf([&] {
          answer = missing->CompareMissing(candidate, edge->GetClass(), &ownList, &otherList,
                                           c.reportMode, 1, 0.0, closing, status, -1);
        });
      });
    });
    EXPECT_EQ(stop, "") << c.what;
    EXPECT_EQ(code, c.code) << c.what;
    if (c.code) continue;
    EXPECT_EQ(answer, c.answer) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(closing != nullptr, c.continued) << c.what;
    if (closing) {
      // The closing edge runs between the two vertices and is inter-linked with its report on
      // the face of the pair.
      EXPECT_EQ(closing->GetStart()->GetVqVertex(), missing->GetVqVertex()) << c.what;
      EXPECT_EQ(closing->GetEnd()->GetVqVertex(), candidate->GetVqVertex()) << c.what;
      KyrSubdIntersectionEdge* report = closing->GetInter();
      ASSERT_NE(report, nullptr) << c.what;
      EXPECT_EQ(report->RetrieveContainerFace(nullptr), paired) << c.what;
    }
    KyrSubdPointSolutionData* record = missing->GetPointOnFace();
    EXPECT_EQ(record != nullptr, c.recorded) << c.what;
    if (record) {
      EXPECT_EQ(record->GetFace(), paired) << c.what;
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A closing edge kept on a free edge whose report lies on the same plane: its two curves lie
// together, so an operator in warning mode is not warned of a gap. (A gap needs a report onto
// another surface, which the projection does not make yet.)
TEST_F(KyrSubdCompareMissingPairTest, KeptClosingWithoutGap_WarnsNoOperatorInWarningMode) {
  const double r = GetFactoryResolution();
  KyrSubdFace* cover = brep_.MakeFaceOnPlane(plane_, KyrMathPoint(0, 0, 5), kU, kV,
                                              {{{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}})
                            ->GetSubdFace();
  KyrSubdEdge* edge = FirstEdgeOf(lone_);
  KyrSubdIntersectionVertex* missing = On(edge, 0.5);
  KyrSubdIntersectionVertex* candidate = On(edge, 0.5 + 1.5 * r);
  auto own = RecordOn(cover);
  auto theirs = RecordOn(cover);
  KyrSubdArrayMissingDataP ownList, otherList;
  ownList.Add(own.get());
  otherList.Add(theirs.get());

  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  toolbox.RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
  KyrSubdEdge* closing = nullptr;
  int status = 0;
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  std::string stop;
  InShell([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_CallingOperator = &toolbox;
    Continue(edge, missing);
    stop = KyrSubdTest::NotYetBuiltMember([&] {
      answer = missing->CompareMissing(candidate, edge->GetClass(), &ownList, &otherList, 1, 1,
                                       0.0, closing, status, -1);
    });
    parameters->_CallingOperator = nullptr;
  });
  EXPECT_EQ(stop, "");
  EXPECT_EQ(answer, KyrSubdBooleanTrue);
  EXPECT_NE(closing, nullptr);
  KyrTopOpInError* warning = toolbox.GetWarning();
  EXPECT_EQ(warning, nullptr);
  delete warning;
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
