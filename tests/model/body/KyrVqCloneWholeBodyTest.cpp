// Whole bodies copied and moved through the clone and transformation managers: the copy holds
// every cell of the source (every lump keeps every volume), all of it made in the target
// factory, its cells and geometry copied once and shared as in the source, and the source left
// as it was. Solids: a cube, two cubes in one lump, two lumps, a box with a through hole and a
// box with a cavity (the last two made by booleans).

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KyrBenchBoxes.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLog.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

using Box = std::pair<KyrMathPoint, KyrMathPoint>;

// A frozen body of the given boxes, each its own lump, made as the benchmarks make them.
KyrBody* BuildBoxes(KyrGeoFactory& factory, const std::vector<Box>& boxes) {
  auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
  if (!body) return nullptr;
  KyrBench::BoxesBuilder build(factory, body);
  for (const Box& box : boxes) build.Box(box.first, box.second);
  body->Freeze();
  return bodyItf;
}

// A = [0,4]x[0,4]x[0,2] less B = [1,2]x[1,2]x[bottom, top]: a through hole for (-1, 3), a
// cavity for (0.5, 1.5).
KyrVqBody* BoxLessBox(KyrGeoFactory& factory, double bottom, double top) {
  KyrBody* a = BuildBoxes(factory, {{KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 2)}});
  KyrBody* b = BuildBoxes(factory, {{KyrMathPoint(1, 1, bottom), KyrMathPoint(2, 2, top)}});
  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  auto journal = std::make_unique<KyrOrxJournalList>(configuration);
  auto data = std::make_unique<KyrTopData>(configuration, journal.get());
  configuration->Release();
  std::unique_ptr<KyrTopBooleanOperator> op(KyrCreateTopBooleanOperator(&factory, data.get(), nullptr));
  if (!op) return nullptr;
  KyrBody* result = op->Diff(a, b, nullptr);
  return result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
}

// Every cell of `body`, of every dimension.
std::vector<KyrVqCell*> CellsOf(KyrVqBody* body) {
  std::vector<KyrVqCell*> cells;
  for (short d = 0; d <= 3; ++d) {
    KyrListPtrKyrCell list;
    body->GetAllCells(list, d);
    for (int i = 1; i <= list.Size(); ++i)
      cells.push_back(KyrOrxTopologyImpl::GetImplementVqCell(list[i]));
  }
  return cells;
}

// The distinct surfaces of the faces of `body`.
std::set<KyrSurface*> SurfacesOf(KyrVqBody* body) {
  std::set<KyrSurface*> surfaces;
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  for (int i = 1; i <= faces.Size(); ++i)
    if (KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[i]))
      surfaces.insert(face->GetSurface());
  return surfaces;
}

KyrVqBody* BodyOf(KyrIOrxObject* itf) {
  return itf ? KyrOrxTopologyImpl::GetImplementVqBody(itf) : nullptr;
}

// How a row makes its body.
enum class Shape { Cube, TwoCubesInOneLump, TwoLumps, ThroughHole, Cavity };

struct BodyCase {
  const char* what;
  Shape shape;
  KyrTestSolid solid;
  int shells;
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.what; }

const BodyCase kBodies[] = {
    {"cube", Shape::Cube, {{8, 12, 6, 1}, 1, 1, {0, 0, 0}, {1, 1, 1}}, 1},
    {"two cubes in one lump", Shape::TwoCubesInOneLump, {{12, 20, 11, 2}, 1, 2, {0, 0, 0}, {2, 1, 1}}, 2},
    {"two lumps", Shape::TwoLumps, {{16, 24, 12, 2}, 2, 9, {0, 0, 0}, {5, 2, 2}}, 2},
    {"box with a through hole", Shape::ThroughHole, {{16, 24, 10, 1}, 1, 30, {0, 0, 0}, {4, 4, 2}}, 1},
    {"box with a cavity", Shape::Cavity, {{16, 24, 12, 1}, 1, 31, {0, 0, 0}, {4, 4, 2}}, 2},
};

