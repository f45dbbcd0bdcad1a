// The texts the confusion objects write about themselves: the model's dumps of the confused
// edge, the confusion limit edge and the confusion limit vertex, the one-line prints of the
// confused edge and the confused face, and the trace of a projected confused edge.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrPlane.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqDumpSubd.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// A confused edge whose lying-on state the test sets.
class LyingOnConfusedEdge : public KyrSubdConfusedEdge {
 public:
  // Answers from the field alone, so a test gets the lying-on text without building the geometry
  // behind it.
  KyrSubdBoolean IsLyingOn() const override { return lyingOn; }
  KyrSubdBoolean lyingOn = KyrSubdBooleanTrue;
};

// An occurrence that answers as an engine face surface.
class FaceSurfaceLike : public KyrSubdTest::Occurrence {
 public:
  // The kind text and dimension go to the test occurrence; what sets this class apart is the IsFS
  // answer below.
  FaceSurfaceLike() : KyrSubdTest::Occurrence("FS", 2) {}
  KyrSubdBoolean IsFS() const override { return KyrSubdBooleanTrue; }
};

class KyrSubdConfusionDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Forgetting comes before the test body so that the check in TearDown covers this test and not
    // an earlier one.
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    // The redirection is switched on for the whole standard output, so it has to be switched off
    // again here or later tests would go on writing to strings.
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrVqEdge* NewEdge() {
    // The edge is made through the fixture's factory, and the tests never delete it themselves;
    // they just cut the links that their own occurrences have to it.
    return KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  }
  KyrVqVertex* NewVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  static std::string Tag(const KyrVqCell* cell) { return std::to_string(cell->GetTag()); }
  // What `write` sends to the trace output.
  template <class F>
  static std::string Traced(F write) {
    // The trace output is shared, so it is emptied before each use. Since the result is returned
    // as a separate string, several calls can stand in one expectation, but a call made inside
    // another one's `write` would wipe the outer text.
    KyrOrxOutput::GetOut().ClearText();
    write();
    return KyrOrxOutput::GetOut().GetText();
  }
  static std::string Described(KyrSubdOccurence* o) {
    // Uses an output of its own, so building an expected text this way leaves the trace output
    // untouched.
    KyrOrxOutput out;
    KyrVqDumpSubdOccurence(out, o);
    return out.GetText();
  }
  static std::string Named(const KyrOrxObject* object) {
    KyrOrxOutput out;
    // Accepts a null object too: the confused face test takes the text for a missing support from
    // here.
    KyrVqDumpOrxName(out, object);
    return out.GetText();
  }
  static std::string ModelDump(KyrSubdOccurence& o) {
    KyrOrxOutput out;
    // Goes through the reference, so the override of the actual class is the one that writes.
    o.Dump(out);
    return out.GetText();
  }

  // One factory serves all model objects of a test. As a fixture member it outlives the locals of
  // the test body, so the occurrences can still be unlinked from their classes at the end of the
  // test.
  KyrGeoFactory factory_;
};

}  // namespace

