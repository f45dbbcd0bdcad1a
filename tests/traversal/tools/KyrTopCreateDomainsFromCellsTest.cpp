// Building domains from oriented cells: shells oriented by propagation from the face taken
// first, regions split at non-manifold edges, wires chained from their start vertex, the single
// cell shortcut, orientation conflicts, and no working attribute left on any cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopCreateDomainsFromCells.h"
#include "KyrTopToolsAttr.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using Pairs = std::vector<std::pair<double, double>>;

KyrCell* CellOf(const KyrOrxObject* object) {
  return static_cast<KyrCell*>(object->GetInterface());
}

const KyrMathPoint kO(0, 0, 0);
const KyrMathPoint kX(1, 0, 0);
const KyrMathPoint kY(0, 1, 0);
const KyrMathPoint kXY(1, 1, 0);
const KyrMathPoint kXYZ(1, 1, 1);
const KyrMathPoint kZ(0, 0, 1);

// The unit square of a cube face, counter-clockwise, or clockwise when reversed.
Pairs Square(bool reversed) {
  if (reversed) return {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

// The faces of the unit cube, z = 0, z = 1, y = 0, y = 1, x = 0, x = 1, each made with u x v
// outwards, so that every edge is used once each way; the face `reversed` (-1: none) has its
// loop the other way round and so uses its four edges the same way as its neighbours.
std::array<KyrCell*, 6> Box(KyrTestBrep& brep, int reversed) {
  struct Frame {
    KyrMathPoint origin;
    KyrMathVector u, v;
  };
  const Frame frames[6] = {{kO, {0, 1, 0}, {1, 0, 0}}, {kZ, {1, 0, 0}, {0, 1, 0}},
                           {kO, {1, 0, 0}, {0, 0, 1}}, {kY, {0, 0, 1}, {1, 0, 0}},
                           {kO, {0, 0, 1}, {0, 1, 0}}, {kX, {0, 1, 0}, {0, 0, 1}}};
  std::array<KyrCell*, 6> faces{};
  for (int i = 0; i < 6; ++i) {
    faces[i] =
        CellOf(brep.MakeFace(frames[i].origin, frames[i].u, frames[i].v, {Square(i == reversed)}));
  }
  return faces;
}

// The boundary cells of `cell` with their sides, as its boundary iterator answers them.
std::vector<std::pair<KyrCell*, short>> Boundary(KyrCell* cell) {
  std::vector<std::pair<KyrCell*, short>> out;
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (vq->GetDimension() == 0) return out;
  std::unique_ptr<KyrBoundaryIterator> it(vq->CreateBoundaryIterator());
  short side = 2;
  while (KyrCell* b = it->Next(&side, nullptr, nullptr)) out.emplace_back(b, side);
  return out;
}

// Number of working attributes left on `cells` and on every cell below them.
int AttributesLeft(const KyrListPtrKyrCell& cells) {
  std::set<KyrCell*> seen;
  std::vector<KyrCell*> pending;
  for (int i = 1; i <= cells.Size(); ++i) pending.push_back(cells[i]);
  int left = 0;
  while (!pending.empty()) {
    KyrCell* cell = pending.back();
    pending.pop_back();
    if (!seen.insert(cell).second) continue;
    if (KyrTopToolsAttr::GetOn(cell)) ++left;
    for (const auto& [b, side] : Boundary(cell)) pending.push_back(b);
  }
  return left;
}

struct Use {
  KyrCell* cell;
  short orientation;
  bool operator==(const Use& o) const { return cell == o.cell && orientation == o.orientation; }
  bool operator<(const Use& o) const {
    return cell != o.cell ? cell < o.cell : orientation < o.orientation;
  }
};

std::vector<Use> UsesOf(KyrDomain* domain) {
  KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
  std::vector<Use> uses;
  for (int i = 1; i <= vq->GetNbCellUses(); ++i) {
    short orientation = 2;
    KyrCell* cell = vq->GetCell(i, &orientation);
    uses.push_back({cell, orientation});
  }
  return uses;
}

// Whether every edge that the shell's faces use is used exactly twice, once each way.
bool IsClosedConsistentShell(KyrDomain* shell) {
  std::map<KyrCell*, std::vector<int>> edgeUses;
  for (const Use& use : UsesOf(shell)) {
    for (const auto& [edge, side] : Boundary(use.cell))
      edgeUses[edge].push_back(side * use.orientation);
  }
  for (const auto& [edge, signs] : edgeUses) {
    if (signs.size() != 2 || signs[0] + signs[1] != 0) return false;
  }
  return !edgeUses.empty();
}

// What a row expects of one domain: its type, its uses (in order for wires, as a set
// otherwise) and, for a shell, whether it must be closed and consistently oriented.
struct ExpectedDomain {
  unsigned typeCode;
  std::vector<Use> uses;
  bool closed = false;
};

// The input of a row and what it expects: the domains in any order, or the code of the model
// internal error raised.
struct Case {
  KyrListPtrKyrCell cells;
  KyrRawCollint orientations;
  std::vector<ExpectedDomain> domains;
  int error = 0;
};

Case Input(const std::vector<KyrCell*>& cells, const std::vector<int>& orientations) {
  Case c;
  for (KyrCell* cell : cells) c.cells.Append(cell);
  for (int o : orientations) c.orientations.Append(o);
  return c;
}

constexpr unsigned kShell = KyrOrxTopologyImpl::kShellCode;
constexpr unsigned kWire = KyrOrxTopologyImpl::kWireCode;

struct Row {
  const char* name;
  std::function<Case(KyrTestBrep&)> make;
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

Case BoxCase(KyrTestBrep& brep, int wanted) {
  // Face z = 0 is reversed and listed first: it is the one taken first only when the wanted
  // orientations are not 0 (input order); with 0 the last face (x = 1) is taken first.
  std::array<KyrCell*, 6> f = Box(brep, 0);
  Case c = Input({f.begin(), f.end()}, std::vector<int>(6, wanted));
  const short others = wanted == 0 ? 1 : -1;
  ExpectedDomain shell{kShell, {{f[0], static_cast<short>(-others)}}, true};
  for (int i = 1; i < 6; ++i) shell.uses.push_back({f[i], others});
  c.domains = {shell};
  return c;
}

// The four edges of the unit square of z = 0, each running counter-clockwise.
std::array<KyrCell*, 4> SquareEdges(KyrTestBrep& brep) {
  return {CellOf(brep.Edge(kO, kX)), CellOf(brep.Edge(kX, kXY)), CellOf(brep.Edge(kXY, kY)),
          CellOf(brep.Edge(kY, kO))};
}

const Row kRows[] = {
    {"BoxFree_LastFaceFirst", [](KyrTestBrep& b) { return BoxCase(b, 0); }},
    {"BoxWanted2_FirstFaceFirst", [](KyrTestBrep& b) { return BoxCase(b, 2); }},
    {"BoxFaceListedTwice_OneUseEach",
     [](KyrTestBrep& b) {
       std::array<KyrCell*, 6> f = Box(b, -1);
       Case c = Input({f[0], f[1], f[2], f[3], f[4], f[5], f[0]}, std::vector<int>(7, 0));
       ExpectedDomain shell{kShell, {}, true};
       for (KyrCell* face : f) shell.uses.push_back({face, 1});
       c.domains = {shell};
       return c;
     }},
    {"TwoDisjointFaces_TwoShells",
     [](KyrTestBrep& b) {
       KyrCell* f = CellOf(b.MakeFace(kO, {1, 0, 0}, {0, 1, 0}, {Square(false)}));
       KyrCell* g = CellOf(b.MakeFace({3, 0, 0}, {1, 0, 0}, {0, 1, 0}, {Square(false)}));
       Case c = Input({f, g}, {0, -1});
       c.domains = {{kShell, {{f, 1}}}, {kShell, {{g, -1}}}};
       return c;
     }},
    {"OrientationsMissing_CellsFree",
     [](KyrTestBrep& b) {
       KyrCell* f = CellOf(b.MakeFace(kO, {1, 0, 0}, {0, 1, 0}, {Square(false)}));
       KyrCell* g = CellOf(b.MakeFace({3, 0, 0}, {1, 0, 0}, {0, 1, 0}, {Square(false)}));
       Case c = Input({f, g}, {});
       c.domains = {{kShell, {{f, 1}}}, {kShell, {{g, 1}}}};
       return c;
     }},
    {"TwoVolumesSharingFace_OneLump",
     [](KyrTestBrep& b) {
       KyrTestBrep::Solid solid = b.MakeTwoCubes();
       KyrCell* v = CellOf(solid.volumes[0]);
       KyrCell* w = CellOf(solid.volumes[1]);
       Case c = Input({v, w}, {0, 0});
       c.domains = {{KyrOrxTopologyImpl::kLumpCode, {{v, 1}, {w, 1}}}};
       return c;
     }},
    {"ContradictionAcrossManifoldEdge_Error",
     [](KyrTestBrep& b) {
       std::array<KyrCell*, 6> f = Box(b, -1);
       Case c = Input({f[0], f[2]}, {1, -1});
       c.error = 0x20007;
       return c;
     }},
    {"ThreeFacesOnOneEdge_ThreeShells",
     [](KyrTestBrep& b) {
       b.Edge(kO, kX);  // the shared edge runs from the origin
       KyrCell* a = CellOf(b.MakeFace(kO, {0, 1, 0}, {1, 0, 0}, {Square(false)}));
       KyrCell* f = CellOf(b.MakeFace(kO, {1, 0, 0}, {0, 0, 1}, {Square(false)}));
       KyrCell* g = CellOf(b.MakeFace({0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {Square(false)}));
       Case c = Input({a, f, g}, {0, 0, 0});
       // g is taken first (1); a uses the shared edge as g does (-1) and, reached first, gives
       // f its orientation (-1); the conflict met from g across the non-manifold edge keeps it.
       c.domains = {{kShell, {{g, 1}}}, {kShell, {{a, -1}}}, {kShell, {{f, -1}}}};
       return c;
     }},
    {"ClosedChainFree_ChainOrderFromFirstVertex",
     [](KyrTestBrep& b) {
       std::array<KyrCell*, 4> e = SquareEdges(b);
       Case c = Input({e.begin(), e.end()}, {0, 0, 0, 0});
       // The last edge is taken first; its start vertex is the group's first vertex.
       c.domains = {{kWire, {{e[3], 1}, {e[0], 1}, {e[1], 1}, {e[2], 1}}}};
       return c;
     }},
    {"ClosedChainReversed_ChainOrderAgainstEdges",
     [](KyrTestBrep& b) {
       std::array<KyrCell*, 4> e = SquareEdges(b);
       Case c = Input({e.begin(), e.end()}, {-1, -1, -1, -1});
       // The first edge is taken first; the wire leaves its start vertex, the origin, along e3.
       c.domains = {{kWire, {{e[3], -1}, {e[2], -1}, {e[1], -1}, {e[0], -1}}}};
       return c;
     }},
    {"OpenChainShuffled_FromLeavingEnd",
     [](KyrTestBrep& b) {
       KyrCell* a = CellOf(b.Edge(kO, kX));
       KyrCell* e = CellOf(b.Edge(kX, kXY));
       KyrCell* g = CellOf(b.Edge(kXY, kXYZ));
       Case c = Input({g, a, e}, {0, 0, 0});
       c.domains = {{kWire, {{a, 1}, {e, 1}, {g, 1}}}};
       return c;
     }},
    {"OpenChainShuffledOneReversed_FromOtherEnd",
     [](KyrTestBrep& b) {
       KyrCell* a = CellOf(b.Edge(kO, kX));
       KyrCell* e = CellOf(b.Edge(kX, kXY));
       KyrCell* g = CellOf(b.Edge(kXY, kXYZ));
       Case c = Input({g, a, e}, {-1, 0, 0});
       c.domains = {{kWire, {{g, -1}, {e, -1}, {a, -1}}}};
       return c;
     }},
    {"ThreeEdgesAtOneVertex_ThreeWires",
     [](KyrTestBrep& b) {
       KyrCell* a = CellOf(b.Edge(kO, kX));
       KyrCell* e = CellOf(b.Edge(kO, kY));
       KyrCell* g = CellOf(b.Edge(kO, kZ));
       Case c = Input({a, e, g}, {0, 0, 0});
       // g is taken first (1); a leaves the vertex as g does (-1) and, reached first, gives e
       // its orientation (1); the conflict met from g at the non-manifold vertex keeps it.
       c.domains = {{kWire, {{g, 1}}}, {kWire, {{a, -1}}}, {kWire, {{e, 1}}}};
       return c;
     }},
    {"FaceWithOneOfItsEdges_OneShellNoWire",
     [](KyrTestBrep& b) {
       KyrCell* edge = CellOf(b.Edge(kO, kX));
       KyrCell* face = CellOf(b.MakeFace(kO, {1, 0, 0}, {0, 1, 0}, {Square(false)}));
       Case c = Input({edge, face}, {0, 0});
       c.domains = {{kShell, {{face, 1}}}};
       return c;
     }},
    {"EdgeTouchingFaceCorner_ShellAndWire",
     [](KyrTestBrep& b) {
       KyrCell* face = CellOf(b.MakeFace(kO, {1, 0, 0}, {0, 1, 0}, {Square(false)}));
       KyrCell* edge = CellOf(b.Edge(kO, {0, 0, -1}));
       Case c = Input({face, edge}, {0, 0});
       c.domains = {{kShell, {{face, 1}}}, {kWire, {{edge, 1}}}};
       return c;
     }},
    {"SingleFaceReversed_ShellAtMinusOne",
     [](KyrTestBrep& b) {
       KyrCell* face = CellOf(b.MakeFace(kO, {1, 0, 0}, {0, 1, 0}, {Square(false)}));
       Case c = Input({face}, {-1});
       c.domains = {{kShell, {{face, -1}}}};
       return c;
     }},
    {"SingleVertex_VertexInVolume",
     [](KyrTestBrep& b) {
       KyrCell* vertex = CellOf(b.Vertex(kXYZ));
       Case c = Input({vertex}, {0});
       // A vertex domain keeps no orientation of its vertex: it answers 2.
       c.domains = {{KyrOrxTopologyImpl::kVertexInVolumeCode, {{vertex, 2}}}};
       return c;
     }},
};

class KyrTopCreateDomainsFromCellsTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrTopCreateDomainsFromCellsTest, Build_DomainsAsExpectedNoAttributeLeft) {
  Case c = GetParam().make(brep_);
  KyrBody* body = brep_.BodyItf();
  const int domainsBefore = body->GetNbDomains();
  KyrListPtrKyrDomain made;
  const int code = KyrTestModel::CodeOf(
      [&] { KyrTopCreateDomainsFromCells(body, c.cells, c.orientations, &made); });
  EXPECT_EQ(code, c.error);
  EXPECT_EQ(AttributesLeft(c.cells), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  if (c.error != 0) return;

  ASSERT_EQ(made.Size(), static_cast<int>(c.domains.size()));
  EXPECT_EQ(body->GetNbDomains(), domainsBefore + made.Size());
  std::vector<bool> matched(c.domains.size(), false);
  for (int i = 1; i <= made.Size(); ++i) {
    KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(made[i]);
    ASSERT_NE(vq, nullptr);
    EXPECT_EQ(vq->GetLocation(), 3);
    std::vector<Use> uses = UsesOf(made[i]);
    bool found = false;
    for (size_t k = 0; k < c.domains.size() && !found; ++k) {
      const ExpectedDomain& want = c.domains[k];
      if (matched[k] || !vq->IsATypeOf(want.typeCode)) continue;
      std::vector<Use> got = uses;
      std::vector<Use> expected = want.uses;
      if (want.typeCode != kWire) {
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
      }
      if (got != expected) continue;
      found = matched[k] = true;
      if (want.closed) {
        EXPECT_TRUE(IsClosedConsistentShell(made[i]));
      }
    }
    EXPECT_TRUE(found) << "domain " << i << " matches no expected domain";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrTopCreateDomainsFromCellsTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
