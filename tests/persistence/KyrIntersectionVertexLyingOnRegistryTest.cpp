// The registration of a lying-on intersection vertex: under the edge domain of the edge that
// carries it, or under the face it lies in; withdrawn when it stops lying on, when its domain
// moves, and on every road by which a vertex goes, so that a save made afterwards reads no
// vertex that is gone. Restored vertices keep the curve of the edge they lie on.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrBodyStreamFixture.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxDbgPoseSurGet.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxTopoVqMODEL_DbgPoseSur.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrCurve.h"
#include "KyrPLine.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqBody.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

KyrSubdBoundingEdge* LoopOccurrence(KyrVqEdge* edge) {
  KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i)
    if (occurrences[i]->ReturnLoop()) return occurrences[i]->CastToBoundingEdge();
  return nullptr;
}

// Where a new vertex is put before it is set lying-on.
enum class Place { Face, Edge, EdgeStart };

class KyrIntersectionVertexLyingOnRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    solid_ = brep_.MakeClosedCube();
    bottom_ = solid_.faces[0];
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    onLoop_ = LoopOccurrence(edge_);
    ASSERT_NE(onLoop_, nullptr);
    loop_ = onLoop_->RetrieveEdgeDomain();
    ASSERT_NE(loop_, nullptr);
    corner_ = brep_.Vertex(KyrMathPoint(0, 0, 0));
  }

  // A vertex of the corner in the bottom face, on the loop's edge or on that edge's start,
  // not yet lying-on.
  KyrSubdIntersectionVertex* MakeVertex(Place place, bool withClass = true) {
    auto* iv = new KyrSubdIntersectionVertex();
    iv->SetSupportPoint(corner_->GetPoint());
    if (withClass) corner_->LinkOccurence(iv);
    switch (place) {
      case Place::Face:
        iv->SetContainerAndDimension(bottom_->GetSubdFace(), 2);
        break;
      case Place::Edge:
        iv->SetContainerAndDimension(onLoop_, 1);
        break;
      case Place::EdgeStart:
        iv->SetContainerAndDimension(onLoop_->GetStart(), 0);
        break;
    }
    return iv;
  }

  // How many times `topology` holds `iv` in the factory's weak lying-on table.
  static int Registered(KyrVqTopology* topology, KyrSubdOccurence* iv) {
    KyrOrxTopoWeakLink* table = KyrOrxTopoWeakLink::Find(topology->GetContainer());
    KyrOrxTopoWeakLink::Entry* entry = table ? table->FindEntry(topology) : nullptr;
    if (!entry) return 0;
    int n = 0;
    for (int i = 0; i < entry->occurrences->GetCount(); ++i)
      if ((*entry->occurrences)[i] == iv) ++n;
    return n;
  }

  // Whether any entry of the factory's table holds `iv`.
  bool AnyEntryHolds(const void* iv) {
    KyrOrxTopoWeakLink* table = KyrOrxTopoWeakLink::Find(loop_->GetContainer());
    if (!table) return false;
    for (KyrOrxTopoWeakLink::Entry* entry : table->GetEntries())
      for (int i = 0; i < entry->occurrences->GetCount(); ++i)
        if ((*entry->occurrences)[i] == iv) return true;
    return false;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrVqFace* bottom_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  KyrSubdBoundingEdge* onLoop_ = nullptr;
  KyrVqEdgeDomain* loop_ = nullptr;
  KyrVqVertex* corner_ = nullptr;
};

}  // namespace

