// The pairwise topology intersection of two multi-volumes' contents: what a run on boxes apart
// leaves, the stop of an existence test at a shell/wire pair and the level that gates it, free
// vertices that fall on the other operand or meet its free vertices, and the volumes recorded
// by the compatible operation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVolumeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

class KyrSubdMultiVolumeIntersectPairsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
  }

  // `work` in a boolean session of `operation` whose cells are made in A's body; the composite
  // shells the intersections built go with the session.
  template <class Work>
  void InSession(KyrSubdOperation operation, Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = operation;
      KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_ContainerBody = a_.Body();
      try {
        work(parameters);
      } catch (...) {
        parameters->_ContainerBody = nullptr;
        throw;
      }
      parameters->_ContainerBody = nullptr;
      for (KyrTestBrep* brep : {&a_, &b_})
        KyrSubdBooleanOperators::CancelCompositesOfBody(brep->Body());
    });
  }

  // A's pairwise intersection against B into the fixture's lists.
  KyrSubdBoolean Pairs(int* hasIntersection, KyrSubdBoolean& stop,
                       KyrSubdArrayVqVolumeP* touched = nullptr) {
    KyrSubdMultiVolume* other = &mvB_;
    KyrSubdArrayOccurenceP* main = &main_;
    KyrSubdArrayOccurenceP* receiving = &receiving_;
    int* has = hasIntersection;
    return mvA_.IntersectTopology(other, main, receiving, has, stop, nullptr, touched);
  }

  // A vertex of `brep`'s body at `position`, in no domain.
  KyrVqVertex* LoneVertex(KyrTestBrep& brep, const KyrMathPoint& position) {
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(brep.Body()->CreateVertex());
    KyrMacroPoint* point = factory_.CreateMacroPoint();
    point->AddPoint(factory_.CreateCartesianPoint(position));
    vertex->SetPoint(point, 1);
    return vertex;
  }

  // A free vertex of `brep`'s body at `position`: its vertex-in-volume domain is a domain of the
  // body (located 3).
  KyrVqVertex* FreeVertex(KyrTestBrep& brep, const KyrMathPoint& position) {
    KyrVqVertex* vertex = LoneVertex(brep, position);
    KyrVqVertexInVolume* holder = brep.Body()->CreateVertexInVolumeInContainer();
    holder->AddCellImpl(vertex, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(holder->GetInterface()), 3);
    return vertex;
  }

  // A wire of `brep`'s body (located 3) along the one straight edge from `from` to `to`.
  static KyrVqWire* StraightWire(KyrTestBrep& brep, const KyrMathPoint& from,
                                 const KyrMathPoint& to) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    wire->AddCellImpl(brep.Edge(from, to), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrSubdMultiVolume mvA_;
  KyrSubdMultiVolume mvB_;
  KyrSubdArrayOccurenceP main_;
  KyrSubdArrayOccurenceP receiving_;
};