// Each line of the confused edge's dump, with its links unset and set: the ends are named with
// their limits, the partner and the container by kind and place in their class.
TEST_F(KyrSubdConfusionDumpTest, ConfusedEdge_WritesItsLinksByKindAndPlace) {
  // The temporary edge lives until the comparison is done. With nothing set, the class, support,
  // vertices, partner and container items must each fall back to their own wording.
  EXPECT_EQ(ModelDump(*std::make_unique<KyrSubdConfusedEdge>()),
            "CE:\n"
            " without class,  geometric support (null)\n"
            " Not MultiConfused, Modifiable\n"
            " start vertex none, end vertex none\n"
            " no associated confused edge\n"
            " cutting none Not Lying-On\n");

  KyrVqEdge* model = NewEdge();
  KyrVqVertex* corner = NewVertex();
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  LyingOnConfusedEdge e;
  e.SetClass(model);
  e.SetOriVsClass(KyrSubdBooleanFalse);
  e.SetSupportCurve(line);
  // Just the start vertex gets a limit, so one dump shows both the numbered form and "IV Limit
  // none".
  KyrSubdConfusionLimitVertex start, end;
  KyrSubdIntersectionVertex limit;
  limit.SetClass(corner);
  // SetClass gives the occurrence its class, while this call enters it in the class's list. Both
  // are needed, since the dump prints the place in that list as well as the tag.
  corner->LinkOccurence(&limit);
  start.SetLimit(&limit);
  e.LinkStart(&start);
  e.LinkEnd(&end);
  KyrSubdIntersectionEdge partner;
  partner.SetClass(model);
  // Entered in the list of the model edge for the same reason; the confused edge itself has the
  // class set but is not listed.
  model->LinkOccurence(&partner);
  e.SetConfusedEdge(&partner);
  // The container is left without a class to obtain the "EC without class" text.
  KyrSubdEdgeCurve carrier;
  e.SetContainer(&carrier);

  // Find counts from 0 and the dump from 1, so a partner found at index 0 is printed as "#1/" and
  // the tag. The edge's partner is sought among all occurrences, the corner's limit among the
  // vertex occurrences.
  const int listed = model->GetOccurences().Find(&partner) + 1;
  const int limitListed = corner->GetSubdVertices().Find(&limit) + 1;
  EXPECT_EQ(ModelDump(e), "CE:\n in class " + Tag(model) +
                              " with orientation False,  geometric support " + Named(line) +
                              "\n"
                              " Not MultiConfused, Modifiable\n"
                              " start vertex CLV (IV Limit (#" +
                              std::to_string(limitListed) + "/" + Tag(corner) +
                              ")), end vertex CLV (IV Limit none)\n"
                              " confused edge IE (#" +
                              std::to_string(listed) + "/" + Tag(model) +
                              ")\n"
                              " cutting EC without class Lying-On\n");

  // The occurrences are locals and the model objects are not, so the links are undone by hand. An
  // occurrence is taken off its class's list before its class is cleared; an entry left behind
  // would name an object that no longer exists.
  e.SetContainer(nullptr);
  e.SetConfusedEdge(nullptr);
  model->RemoveOccurence(&partner, 0);
  partner.SetClass(nullptr);
  corner->RemoveOccurence(&limit, 0);
  limit.SetClass(nullptr);
  start.SetLimit(nullptr);
  e.SetStart(nullptr);
  e.SetEnd(nullptr);
  e.SetSupportCurve(nullptr);
  e.SetClass(nullptr);
}

// The print runs from the start intersection vertex's short dump to the end one's, the second
// on a new line under 66 blanks; missing vertices print "(NULL)", a missing class tag 0.
TEST_F(KyrSubdConfusionDumpTest, ConfusedEdgePrint_GoesFromTheStartVertexToTheEndVertex) {
  KyrSubdConfusedEdge bare;
  EXPECT_EQ(Traced([&] { bare.SubdPrint(); }),
            "Conf[0] { (NULL) - \n" + std::string(66, ' ') + "(NULL)}");

  KyrVqEdge* model = NewEdge();
  KyrSubdConfusedEdge e;
  e.SetClass(model);
  KyrSubdConfusionLimitVertex start, end;
  KyrSubdIntersectionVertex first, second;
  start.SetLimit(&first);
  end.SetLimit(&second);
  e.LinkStart(&start);
  e.LinkEnd(&end);
  // The expected parts come from the vertices' own short dumps, so this test fixes the order and
  // layout of the print and not the vertex text.
  const std::string firstPrint = Traced([&] { first.SubdDumpDebug(KyrSubdBooleanTrue); });
  const std::string secondPrint = Traced([&] { second.SubdDumpDebug(KyrSubdBooleanTrue); });
  // Were the two dumps equal, a print with start and end exchanged would pass unnoticed.
  ASSERT_NE(firstPrint, secondPrint);
  EXPECT_EQ(Traced([&] { e.SubdPrint(); }), "Conf[" + Tag(model) + "] { " + firstPrint + " - \n" +
                                                std::string(66, ' ') + secondPrint + "}");
  // Limits, ends and class are cleared while all the locals still exist.
  start.SetLimit(nullptr);
  end.SetLimit(nullptr);
  e.SetStart(nullptr);
  e.SetEnd(nullptr);
  e.SetClass(nullptr);
}

