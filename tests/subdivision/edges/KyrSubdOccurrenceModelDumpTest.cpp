// The model's dumps of the bounding vertex, the vertex in face, the virtual edge and the edge
// curve: each item with its links unset, then with them set.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqDumpSubd.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdOccurrenceModelDumpTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrVqEdge* NewEdge() {
    return KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  }
  KyrVqVertex* NewVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  static std::string Tag(const KyrVqCell* cell) { return std::to_string(cell->GetTag()); }
  static std::string Described(KyrSubdOccurence* o) {
    KyrOrxOutput out;
    KyrVqDumpSubdOccurence(out, o);
    return out.GetText();
  }
  static std::string Named(const KyrOrxObject* object) {
    KyrOrxOutput out;
    KyrVqDumpOrxName(out, object);
    return out.GetText();
  }
  static std::string Address(const void* p) {
    KyrOrxOutput out;
    out << p;
    return out.GetText();
  }
  static std::string ModelDump(KyrSubdOccurence& o, bool brief = false) {
    KyrOrxOutput out;
    out.SetBrief(brief);
    o.Dump(out);
    return out.GetText();
  }

  KyrGeoFactory factory_;
};

}  // namespace

// A bounding vertex: its description, then its support point on the same line and the edge it
// bounds with its orientation; a vertex without point puts the full stop on the first line.
TEST_F(KyrSubdOccurrenceModelDumpTest, BoundingVertex_NamesItsPointAndItsEdge) {
  KyrSubdBoundingVertex bare;
  EXPECT_EQ(ModelDump(bare), Described(&bare) + ".\n 1) BV  NULL SubdEdge OriVsEdge=" +
                                 [&] {
                                   KyrOrxOutput out;
                                   KyrVqDumpSubdBoolean(out, bare.GetOriVsEdge());
                                   return out.GetText();
                                 }() +
                                 ".\n");

  KyrCartesianPoint* point = factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  KyrSubdBoundingVertex v;
  v.SetSupportPoint(point);
  KyrSubdEdgeCurve edge;
  edge.LinkStart(&v);
  EXPECT_EQ(ModelDump(v), Described(&v) + " with Support = " + Named(point) +
                              "\n 1) BV of SubdEdge [ " + Described(&edge) +
                              " ] OriVsEdge=True.\n");
  edge.SetStart(nullptr);
  v.SetSupportPoint(nullptr);
}

// A vertex in face: its point, then its owning face (none here: no model vertex in face) and
// the address of its model vertex in face.
TEST_F(KyrSubdOccurrenceModelDumpTest, VertexInFace_NamesItsFaceAndItsModelDomain) {
  KyrSubdVertexInFace bare(nullptr);
  EXPECT_EQ(ModelDump(bare),
            Described(&bare) + ".\n 1) VIF  NULL SubdFace VIFDomain=" + Address(nullptr) + ".\n");
  KyrCartesianPoint* point = factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 1));
  KyrSubdVertexInFace onPoint(point);
  EXPECT_EQ(ModelDump(onPoint), Described(&onPoint) + " with Support = " + Named(point) +
                                    "\n 1) VIF  NULL SubdFace VIFDomain=" + Address(nullptr) +
                                    ".\n");
}

// A virtual edge writes the confusion limit edge's first three items, then its confused edge
// when it has one.
TEST_F(KyrSubdOccurrenceModelDumpTest, VirtualEdge_HeaderThenItsConfusedEdge) {
  KyrSubdVirtualEdge e(nullptr, nullptr);
  const std::string header = Described(&e) + " OriVsClass=" + [&] {
    KyrOrxOutput out;
    KyrVqDumpSubdBoolean(out, static_cast<KyrSubdBoolean>(e.GetOriVsClass()));
    return out.GetText();
  }() + " OriVsEdgeDomain=" + [&] {
    KyrOrxOutput out;
    KyrVqDumpSubdBoolean(out, e.GetOriVsEdgeDomain());
    return out.GetText();
  }();
  EXPECT_EQ(ModelDump(e), header +
                              ".\n  with boundingVertex [  NULL ;  NULL ].\n"
                              "  of EdgeDomain [  NULL.\n");
  KyrSubdConfusedEdge confused;
  e.SetConfusedEdge(&confused);
  EXPECT_EQ(ModelDump(e), header +
                              ".\n  with boundingVertex [  NULL ;  NULL ].\n"
                              "  of EdgeDomain [  NULL.\n"
                              " 1.) EC with ConfusedEdge [ " +
                              Described(&confused) + " ].\n");
  e.SetConfusedEdge(nullptr);
}

