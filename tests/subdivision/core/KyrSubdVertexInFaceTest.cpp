// The vertex in a face without its face: name, positions, refused and error answers, the
// destruction of an array, touch inside a session, and the orderings of vertices along an edge.

#include <gtest/gtest.h>

#include <cstdlib>

#include "KyrCrvParam.h"
#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdVertexInFace.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::Occurrence;

namespace {

// Builds vertices in faces with a null face and checks which queries still answer, which fail with
// a code, and who deletes what. CodeOf runs a call and turns a thrown error into its code, 0 when
// nothing is thrown, so refusals compare as numbers. Occurrence supplies objects that are not
// vertices in faces, and ParamVertex supplies sort keys without a curve. The sorting edge and the
// collector marks outlast a single call, so the ordering test puts them back before its locals go.
constexpr unsigned kAbort = 0x2000d;

// A vertex with a parameter on its curve, for the orderings.
class ParamVertex : public KyrSubdVertex {
 public:
  explicit ParamVertex(double parameter) : parameter_(parameter) {}
  // The base vertex refuses this query, so the override is what gives the comparators a key to
  // read.
  void GetParamOnCurve(KyrCrvParam& param) override { param.SetParam(parameter_); }

 private:
  double parameter_;
};

}  // namespace

TEST(KyrSubdVertexInFace, WithoutFace_AnswersItsKindAndRefusesTheFaceQueries) {
  KyrSubdVertexInFace v(nullptr);
  char name[30] = {};
  v.GetName(name, KyrSubdBooleanTrue);
  EXPECT_STREQ(name, "VIF");
  v.GetName(name, KyrSubdBooleanFalse);
  EXPECT_STREQ(name, "KyrSubdVertexInFace");
  EXPECT_EQ(v.ReturnLoop(), nullptr);
  EXPECT_EQ(v.GetSupportOccurence(), nullptr);
  // The model-side answers without owning face.
  EXPECT_EQ(v.GetOrxSubdType(), 669);
  EXPECT_EQ(v.IsHiddenOccurence(), KyrSubdBooleanTrue);
  // Starts at the opposite of the expected value, so the later check proves that the call writes
  // it.
  KyrSubdBoolean representation = KyrSubdBooleanFalse;
  EXPECT_EQ(v.BelongsToLyingOn(representation), KyrSubdBooleanFalse);
  EXPECT_EQ(representation, KyrSubdBooleanTrue);
  EXPECT_EQ(v.GetVqTopologyLeader(), nullptr);  // no class either
  KyrSubdArrayOccurenceP linked;
  v.GetLinkedToDuplicateWith(linked);
  EXPECT_EQ(linked.GetCount(), 0);
  EXPECT_EQ(v.RetrieveFace(), nullptr);
  EXPECT_EQ(v.RetrieveShell(), nullptr);  // neither support occurrence nor face
  EXPECT_EQ(v.IsModifiable(), KyrSubdBooleanTrue);
  EXPECT_EQ(CodeOf([&] { v.IsPositionnedByVertex(nullptr); }), kAbort);
  KyrSubdVertexInFace other(nullptr);
  EXPECT_EQ(v.IsPositionnedByVertex(&other), 1);
  // This refusal carries another code than the aborts around it, so kAbort cannot replace the
  // literal.
  EXPECT_EQ(CodeOf([&] { v.GetHighestDomain(); }), 0x20002u);
  EXPECT_EQ(CodeOf([&] { v.RetrieveSurface(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { v.IsPositionnedByEdge(nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] {
              KyrSubdArrayOccurenceP results;
              v.IsIntersectedByEdge(nullptr, results);
            }),
            kAbort);
}

TEST(KyrSubdVertexInFace, GetMathPointWithoutFace_AnswersTheErrorInsteadOfThrowingIt) {
  KyrSubdVertexInFace v(nullptr);
  KyrMathPoint point;
  KyrError* error = nullptr;
  EXPECT_EQ(CodeOf([&] { error = v.GetMathPoint(point); }), 0u);
  ASSERT_NE(error, nullptr);
  auto* internal = dynamic_cast<KyrSubdInternalError*>(error);
  ASSERT_NE(internal, nullptr);
  EXPECT_EQ(internal->GetId(), kAbort);
  // The error comes back as a plain object that the caller has to delete.
  delete error;
  EXPECT_EQ(CodeOf([&] { v.DumpPoint(point, "P"); }), kAbort);  // DumpPoint throws it
}

TEST(KyrSubdVertexInFace, DestroyArray_TakesOnlyVerticesInFaces) {
  EXPECT_EQ(CodeOf([] { KyrSubdVertexInFace::DestroyArray(nullptr); }), kAbort);
  KyrSubdArrayOccurenceP vertices;
  // A stack object placed after a valid vertex. Destroying entries while checking them would
  // already have deleted the first one, so the unchanged count shows that the whole array is
  // checked beforehand.
  Occurrence plain("T", 0);
  vertices.Add(new KyrSubdVertexInFace(nullptr));
  vertices.Add(&plain);
  EXPECT_EQ(CodeOf([&] { KyrSubdVertexInFace::DestroyArray(&vertices); }), kAbort);
  EXPECT_EQ(vertices.GetCount(), 2);  // nothing destroyed
  vertices.RemoveAllFrom(1);
  vertices.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { KyrSubdVertexInFace::DestroyArray(&vertices); }), kAbort);
  vertices.RemoveAllFrom(1);
  vertices.Add(new KyrSubdVertexInFace(nullptr));
  KyrSubdVertexInFace::DestroyArray(&vertices);  // outside a session: deleted at once
  EXPECT_EQ(vertices.GetCount(), 0);
}

TEST(KyrSubdVertexInFace, IsTouched_ByItsCuttingsOrThoseOfABoundingVertexOfItsClass) {
  KyrSubdVertexInFace v(nullptr);
  EXPECT_EQ(CodeOf([&] { v.IsTouched(); }), kAbort);  // no session parameters
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    EXPECT_EQ(v.IsTouched(), KyrSubdBooleanFalse);  // no class
    Occurrence cutting("IV", 0);
    v.LinkIsoDimContent(&cutting, 0);
    EXPECT_EQ(v.IsTouched(), KyrSubdBooleanTrue);
    // The cutting dies with this lambda while v lives on, so the link has to be cut here.
    v.UnlinkIsoDimContent(&cutting, 0);
    v.CompactIsoDimContents();
  });
}

