/*
 * Exercises the diagnoses for intersecting domains, edges and faces, which answer types 2, 3 and
 * 4. It covers the locations each constructor accepts, the answers to queries, validation against
 * a reference, stream records and dumps. The domain kind is the common base: it holds the location
 * and the two domains, and the other two add a pair of edges or faces and associated objects. The
 * fixture supplies topology with known persistent tags, which appear again in the expected dump
 * texts, and records travel through the model's RoundTrip into a second factory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrCheckDiagnosisTestSupport.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeEdgeIntersectionCheckDiagnosisImpl.h"
#include "KyrFace.h"
#include "KyrFaceFaceIntersectionCheckDiagnosisImpl.h"
#include "KyrIntersectionCheckDiagnosisImpl.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrTestModel.h"
#include "KyrVertex.h"
#include "KyrVqVertex.h"
#include "KyrWire.h"

namespace {

using Location = KyrCheckDiagnosisLocation;

class KyrIntersectionCheckDiagnosisFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reports are counted in static state, and the tests expect exact counts, so each starts from
    // zero once the model has been built.
    KyrOrxnullHooks::Reset();
    // The two edges meet at (1, 0, 0), the point whose vertex Vertex() returns.
    edgeA_ = model_.Brep().Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    edgeB_ = model_.Brep().Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    // The dumps print these tags, as in "Edge 11" and "E11", so changing them means changing the
    // expected texts.
    edgeA_->SetPersistentTag(11);
    edgeB_->SetPersistentTag(12);
  }

  KyrEdge* Edge(KyrVqEdge* edge) { return KyrCheckDiagnosisModel::ItfOf<KyrEdge>(edge); }
  KyrFace* Face(int i) { return KyrCheckDiagnosisModel::ItfOf<KyrFace>(model_.Face(i)); }
  KyrShell* Shell() { return KyrCheckDiagnosisModel::ItfOf<KyrShell>(model_.Shell()); }
  KyrWire* Wire() { return KyrCheckDiagnosisModel::ItfOf<KyrWire>(model_.Wire()); }
  KyrVertex* Vertex() {
    return KyrCheckDiagnosisModel::ItfOf<KyrVertex>(model_.Brep().Vertex(KyrMathPoint(1, 0, 0)));
  }

  KyrCheckDiagnosisModel model_;
  KyrVqEdge* edgeA_ = nullptr;
  KyrVqEdge* edgeB_ = nullptr;
  // Collects the versions met while reading a record; validation takes it as an argument too.
  KyrRawCollint versions_;
};

// ---- Construction ranges ----------------------------------------------------------------

struct LocationRow {
  const char* name;
  // An int that is cast to the enum in the test, so a row is not bound to the named locations.
  int location;
  bool edgeEdgeAccepts;
  bool faceFaceAccepts;
  const char* text;
};
void PrintTo(const LocationRow& row, std::ostream* os) { *os << row.name; }

class KyrIntersectionLocation : public KyrIntersectionCheckDiagnosisFixture,
                                public ::testing::WithParamInterface<LocationRow> {};

TEST_P(KyrIntersectionLocation, Constructors_AcceptTheirRangeOnlyAndNameTheLocation) {
  const LocationRow& row = GetParam();
  const auto location = static_cast<Location>(row.location);
  // Declared outside the lambda so that the lambda can assign it; it stays null when the
  // constructor raises an error.
  std::unique_ptr<KyrEdgeEdgeIntersectionCheckDiagnosisImpl> edgeEdge;
  const unsigned edgeCode = KyrTestModel::SubdCodeOf([&] {
    edgeEdge = std::make_unique<KyrEdgeEdgeIntersectionCheckDiagnosisImpl>(
        location, Edge(edgeA_), Edge(edgeB_), Wire(), Wire(), nullptr);
  });
  // SubdCodeOf answers 0 when nothing was raised, so one comparison covers both acceptance and
  // refusal.
  EXPECT_EQ(edgeCode, row.edgeEdgeAccepts ? 0u : 0x2000du);
  std::unique_ptr<KyrFaceFaceIntersectionCheckDiagnosisImpl> faceFace;
  const unsigned faceCode = KyrTestModel::SubdCodeOf([&] {
    faceFace = std::make_unique<KyrFaceFaceIntersectionCheckDiagnosisImpl>(
        location, Face(0), Face(1), Shell(), Shell(), nullptr, nullptr);
  });
  EXPECT_EQ(faceCode, row.faceFaceAccepts ? 0u : 0x2000du);
  // The base kind takes the location of each row, including those that one of the derived kinds
  // refuses, and so can be asked for its name.
  KyrIntersectionCheckDiagnosisImpl domains(location, Wire(), Shell(), nullptr);
  EXPECT_STREQ(domains.GetCheckDiagnosisLocationAsString(), row.text);
}

// The two derived kinds accept different sets. In this table edges refuse 0 and 1 and take the
// rest, while faces refuse 6, 8 and 10. Location 7 is taken by both, so the face set has a gap at
// 6.
INSTANTIATE_TEST_SUITE_P(
    Locations, KyrIntersectionLocation,
    ::testing::Values(
        LocationRow{"Failed", 0, false, true, "IntersectTopologyFailed"},
        LocationRow{"PointSolution", 1, false, true, "PointSolutionIntersection"},
        LocationRow{"InteriorInterior", 2, true, true, "InteriorInteriorIntersection"},
        LocationRow{"ExtremityExtremity", 5, true, true, "ExtremityExtremityIntersection"},
        LocationRow{"Mixed", 6, true, false, "MixedSolution"},
        LocationRow{"Confusion", 7, true, true, "ConfusionIntersection"},
        LocationRow{"FirstIncluded", 8, true, false, "FirstIncludedConfusionIntersection"},
        LocationRow{"BothIncluded", 10, true, false, "BothIncludedConfusionIntersection"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrIntersectionCheckDiagnosisFixture, MissingDomainEdgeOrFaceOrUnknownLocation_Fail) {
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              // The base constructor with arguments requires both domains.
              KyrIntersectionCheckDiagnosisImpl d(ConfusionIntersection, Wire(), nullptr, nullptr);
            }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrEdgeEdgeIntersectionCheckDiagnosisImpl d(
                  InteriorInteriorIntersection, Edge(edgeA_), nullptr, Wire(), Wire(), nullptr);
            }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrFaceFaceIntersectionCheckDiagnosisImpl d(ConfusionIntersection, nullptr, Face(1),
                                                          Shell(), Shell(), nullptr, nullptr);
            }),
            0x2000du);
  // 11 lies past the last row of the table. The base constructor does not look at the location, so
  // the error comes only when the name is asked for.
  KyrIntersectionCheckDiagnosisImpl unknown(static_cast<Location>(11), Wire(), Wire(), nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { unknown.GetCheckDiagnosisLocationAsString(); }),
            0x2000du);
  KyrCell* first = nullptr;
  KyrCell* second = nullptr;
  // This kind was given domains and no cells, and asking it for cells raises an error instead of
  // answering null.
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { unknown.GetIntersectedCells(first, second); }),
            0x2000du);
}

// ---- Kinds and equality -----------------------------------------------------------------

TEST_F(KyrIntersectionCheckDiagnosisFixture, Kinds_AnswerTheirTypesAndAreNeverEqual) {
  KyrIntersectionCheckDiagnosisImpl domains(ConfusionIntersection, Wire(), Wire(), nullptr);
  KyrEdgeEdgeIntersectionCheckDiagnosisImpl edges(InteriorInteriorIntersection, Edge(edgeA_),
                                                  Edge(edgeB_), Wire(), Wire(), nullptr);
  KyrFaceFaceIntersectionCheckDiagnosisImpl faces(ConfusionIntersection, Face(0), Face(1), Shell(),
                                                  Shell(), nullptr, nullptr);
  EXPECT_EQ(domains.GetType(), 2u);
  EXPECT_EQ(edges.GetType(), 3u);
  EXPECT_EQ(faces.GetType(), 4u);
  EXPECT_STREQ(edges.ClassName(), "KyrEdgeEdgeIntersectionCheckDiagnosis");
  // An edge diagnosis answers to 2 and 3 and a face diagnosis to 1, 2 and 4. They share the base
  // type but neither passes for the other.
  EXPECT_TRUE(edges.IsATypeOf(2) && edges.IsATypeOf(3) && !edges.IsATypeOf(4));
  EXPECT_TRUE(faces.IsATypeOf(1) && faces.IsATypeOf(2) && !faces.IsATypeOf(3));
  EXPECT_FALSE(domains.IsInvalid() || edges.IsInvalid() || faces.IsInvalid());
  // Even an object compared with itself is not equal, so operator== cannot be used to find or
  // remove duplicates of these kinds; ValidateOutput is what compares their content.
  EXPECT_FALSE(domains == domains);
  EXPECT_FALSE(edges == edges);
  EXPECT_FALSE(faces == faces);
}

TEST_F(KyrIntersectionCheckDiagnosisFixture, IntersectedEdges_AreWrittenOnlyWhenPresent) {
  // The first domain is null here. This constructor allows that, whereas it refuses a null edge.
  KyrEdgeEdgeIntersectionCheckDiagnosisImpl edges(InteriorInteriorIntersection, Edge(edgeA_),
                                                  Edge(edgeB_), nullptr, Wire(), nullptr);
  KyrEdge* first = nullptr;
  KyrEdge* second = nullptr;
  edges.GetIntersectedEdges(first, second);
  EXPECT_EQ(first, Edge(edgeA_));
  EXPECT_EQ(second, Edge(edgeB_));
  // Preset to a wire, so the null expected below proves that the argument was overwritten. Domains
  // are written back even when missing.
  KyrDomain* d1 = Wire();
  KyrDomain* d2 = nullptr;
  edges.GetIntersectedDomains(d1, d2);
  EXPECT_EQ(d1, nullptr);
  EXPECT_EQ(d2, Wire());

  KyrEdgeEdgeIntersectionCheckDiagnosisImpl empty;
  // With no edges stored the arguments keep their former values. A caller therefore has to set
  // them to null first in order to notice that nothing was found.
  KyrEdge* kept1 = Edge(edgeA_);
  KyrEdge* kept2 = Edge(edgeB_);
  empty.GetIntersectedEdges(kept1, kept2);
  EXPECT_EQ(kept1, Edge(edgeA_));
  EXPECT_EQ(kept2, Edge(edgeB_));
}

// ---- Validation -------------------------------------------------------------------------

TEST_F(KyrIntersectionCheckDiagnosisFixture, EdgesInTheOppositeOrder_Validate) {
  // Wire and shell go with the first and second edge, and the reference below swaps both pairs
  // together, so each edge keeps its own domain.
  KyrEdgeEdgeIntersectionCheckDiagnosisImpl own(InteriorInteriorIntersection, Edge(edgeA_),
                                                Edge(edgeB_), Wire(), Shell(), nullptr);
  KyrEdgeEdgeIntersectionCheckDiagnosisImpl swapped(InteriorInteriorIntersection, Edge(edgeB_),
                                                    Edge(edgeA_), Shell(), Wire(), nullptr);
  EXPECT_TRUE(own.ValidateOutput(&swapped, nullptr, versions_));
  KyrVqEdge* third = model_.Brep().Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1));
  // Tag 13 sets this edge apart from edge 12, which it replaces in the next reference.
  third->SetPersistentTag(13);
  KyrEdgeEdgeIntersectionCheckDiagnosisImpl other(InteriorInteriorIntersection, Edge(edgeA_),
                                                  Edge(third), Wire(), Shell(), nullptr);
  EXPECT_FALSE(own.ValidateOutput(&other, nullptr, versions_));
  // Same edges and domains at another location: the location alone is enough to fail.
  KyrEdgeEdgeIntersectionCheckDiagnosisImpl elsewhere(ExtremityExtremityIntersection, Edge(edgeA_),
                                                      Edge(edgeB_), Wire(), Shell(), nullptr);
  EXPECT_FALSE(own.ValidateOutput(&elsewhere, nullptr, versions_));
  // Differences between two edge diagnoses are silent. A reference of another kind, as given next,
  // is reported once besides answering false.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  KyrFaceFaceIntersectionCheckDiagnosisImpl faces(ConfusionIntersection, Face(0), Face(1), Shell(),
                                                  Shell(), nullptr, nullptr);
  EXPECT_FALSE(own.ValidateOutput(&faces, nullptr, versions_));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrIntersectionCheckDiagnosisFixture, FaceFace_ValidatesOnLocationDomainsAndObjectCount) {
  KyrFaceFaceIntersectionCheckDiagnosisImpl own(ConfusionIntersection, Face(0), Face(1), Shell(),
                                                Shell(), nullptr, nullptr);
  // Clone returns a new object that the caller has to delete, hence the unique_ptr.
  std::unique_ptr<KyrFaceFaceIntersectionCheckDiagnosis> clone(own.Clone());
  EXPECT_TRUE(own.ValidateOutput(clone.get(), nullptr, versions_));
  // One associated object in the reference against none in the diagnosis; faces, shells and
  // location are the same.
  KyrFaceFaceIntersectionCheckDiagnosisImpl withObject(ConfusionIntersection, Face(0), Face(1),
                                                       Shell(), Shell(), Edge(edgeA_), nullptr);
  EXPECT_FALSE(own.ValidateOutput(&withObject, nullptr, versions_));
  KyrFaceFaceIntersectionCheckDiagnosisImpl point(PointSolutionIntersection, Face(0), Face(1),
                                                  Shell(), Shell(), nullptr, nullptr);
  EXPECT_FALSE(own.ValidateOutput(&point, nullptr, versions_));
}

// ---- Associated objects, clone and records -----------------------------------------------

TEST_F(KyrIntersectionCheckDiagnosisFixture,
       AssociatedObjects_TopologyFirstThenListAndNoneOnClone) {
  KyrListPtrKyrOrxObject given;
  given.Append(edgeA_);
  given.Append(edgeB_);
  // Gets both a vertex and a list of two. The vertex wins and the list is passed over, so the
  // count is 1 and not 3.
  KyrFaceFaceIntersectionCheckDiagnosisImpl both(ConfusionIntersection, Face(0), Face(1), Shell(),
                                                 Shell(), Vertex(), &given);
  KyrListPtrKyrOrxObject objects;
  EXPECT_EQ(both.GetAssociatedObjects(objects), 1);
  ASSERT_EQ(objects.Size(), 1);
  // Collections count from 1, and the entry is the implementation behind the vertex interface.
  EXPECT_EQ(objects[1], Vertex()->GetBoundImplementation());

  KyrFaceFaceIntersectionCheckDiagnosisImpl listed(ConfusionIntersection, Face(0), Face(1), Shell(),
                                                   Shell(), nullptr, &given);
  KyrListPtrKyrOrxObject fromList;
  EXPECT_EQ(listed.GetAssociatedObjects(fromList), 2);
  ASSERT_EQ(fromList.Size(), 2);
  EXPECT_EQ(fromList[2], edgeB_);

  std::unique_ptr<KyrFaceFaceIntersectionCheckDiagnosis> clone(both.Clone());
  KyrListPtrKyrOrxObject none;
  // A clone keeps location and faces but not the associated objects, so its count is 0 where the
  // original has 1.
  EXPECT_EQ(clone->GetAssociatedObjects(none), 0);
  EXPECT_EQ(clone->GetCheckDiagnosisLocation(), ConfusionIntersection);
  KyrFace* f1 = nullptr;
  KyrFace* f2 = nullptr;
  clone->GetIntersectedFaces(f1, f2);
  EXPECT_EQ(f1, Face(0));
  EXPECT_EQ(f2, Face(1));
  // The query for a single object raises an error on a face diagnosis; GetAssociatedObjects is the
  // one to call.
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { both.GetAssociatedObject(); }), 0x2000du);
}

TEST_F(KyrIntersectionCheckDiagnosisFixture, FaceFaceRecord_ReadsTheTopologyBackIntoTheList) {
  KyrFaceFaceIntersectionCheckDiagnosisImpl written(ConfusionIntersection, Face(0), Face(1),
                                                    Shell(), Shell(), Vertex(), nullptr);
  KyrGeoFactory target;
  KyrFaceFaceIntersectionCheckDiagnosisImpl read;
  model_.RoundTrip([&](KyrOrxStream& out) { written.WriteOutput(out); },
                   [&](KyrOrxStream& in) { EXPECT_TRUE(read.ReadReferenceOutput(in, versions_)); },
                   target);
  // Three versions are collected where a plain diagnosis gives one, because the face part follows
  // the intersection part under a header of its own with its own version.
  EXPECT_EQ(versions_.Size(), 3);
  EXPECT_EQ(read.GetCheckDiagnosisLocation(), ConfusionIntersection);
  KyrListPtrKyrOrxObject objects;
  // The vertex was given as a topology but comes back as the only entry of the list, and the
  // single pointer checked below stays null. Code that handles read records must go through the
  // list.
  EXPECT_EQ(read.GetAssociatedObjects(objects), 1);
  ASSERT_EQ(objects.Size(), 1);
  ASSERT_NE(objects[1], nullptr);
  EXPECT_EQ(objects[1]->GetFactory(), &target);
  EXPECT_EQ(read.GetRecord().GetAssociatedObjectPtr(), nullptr);
  KyrFace* f1 = nullptr;
  KyrFace* f2 = nullptr;
  read.GetIntersectedFaces(f1, f2);
  ASSERT_NE(f1, nullptr);
  // Equal tags match the read face with the written one, although they belong to different
  // factories.
  EXPECT_EQ(f1->GetBoundImplementation()->GetTag(), model_.Face(0)->GetTag());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrIntersectionCheckDiagnosisFixture, EdgeEdgeRecord_RoundTripsEdgesDomainsAndLocation) {
  KyrEdgeEdgeIntersectionCheckDiagnosisImpl written(InteriorExtremityIntersection, Edge(edgeA_),
                                                    Edge(edgeB_), Wire(), Shell(), Vertex());
  KyrGeoFactory target;
  KyrEdgeEdgeIntersectionCheckDiagnosisImpl read;
  model_.RoundTrip([&](KyrOrxStream& out) { written.WriteOutput(out); },
                   [&](KyrOrxStream& in) { EXPECT_TRUE(read.ReadReferenceOutput(in, versions_)); },
                   target);
  EXPECT_EQ(read.GetCheckDiagnosisLocation(), InteriorExtremityIntersection);
  KyrEdge* e1 = nullptr;
  KyrEdge* e2 = nullptr;
  read.GetIntersectedEdges(e1, e2);
  ASSERT_TRUE(e1 && e2);
  // Checks the second edge by its tag, which also shows that the order of the pair survived.
  EXPECT_EQ(e2->GetBoundImplementation()->GetTag(), edgeB_->GetTag());
  KyrDomain* d1 = nullptr;
  KyrDomain* d2 = nullptr;
  read.GetIntersectedDomains(d1, d2);
  EXPECT_TRUE(d1 && d2);
  // Unlike the face kind, an edge diagnosis gives its vertex back through the single pointer.
  ASSERT_NE(read.GetAssociatedObject(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A damaged count of associated objects must not make the reader walk past its record.
TEST_F(KyrIntersectionCheckDiagnosisFixture, DamagedObjectCount_IsRefusedWithAReport) {
  KyrFaceFaceIntersectionCheckDiagnosisImpl written(ConfusionIntersection, Face(0), Face(1),
                                                    Shell(), Shell(), nullptr, nullptr);
  KyrGeoFactory target;
  KyrFaceFaceIntersectionCheckDiagnosisImpl read;
  // Preset to success, so the expected 0 has to come from the reader.
  unsigned char answer = 1;
  model_.RoundTrip(
      [&](KyrOrxStream& out) {
        // The qualified call writes only the part below the faces, so the face part can then be
        // written by hand with a chosen count.
        written.GetRecord().KyrIntersectionCheckDiagnosis_Embed::WriteOutput(out, 0);
        out.OpenWriteStreamHeader(1);
        out.WriteShort(1, "iVersion");
        // Announces no faces, so the reader goes straight on to the count.
        out.WriteBoolean(false, "BothIntersectedFacesDefined");
        // The count claims 2147483647 objects while none follows, so a reader that trusted it
        // would run past the end of its record.
        out.WriteLong(0x7fffffff, "NbAssociatedObjects");
        out.CloseWriteStreamHeader();
      },
      [&](KyrOrxStream& in) { answer = read.ReadReferenceOutput(in, versions_); }, target);
  EXPECT_EQ(answer, 0);
  // Exactly one report for the refused count, and none for each object that is absent.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// ---- Dumps ------------------------------------------------------------------------------

TEST_F(KyrIntersectionCheckDiagnosisFixture, EdgeEdgeDump_NamesEdgesAndDomains) {
  KyrEdgeEdgeIntersectionCheckDiagnosisImpl full(InteriorInteriorIntersection, Edge(edgeA_),
                                                 Edge(edgeB_), Wire(), Wire(), nullptr);
  KyrOrxOutput out;
  full.Dump(out);
  EXPECT_EQ(out.GetText(),
            "InteriorInteriorIntersection between Edge 11 (Wire 301) and Edge 12 (Wire 301)\n");

  // A missing second domain passes the constructor and shows only in the dump, which names it and
  // does not fail.
  KyrEdgeEdgeIntersectionCheckDiagnosisImpl noSecond(InteriorInteriorIntersection, Edge(edgeA_),
                                                     Edge(edgeB_), Wire(), nullptr, nullptr);
  KyrOrxOutput out2;
  noSecond.Dump(out2);
  const std::string text = out2.GetText();
  const std::string tail = "_SecondDomain == NULL!\n";
  // Only the end of the text is fixed here; the size check keeps the start passed to substr from
  // wrapping round.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(KyrIntersectionCheckDiagnosisFixture, FaceFaceDump_NamesObjectsFacesAndShells) {
  KyrListPtrKyrOrxObject given;
  given.Append(edgeA_);
  // A null entry is allowed in the list and is printed as "E0", next to "E11" for the edge with
  // tag 11. Each entry is followed by a space, also the last one before the bracket.
  given.Append(nullptr);
  KyrFaceFaceIntersectionCheckDiagnosisImpl listed(ConfusionIntersection, Face(0), Face(1), Shell(),
                                                   Shell(), nullptr, &given);
  KyrOrxOutput out;
  listed.Dump(out);
  EXPECT_EQ(out.GetText(),
            "ConfusionIntersection (E11 E0 ) between Face 101 (Shell 201) and Face 102 (Shell "
            "201)\n");
  // A wire is accepted as associated object at construction, but the dump raises an error on it.
  KyrFaceFaceIntersectionCheckDiagnosisImpl onWire(ConfusionIntersection, Face(0), Face(1), Shell(),
                                                   Shell(), Wire(), nullptr);
  KyrOrxOutput bad;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { onWire.Dump(bad); }), 0x2000du);
}

}  // namespace