class KyrVqCloneWholeBodyTest : public ::testing::TestWithParam<BodyCase> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { ForgetOwedMembersMet(); }

  KyrVqBody* MakeBody() {
    switch (GetParam().shape) {
      case Shape::Cube:
        brep_.MakeClosedCube();
        return brep_.Body();
      case Shape::TwoCubesInOneLump:
        brep_.MakeTwoCubes();
        return brep_.Body();
      case Shape::TwoLumps:
        return BodyOf(BuildBoxes(source_, {{KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1)},
                                           {KyrMathPoint(3, 0, 0), KyrMathPoint(5, 2, 2)}}));
      case Shape::ThroughHole:
        return BoxLessBox(source_, -1, 3);
      case Shape::Cavity:
        return BoxLessBox(source_, 0.5, 1.5);
    }
    return nullptr;
  }

  // What every copy of `body` must be: the solid of the row (its box moved by `shift`), closed
  // shells, every cell and surface in `target` and none of the source's, as many surfaces as the
  // source, and the factory check-up clean.
  void ExpectWholeCopy(KyrVqBody* source, KyrVqBody* copy, KyrGeoFactory& target,
                       const KyrMathVector& shift) {
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, source);
    KyrTestSolid expected = GetParam().solid;
    const double by[3] = {shift.GetX(), shift.GetY(), shift.GetZ()};
    for (int k = 0; k < 3; ++k) {
      expected.lo[k] += by[k];
      expected.hi[k] += by[k];
    }
    KyrTestExpectSolid(KyrTestReadSolid(copy), expected, 1e-9);
    EXPECT_EQ(copy->GetFactory(), &target);
    KyrSubdArrayVqShellP shells;
    copy->GetShellDomains(shells);
    ASSERT_EQ(shells.GetCount(), GetParam().shells);
    for (int i = 0; i < shells.GetCount(); ++i) {
      EXPECT_TRUE(shells[i]->IsClosed()) << "shell " << i;
      EXPECT_EQ(shells[i]->GetFactory(), &target);
    }
    const std::vector<KyrVqCell*> sourceCells = CellsOf(source);
    const std::set<KyrVqCell*> sourceSet(sourceCells.begin(), sourceCells.end());
    for (KyrVqCell* cell : CellsOf(copy)) {
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->GetFactory(), &target);
      EXPECT_EQ(sourceSet.count(cell), 0u) << "a source cell in the copy";
      // The geometry of the edges and vertices is copied into the target too.
      if (KyrVqEdge* edge = cell->CastToEdge()) {
        ASSERT_NE(edge->GetCurve(), nullptr);
        EXPECT_EQ(edge->GetCurve()->GetFactory(), &target);
      } else if (KyrVqVertex* vertex = cell->CastToVertex()) {
        ASSERT_NE(vertex->GetPoint(), nullptr);
        EXPECT_EQ(vertex->GetPoint()->GetFactory(), &target);
      }
    }
    const std::set<KyrSurface*> sourceSurfaces = SurfacesOf(source);
    const std::set<KyrSurface*> copySurfaces = SurfacesOf(copy);
    EXPECT_EQ(copySurfaces.size(), sourceSurfaces.size()) << "surfaces copied once each";
    for (KyrSurface* surface : copySurfaces) {
      ASSERT_NE(surface, nullptr);
      EXPECT_EQ(surface->GetFactory(), &target);
      EXPECT_EQ(sourceSurfaces.count(surface), 0u) << "a source surface in the copy";
    }
    KyrListPtrKyrIOrxObject checked;
    checked.Append(copy->GetInterface());
    EXPECT_EQ(KyrVqLog::check(&target, checked, "whole-body copy"), 0);
  }

  // The source is as it was: its solid, and the cells it had.
  void ExpectUntouched(KyrVqBody* source, const std::vector<KyrVqCell*>& cellsBefore) {
    KyrTestExpectSolid(KyrTestReadSolid(source), GetParam().solid, 1e-9);
    EXPECT_EQ(CellsOf(source), cellsBefore);
    for (KyrVqCell* cell : cellsBefore) EXPECT_EQ(cell->GetFactory(), &source_);
  }

  KyrGeoFactory source_;
  KyrGeoFactory target_;
  KyrTestBrep brep_{source_};
};

TEST_P(KyrVqCloneWholeBodyTest, Clone_CopiesEveryCellIntoTheTargetAndLeavesTheSource) {
  KyrVqBody* source = MakeBody();
  ASSERT_NE(source, nullptr);
  KyrTestExpectSolid(KyrTestReadSolid(source), GetParam().solid, 1e-9);
  const std::vector<KyrVqCell*> before = CellsOf(source);
  const int sourceObjects = source_.Size();
  ForgetOwedMembersMet();

  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  manager.Add(source->GetInterface());
  manager.Run();
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrVqBody* copy = BodyOf(manager.ReadImage(static_cast<const KyrIOrxObject*>(source->GetInterface())));
  ExpectWholeCopy(source, copy, target_, KyrMathVector(0, 0, 0));
  // Every cell of the source has its image in the manager, and the image is the copy's.
  const std::vector<KyrVqCell*> copyCells = CellsOf(copy);
  const std::set<KyrVqCell*> copySet(copyCells.begin(), copyCells.end());
  for (KyrVqCell* cell : before)
    EXPECT_EQ(copySet.count(static_cast<KyrVqCell*>(manager.ReadImage(cell))), 1u);
  ExpectUntouched(source, before);
  EXPECT_EQ(source_.Size(), sourceObjects) << "nothing made in the source factory";
}

// A copy through a translation holds every cell at its moved place; a move in place moves the
// source itself, every cell of it (a lump's volumes are moved before the lump looks them up).
TEST_P(KyrVqCloneWholeBodyTest, CopyAndMoveThroughATranslation_TakeEveryCellAlong) {
  KyrVqBody* source = MakeBody();
  ASSERT_NE(source, nullptr);
  const std::vector<KyrVqCell*> before = CellsOf(source);
  const KyrMathVector shift(10, -2, 3);
  KyrMathTransformation translation;
  translation.SetTranslation(shift);
  ForgetOwedMembersMet();
  {
    KyrTransfoManager manager(translation, &target_, KyrTransfoManager::kCopyType, nullptr);
    manager.Add(source->GetInterface());
    manager.Run();
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    ExpectWholeCopy(source, BodyOf(manager.ReadImage(static_cast<const KyrIOrxObject*>(source->GetInterface()))),
                    target_, shift);
    ExpectUntouched(source, before);
  }
  // The benchmark boxes and the boolean results are frozen: their geometry refuses a move.
  if (GetParam().shape != Shape::Cube && GetParam().shape != Shape::TwoCubesInOneLump) return;
  {
    KyrTransfoManager manager(translation, &source_, KyrTransfoManager::kMoveType, nullptr);
    manager.Add(source->GetInterface());
    manager.Run();
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    KyrTestSolid expected = GetParam().solid;
    const double by[3] = {shift.GetX(), shift.GetY(), shift.GetZ()};
    for (int k = 0; k < 3; ++k) {
      expected.lo[k] += by[k];
      expected.hi[k] += by[k];
    }
    KyrTestExpectSolid(KyrTestReadSolid(source), expected, 1e-9);
    EXPECT_EQ(CellsOf(source).size(), before.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Solids, KyrVqCloneWholeBodyTest, ::testing::ValuesIn(kBodies),
                         [](const ::testing::TestParamInfo<BodyCase>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