// Each place registers the vertex once under the topology it lies on, and FALSE takes the
// registration back (and the reference the registration held); asking the current state again
// changes nothing.
TEST_F(KyrIntersectionVertexLyingOnRegistryTest, LyingOn_RegistersUnderTheTopologyLainOn) {
  struct Row {
    const char* name;
    Place place;
    bool onFace;
  };
  for (const Row& row : {Row{"face", Place::Face, true}, Row{"edge", Place::Edge, false},
                         Row{"edge start", Place::EdgeStart, false}}) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* iv = MakeVertex(row.place);
    KyrVqTopology* lainOn = row.onFace ? static_cast<KyrVqTopology*>(bottom_) : loop_;
    const int references = lainOn->GetRefCount();
    iv->SetLyingOn(KyrSubdBooleanTrue);
    iv->SetLyingOn(KyrSubdBooleanTrue);
    EXPECT_EQ(iv->IsLyingOn(), KyrSubdBooleanTrue);
    EXPECT_EQ(Registered(lainOn, iv), 1);
    EXPECT_EQ(iv->RetrieveVqLyingOn(), lainOn);
    EXPECT_EQ(iv->RetrieveLyingOnEdgeDomain(), row.onFace ? nullptr : loop_);
    EXPECT_EQ(lainOn->GetRefCount(), references + 1);

    iv->SetLyingOn(KyrSubdBooleanFalse);
    iv->SetLyingOn(KyrSubdBooleanFalse);
    EXPECT_EQ(iv->IsLyingOn(), KyrSubdBooleanFalse);
    EXPECT_EQ(Registered(lainOn, iv), 0);
    EXPECT_EQ(iv->RetrieveLyingOnEdgeDomain(), nullptr);
    EXPECT_EQ(lainOn->GetRefCount(), references);
    iv->IsolateAndDelete();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Where there is nothing to lie on (no container, or an engine edge outside any edge domain,
// as the engine's change of container makes), the vertex keeps only the mark, stays where it is
// and registers nothing; a value other than TRUE or FALSE raises 0x2000d.
TEST_F(KyrIntersectionVertexLyingOnRegistryTest, LyingOn_WithoutTopologyKeepsOnlyTheMark) {
  {
    auto* iv = new KyrSubdIntersectionVertex();
    iv->SetLyingOn(KyrSubdBooleanTrue);
    EXPECT_EQ(iv->IsLyingOn(), KyrSubdBooleanTrue);
    EXPECT_FALSE(AnyEntryHolds(iv));
    iv->SetLyingOn(KyrSubdBooleanFalse);
    EXPECT_EQ(iv->IsLyingOn(), KyrSubdBooleanFalse);
    delete iv;
  }
  {
    // The intersection edge of a model edge stands in no edge domain.
    KyrSubdIntersectionEdge* free =
        edge_->CreateIntersectionEdge(nullptr, KyrTestBrep::PLineOf(edge_, bottom_),
                                      static_cast<KyrSubdBoolean>(0), 5, 4, 4, 4, 4);
    ASSERT_NE(free, nullptr);
    ASSERT_EQ(free->RetrieveEdgeDomain(), nullptr);
    auto* iv = new KyrSubdIntersectionVertex();
    corner_->LinkOccurence(iv);
    iv->SetContainerAndDimension(free, 1);
    iv->SetLyingOn(KyrSubdBooleanTrue);
    EXPECT_EQ(iv->IsLyingOn(), KyrSubdBooleanTrue);
    EXPECT_EQ(iv->HasContainer(), free);
    EXPECT_EQ(iv->RetrieveLyingOnEdgeDomain(), nullptr);
    EXPECT_FALSE(AnyEntryHolds(iv));
    iv->IsolateAndDelete();
  }
  for (KyrSubdBoolean value : {static_cast<KyrSubdBoolean>(0), KyrSubdBooleanUnset}) {
    KyrSubdIntersectionVertex* iv = MakeVertex(Place::Face);
    unsigned code = 0;
    try {
      iv->SetLyingOn(value);
    } catch (const KyrSubdInternalError& error) {
      code = error.GetId();
    }
    EXPECT_EQ(code, 0x2000du);
    EXPECT_FALSE(AnyEntryHolds(iv));
    iv->IsolateAndDelete();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The domain setter moves the registration from one domain to the next and back to none; a
// vertex without class keeps the domain, registers nothing and says so.
TEST_F(KyrIntersectionVertexLyingOnRegistryTest, DomainSetter_MovesTheRegistration) {
  KyrVqEdge* other = brep_.Edge(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
  KyrVqEdgeDomain* second = LoopOccurrence(other)->RetrieveEdgeDomain();
  ASSERT_NE(second, loop_);
  KyrSubdIntersectionVertex* iv = MakeVertex(Place::Edge);
  iv->SetLyingOnDomainPositionAndSide(loop_, 3, 1);
  EXPECT_EQ(Registered(loop_, iv), 1);
  EXPECT_EQ(iv->GetLyingOnEdgeIndex(), 3);
  EXPECT_EQ(iv->GetLyingOnEdgeLocation(), 1);
  iv->SetLyingOnDomain(second);
  EXPECT_EQ(Registered(loop_, iv), 0);
  EXPECT_EQ(Registered(second, iv), 1);
  iv->SetLyingOnDomain(nullptr);
  EXPECT_FALSE(AnyEntryHolds(iv));
  iv->IsolateAndDelete();

  KyrOrxOutput::RedirectStandardToStrings(true);
  auto* bare = new KyrSubdIntersectionVertex();
  bare->SetLyingOnDomain(loop_);
  EXPECT_EQ(bare->GetLyingOnDomain(), loop_);
  EXPECT_FALSE(AnyEntryHolds(bare));
  bare->SetLyingOnDomain(nullptr);
  const std::string said = KyrOrxOutput::GetNox().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(said,
            "<** IntersectionVertex::ResetLyingOnDomain without _Class\n"
            "<** IntersectionVertex::SetLyingOnDomain without _Class\n");
  delete bare;
}

// Every road by which a registered vertex goes leaves no registration: destroyed and handed to
// the garbage (deleted at once outside a session, kept by the session's collector inside one),
// isolated and deleted, destroyed and deleted, or cleared for destruction. A save made right
// after (the collector still holding the vertex) and the factory's lying-on collection read
// nothing of it.
TEST_F(KyrIntersectionVertexLyingOnRegistryTest, EveryDeletionRoad_LeavesNoRegistration) {
  using Road = std::function<void(KyrSubdIntersectionVertex*)>;
  struct Row {
    const char* name;
    Road road;
  };
  const std::vector<Row> rows = {
      {"destroy and collect",
       [](KyrSubdIntersectionVertex* iv) {
         iv->Destroy(nullptr);
         KyrSubdOccurence* o = iv;
         KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(o);
       }},
      {"isolate and delete", [](KyrSubdIntersectionVertex* iv) { iv->IsolateAndDelete(); }},
      {"destroy and delete", [](KyrSubdIntersectionVertex* iv) { iv->DestroyAndDelete(nullptr); }},
      {"clear for destruction",
       [](KyrSubdIntersectionVertex* iv) {
         iv->ClearForDestruction();
         delete iv;
       }},
  };
  for (bool inSession : {false, true}) {
    for (const Row& row : rows) {
      for (Place place : {Place::Face, Place::Edge, Place::EdgeStart}) {
        SCOPED_TRACE(std::string(row.name) + (inSession ? " in a session" : "") + " place " +
                     std::to_string(static_cast<int>(place)));
        ForgetOwedMembersMet();
        KyrOrxnullHooks::Reset();
        KyrSubdIntersectionVertex* iv = MakeVertex(place);
        iv->SetLyingOn(KyrSubdBooleanTrue);
        ASSERT_TRUE(AnyEntryHolds(iv));
        const void* gone = iv;
        auto goAndSave = [&]() {
          row.road(iv);
          EXPECT_FALSE(AnyEntryHolds(gone));
          const KyrBodyStreamFixture::Written written =
              KyrBodyStreamFixture::Write({brep_.Body()}, kKyrOrxStreamLevelModelBlocks, 0);
          EXPECT_FALSE(written.bytes.empty());
          KyrListPtrKyrOrxDbgPoseSur records;
          KyrOrxDbgPoseSurGet(&factory_, records);
          for (int i = 1; i <= records.Size(); ++i) delete records[i];
        };
        if (inSession) {
          KyrSubdGarbageCollector collector;
          KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
            parameters->_GarbageCollector = &collector;
            goAndSave();
            parameters->_GarbageCollector = nullptr;
          });
        } else {
          goAndSave();
        }
        EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
        EXPECT_TRUE(NoOwedMemberMet());
      }
    }
  }
}

// A vertex deleted without its clean-up (as one of a test made outside any model vertex) takes
// its registration under the face with it.
TEST_F(KyrIntersectionVertexLyingOnRegistryTest, DeletedWithoutCleanUp_LeavesNoRegistration) {
  KyrSubdIntersectionVertex* iv = MakeVertex(Place::Face, false);
  iv->SetLyingOn(KyrSubdBooleanTrue);
  ASSERT_EQ(Registered(bottom_, iv), 1);
  const void* gone = iv;
  // The support point is the test's to give back: a deletion without clean-up keeps its reference.
  iv->SetSupportPoint(nullptr);
  delete iv;
  EXPECT_FALSE(AnyEntryHolds(gone));
  KyrListPtrKyrOrxDbgPoseSur records;
  KyrOrxDbgPoseSurGet(&factory_, records);
  EXPECT_EQ(records.Size(), 0);
  for (int i = 1; i <= records.Size(); ++i) delete records[i];
}

// A vertex parked on its domain is registered there as soon as the domain is set; its
// restoration puts it on the edge (or the edge's end) at the kept position, keeps it
// registered once and records the curve of that edge as the curve it lies on.
TEST_F(KyrIntersectionVertexLyingOnRegistryTest, Restoration_KeepsOneRegistrationAndTheCurve) {
  const int position = loop_->GetPosition(onLoop_);
  for (int side : {0, 1, 2}) {
    SCOPED_TRACE(side);
    auto* iv = new KyrSubdIntersectionVertex();
    iv->SetSupportPoint(corner_->GetPoint());
    corner_->LinkOccurence(iv);
    iv->SetLyingOnDomainPositionAndSide(loop_, position, static_cast<unsigned char>(side));
    EXPECT_EQ(Registered(loop_, iv), 1) << "parked";
    iv->RestoreLyingOn();
    EXPECT_EQ(iv->IsLyingOn(), KyrSubdBooleanTrue);
    KyrSubdOccurence* expected = side == 0   ? static_cast<KyrSubdOccurence*>(onLoop_)
                                 : side == 1 ? static_cast<KyrSubdOccurence*>(onLoop_->GetStart())
                                             : onLoop_->GetEnd();
    EXPECT_EQ(iv->HasContainer(), expected);
    EXPECT_EQ(Registered(loop_, iv), 1);
    EXPECT_EQ(iv->GetLyingCurve(), onLoop_->RetrieveCurve());
    iv->IsolateAndDelete();
    EXPECT_FALSE(AnyEntryHolds(iv));
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