// The trace of a projected edge: its distance with 12 digits, the tags around its two vertices
// and their homologues, then what the projection gave: an intersection edge with its container
// (a face surface, another kind, none) and its two ends (with or without point), or a vertex.
TEST_F(KyrSubdConfusionDumpTest, ProjectionTrace_NamesWhatTheProjectionGave) {
  KyrSubdConfusedEdge lone;
  // An exact binary fraction, written without padding zeros; the 1/3 used further down shows where
  // the digits are cut.
  lone.SetDistance(0.25);
  EXPECT_EQ(Traced([&] { lone.DumpProjection(); }),
            "   La CE [0] with distanceMax : 0.25\n"
            "     has Start 0 of Container 0 and End 0 of Container 0\n"
            "     Start Homologue has tag 0 and End Homologue has tag 0\n");

  KyrVqEdge* model = NewEdge();
  KyrVqEdge* carrierClass = NewEdge();
  KyrVqVertex* a = NewVertex();
  KyrVqVertex* b = NewVertex();
  KyrVqVertex* image = NewVertex();
  KyrSubdConfusedEdge e;
  e.SetClass(model);
  e.SetOriVsClass(KyrSubdBooleanTrue);
  e.SetDistance(1.0 / 3.0);
  KyrSubdConfusionLimitVertex start, end;
  KyrSubdIntersectionVertex first, second, homologue;
  first.SetClass(a);
  second.SetClass(b);
  homologue.SetClass(image);
  KyrSubdTest::Occurrence carrier("EC", 1);
  carrier.SetClass(carrierClass);
  // The tag printed after "of Container" is that of the container's class, here carrierClass. The
  // second vertex gets no container and must print 0.
  first.SetContainerAndDimension(&carrier, 1);
  start.SetOriVsEdge(KyrSubdBooleanTrue);
  end.SetOriVsEdge(KyrSubdBooleanFalse);
  // These two calls are what joins the vertices to the limit vertices; SetLimit is not called in
  // this setup. The trace must still get from the edge's ends to the tags of a and b. The slots 0
  // and 2 are needed again when the links are removed.
  first.SetConfusionLimit(0, &start);
  second.SetConfusionLimit(2, &end);
  e.LinkStart(&start);
  e.LinkEnd(&end);
  // Common to the traces of both kinds of result, since it depends on the edge and its vertices
  // and not on the projection.
  const std::string head = "   La CE [" + Tag(model) + "] with distanceMax : 0.333333333333\n" +
                           "     has Start " + Tag(a) + " of Container " + Tag(carrierClass) +
                           " and End " + Tag(b) + " of Container 0\n";

  // When the projection gave a single vertex, that vertex is the homologue of the start and of the
  // end, so its tag appears three times.
  e.SetProjectionResult(&homologue);
  EXPECT_EQ(Traced([&] { e.DumpProjection(); }),
            head + "     Start Homologue has tag " + Tag(image) + " and End Homologue has tag " +
                Tag(image) + "\n      Et pour projectionIV " + Tag(image) + "\n");

  KyrVqEdge* projectedClass = NewEdge();
  KyrVqEdge* faceClass = NewEdge();
  KyrSubdIntersectionEdge projected;
  projected.SetClass(projectedClass);
  // The start gets a class and a point, the end neither, so one trace covers the coordinates line,
  // the tag 0 and the "no KyrPoint" line.
  KyrSubdBoundingVertex pStart, pEnd;
  pStart.SetClass(a);
  pStart.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0.5, -2, 1.0 / 3.0)));
  projected.LinkStart(&pStart);
  projected.LinkEnd(&pEnd);
  // Both containers carry the same class and so the same tag: the wording alone tells the face
  // surface from the other kind.
  FaceSurfaceLike face;
  face.SetClass(faceClass);
  KyrSubdTest::Occurrence other("EF", 2);
  other.SetClass(faceClass);
  e.SetProjectionResult(&projected);
  // The trace contains the address of the projected edge, which changes from run to run. It is
  // written here through the same output class so that the format agrees.
  const std::string edgeLine = "    Et pour projection IE " +
                               [&] {
                                 KyrOrxOutput out;
                                 out << static_cast<const void*>(&projected);
                                 return out.GetText();
                               }() +
                               " with tag [" + Tag(projectedClass) + "].\n";
  // The coordinates follow the 12-digit rule as well: 1/3 gives 0.333333333333, while 0.5 and -2
  // stay short.
  const std::string ends = "      Start Extremity has tag [" + Tag(a) +
                           "].\n"
                           "       Coordinates of start vertex: (0.5, -2, 0.333333333333).\n"
                           "       End Extremity has tag [0].\n"
                           "       End extremity has no KyrPoint. \n";
  struct Row {
    const char* name;
    KyrSubdOccurence* container;
    std::string line;
  };
  const Row rows[] = {
      {"face surface", &face,
       "       The container of the IE is a KyrSubdFaceSurface with tag : " + Tag(faceClass)},
      {"another kind", &other,
       "       The container of the IE is not a KyrSubdFaceSurface with Tag : " + Tag(faceClass)},
      {"none", nullptr, "       The container of the IE is non-existant."},
  };
  // The rows share one projected edge, each replacing the container left by the row before. The
  // row without a container must therefore reset it explicitly.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.container)
      projected.SetContainerAndDimension(row.container, 1);
    else
      projected.ResetContainer();
    const std::string text = Traced([&] { e.DumpProjection(); });
    // The start of the trace is compared exactly and the part from the projection line on is
    // searched for. The homologue lines between them are not compared for an edge result.
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find(edgeLine + row.line + "\n" + ends), std::string::npos) << text;
  }

  // The last row has already left the projected edge without a container, so face and other need
  // no unlinking here.
  e.SetProjectionResult(nullptr);
  projected.SetStart(nullptr);
  projected.SetEnd(nullptr);
  // Clearing the ends of the projected edge is followed by clearing the edge in each vertex, so
  // that neither side is left naming the other.
  pStart.SetEdge(nullptr);
  pEnd.SetEdge(nullptr);
  pStart.SetSupportPoint(nullptr);
  pStart.SetClass(nullptr);
  projected.SetClass(nullptr);
  // The slots must be the ones filled above, 0 for the first vertex and 2 for the second.
  first.ReplaceConfusionLimit(0, nullptr);
  second.ReplaceConfusionLimit(2, nullptr);
  start.SetLimit(nullptr);
  end.SetLimit(nullptr);
  first.ResetContainer();
  for (KyrSubdIntersectionVertex* v : {&first, &second, &homologue}) v->SetClass(nullptr);
  e.SetStart(nullptr);
  e.SetEnd(nullptr);
  e.SetClass(nullptr);
}