// An edge curve, bare: every item says what it lacks, one a line.
TEST_F(KyrSubdOccurrenceModelDumpTest, EdgeCurve_BareSaysWhatItLacks) {
  KyrSubdEdgeCurve e;
  EXPECT_EQ(ModelDump(e),
            "EC:\n"
            " without class,  not federated\n"
            " geometric support (null)\n"
            " Not MultiConfused, " +
                std::string(e.IsModifiable() == KyrSubdBooleanTrue ? "Modifiable"
                                                                   : "Not Modifiable") +
                "\n"
                " start vertex none, end vertex none\n"
                " no associated confused edge\n"
                " no adjacent links\n"
                " no twin data\n");
}

// An edge curve with a class, a support, two ends in their class, a confused edge and twin
// data: each link by its place in its class.
TEST_F(KyrSubdOccurrenceModelDumpTest, EdgeCurve_NamesItsLinksByTheirPlace) {
  KyrVqEdge* model = NewEdge();
  KyrVqVertex* corner = NewVertex();
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrSubdEdgeCurve e;
  e.SetClass(model);
  e.SetOriVsClass(KyrSubdBooleanFalse);
  e.SetSupportCurve(line);
  KyrSubdBoundingVertex start, end;
  start.SetClass(corner);
  corner->LinkOccurence(&start);
  e.LinkStart(&start);
  e.LinkEnd(&end);
  KyrSubdIntersectionEdge inter;
  inter.SetClass(model);
  model->LinkOccurence(&inter);
  KyrSubdEdgeCurve left;
  e.SetConfusedEdge(&inter);
  e.BecomeTwin(1);
  e.SetInter(&inter);
  e.SetLeft(&left);

  const std::string place = [&] {
    return "(#" + std::to_string(model->GetOccurences().Find(&inter) + 1) + "/" + Tag(model) +
           ")";
  }();
  const std::string leftPlace = "without class";
  const std::string startPlace =
      "(#" + std::to_string(corner->GetSubdVertices().Find(&start) + 1) + "/" + Tag(corner) + ")";
  const std::string text = ModelDump(e);
  EXPECT_EQ(text.substr(0, text.find(" Not MultiConfused")),
            "EC:\n in class " + Tag(model) +
                " with orientation False,  not federated\n"
                " geometric support " +
                Named(line) + "\n");
  EXPECT_NE(text.find(" start vertex " + startPlace + ", end vertex without class\n"
                      " confused edge " + place + "\n"
                      " no adjacent links\n"
                      " twin data: IE inter " + place + ", EC left " + leftPlace +
                      ", EC right none, EC twin none, position " +
                      std::to_string(static_cast<int>(e.GetTwinData()->GetPositionVs3DDisconnector())) +
                      "\n"),
            std::string::npos)
      << text;
  // In the brief mode the places are the classes' tags alone.
  EXPECT_NE(ModelDump(e, true).find(" confused edge ( " + Tag(model) + " )\n"), std::string::npos);

  delete e.GetTwinData();
  e.SetTwinData(nullptr);
  e.SetConfusedEdge(nullptr);
  model->RemoveOccurence(&inter, 0);
  inter.SetClass(nullptr);
  corner->RemoveOccurence(&start, 0);
  start.SetClass(nullptr);
  e.SetStart(nullptr);
  e.SetEnd(nullptr);
  e.SetSupportCurve(nullptr);
  e.SetClass(nullptr);
}