TEST(KyrSubdVertexInFace, Orderings_CompareTheParametersOnTheCurve) {
  ParamVertex low(0.25), high(0.75), same(0.25);
  // The largest parameter comes first, so the sort must move it to the end. The other two tie at
  // 0.25 and qsort is not stable, so only the last slot is asserted.
  KyrSubdVertex* vertices[] = {&high, &low, &same};
  EXPECT_EQ(KyrSubdCompareVerticesOnCurve(&vertices[0], &vertices[1]), 1);
  EXPECT_EQ(KyrSubdCompareVerticesOnCurve(&vertices[1], &vertices[0]), -1);
  EXPECT_EQ(KyrSubdCompareVerticesOnCurve(&vertices[1], &vertices[2]), 0);
  std::qsort(vertices, 3, sizeof(KyrSubdVertex*), KyrSubdCompareVerticesOnCurve);
  EXPECT_EQ(vertices[2], &high);

  // Clears the shared sorting edge, without which the comparator aborts.
  KyrSubdSetSortingEdge(nullptr);
  EXPECT_EQ(CodeOf([&] { KyrSubdCompareVerticesOnSortingEdge(&vertices[0], &vertices[1]); }),
            kAbort);
  KyrSubdEdgeCurve edge;
  KyrSubdSetSortingEdge(&edge);
  EXPECT_EQ(KyrSubdGetSortingEdge(), &edge);
  EXPECT_EQ(KyrSubdCompareVerticesOnSortingEdge(&vertices[2], &vertices[0]), 1);
  // A vertex marked as collected may no longer be compared, even though its parameter is still
  // readable.
  high.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(CodeOf([&] { KyrSubdCompareVerticesOnCurve(&vertices[2], &vertices[0]); }), kAbort);
  high.SetCollectorMark(KyrSubdOccurence::kLiveMark);
  // The edge is a local, so the shared pointer must not outlast it.
  KyrSubdSetSortingEdge(nullptr);
}