// The limit edge's one description: orientations, support, bounding vertices, edge domain,
// limit and confused edge, each unset or set.
TEST_F(KyrSubdConfusionDumpTest, ConfusionLimitEdge_DescribesItsLinks) {
  // On a bare edge the support is left out of the first line and the confused edge line is missing
  // altogether, whereas the bounding vertices, the edge domain and the limit are still written as
  // NULL.
  KyrSubdConfusionLimitEdge bare;
  // The opening text is taken from the general occurrence dump, and the test adds what the limit
  // edge writes after it.
  const std::string self = Described(&bare);
  EXPECT_EQ(ModelDump(bare), self +
                                 " OriVsClass=UnsetBoolean OriVsEdgeDomain=UnsetBoolean.\n"
                                 "  with boundingVertex [  NULL ;  NULL ].\n"
                                 "  of EdgeDomain [  NULL.\n"
                                 " 1) CLE NULL Limit.\n");

  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrSubdConfusionLimitEdge e;
  e.SetSupportCurve(line);
  e.SetOriVsClass(KyrSubdBooleanFalse);
  KyrSubdBoundingVertex start, end;
  e.LinkStart(&start);
  e.LinkEnd(&end);
  KyrSubdIntersectionEdge limit;
  // The limit is set as the container of the edge; the dump then shows this same intersection edge
  // under "Limit".
  KyrSubdEdgeSetContainer(&e, &limit);
  KyrSubdConfusedEdge confused;
  e.SetConfusedEdge(&confused);
  EXPECT_EQ(
      ModelDump(e), Described(&e) + " OriVsClass=False OriVsEdgeDomain=" +
                        [&] {
                          // The test never sets the orientation against the edge domain, so the
                          // expected word is made from the edge's current value instead of being
                          // written out.
                          KyrOrxOutput out;
                          KyrVqDumpSubdBoolean(out, e.GetOriVsEdgeDomain());
                          return out.GetText();
                        }() +
                        " with Support = " + Named(line) +
                        ".\n"
                        "  with boundingVertex [ " +
                        Described(&start) + " ; " + Described(&end) +
                        " ].\n"
                        "  of EdgeDomain [  NULL.\n"
                        " 1) CLE with Limit [ " +
                        Described(&limit) +
                        " ].\n"
                        " 1.) CLE with ConfusedEdge [ " +
                        Described(&confused) + " ].\n");
  // Undone in the reverse order of the setup: confused edge, container, then the bounding vertices
  // from both sides, and the support last.
  e.SetConfusedEdge(nullptr);
  KyrSubdEdgeSetContainer(&e, nullptr);
  e.SetStart(nullptr);
  e.SetEnd(nullptr);
  start.SetEdge(nullptr);
  end.SetEdge(nullptr);
  e.SetSupportCurve(nullptr);
}