// Boxes apart, with a free vertex that would ask for the vertex journal: nothing is touched,
// nothing is made, and A's own journal is not made either.
TEST_F(KyrSubdMultiVolumeIntersectPairsTest, BoxesApart_FalseAndNoJournalMade) {
  a_.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  b_.MakeClosedBox({5, 5, 5}, {6, 6, 6});
  FreeVertex(a_, {0.5, 0.5, 0.5});
  InSession(KyrSubdOperationCompatible, [&](KyrSubdParameters* parameters) {
    ASSERT_EQ(parameters->_Journal, nullptr);
    mvA_.FillWithBody(a_.Body());
    mvB_.FillWithBody(b_.Body());
    ASSERT_EQ(mvA_.GetVertices().GetCount(), 1);
    KyrSubdBoolean stop = KyrSubdBooleanFalse;
    EXPECT_EQ(Pairs(nullptr, stop), KyrSubdBooleanFalse);
    EXPECT_EQ(stop, KyrSubdBooleanFalse);
    EXPECT_EQ(mvA_.GetReportJournal(), nullptr);
    EXPECT_EQ(main_.GetCount(), 0);
    EXPECT_EQ(mvA_.GetVertices().GetCount(), 1);
    KyrSubdArrayVqShellP shells;
    mvA_.GetAllShells(shells);
    mvB_.GetAllShells(shells);
    for (int i = 0; i < shells.GetCount(); ++i) EXPECT_FALSE(shells[i]->IsTouched());
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// A free wire of B crossing a free shell of A, in an existence test: at the has-intersection
// level the gated shell/wire pair sets the integer and stops the run at once, leaving nothing
// in the main list; below the level the pair gets no pointer and the run goes through and cuts.
class KyrSubdMultiVolumeGatedPairTest : public KyrSubdMultiVolumeIntersectPairsTest,
                                        public ::testing::WithParamInterface<bool> {};

TEST_P(KyrSubdMultiVolumeGatedPairTest, WireCrossingAFreeShell) {
  const bool atLevel = GetParam();
  a_.MakeOpenShell();
  KyrVqWire* wire = StraightWire(b_, {0.5, 0.5, -1}, {0.5, 0.5, 0.5});
  InSession(KyrSubdOperationCompatible, [&](KyrSubdParameters* parameters) {
    if (!atLevel)
      parameters->_SoftwareConfiguration->SetOrxLevel(
          "Orx_Versionning_Compatible_Journal",
          KyrOrxVersionLevel_MultiVolume_InterTopo_HasIntersection - 1);
    mvA_.FillWithBody(a_.Body());
    mvB_.FillWithBody(b_.Body());
    ASSERT_EQ(mvA_.GetShells().GetCount(), 1);
    ASSERT_EQ(mvB_.GetWires().GetCount(), 1);
    int hasIntersection = 0;
    KyrSubdBoolean stop = KyrSubdBooleanFalse;
    const KyrSubdBoolean answer = Pairs(&hasIntersection, stop);
    if (atLevel) {
      EXPECT_NE(hasIntersection, 0);
      EXPECT_EQ(stop, KyrSubdBooleanTrue);
      EXPECT_NE(answer, KyrSubdBooleanTrue);
      EXPECT_EQ(main_.GetCount(), 0);
    } else {
      EXPECT_EQ(hasIntersection, 0);
      EXPECT_EQ(stop, KyrSubdBooleanFalse);
      EXPECT_EQ(answer, KyrSubdBooleanTrue) << "the shell was cut";
      EXPECT_GT(main_.GetCount(), 0);
    }
    wire->Dishermetise();
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Levels, KyrSubdMultiVolumeGatedPairTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "AtTheLevel" : "BelowTheLevel";
                         });

// A free vertex of A on the face z = 0 of a free shell of B leaves A's free vertices; the
// occurrences made for it join the main list.
TEST_F(KyrSubdMultiVolumeIntersectPairsTest, FreeVertexOnAFreeShell_LeavesItsOperand) {
  b_.MakeOpenShell();
  FreeVertex(a_, {0.5, 0.5, 0});
  KyrVqVertex* away = FreeVertex(a_, {0.5, 0.5, 7});
  InSession(KyrSubdOperationCompatible, [&](KyrSubdParameters*) {
    mvA_.FillWithBody(a_.Body());
    mvB_.FillWithBody(b_.Body());
    ASSERT_EQ(mvB_.GetShells().GetCount(), 1);
    ASSERT_EQ(mvA_.GetVertices().GetCount(), 2);
    KyrSubdBoolean stop = KyrSubdBooleanFalse;
    EXPECT_EQ(Pairs(nullptr, stop), KyrSubdBooleanTrue);
    ASSERT_EQ(mvA_.GetVertices().GetCount(), 1);
    EXPECT_EQ(mvA_.GetVertices()[0], away);
    EXPECT_GT(main_.GetCount(), 0);
    EXPECT_EQ(receiving_.GetCount(), 0);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two free vertices at one place, with the journal each row gives: A keeps the merged vertex,
// B's goes; the journal in use records one creation of the merged vertex from the two and the
// deletion of the two, from the Compatible_Journal level on. An existence test stops at the
// meeting and leaves both operands as they were.
TEST_F(KyrSubdMultiVolumeIntersectPairsTest, TwoFreeVerticesAtOnePlace_MergeIntoA) {
  struct Row {
    const char* name;
    bool sessionJournal;
    bool older;  // below the Compatible_Journal level
    bool existence;
  };
  const Row rows[] = {
      {"session journal", true, false, false},
      {"own journal of A", false, false, false},
      {"below the journal level", true, true, false},
      {"existence test", true, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep a(factory_);
    KyrTestBrep b(factory_);
    KyrVqVertex* pa = FreeVertex(a, {7, 7, 7});
    KyrVqVertex* pb = FreeVertex(b, {7, 7, 7});
    KyrSubdMultiVolume mvA;
    KyrSubdMultiVolume mvB;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationCompatible;
      KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_ContainerBody = a.Body();
      if (row.older)
        configuration->SetOrxLevel("Orx_Versionning_Compatible_Journal",
                                   KyrOrxVersionLevel_Compatible_Journal - 1);
      KyrOrxJournalList journal;
      if (row.sessionJournal) parameters->_Journal = &journal;
      mvA.FillWithBody(a.Body());
      mvB.FillWithBody(b.Body());
      KyrSubdMultiVolume* other = &mvB;
      KyrSubdArrayOccurenceP* main = &main_;
      KyrSubdArrayOccurenceP* receiving = &receiving_;
      int hasIntersection = 0;
      int* has = row.existence ? &hasIntersection : nullptr;
      KyrSubdBoolean stop = KyrSubdBooleanFalse;
      const KyrSubdBoolean answer =
          mvA.IntersectTopology(other, main, receiving, has, stop, nullptr, nullptr);
      parameters->_Journal = nullptr;

      if (row.existence) {
        EXPECT_EQ(hasIntersection, 1);
        EXPECT_EQ(stop, KyrSubdBooleanTrue);
        EXPECT_NE(answer, KyrSubdBooleanTrue);
        EXPECT_EQ(mvB.GetVertices().GetCount(), 1);
      } else {
        EXPECT_EQ(answer, KyrSubdBooleanTrue);
        EXPECT_EQ(mvB.GetVertices().GetCount(), 0);
      }
      ASSERT_EQ(mvA.GetVertices().GetCount(), 1);
      KyrVqVertex* merged = mvA.GetVertices()[0];
      ASSERT_NE(merged, nullptr);

      KyrOrxJournalList* used = row.sessionJournal ? &journal : mvA.GetReportJournal();
      if (!row.sessionJournal) {
        ASSERT_NE(used, nullptr) << "A's own journal is made for its free vertices";
      }
      std::vector<KyrOrxJournalItem*> items;
      used->CollectItems(items);
      if (row.older || row.existence) {
        EXPECT_TRUE(items.empty());
      } else {
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0]->GetType(), 21);
        EXPECT_EQ(items[0]->GetConstructedObject(), merged->GetInterface());
        EXPECT_TRUE(items[0]->HasFirst(pa->GetInterface()));
        EXPECT_TRUE(items[0]->HasFirst(pb->GetInterface()));
        EXPECT_EQ(items[1]->GetType(), 26);
        EXPECT_TRUE(items[1]->HasFirst(pa->GetInterface()));
        EXPECT_TRUE(items[1]->HasFirst(pb->GetInterface()));
      }
      parameters->_ContainerBody = nullptr;
    });
    main_.RemoveAllFrom(0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// An error raised inside an elementary intersection leaves the pairs with their file's
// position: two free vertices at one place meet in a session that names no body for the merged
// vertex, and the vertex's merge refuses.
TEST_F(KyrSubdMultiVolumeIntersectPairsTest, ErrorInsideAPair_LeavesWithThePairsPosition) {
  KyrTestBrep a(factory_);
  KyrTestBrep b(factory_);
  FreeVertex(a, {7, 7, 7});
  FreeVertex(b, {7, 7, 7});
  KyrSubdMultiVolume mvA;
  KyrSubdMultiVolume mvB;
  std::string source;
  unsigned code = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    // Free vertices are kept by the compatible operation only.
    parameters->_OperationType = KyrSubdOperationCompatible;
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    mvA.FillWithBody(a.Body());
    mvB.FillWithBody(b.Body());
    KyrSubdMultiVolume* other = &mvB;
    KyrSubdArrayOccurenceP* main = &main_;
    KyrSubdArrayOccurenceP* receiving = &receiving_;
    int* has = nullptr;
    KyrSubdBoolean stop = KyrSubdBooleanFalse;
    try {
      mvA.IntersectTopology(other, main, receiving, has, stop, nullptr, nullptr);
    } catch (const KyrSubdInternalError& error) {
      code = error.GetId();
      source = error.GetSourceFile() ? error.GetSourceFile() : "";
    }
  });
  EXPECT_NE(code, 0u);
  EXPECT_NE(source.find("KyrSubdMultiVolume_IntersectPairs.cpp"), std::string::npos) << source;
  EXPECT_TRUE(NoOwedMemberMet());
}

// The compatible operation: a free wire of B going out through the top of A's volume records
// A's model volume for the caller to mark, and the answer is TRUE; a volume touched already is
// not given again.
TEST_F(KyrSubdMultiVolumeIntersectPairsTest, Compatible_FreeWireThroughAVolumeRecordsIt) {
  for (const bool touchedBefore : {false, true}) {
    SCOPED_TRACE(touchedBefore ? "touched before" : "untouched");
    KyrTestBrep a(factory_);
    KyrTestBrep b(factory_);
    a.MakeClosedBox({0, 0, 0}, {2, 2, 2});
    KyrVqWire* wire = StraightWire(b, {1, 1, 1}, {1, 1, 3});
    KyrSubdMultiVolume mvA;
    KyrSubdMultiVolume mvB;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationCompatible;
      KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_ContainerBody = a.Body();
      mvA.FillWithBody(a.Body());
      mvB.FillWithBody(b.Body());
      ASSERT_EQ(mvA.GetVolumes().GetCount(), 1);
      auto* volume = static_cast<KyrVqVolume*>(mvA.GetVolumes()[0]->GetClass());
      ASSERT_NE(volume, nullptr);
      volume->SetTouched(touchedBefore);
      KyrSubdArrayVqVolumeP touched(2);
      KyrSubdMultiVolume* other = &mvB;
      KyrSubdArrayOccurenceP* main = &main_;
      KyrSubdArrayOccurenceP* receiving = &receiving_;
      int* has = nullptr;
      KyrSubdBoolean stop = KyrSubdBooleanFalse;
      EXPECT_EQ(mvA.IntersectTopology(other, main, receiving, has, stop, nullptr, &touched),
                KyrSubdBooleanTrue);
      if (touchedBefore) {
        EXPECT_EQ(touched.GetCount(), 0);
      } else {
        ASSERT_EQ(touched.GetCount(), 1);
        EXPECT_EQ(touched[0], volume);
      }
      volume->SetTouched(false);
      wire->Dishermetise();
      parameters->_ContainerBody = nullptr;
      for (KyrTestBrep* brep : {&a, &b})
        KyrSubdBooleanOperators::CancelCompositesOfBody(brep->Body());
    });
    main_.RemoveAllFrom(0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
