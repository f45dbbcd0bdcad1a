// The newer common-edges algorithm on the closed unit cube beyond its default run: border
// filters, the older stabilisation variants behind their switches, and the recovery path of
// version 3 when the stabilisation fails.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionCommonEdges.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrReadOnce.h"
#include "KyrTestBrep.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqConnectedCells.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

/// Sets `name` for the life of the object (and in the children that death tests start).
class ScopedSwitch {
 public:
  explicit ScopedSwitch(const char* name) : name_(name) {
    if (name_) ::setenv(name_, "1", 1);
  }
  ~ScopedSwitch() {
    if (name_) ::unsetenv(name_);
  }
  ScopedSwitch(const ScopedSwitch&) = delete;
  ScopedSwitch& operator=(const ScopedSwitch&) = delete;

 private:
  const char* name_;
};

struct Outputs {
  KyrListPtrKyrCell edges;
  KyrRawCollKyrLONG32 orientations;
  KyrListPtrKyrDomain domains;
  KyrRawCollKyrLONG32 sizes;
};

// Faces of the cube: 0 z=0, 1 z=1, 2 y=0, 3 y=1, 4 x=0, 5 x=1.
class KyrVqBodyCommonEdgesVariantsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    solid_ = brep_.MakeClosedCube();
  }
  KyrListPtrKyrCell Faces(const std::vector<int>& indices) const {
    KyrListPtrKyrCell cells;
    for (int f : indices) cells.Append(Itf(solid_.faces[f]));
    return cells;
  }
  KyrBody* BodyItf() const { return static_cast<KyrBody*>(brep_.Body()->GetInterface()); }
  Outputs Run(const KyrListPtrKyrCell& first, const KyrListPtrKyrCell& second, int version,
              KyrListPtrKyrConnectedCellsIterator* borders = nullptr) {
    Outputs out;
    brep_.Body()->NewCommonEdges(&first, &second, out.edges, out.orientations, out.domains,
                                 out.sizes, static_cast<KyrOrxVersionCommonEdges>(version), 0,
                                 borders);
    return out;
  }
  /// The orientation a common edge gets when its first face of the first list decides it: its
  /// side on that face against the face's orientation in the shell, turned over (option 0).
  int Expected(KyrCell* edge, int face) {
    KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(edge);
    short inShell = 2;
    solid_.shells[0]->Owns(Itf(solid_.faces[face]), &inShell);
    return -impl->GetMatterSide(Itf(solid_.faces[face])) * inShell;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

TEST_F(KyrVqBodyCommonEdgesVariantsTest, BorderFilter_KeepsTheEdgesOfItsFaces) {
  // Bottom against front and right: the chain (0,0,0)-(1,0,0)-(1,1,0).
  const KyrListPtrKyrCell first = Faces({0});
  const KyrListPtrKyrCell second = Faces({2, 5});
  KyrCell* front = Itf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  const Outputs plain = Run(first, second, 2);
  ASSERT_EQ(plain.edges.Size(), 2);

  struct Row {
    const char* name;
    std::vector<int> borderFaces;
    std::vector<KyrCell*> edges;
  };
  const std::vector<Row> rows = {
      {"FrontFaceKeepsTheFrontEdge", {2}, {front}},
      {"BottomKeepsBoth", {0}, {plain.edges[1], plain.edges[2]}},
      {"TopKeepsNone", {1}, {}},
  };
  for (const Row& row : rows) {
    KyrListPtrKyrConnectedCellsIterator borders;
    KyrVqConnectedCells::GroupCells(Faces(row.borderFaces), BodyItf(), borders, nullptr, 1,
                                    nullptr);
    borders.Append(nullptr);
    const Outputs out = Run(first, second, 2, &borders);
    std::vector<KyrCell*> got(out.edges.begin(), out.edges.end());
    EXPECT_EQ(got, row.edges) << row.name;
    int total = 0;
    for (int i = 1; i <= out.sizes.Size(); ++i) total += out.sizes[i];
    EXPECT_EQ(total, out.edges.Size()) << row.name;
    for (int i = 1; i <= out.edges.Size(); ++i)
      EXPECT_EQ(out.orientations[i], Expected(out.edges[i], 0)) << row.name;
    for (int i = 1; i <= borders.Size(); ++i) delete borders[i];
  }
}

// The variants differ in the domains they report; on these consistent chains they orient every
// edge alike. The switches are read once per process, so each variant runs in a child.
struct VariantRow {
  const char* name;
  const char* variable;
  std::vector<int> first;
  std::vector<int> second;
  /// 0: one upper domain (the shell) per edge; 1: one reference domain (a loop) per chain.
  int domainsPerChain;
};

void PrintTo(const VariantRow& row, std::ostream* os) { *os << row.name; }

class KyrVqBodyCommonEdgesVariantRowsTest : public KyrVqBodyCommonEdgesVariantsTest,
                                            public ::testing::WithParamInterface<VariantRow> {
 protected:
  /// Whether the run of the row answers as the row says (the failures are printed).
  bool Check(const VariantRow& row) {
    const Outputs out = Run(Faces(row.first), Faces(row.second), 2);
    bool ok = out.edges.Size() > 0 && out.sizes.Size() == 1 && out.sizes[1] == out.edges.Size();
    for (int i = 1; i <= out.edges.Size(); ++i) {
      int face = -1;
      for (int f : row.first)
        if (face < 0 &&
            KyrOrxTopologyImpl::GetImplementVqCell(out.edges[i])->IsOnBorder(Itf(solid_.faces[f])))
          face = f;
      ok = ok && face >= 0 && out.orientations[i] == Expected(out.edges[i], face);
    }
    if (row.domainsPerChain) {
      KyrVqDomain* domain = out.domains.Size() == 1
                                ? KyrOrxTopologyImpl::GetImplementVqDomain(out.domains[1])
                                : nullptr;
      ok = ok && domain && domain->GetDimension() == 1;
    } else {
      ok = ok && out.domains.Size() == out.edges.Size();
      for (int i = 1; i <= out.domains.Size(); ++i)
        ok = ok && KyrOrxTopologyImpl::GetImplementVqDomain(out.domains[i]) == solid_.shells[0];
    }
    return ok;
  }
};

TEST_P(KyrVqBodyCommonEdgesVariantRowsTest, Variant_OrientsLikeTheDefaultAndReportsItsDomains) {
  const VariantRow& row = GetParam();
  if (!row.variable) {
    EXPECT_TRUE(Check(row));
    return;
  }
  ScopedSwitch variant(row.variable);
  EXPECT_EXIT(std::exit(Check(row) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqBodyCommonEdgesVariantRowsTest,
    ::testing::Values(
        VariantRow{"Default_OneFace", nullptr, {0}, {2, 5}, 0},
        VariantRow{"Default_TwoFaces", nullptr, {0, 2}, {5}, 0},
        VariantRow{"Intermediate_OneFace", "KyrTopGN_CommonEdges_OldVersion2", {0}, {2, 5}, 0},
        VariantRow{"Intermediate_TwoFaces", "KyrTopGN_CommonEdges_OldVersion2", {0, 2}, {5}, 0},
        VariantRow{"Oldest_OneFace", "KyrTopGN_CommonEdges_OldVersion", {0}, {2, 5}, 1},
        VariantRow{"Oldest_FourSidesAroundTheTop",
                   "KyrTopGN_CommonEdges_OldVersion",
                   {1},
                   {2, 3, 4, 5},
                   1}),
    [](const ::testing::TestParamInfo<VariantRow>& info) { return std::string(info.param.name); });

TEST_F(KyrVqBodyCommonEdgesVariantsTest, SelectByTables_KeepsTheSmallerListsOrder) {
  // Bottom and top against the front: the scan follows the first list's faces, so the two
  // orders of the first list give the two common edges in two orders; the tables of
  // "CommonEdges_GetAllCells" walk the smaller list (the front alone), whatever the first's
  // order.
  const auto select = [&](const std::vector<int>& first) {
    KyrListPtrKyrCell edges;
    KyrVqConnectedCells::CommonEdges_Select(brep_.Body(), Faces(first), Faces({2}), 2, 0, edges);
    return std::vector<KyrCell*>(edges.begin(), edges.end());
  };
  const std::vector<KyrCell*> scanned = select({0, 1});
  ASSERT_EQ(scanned.size(), 2u);
  EXPECT_NE(select({1, 0}), scanned);
  ScopedSwitch tables("CommonEdges_GetAllCells");
  const auto check = [&] {
    KyrReadOnceHooks::ForgetAll();
    const std::vector<KyrCell*> one = select({0, 1});
    const std::vector<KyrCell*> other = select({1, 0});
    return one.size() == 2 && one == other &&
           std::set<KyrCell*>(one.begin(), one.end()) ==
               std::set<KyrCell*>(scanned.begin(), scanned.end());
  };
  EXPECT_EXIT(std::exit(check() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(KyrVqBodyCommonEdgesVariantsTest, FailingStabilisation_RaisedByVersion2AndAfterRecovery) {
  // A volume in the first list makes the stabilisation ask an edge its side on the volume, which
  // is no face: version 2 raises it, version 3 regroups the candidates, tries again and raises
  // the second failure; neither leaves a chain behind.
  KyrListPtrKyrCell first = Faces({0});
  first.Append(Itf(solid_.volumes[0]));
  const KyrListPtrKyrCell second = Faces({2});
  for (const int version : {2, 3}) {
    Outputs out;
    try {
      out = Run(first, second, version);
      ADD_FAILURE() << "version " << version << " answered";
    } catch (KyrTopObjInternalError& error) {
      EXPECT_EQ(error.GetCode(), KyrTopObjInternalError::kWrongDimension) << version;
      error.Flush();
    }
    EXPECT_EQ(out.sizes.Size(), 0) << version;
  }
  // The same lists without the volume take no recovery and answer the same in both versions.
  const Outputs two = Run(Faces({0}), second, 2);
  const Outputs three = Run(Faces({0}), second, 3);
  EXPECT_EQ(two.edges.Size(), 1);
  EXPECT_EQ(std::vector<KyrCell*>(two.edges.begin(), two.edges.end()),
            std::vector<KyrCell*>(three.edges.begin(), three.edges.end()));
  EXPECT_EQ(two.orientations[1], three.orientations[1]);
}
}  // namespace