// The limit vertex's one description: support (the full stop then stands on its own line),
// limit with the side, edge with the orientation.
TEST_F(KyrSubdConfusionDumpTest, ConfusionLimitVertex_DescribesItsLinks) {
  // Without support the full stop follows the description directly, and the missing limit and edge
  // still take a numbered line each, with the unset side and orientation.
  KyrSubdConfusionLimitVertex bare;
  EXPECT_EQ(ModelDump(bare), Described(&bare) +
                                 ".\n"
                                 " 1) CLV  NULL Limit GeometricType=UnsetLimit.\n"
                                 " 2) CLV  NULL SubdEdge OriVsEdge=UnsetBoolean.\n");

  KyrCartesianPoint* point = factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  KyrSubdConfusionLimitVertex v;
  v.SetSupportPoint(point);
  KyrSubdIntersectionVertex limit;
  KyrSubdConfusedEdge edge;
  edge.LinkEnd(&v);
  // Side code 2 is the one the dump spells "RightLeft"; the bare vertex above shows "UnsetLimit".
  v.SetSide(2);
  v.SetLimit(&limit);
  EXPECT_EQ(ModelDump(v), Described(&v) + " with Support = " + Named(point) +
                              "\n"
                              ".\n"
                              " 1) CLV of Limit [ " +
                              Described(&limit) +
                              " ] GeometricType=RightLeft.\n"
                              " 2) CLV of SubdEdge [ " +
                              Described(&edge) + " ] OriVsEdge=False.\n");
  // The edge lets go of the vertex and the vertex of the edge in two separate calls.
  v.SetLimit(nullptr);
  edge.SetEnd(nullptr);
  v.SetEdge(nullptr);
  v.SetSupportPoint(nullptr);
}

// The confused face's short print: the face, its number of loops and its support, the dump of
// each loop, its twin; without loops, support or twin the items say so.
TEST_F(KyrSubdConfusionDumpTest, ConfusedFacePrint_ListsItsLoopsAndItsTwin) {
  // Built on the heap and without a support, this face first serves as the bare case and later as
  // the twin of the supported one.
  auto* face = new KyrSubdConfusedFace(nullptr);
  // Each call goes through Traced and returns its own string, so it can be used next to the traced
  // print in the same comparison.
  const auto shortDump = [&](KyrSubdOccurence* o) {
    return Traced([&] { o->SubdDumpDebug(KyrSubdBooleanTrue); });
  };
  // With no loops there is nothing between the support and the twin, not even an empty line.
  EXPECT_EQ(Traced([&] { face->SubdPrint(); }), " C " + shortDump(face) +
                                                    "\nNbLoops = 0\n_Support = " + Named(nullptr) +
                                                    "\nConfFace = (NULL)\n");

  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  auto* supported = new KyrSubdConfusedFace(plane);
  auto* loop = new KyrSubdConfusedLoop(&factory_);
  // A negative result means the loop was not added. The test stops there, because the print
  // compared below would then have no loop to show.
  ASSERT_GE(supported->GetDomains()->Add(loop, KyrLocationOuter, 0), 0);
  // The twin link is set on each face separately; the print of the supported face needs its own
  // link to name the other.
  supported->SetConfusedFace(face);
  face->SetConfusedFace(supported);
  // The loop appears with its full dump, not the short form used for the faces, and the print puts
  // a line break after it.
  KyrOrxOutput loopDump;
  loop->Dump(loopDump);
  EXPECT_EQ(Traced([&] { supported->SubdPrint(); }),
            " C " + shortDump(supported) + "\nNbLoops = 1\n_Support = " + Named(plane) + "\n" +
                loopDump.GetText() + "\nConfFace = " + shortDump(face) + "\n");
  // The loop is taken out and both twin links are cleared before the deletes, so that neither face
  // still points to one already deleted.
  supported->GetDomains()->Remove(loop, 0);
  supported->SetConfusedFace(nullptr);
  face->SetConfusedFace(nullptr);
  delete supported;
  delete face;
}

