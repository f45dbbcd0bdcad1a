// The removal of a list of skins with their faces, and the selection of scar edges by the cells
// of their model edges. The box [0,2]^3 has a composite shell of two skins: its face x = 2 and
// its five other faces.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

using KyrSubdTest::CodeOf;

class KyrSubdIntersectionSkinRemoveSkinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    solid_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    composite_ = new KyrSubdCompositeShell();
    composite_->SetShell(solid_.shells[0]);
    side_ = new KyrSubdIntersectionSkin();
    rest_ = new KyrSubdIntersectionSkin();
    for (KyrVqFace* face : solid_.faces) {
      KyrSubdBoundingFace* subd = face->GetSubdFace();
      KyrSurParam param;
      ASSERT_EQ(subd->ReturnPointInside(param), KyrSubdBooleanTrue);
      const bool side = subd->GetSupportSurface()->EvalPoint(param).GetX() > 1.9;
      (side ? side_ : rest_)->AddBoundingFace(subd, KyrSubdBooleanTrue);
    }
    for (KyrSubdIntersectionSkin* skin : {side_, rest_}) {
      auto* component = new KyrSubdComponentShell();
      composite_->AppendComponent(component, KyrSubdBooleanTrue);
      skin->AddComponentShell(component);
    }
  }
  void TearDown() override {
    composite_->Isolate();
    delete composite_;
    for (KyrSubdIntersectionSkin* skin : {side_, rest_}) {
      if (!skin) continue;  // removed by the test
      for (int i = 0; i < skin->GetSharedFaces().GetCount(); ++i)
        skin->GetSharedFaces()[i]->SetShared(nullptr);
      skin->GetSharedFaces().Reset();
      delete skin;
    }
    KyrOrxVersionningHooks::Unforce("Boolean_ProtectInputs");
    ForgetOwedMembersMet();
  }

  // RemoveSkins on `skins` in a session with a journal; the code of the engine's internal
  // error it raises (0 when none). Another error of the platform's error class is kept in
  // `other`.
  unsigned Remove(KyrSubdArrayIntersectionSkinP& skins, KyrOrxJournalList& journal,
                  std::string* other = nullptr) {
    unsigned code = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_Journal = &journal;
      try {
        code = CodeOf([&] { KyrSubdIntersectionSkin::RemoveSkins(skins); });
      } catch (const KyrError& error) {
        if (!other) throw;
        *other = error.GetText();
      }
      parameters->_Journal = nullptr;
    });
    return code;
  }

  ~KyrSubdIntersectionSkinRemoveSkinsTest() override { configuration_->Release(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSubdCompositeShell* composite_ = nullptr;
  KyrSubdIntersectionSkin* side_ = nullptr;  // the face x = 2
  KyrSubdIntersectionSkin* rest_ = nullptr;  // the five others
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

struct RemovalCase {
  const char* name;
  bool frozen;      // the removed skin's faces are frozen
  int protectFrom;  // the forced level of "Boolean_ProtectInputs", -1 for none
  bool facesGo;
  unsigned code;
  bool frozenRefused;  // the frozen model faces refuse the removal
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdRemoveSkinsCaseTest : public KyrSubdIntersectionSkinRemoveSkinsTest,
                                   public ::testing::WithParamInterface<RemovalCase> {};

// The removed skin leaves the composite shell and the engine with its faces, whose deletion is
// journaled; the other skin keeps its component and faces. Once the protection of input faces
// is reached a frozen face stays, loses its skin link, its deletion is still journaled and the
// internal error follows the last skin; below it a frozen face, which its frozen model face
// cannot lose, refuses the removal before anything changes.
TEST_P(KyrSubdRemoveSkinsCaseTest, RemovesTheSkinsWithTheirFaces) {
  const RemovalCase& c = GetParam();
  if (c.protectFrom >= 0) KyrOrxVersionningHooks::Force("Boolean_ProtectInputs", c.protectFrom);
  std::vector<KyrSubdBoundingFace*> faces;
  for (int i = 0; i < rest_->GetSharedFaces().GetCount(); ++i)
    faces.push_back(rest_->GetSharedFaces()[i]);
  ASSERT_EQ(faces.size(), 5u);
  std::vector<KyrIOrxObject*> models;
  for (KyrSubdBoundingFace* face : faces) {
    if (c.frozen) face->GetVqFace()->Completed(1, "Face::Freeze()", nullptr);
    models.push_back(face->GetVqFace()->GetInterface());
  }
  const long skins = KyrOrxPoolStats::Live("KyrSubdIntersectionSkin");
  const long faceCount = KyrOrxPoolStats::Live("KyrSubdFaceSurface");
  KyrOrxJournalList journal(configuration_);
  KyrSubdArrayIntersectionSkinP removed;
  removed.Add(rest_);
  std::string refusal;
  EXPECT_EQ(Remove(removed, journal, &refusal), c.code);
  if (c.frozenRefused) {
    // The frozen faces refuse the removal before anything changes.
    EXPECT_NE(refusal.find("FrozenObject"), std::string::npos) << refusal;
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdFaceSurface"), faceCount);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionSkin"), skins);
    EXPECT_EQ(composite_->GetNbComponentShells(), 2);
    for (KyrSubdBoundingFace* face : faces) EXPECT_EQ(face->GetShared(), rest_);
    for (KyrIOrxObject* model : models) EXPECT_FALSE(journal.IsDeleted(model));
    return;
  }
  EXPECT_EQ(refusal, "");
  rest_ = nullptr;  // gone with the session's garbage
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionSkin"), skins - 1);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdFaceSurface"), faceCount - (c.facesGo ? 5 : 0));
  ASSERT_EQ(composite_->GetNbComponentShells(), 1);
  EXPECT_EQ(composite_->GetComponents()[0]->GetSkin(), side_);
  for (KyrIOrxObject* model : models) EXPECT_TRUE(journal.IsDeleted(model));
  if (!c.facesGo) {
    for (KyrSubdBoundingFace* face : faces) EXPECT_EQ(face->GetShared(), nullptr);
  }
  EXPECT_FALSE(journal.IsDeleted(side_->GetSharedFaces()[0]->GetVqFace()->GetInterface()));
  EXPECT_EQ(side_->GetSharedFaces()[0]->GetShared(), side_);
}