// The engine dump of a confused edge: in line (TRUE) the edge's own dump only; at full length
// (FALSE) the same followed by one line per link and state, unset links as "(NULL)".
TEST_F(KyrSubdConfusionDumpTest, ConfusedEdgeEngineDump_InLineIsTheBaseEdgeDumpOnly) {
  KyrSubdConfusedEdge edge;
  KyrSubdConfusedEdge next;
  // Merging two single edges makes a ring of two, in which the report of `edge` is `next`. That
  // gives the dump one link that is set among the unset ones.
  KyrSubdConfusedEdge::MergeConfusionRings(&edge, &next);
  const std::string baseInLine =
      Traced([&] { edge.KyrSubdEdge::SubdDumpDebug(KyrSubdBooleanTrue); });
  EXPECT_EQ(Traced([&] { edge.SubdDumpDebug(KyrSubdBooleanTrue); }), baseInLine);
  const std::string base = Traced([&] { edge.KyrSubdEdge::SubdDumpDebug(KyrSubdBooleanFalse); });
  const std::string nextInLine = Traced([&] { next.SubdDumpDebug(KyrSubdBooleanTrue); });
  const std::string full = Traced([&] { edge.SubdDumpDebug(KyrSubdBooleanFalse); });
  // Must stop the test on failure: a dump shorter than the base text would make the substr below
  // throw.
  ASSERT_EQ(full.substr(0, base.size()), base);
  const std::string fields = full.substr(base.size());
  // Position 0 means that the container line follows the base dump directly, with nothing in
  // between.
  EXPECT_EQ(fields.find("  _Container            :  (NULL)\n"), 0u) << fields;
  EXPECT_NE(fields.find("  _Report               :  " + nextInLine + "\n"), std::string::npos)
      << fields;
  // Here the order is left open. The last three labels are searched without their values, so the
  // test asks that these states are written but not what they are.
  for (const char* label : {"  _PotentiallyRemoved   :  (NULL)\n",
                            "  _RedondancyCriteria   :  (NULL)\n",
                            "  _FlattenedIE          :  (NULL)\n",
                            "  _ProjectionResult     :  (NULL)\n", "  _RedondancyReference  =  ",
                            "  _ThisVsProjection     =  ", "  _IsLyingOn            =  "})
    EXPECT_NE(fields.find(label), std::string::npos) << label;
  // Both edges of the ring drop their report before they go out of scope, since each could
  // otherwise name the other.
  edge.SetReport(nullptr);
  next.SetReport(nullptr);
}

// The engine dump of a confusion limit edge: in line (TRUE) the bounding edge's dump only; at
// full length (FALSE) the same followed by its links, unset ones as "(NULL)".
TEST_F(KyrSubdConfusionDumpTest, ConfusionLimitEdgeEngineDump_InLineIsTheBoundingEdgeDumpOnly) {
  KyrSubdConfusionLimitEdge edge;
  // Taken by a qualified call to the bounding edge's version, so the comparison follows any change
  // in that text and fixes just what the limit edge adds.
  const std::string base =
      Traced([&] { edge.KyrSubdBoundingEdge::SubdDumpDebug(KyrSubdBooleanTrue); });
  EXPECT_EQ(Traced([&] { edge.SubdDumpDebug(KyrSubdBooleanTrue); }), base);
  const std::string baseFull =
      Traced([&] { edge.KyrSubdBoundingEdge::SubdDumpDebug(KyrSubdBooleanFalse); });
  // The full form is compared with the full base text, not with the in-line one, because the same
  // flag is passed on to both.
  const std::string full = Traced([&] { edge.SubdDumpDebug(KyrSubdBooleanFalse); });
  ASSERT_EQ(full.substr(0, baseFull.size()), baseFull);
  const std::string fields = full.substr(baseFull.size());
  // The limit must come first among the added fields; the internal adjacent may stand anywhere
  // after the base text.
  EXPECT_EQ(fields.find("  _Limit                :  (NULL)"), 0u) << fields;
  EXPECT_NE(fields.find("  _InternalAdjacent     :  (NULL)"), std::string::npos) << fields;
}