const RemovalCase kRemovalCases[] = {
    {"ModifiableFaces", false, -1, true, 0, false},
    // Below the protection a frozen face would be isolated like the others, which its frozen
    // model face refuses.
    {"FrozenFacesNoProtection", true, -1, true, 0, true},
    {"FrozenFacesBelowTheProtection", true, 32000, true, 0, true},
    {"FrozenFacesProtected", true, 0, false, 0x2000du, false},
    {"ModifiableFacesProtectionOn", false, 0, true, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Removal, KyrSubdRemoveSkinsCaseTest, ::testing::ValuesIn(kRemovalCases),
                         [](const ::testing::TestParamInfo<RemovalCase>& info) {
                           return std::string(info.param.name);
                         });

// An empty slot in the list is refused.
TEST_F(KyrSubdIntersectionSkinRemoveSkinsTest, RefusesAnEmptySlot) {
  KyrOrxJournalList journal(configuration_);
  KyrSubdArrayIntersectionSkinP removed;
  removed.Add(nullptr);
  EXPECT_EQ(Remove(removed, journal), 0x2000du);
  EXPECT_EQ(composite_->GetNbComponentShells(), 2);
}

// The edges of a list whose model edge has its cell in the table, in the list's order; edges
// of other model edges are left out, and null arguments are null reports that select nothing.
TEST_F(KyrSubdIntersectionSkinRemoveSkinsTest, SelectEdgesByCell_KeepsTheEdgesOfTheTable) {
  KyrVqLoop* loop = KyrTestBrep::Loops(solid_.faces[0]).at(0);
  KyrSubdArrayEdgeCurveP edges;
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    edges.Add(edge->CastToEdgeCurve());
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  ASSERT_EQ(edges.GetCount(), 4);
  auto cellOf = [&](int i) { return static_cast<KyrCell*>(edges[i]->GetVqEdge()->GetInterface()); };
  KyrCellHashTable cells;
  cells.Insert(cellOf(3));
  cells.Insert(cellOf(1));
  KyrSubdArrayEdgeCurveP selected;
  KyrSubdIntersectionSkin::SelectEdgesByCell(&edges, &cells, &selected);
  ASSERT_EQ(selected.GetCount(), 2);
  EXPECT_EQ(selected[0], edges[1]);
  EXPECT_EQ(selected[1], edges[3]);

  KyrOrxnullHooks::Reset();
  KyrSubdArrayEdgeCurveP none;
  KyrSubdIntersectionSkin::SelectEdgesByCell(nullptr, &cells, &none);
  KyrSubdIntersectionSkin::SelectEdgesByCell(&edges, nullptr, &none);
  KyrSubdIntersectionSkin::SelectEdgesByCell(&edges, &cells, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  EXPECT_EQ(none.GetCount(), 0);
  KyrOrxnullHooks::Reset();
}

}  // namespace
