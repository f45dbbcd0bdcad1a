// Records of the geometric objects: every kind written and read back whole (fields, links,
// evaluations), points on edge curves whose curves come back resolved, the registration of the
// constructors, and damaged records refused with a stream error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KyrBSplineCurve.h"
#include "KyrCartesianPoint.h"
#include "KyrCircle.h"
#include "KyrEllipse.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "platform/geometry/curves/KyrEdgeCurveFixture.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrGeoTestSupport.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryStream.h"
#include "KyrIOrxObject.h"
#include "KyrIntersectionCurve.h"
#include "KyrMacroPoint.h"
#include "KyrMathAxis.h"
#include "KyrMathVector2D.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrPCircle.h"
#include "KyrPConic.h"
#include "KyrPEllipse.h"
#include "KyrPSpline.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrPolyhedralEdgeCurve.h"
#include "KyrPolyhedralSurface.h"
#include "KyrSimCurve.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSplineData.h"
#include "KyrRollingBallFillet.h"
#include "KyrAnalyticChamfer.h"
#include "KyrAnalyticDraft.h"
#include "KyrAnalyticOffset.h"
#include "KyrTorus.h"

namespace {
// The one format level of the streams written here. Read passes no level, so the bytes alone have
// to tell the reader what it needs.
constexpr int kLevel = kKyrOrxStreamLevelModelBlocks;

// ---- What an object holds, as text, so that a source and its read copy compare line by line.

std::string Num(double value) {
  // Seventeen significant digits identify a double exactly, so equal text means equal values: 0.1
  // prints as 0.10000000000000001, and a neighbouring double prints differently. The longest
  // result, with sign, point and three-digit exponent, has 24 characters and fits the buffer.
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}
std::string Text(const KyrMathPoint& p) {
  return "(" + Num(p.GetX()) + " " + Num(p.GetY()) + " " + Num(p.GetZ()) + ")";
}
std::string Text(const KyrMathVector& v) {
  return "<" + Num(v.GetX()) + " " + Num(v.GetY()) + " " + Num(v.GetZ()) + ">";
}
std::string Text(const KyrSurParam& p) { return "[" + Num(p.GetU()) + " " + Num(p.GetV()) + "]"; }

// The objects an object refers to, in the order of its record.
std::vector<KyrOrxObject*> LinksOf(const KyrOrxObject* object) {
  // The order of the casts matters where one class derives from another: a point on edge curve is
  // also a point on curve, so it is tested first, or its pairs would be lost. Kinds without a
  // branch, such as lines and planes, give an empty list, which is where the walks over the links
  // end.
  std::vector<KyrOrxObject*> links;
  if (auto* macro = dynamic_cast<const KyrMacroPoint*>(object)) {
    for (KyrPoint* point : macro->GetPoints()) links.push_back(point);
  } else if (auto* poec = dynamic_cast<const KyrPointOnEdgeCurve*>(object)) {
    // The edge curve comes first and the pairs' curves follow, so pair i is link i + 1. The damage
    // rows count their links the same way.
    links.push_back(poec->GetEdgeCurve());
    for (int i = 1; i <= poec->GetNumberOfPairs(); ++i) {
      KyrCurve* curve = nullptr;
      KyrCrvParam param;
      poec->GetPair(i, curve, param);
      links.push_back(curve);
    }
  } else if (auto* poc = dynamic_cast<const KyrPointOnCurve*>(object)) {
    links.push_back(poc->GetCurve());
  } else if (auto* pos = dynamic_cast<const KyrPointOnSurface*>(object)) {
    links.push_back(pos->GetSurface());
  } else if (auto* pcurve = dynamic_cast<const KyrPCurve*>(object)) {
    links.push_back(pcurve->GetSurface());
  } else if (auto* polyline = dynamic_cast<const KyrPolyhedralEdgeCurve*>(object)) {
    // The underlying curve is optional. When there is none, no null is put in the list, because
    // the callers follow the links without testing them.
    if (polyline->GetUnderlyingCurve()) links.push_back(polyline->GetUnderlyingCurve());
  } else if (auto* mesh = dynamic_cast<const KyrPolyhedralSurface*>(object)) {
    for (int i = 1; i <= mesh->GetNbSurfaces(); ++i) {
      links.push_back(mesh->GetSurface(i));
      // A reference follows directly after the surface it belongs to. Two surfaces of which the
      // second has a reference give the links surface 1, surface 2, reference 2.
      if (mesh->GetReferenceSurface(i)) links.push_back(mesh->GetReferenceSurface(i));
    }
  } else if (auto* edgeCurve = dynamic_cast<const KyrEdgeCurve*>(object)) {
    for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i) {
      links.push_back(edgeCurve->GetCurve(i));
    }
  } else if (auto* fillet = dynamic_cast<const KyrRollingBallFillet*>(object)) {
    // The host is the surface that carries the geometry and the supports are the two surfaces the
    // fillet joins. All three are links, so all three have to be in the stream.
    links.push_back(fillet->GetHost());
    links.push_back(fillet->GetSupport(0));
    links.push_back(fillet->GetSupport(1));
  } else if (auto* draft = dynamic_cast<const KyrAnalyticDraft*>(object)) {
    links.push_back(draft->GetHostSurface());
    links.push_back(draft->GetReferenceSurface());
  } else if (auto* offset = dynamic_cast<const KyrAnalyticOffset*>(object)) {
    links.push_back(offset->GetHostSurface());
    links.push_back(offset->GetReferenceSurface());
  } else if (auto* chamfer = dynamic_cast<const KyrAnalyticChamfer*>(object)) {
    links.push_back(chamfer->GetHostSurface());
    links.push_back(chamfer->GetSupportSurface(0));
    links.push_back(chamfer->GetSupportSurface(1));
  }
  return links;
}

// A link as its tag and type; "foreign" when it is not an object of the owner's factory (a
// reader that kept a link to the source).
std::string LinkText(const KyrOrxObject* owner, const KyrOrxObject* link) {
  // Addresses differ between a source and its copy, so a link is shown by tag and type, both of
  // which reading preserves. For a tag of 12 and a type of 0x3740004 the text is "#12:3740004".
  if (!link) return "null";
  char text[40];
  std::snprintf(text, sizeof text, "#%d:%x", link->GetTag(), link->GetVolatileType());
  return std::string(text) + (link->GetFactory() == owner->GetFactory() ? "" : " foreign");
}

// Turns an object into lines of text that must be equal for a source and its copy. The tests on
// the kind are separate and not chained, so an object gets the lines of each base it has: a p-line
// gives its link, its limits, its evaluations and its end parameters.
std::vector<std::string> Describe(const KyrOrxObject* object) {
  std::vector<std::string> lines;
  char head[60];
  std::snprintf(head, sizeof head, "type %x record %d tag %d", object->GetVolatileType(),
                object->GetType(), object->GetTag());
  lines.push_back(head);
  for (const KyrOrxObject* link : LinksOf(object))
    lines.push_back("link " + LinkText(object, link));
  // This holds for the empty macro point too, so GetMathPoint has to give the same answer for an
  // empty source and its empty copy.
  if (auto* point = dynamic_cast<const KyrPoint*>(object)) {
    lines.push_back("at " + Text(point->GetMathPoint()));
  }
  if (auto* poec = dynamic_cast<const KyrPointOnEdgeCurve*>(object)) {
    for (int i = 1; i <= poec->GetNumberOfPairs(); ++i) {
      KyrCurve* curve = nullptr;
      KyrCrvParam param;
      poec->GetPair(i, curve, param);
      lines.push_back("pair " + Num(param.GetParam()));
    }
    // Its parameter on every curve of its edge curve, read through the maps.
    KyrEdgeCurveIterator walk(poec->GetEdgeCurve());
    while (KyrCurve* curve = walk.Next()) {
      // The start value is not printed when the point has no parameter on the curve: the line then
      // ends in "-". A copy that lost the relation to one curve therefore differs from its source
      // in that line.
      KyrCrvParam param(-99);
      const bool on = poec->GetParam(curve, param);
      lines.push_back("on " + LinkText(object, curve) + " " + (on ? Num(param.GetParam()) : "-"));
    }
  }
  if (auto* poc = dynamic_cast<const KyrPointOnCurve*>(object)) {
    lines.push_back("param " + Num(poc->GetParam().GetParam()));
  }
  if (auto* pos = dynamic_cast<const KyrPointOnSurface*>(object)) {
    lines.push_back("param " + Text(pos->GetSurParam()));
  }
  if (auto* curve = dynamic_cast<const KyrCurve*>(object)) {
    KyrCrvLimits limits;
    curve->GetLimits(limits);
    lines.push_back("limits " + Num(limits.GetLow().GetParam()) + " " +
                    Num(limits.GetHigh().GetParam()));
    // The samples are the same for each curve whatever its limits. On the polynomial B-spline with
    // the knots 0, 0, 1, 1, the parameters -1.5 and 2 lie outside the knots, so the behaviour
    // beyond the ends is compared as well.
    for (double t : {-1.5, 0.0, 0.3, 1.0, 2.0}) {
      lines.push_back("eval " + Num(t) + " " + Text(curve->EvalPoint(KyrCrvParam(t))) + " " +
                      Text(curve->EvalFirstDerivative(KyrCrvParam(t))));
    }
  }
  if (auto* line = dynamic_cast<const KyrLine*>(object)) {
    lines.push_back("line " + Text(line->GetOrigin()) + " " + Text(line->GetVector()));
  }
  if (auto* circle = dynamic_cast<const KyrCircle*>(object)) {
    lines.push_back("circle " + Text(circle->GetCentre()) + " " +
                    Text(circle->GetFirstDirection()) + " " + Text(circle->GetSecondDirection()) +
                    " " + Num(circle->GetRadius()));
  }
  if (auto* pline = dynamic_cast<const KyrPLine*>(object)) {
    lines.push_back("uv " + Text(pline->GetStartParam()) + " " + Text(pline->GetEndParam()));
  }
  if (auto* edgeCurve = dynamic_cast<const KyrEdgeCurve*>(object)) {
    for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i) {
      // Maps are read by the same index, from 1, as the curves, so a copy with the right curves
      // but exchanged maps is caught.
      const KyrMapX map = edgeCurve->GetMap(i);
      lines.push_back("map " + Num(map.GetScale()) + " " + Num(map.GetOffset()));
    }
  }
  if (auto* elementary = dynamic_cast<const KyrElementarySurface*>(object)) {
    // The third direction is printed although a right-handed frame would give it from the first
    // two. For a left-handed frame the cross product has the opposite sign, and a copy that
    // recomputed it would differ here.
    lines.push_back(
        "axis " + Text(elementary->GetOrigin()) + " " + Text(elementary->GetFirstDirection()) +
        " " + Text(elementary->GetSecondDirection()) + " " + Text(elementary->GetThirdDirection()));
  }
  if (auto* cylinder = dynamic_cast<const KyrCylinder*>(object))
    lines.push_back("cylinder " + Num(cylinder->GetRadius()));
  if (auto* cone = dynamic_cast<const KyrCone*>(object))
    lines.push_back("cone " + Num(cone->GetRadius()) + " " + Num(cone->GetHalfAngle()));
  if (auto* sphere = dynamic_cast<const KyrSphere*>(object))
    lines.push_back("sphere " + Num(sphere->GetRadius()));
  // Only the radii are printed by name. The start of the tube seam is compared through GetVStart
  // in the torus test further down.
  if (auto* torus = dynamic_cast<const KyrTorus*>(object))
    lines.push_back("torus " + Num(torus->GetMajorRadius()) + " " + Num(torus->GetMinorRadius()));
  if (auto* fillet = dynamic_cast<const KyrRollingBallFillet*>(object)) {
    double first = 0;
    double second = 0;
    fillet->GetContactParams(first, second);
    lines.push_back("fillet " + Num(fillet->GetRadius()) + " " +
                    Num(fillet->GetConvexity()) + " " + Num(first) + " " + Num(second));
  }
  if (auto* draft = dynamic_cast<const KyrAnalyticDraft*>(object)) {
    lines.push_back("draft " + Text(draft->GetPullingDirection()) + " " +
                    Num(draft->GetDraftAngle()) + " " + Text(draft->GetNeutralPoint()));
  }
  if (auto* offset = dynamic_cast<const KyrAnalyticOffset*>(object))
    lines.push_back("offset " + Num(offset->GetOffsetValue()));
  if (auto* chamfer = dynamic_cast<const KyrAnalyticChamfer*>(object)) {
    int code = 0;
    double first = 0, second = 0;
    // The code and the two values of the section come back through the arguments, so they are set
    // to 0 first.
    chamfer->GetSection(code, first, second);
    lines.push_back("chamfer " + Num(code) + " " + Num(first) + " " + Num(second));
  }
  if (auto* surface = dynamic_cast<const KyrSurface*>(object)) {
    KyrSurLimits limits;
    surface->GetLimits(limits);
    lines.push_back("limits " + Text(limits.GetLow()) + " " + Text(limits.GetHigh()));
    // Three samples off one another in both parameters, with a negative and a fractional value
    // among them. At each the point, both first derivatives and the normal are compared, so a
    // flipped direction shows even where the point is the same.
    for (const KyrSurParam& uv : {KyrSurParam(0, 0), KyrSurParam(0.5, -2), KyrSurParam(3, 0.25)}) {
      KyrMathVector du;
      KyrMathVector dv;
      KyrMathVector normal;
      surface->EvalFirstDerivatives(uv, du, dv);
      surface->EvalNormal(uv, normal);
      lines.push_back("eval " + Text(uv) + " " + Text(surface->EvalPoint(uv)) + " " + Text(du) +
                      " " + Text(dv) + " " + Text(normal));
    }
  }
  return lines;
}

// ---- Streams.

std::vector<uint8_t> Write(const std::vector<KyrOrxObject*>& roots,
                           std::vector<KyrStreamFieldTrace>* trace = nullptr) {
  // The trace is set just around WriteObjects: what BeginWrite and EndWrite put into the stream is
  // not recorded. With the default null trace nothing is collected.
  KyrOrxStream out;
  out.BeginWrite(kLevel, 0);
  out.GetImpl()->SetFieldTrace(trace);
  out.WriteObjects(roots);
  out.GetImpl()->SetFieldTrace(nullptr);
  return out.EndWrite();
}

// The objects are made in the caller's factory, which has to outlive the returned pointers. A
// stream error passes through to the caller; the last reset is then skipped, and the local stream
// is destroyed with its pointer to the trace.
std::vector<KyrOrxObject*> Read(const std::vector<uint8_t>& bytes, KyrGeoFactory& target,
                                std::vector<KyrStreamFieldTrace>* trace = nullptr) {
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->SetFieldTrace(trace);
  std::vector<KyrOrxObject*> roots = in.ReadObjects(target);
  in.GetImpl()->SetFieldTrace(nullptr);
  return roots;
}

// ---- The round trip of every kind.

// The cube edge of KyrCubeEdgeFixture, its pieces open to the rows' builders.
class KyrGeometryStreamFixture : public KyrCubeEdgeFixture {
 public:
  using KyrCubeEdgeFixture::bottom_;
  using KyrCubeEdgeFixture::edgeCurve_;
  using KyrCubeEdgeFixture::factory_;
  using KyrCubeEdgeFixture::front_;
  using KyrCubeEdgeFixture::line_;
  using KyrCubeEdgeFixture::onBottom_;
  using KyrCubeEdgeFixture::onFront_;
  using KyrCubeEdgeFixture::secondLine_;

  /// The merged curve over the edge curve (made once).
  KyrEdgeCurve* Merged() {
    // The pointer is kept because the scene further down names this object again by role, and a
    // second merged curve would have another tag.
    if (!merged_) merged_ = MakeMerged();
    return merged_;
  }
  /// The point on `on` placed on the pairs (`curves`[i], `params`[i]).
  KyrPointOnEdgeCurve* Poec(KyrEdgeCurve* on, std::vector<KyrCurve*> curves,
                            std::vector<double> params) {
    // Pairs are matched by position and the number of pairs is taken from `curves`, so `params`
    // must have at least as many values.
    std::vector<KyrCrvParam> values;
    for (double p : params) values.emplace_back(p);
    return factory_.CreatePointOnEdgeCurve(static_cast<int>(curves.size()), curves.data(),
                                           values.data(), on);
  }

 protected:
  KyrEdgeCurve* merged_ = nullptr;
};

// The rows are created when the tests are registered, before any fixture exists. A row therefore
// holds a function that gets the running test's fixture and builds the object from it.
struct KindRow {
  const char* name;
  std::function<KyrOrxObject*(KyrGeometryStreamFixture&)> make;
};
// Found by googletest through the namespace of KindRow, so it has to stay beside the type.
// Failures then show the row's name in place of the bytes of the struct.
void PrintTo(const KindRow& row, std::ostream* os) { *os << row.name; }

class KyrGeometryStreamKindTest : public KyrGeometryStreamFixture,
                                  public ::testing::WithParamInterface<KindRow> {};

// Writes one root, reads it into an empty factory and compares three things: the text of the root,
// the text of each object it reaches, and the fields passed through the two streams.
TEST_P(KyrGeometryStreamKindTest, RoundTrip_GivesAnEqualObject) {
  KyrOrxObject* source = GetParam().make(*this);
  ASSERT_NE(source, nullptr);
  std::vector<KyrStreamFieldTrace> written;
  const std::vector<uint8_t> bytes = Write({source}, &written);

  KyrGeoFactory target;
  std::vector<KyrStreamFieldTrace> read;
  const std::vector<KyrOrxObject*> roots = Read(bytes, target, &read);
  ASSERT_EQ(roots.size(), 1u);
  ASSERT_NE(roots[0], nullptr);
  // The copy must belong to the target. Links inside the text are checked against the copy's own
  // factory, so this test on the root anchors the others.
  EXPECT_EQ(roots[0]->GetFactory(), &target);
  EXPECT_EQ(Describe(roots[0]), Describe(source));
  // Every object the source refers to, at any depth, came back equal too.
  std::vector<KyrOrxObject*> pending = LinksOf(source);
  // There is no list of visited objects. A support shared by two users is compared twice, which is
  // harmless, but the loop ends only because the links of the rows form no cycle.
  while (!pending.empty()) {
    KyrOrxObject* link = pending.back();
    pending.pop_back();
    // The copy is looked up by the source's tag, which works because the reader gives objects the
    // tags they were written with.
    KyrOrxObject* copy = target.FindObjectFromTag(link->GetTag());
    ASSERT_NE(copy, nullptr) << link->GetTag();
    EXPECT_EQ(Describe(copy), Describe(link));
    for (KyrOrxObject* next : LinksOf(link)) pending.push_back(next);
  }
  // The readers read every field the writers wrote, of the same kinds (the records are written
  // as they are found and read in rank order, so the two traces are compared as sets).
  auto key = [](const KyrStreamFieldTrace& f) {
    // Label, kind and raw bytes together make the key, so a value read as another kind, or under
    // another label, does not match even when its bytes do.
    return f.label + ":" + f.kind + ":" + std::string(f.bytes.begin(), f.bytes.end());
  };
  // Multisets keep the number of repeats. Two planes write two fields of each label, often with
  // equal values, and a reader that took one of them only would go unnoticed in plain sets.
  std::multiset<std::string> writtenFields;
  std::multiset<std::string> readFields;
  for (const KyrStreamFieldTrace& f : written) writtenFields.insert(key(f));
  for (const KyrStreamFieldTrace& f : read) readFields.insert(key(f));
  EXPECT_EQ(readFields, writtenFields);
}

// The reader handles records in rank order, so an object's links are there when its own record is
// read. The test walks from the source down its links and compares ranks pair by pair.
TEST_P(KyrGeometryStreamKindTest, Ranks_PutEveryLinkBeforeItsUser) {
  KyrOrxObject* source = GetParam().make(*this);
  ASSERT_NE(source, nullptr);
  std::vector<KyrOrxObject*> pending{source};
  while (!pending.empty()) {
    KyrOrxObject* object = pending.back();
    pending.pop_back();
    // The upper bound on the ranks of the geometry, tested for the root and for what it links to.
    EXPECT_LT(object->GetStreamPreferedRank(), 10) << object->GetType();
    unsigned char flag = 0;
    // The answer comes in two parts, the returned value and the flag set through the argument;
    // both have to be positive.
    EXPECT_TRUE(object->_IsStreamable(1006, flag));
    EXPECT_EQ(flag, 1);
    // Edge curve is a family code, so a derived kind that passes it is treated as an edge curve
    // too.
    const bool edgeCurve = object->IsATypeOf(KyrGeometricTypes::kEdgeCurve);
    for (KyrOrxObject* link : LinksOf(object)) {
      // Nested edge curves share a rank: their reader needs nothing of one another.
      if (edgeCurve && link->IsATypeOf(KyrGeometricTypes::kEdgeCurve)) {
        EXPECT_EQ(link->GetStreamPreferedRank(), object->GetStreamPreferedRank());
      } else {
        // Strictly less: with equal ranks the order would fall to the tags, and a link with the
        // higher tag would be read after its user.
        EXPECT_LT(link->GetStreamPreferedRank(), object->GetStreamPreferedRank())
            << object->GetType() << " -> " << link->GetType();
      }
      pending.push_back(link);
    }
  }
}

KyrOrxObject* OuterEdgeCurveMadeBeforeItsMember(KyrGeometryStreamFixture& f) {
  // The outer edge curve takes a lower tag than its nested member, so its record is read first.
  KyrGeoFactory& factory = f.factory_;
  // Built by its constructor and not by the factory's maker, because the maker needs a first curve
  // and the outer object has to exist before its member does.
  auto* outer = new KyrEdgeCurve(&factory);
  KyrEdgeCurve* inner = factory.CreateEdgeCurve(f.line_);
  EXPECT_TRUE(inner->AddCurve(f.onBottom_));
  // The map takes a parameter t of the outer curve to 0.5 t + 0.25 on the inner one, so 1 becomes
  // 0.75. Values other than 1 and 0 show whether the map is kept while the member is still to be
  // read.
  EXPECT_TRUE(outer->AddCurve(inner, KyrMapX(0.5, 0.25)));
  // Guards the row's purpose. Both curves have the same rank, so the lower tag decides that the
  // outer record comes first; with the tags the other way round, the row would repeat the easy
  // order.
  EXPECT_LT(outer->GetTag(), inner->GetTag());
  return outer;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrGeometryStreamKindTest,
    ::testing::Values(
        KindRow{"CartesianPoint",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  // 1.5 and -2.25 would survive a cut to single precision, 1e-7 would not, so the
                  // third coordinate shows whether full doubles are stored.
                  return f.factory_.CreateCartesianPoint(KyrMathPoint(1.5, -2.25, 1e-7));
                }},
        KindRow{"EmptyMacroPoint",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  // Zero points is a valid count for a macro point, unlike for an edge curve,
                  // whose record with a count of 0 is refused.
                  return f.factory_.CreateMacroPoint();
                }},
        KindRow{"MacroPointOfThreeKinds",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrMacroPoint* macro = f.factory_.CreateMacroPoint();
                  // The cartesian point comes second: the best point is not the first point.
                  macro->AddPoint(f.factory_.CreatePointOnCurve(f.line_, KyrCrvParam(1.0)));
                  macro->AddPoint(f.factory_.CreateCartesianPoint(KyrMathPoint(1, 0, 0)));
                  macro->AddPoint(f.factory_.CreatePointOnSurface(f.bottom_, KyrSurParam(1, 0)));
                  // Its three links have three different kinds, so the reader has to accept any
                  // point kind as a member and keep the order in which they were added.
                  return macro;
                }},
        KindRow{"PointOnLine",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  return f.factory_.CreatePointOnCurve(f.line_, KyrCrvParam(0.75));
                }},
        KindRow{"PointOnCurveOfAnEdgeCurve",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  // The support is an edge curve, which itself links to curves on surfaces. The
                  // record of this point thus depends on supports several links away.
                  return f.factory_.CreatePointOnCurve(f.edgeCurve_, KyrCrvParam(0.375));
                }},
        KindRow{"PointOnSurface",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  return f.factory_.CreatePointOnSurface(f.front_, KyrSurParam(0.25, -0.5));
                }},
        KindRow{"PointOnEdgeCurveOnTheLine",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  return f.Poec(f.edgeCurve_, {f.line_}, {0.5});
                }},
        KindRow{"PointOnEdgeCurveOnTwoPCurves",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  // The p-line on the front plane runs against the one on the bottom: parameter 1
                  // on the bottom and 0 on the front are the same end of the edge, at (1, 0, 0).
                  return f.Poec(f.edgeCurve_, {f.onBottom_, f.onFront_}, {1.0, 0.0});
                }},
        KindRow{"PointOnEdgeCurveOnNestedCurves",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrEdgeCurve* merged = f.Merged();
                  // The front p-line is a member of the cube edge's curve, which is itself a
                  // member of the merged curve. Reading the pair back means finding a curve
                  // through a nested edge curve.
                  return f.Poec(merged, {f.secondLine_, f.onFront_}, {0.75, 0.5});
                }},
        KindRow{"LineThroughTwoPoints",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  // The vector runs from the first point to the second, (-5, -1.5, 4), so the
                  // sample at parameter 1 gives the second point. Its components differ, so
                  // exchanged fields would show.
                  return f.factory_.CreateLine(KyrMathPoint(1, 2, 3), KyrMathPoint(-4, 0.5, 7));
                }},
        KindRow{"LineAlongADirection",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  return f.factory_.CreateLine(KyrMathPoint(0, 0, 1), KyrMathDirection(1, 1, 0));
                }},
        KindRow{"TiltedPlane",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  return f.factory_.CreatePlane(KyrMathPoint(1, -1, 2), KyrMathDirection(1, 2, 3));
                }},
        KindRow{"PlaneWithItsOwnLimits",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  // The box runs from (-0.5, -1) to (2, 0.75). It is neither square nor centred on
                  // 0, so limits that are lost, exchanged or replaced by default ones change the
                  // limits line.
                  return f.factory_.CreatePlane(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1),
                                                KyrSurLimits(-0.5, -1, 2, 0.75));
                }},
        KindRow{"PLine",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  return f.factory_.CreatePLine(f.front_, KyrSurParam(0.5, 1),
                                                KyrSurParam(-1, 0.25));
                }},
        KindRow{"PCircle",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  // The two vectors are not orthogonal, with a dot product of -0.025 + 0.03 =
                  // 0.005, and have different lengths. Neither can be worked out from the other,
                  // so both have to be stored.
                  return f.factory_.CreatePCircle(f.front_, KyrSurParam(0.5, 1),
                                                  KyrMathVector2D(0.25, 0.1),
                                                  KyrMathVector2D(-0.1, 0.3));
                }},
        KindRow{"PEllipseWithASweep",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  // Centre and last two vectors are those of the PCircle row; the vector (0.05,
                  // -0.02) is what this kind adds to them.
                  return f.factory_.CreatePEllipse(
                      f.front_, KyrSurParam(0.5, 1), KyrMathVector2D(0.05, -0.02),
                      KyrMathVector2D(0.25, 0.1), KyrMathVector2D(-0.1, 0.3));
                }},
        KindRow{"PEllipseOfACylinderSection",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrCylinder* cylinder = f.factory_.CreateCylinder(KyrMathPoint(1, -2, 0.5),
                                                                    KyrMathDirection(0, 0, 1), 1.5);
                  // Here the surface is a cylinder, so the reader has to accept a support other
                  // than a plane.
                  return f.factory_.CreatePEllipse(cylinder, KyrSurParam(0.25, 2),
                                                   KyrMathVector2D(1, 0), KyrMathVector2D(0, 0.5),
                                                   KyrMathVector2D(0, -0.75));
                }},
        KindRow{"PConicOfASphereCircle",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrSphere* sphere = f.factory_.CreateSphere(KyrMathPoint(1, -2, 0.5), 2.0);
                  // A circle that lies on the sphere: its centre is 2.5 - 1 = 1.5 from the
                  // sphere's centre, and its radius is the root of 2 * 2 - 1.5 * 1.5 = 1.75. Both
                  // vectors have that length.
                  return f.factory_.CreatePConic(sphere, KyrMathPoint(2.5, -2, 0.5),
                                                 KyrMathVector(0, std::sqrt(1.75), 0),
                                                 KyrMathVector(0, 0, std::sqrt(1.75)), 0.5, 0.0);
                }},
        KindRow{"EdgeCurveOfACubeEdge",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* { return f.edgeCurve_; }},
        KindRow{"MergedEdgeCurve",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* { return f.Merged(); }},
        KindRow{"OuterEdgeCurveMadeBeforeItsMember", &OuterEdgeCurveMadeBeforeItsMember},
        KindRow{"TiltedEllipse",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  return f.factory_.CreateEllipse(KyrMathPoint(1, -2, 0.5),
                                                  KyrMathDirection(2, -1, 3),
                                                  KyrMathDirection(1, 1, 0), 0.7, 0.3);
                }},
        KindRow{"RationalBSplineCurve",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  // Degree 2 in three dimensions: twelve values make four poles, with one weight
                  // for each, and 4 + 2 + 1 = 7 knots. The weights differ, so dropping them would
                  // move the curve between its ends.
                  return f.factory_.CreateBSplineCurve(
                      KyrSplineData(3, 2, {-1, -1, -1, 0.5, 2, 2, 2},
                                    {0, 0, 0, 1, 2, 0.5, 2, 1, 1, 3, -1, 2}, {1, 0.7, 2, 1}));
                }},
        KindRow{"PolynomialBSplineCurve",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  // The empty weight list is the polynomial case. Two poles of degree 1 take 2 + 1
                  // + 1 = 4 knots.
                  return f.factory_.CreateBSplineCurve(
                      KyrSplineData(3, 1, {0, 0, 1, 1}, {0, 0, 0, 1, 2, 3}, {}));
                }},
        KindRow{"PSplineOnACylinder",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrCylinder* cylinder = f.factory_.CreateCylinder(
                      KyrMathPoint(0, 0, 1), KyrMathDirection(0, 1, 1), 1.5);
                  // The poles are surface parameters, so the dimension is 2: eight values make
                  // four poles, with four weights and seven knots. The link to the cylinder is
                  // needed to evaluate the curve in space.
                  return f.factory_.CreatePSpline(
                      cylinder, KyrSplineData(2, 2, {0, 0, 0, 1, 3, 3, 3},
                                              {0.5, 0, 1, 1, 2, 0.5, 3, 2}, {1, 2, 1, 1}));
                }},
        KindRow{"TiltedCircle",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  return f.factory_.CreateCircle(KyrMathPoint(1, -2, 0.5),
                                                 KyrMathDirection(2, -1, 3), 0.3);
                }},
        KindRow{"PointOnACircle",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrCircle* circle = f.factory_.CreateCircle(KyrMathPoint(0, 0, 1),
                                                              KyrMathDirection(0, 0, 1), 2.0);
                  return f.factory_.CreatePointOnCurve(circle, KyrCrvParam(2.5));
                }},
        KindRow{"IntersectionCurveOfTwoPlanes",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  // The fixture's p-line on the front plane runs against the bottom one, so a
                  // second p-line is made here that runs the same way.
                  KyrPLine* forward =
                      f.factory_.CreatePLine(f.front_, KyrSurParam(0, 0), KyrSurParam(1, 0));
                  return f.factory_.CreateIntersectionCurve(f.onBottom_, forward);
                }},
        KindRow{"SimCurveWithATwin",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrListPtrKyrCurve curves;
                  // Both members run the same way at the same speed: 0.25 on the bottom p-line and
                  // 0.25 on the line are one point of the edge.
                  curves.Append(f.onBottom_);
                  curves.Append(f.line_);
                  return KyrGeoFactoryProtected(&f.factory_).CreateSimCurve(curves, 0.0);
                }},
        KindRow{"PointOnEdgeCurveOfAnIntersectionCurve",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrPLine* forward =
                      f.factory_.CreatePLine(f.front_, KyrSurParam(0, 0), KyrSurParam(1, 0));
                  KyrIntersectionCurve* curve =
                      f.factory_.CreateIntersectionCurve(f.onBottom_, forward);
                  // The pairs are given in the opposite order to the members of the curve, front
                  // first. The copy has to keep the order of the pairs and not fall back on that
                  // of the members.
                  return f.Poec(curve, {forward, f.onBottom_}, {0.25, 0.25});
                }},
        KindRow{"TiltedCylinder",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  return f.factory_.CreateCylinder(KyrMathPoint(1, -2, 0.5),
                                                   KyrMathDirection(1, 2, 2), 1.75);
                }},
        KindRow{"CylinderOfALeftHandedAxisSystem",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrMathAxis axis;
                  // The cross product of the first two directions, (0, 1, 0) and (1, 0, 0), is (0,
                  // 0, -1), opposite to the third. A reader that rebuilt the third direction as a
                  // cross product would turn the cylinder over.
                  axis.Set(KyrMathPoint(0, 0, 3), KyrMathVector(0, 1, 0), KyrMathVector(1, 0, 0),
                           KyrMathVector(0, 0, 1));
                  return f.factory_.CreateCylinder(axis, 0.5);
                }},
        KindRow{"TiltedCone",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  return f.factory_.CreateCone(KyrMathPoint(0, 1, 0), KyrMathDirection(0, 1, 1),
                                               2.5, 0.3);
                }},
        KindRow{"ConeFromItsApex",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  // A radius of 0 is valid for a cone, whose origin is then its apex, while the
                  // reader of a circle refuses the same value.
                  return f.factory_.CreateCone(KyrMathPoint(), KyrMathDirection(0, 0, -1), 0.0,
                                               1.2);
                }},
        KindRow{"Sphere",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  return f.factory_.CreateSphere(KyrMathPoint(4, 5, 6), 3.0);
                }},
        KindRow{"TiltedTorus",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  return f.factory_.CreateTorus(KyrMathPoint(-1, 0, 2), KyrMathDirection(3, 0, 4),
                                                5.0, 1.25);
                }},
        KindRow{"MeshOfThreeTriangles",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  // Five points with five surface parameters, matched by position. The triangles
                  // index them from 0, and the highest index, 4, is the last point.
                  return KyrPolyhedralSurface::Create(
                      &f.factory_, {{0, 0, 0}, {2, 0, 0.5}, {2, 3, 1}, {0, 3, 0}, {1, 4, 2}},
                      {{0, 0}, {2, 0}, {2, 3}, {0, 3}, {1, 4}}, {{0, 1, 2}, {0, 2, 3}, {3, 2, 4}});
                }},
        KindRow{"MeshCarryingPlanesOneWithAReference",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrPolyhedralSurface* mesh = KyrPolyhedralSurface::Create(
                      &f.factory_, {{0, 0, 1}, {2, 0, 1}, {2, 3, 1}}, {{0, 0}, {2, 0}, {2, 3}},
                      {{0, 1, 2}});
                  mesh->AddSurface(
                      f.factory_.CreatePlane(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1)));
                  // The second plane brings a reference and the first has none, so one record
                  // holds both forms. The mesh then has three links for two surfaces, and the
                  // reader must give the reference to the right one.
                  mesh->AddSurface(
                      f.factory_.CreatePlane(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1)),
                      f.factory_.CreatePlane(KyrMathPoint(1, 1, 1), KyrMathDirection(0, 0, 1)));
                  return mesh;
                }},
        KindRow{"Polyline",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  return KyrPolyhedralEdgeCurve::Create(&f.factory_,
                                                        {{0, 0, 0}, {1, 0, 0}, {1, 2, 0.5}});
                }},
        KindRow{"PolylineOverALine",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  // The same class as in the Polyline row, with an underlying curve: its record
                  // has one link where the other has none.
                  return KyrPolyhedralEdgeCurve::Create(&f.factory_,
                                                        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}},
                                                        f.secondLine_);
                }},
        KindRow{"TorusWithItsTubeSeamTurned",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrMathAxis axis;
                  // A right-handed frame turned by a quarter about z: (0, 1, 0) cross (-1, 0, 0)
                  // is (0, 0, 1). With the seam start of 2.25 passed below, this is the torus
                  // record that carries a start field.
                  axis.Set(KyrMathPoint(1, 2, 3), KyrMathVector(0, 1, 0), KyrMathVector(-1, 0, 0),
                           KyrMathVector(0, 0, 1));
                  return f.factory_.CreateTorus(axis, 4.0, 1.5, 2.25);
                }},
        KindRow{"PointOnATorus",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrTorus* torus =
                      f.factory_.CreateTorus(KyrMathPoint(), KyrMathDirection(0, 0, 1), 4.0, 1.0);
                  return f.factory_.CreatePointOnSurface(torus, KyrSurParam(1.0, 4.0));
                }},
        KindRow{"FilletBetweenTwoPlanes",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrPlane* a = f.factory_.CreatePlane(KyrMathPoint(10, 0, 0),
                                                       KyrMathDirection(1, 0, 0));
                  KyrPlane* b = f.factory_.CreatePlane(KyrMathPoint(0, 10, 0),
                                                       KyrMathDirection(0, 1, 0));
                  // The row makes two planes but the fillet has three links, since the maker also
                  // supplies the host surface. The walk in the round trip compares that host as
                  // well.
                  return KyrRollingBallFillet::MakeBetweenPlanes(f.factory_, a, b, 2.0, -1, -1);
                }},
        KindRow{"FilletBetweenAPlaneAndACylinder",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrPlane* a =
                      f.factory_.CreatePlane(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1));
                  KyrCylinder* b = f.factory_.CreateCylinder(
                      KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 3.0);
                  // The supports are of two kinds and are not interchangeable: the plane is
                  // support 0 and the cylinder support 1, an order that the links line has to
                  // preserve.
                  return KyrRollingBallFillet::MakeBetweenPlaneAndCylinder(f.factory_, a, b, 0.5,
                                                                           1, 1);
                }},
        KindRow{"DraftOfAPlane",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrPlane* wall =
                      f.factory_.CreatePlane(KyrMathPoint(1, 2, 3), KyrMathDirection(0.6, 0.8, 0));
                  // A pull of length 2 and a negative angle, both accepted: the reader asks for a
                  // pull that is not null and an angle strictly between -90 and 90 degrees.
                  return KyrAnalyticDraft::Make(f.factory_, wall, KyrMathVector(0, 0, -2),
                                                KyrMathPoint(4, -1, 7), -12.0);
                }},
        KindRow{"DraftOfACylinder",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrCylinder* boss = f.factory_.CreateCylinder(
                      KyrMathPoint(1, 1, 0), KyrMathDirection(0, 0, 1), 3.0);
                  // The neutral point (4, 1, 2) lies on the cylinder: it is 3 away from the axis
                  // through (1, 1), which is the radius.
                  return KyrAnalyticDraft::Make(f.factory_, boss, KyrMathVector(0, 0, 1),
                                                KyrMathPoint(4, 1, 2), 7.0);
                }},
        KindRow{"OffsetOfASphere",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrSphere* ball = f.factory_.CreateSphere(KyrMathPoint(4, 5, 6), 2.0);
                  // A negative offset, so the sign of the stored value counts. Its size, 0.5,
                  // stays below the radius of 2.
                  return KyrAnalyticOffset::Make(f.factory_, ball, -0.5);
                }},
        KindRow{"OffsetOfACylinder",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrCylinder* wall = f.factory_.CreateCylinder(
                      KyrMathPoint(0, 1, 0), KyrMathDirection(0, 0.6, 0.8), 3.0);
                  return KyrAnalyticOffset::Make(f.factory_, wall, 0.5);
                }},
        KindRow{"OffsetOfACone",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrCone* countersink = f.factory_.CreateCone(
                      KyrMathPoint(1, 0, -2), KyrMathDirection(0.6, 0, 0.8), 1.5, 0.7);
                  return KyrAnalyticOffset::Make(f.factory_, countersink, 0.25);
                }},
        KindRow{"OffsetOfATorus",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrTorus* ring = f.factory_.CreateTorus(KyrMathPoint(0, 2, 0),
                                                          KyrMathDirection(0, 1, 0), 4.0, 1.0);
                  return KyrAnalyticOffset::Make(f.factory_, ring, -0.5);
                }},
        KindRow{"OffsetOfARound",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrPlane* side = f.factory_.CreatePlane(KyrMathPoint(3, 0, 0),
                                                          KyrMathDirection(1, 0, 0));
                  KyrPlane* top = f.factory_.CreatePlane(KyrMathPoint(0, 0, 2),
                                                         KyrMathDirection(0, 0, 1));
                  KyrRollingBallFillet* round =
                      KyrRollingBallFillet::MakeBetweenPlanes(f.factory_, side, top, 0.75, -1, -1);
                  // The reference of this offset is a fillet with a host and supports of its own.
                  // The objects compared are thus three links deep: offset, round, planes.
                  return KyrAnalyticOffset::Make(f.factory_, round, 0.25);
                }},
        KindRow{"OffsetOfADraft",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrPlane* wall = f.factory_.CreatePlane(KyrMathPoint(2, 0, 0),
                                                          KyrMathDirection(1, 0, 0));
                  KyrSurface* draft = KyrAnalyticDraft::Make(
                      f.factory_, wall, KyrMathVector(0, 0, 1), KyrMathPoint(2, 0, 0), 5.0);
                  // A draft may be the reference of an offset, as here. It may not be the host,
                  // which is what the row OffsetOnADraftedWall tests.
                  return KyrAnalyticOffset::Make(f.factory_, draft, -0.5);
                }},
        KindRow{"ChamferOfAnEdge",
                [](KyrGeometryStreamFixture& f) -> KyrOrxObject* {
                  KyrPlane* side = f.factory_.CreatePlane(KyrMathPoint(3, 0, 0),
                                                          KyrMathDirection(1, 0, 0));
                  KyrPlane* roof = f.factory_.CreatePlane(KyrMathPoint(0, 0, 2),
                                                          KyrMathDirection(0, 0.6, 0.8));
                  // The code 4 and the values 0.5 and 0.7 are the section that the text reads
                  // back. The values differ, so exchanging them shows, as does exchanging the two
                  // planes in the links.
                  return KyrAnalyticChamfer::MakeBetweenPlanes(f.factory_, side, roof, -1, -1, 4,
                                                               0.5, 0.7);
                }}),
    [](const ::testing::TestParamInfo<KindRow>& info) { return std::string(info.param.name); });

// ---- Points on edge curves.

using KyrGeometryStreamPoecTest = KyrGeometryStreamFixture;

// A torus with its tube seam at 0 is written as tori were before the seam could turn: the record
// ends after the radii, and reads back with its seam at 0; only a turned seam adds "VStart".
TEST(KyrGeometryStreamTorus, TubeSeamAtZero_WritesNoStart) {
  for (double start : {0.0, 2.25}) {
    KyrGeoFactory factory;
    KyrTorus* torus =
        factory.CreateTorus(KyrMathPoint(-1, 0, 2), KyrMathDirection(3, 0, 4), 5.0, 1.25);
    // The maker used above takes no seam start, so the turned torus is made from an axis system.
    // The first torus stays in the factory but is not written, as nothing links the new root to
    // it.
    if (start != 0.0) {
      KyrMathAxis axis;
      axis.Set(KyrMathPoint(1, 2, 3), KyrMathVector(0, 1, 0), KyrMathVector(-1, 0, 0),
               KyrMathVector(0, 0, 1));
      torus = factory.CreateTorus(axis, 4.0, 1.5, start);
    }
    std::vector<KyrStreamFieldTrace> written;
    const std::vector<uint8_t> bytes = Write({torus}, &written);
    // Counts the label in the trace of the writer, so the test looks at what is in the record and
    // not at what the reader makes of it.
    const auto starts =
        std::count_if(written.begin(), written.end(),
                      [](const KyrStreamFieldTrace& f) { return f.label == "VStart"; });
    EXPECT_EQ(starts, start != 0.0 ? 1 : 0) << start;
    KyrGeoFactory target;
    const std::vector<KyrOrxObject*> roots = Read(bytes, target);
    ASSERT_EQ(roots.size(), 1u);
    auto* read = dynamic_cast<KyrTorus*>(roots[0]);
    ASSERT_NE(read, nullptr);
    // The comparison is exact. For the record without the field, the value comes from the reader's
    // default, which must be 0.
    EXPECT_EQ(read->GetVStart(), start);
  }
}

TEST_F(KyrGeometryStreamPoecTest, PointOnEdgeCurve_ComesBackOnTheReadCurves) {
  // The two parameters are one point of the edge, since the front p-line runs backwards: 1 - 0.25
  // = 0.75.
  KyrPointOnEdgeCurve* source = Poec(edgeCurve_, {onBottom_, onFront_}, {0.25, 0.75});
  ASSERT_NE(source, nullptr);
  KyrGeoFactory target;
  const std::vector<KyrOrxObject*> roots = Read(Write({source}), target);
  ASSERT_EQ(roots.size(), 1u);
  auto* point = dynamic_cast<KyrPointOnEdgeCurve*>(roots[0]);
  ASSERT_NE(point, nullptr);
  KyrEdgeCurve* edgeCurve = point->GetEdgeCurve();
  ASSERT_NE(edgeCurve, nullptr);
  EXPECT_EQ(edgeCurve, target.FindObjectFromTag(edgeCurve_->GetTag()));
  // Seen as a plain point on curve, the point has the edge curve as its curve, so the base part
  // and the derived part of the copy must agree.
  EXPECT_EQ(point->GetCurve(), edgeCurve);
  ASSERT_EQ(point->GetNumberOfPairs(), 2);
  for (int i = 1; i <= 2; ++i) {
    KyrCurve* curve = nullptr;
    KyrCrvParam param;
    ASSERT_TRUE(point->GetPair(i, curve, param));
    EXPECT_TRUE(edgeCurve->HasCurve(curve)) << i;
    EXPECT_EQ(curve->GetFactory(), &target) << i;
  }
  // The pairs' curves are the read edge curve's members, so the conversions work on them.
  KyrCrvParam onLine;
  // The line is in no pair of the point. Its parameter has to be worked out from a pair through
  // the maps of the copied edge curve, which fails if the pairs refer to curves outside it.
  ASSERT_TRUE(point->GetParam(edgeCurve->GetCurve(1), onLine));
  EXPECT_DOUBLE_EQ(onLine.GetParam(), 0.25);
  // Exact equality, as this value is stored in the record, whereas the parameter on the line is
  // computed and is compared with a small tolerance.
  EXPECT_EQ(point->GetParam().GetParam(), source->GetParam().GetParam());
  ExpectNear(point->GetMathPoint(), KyrMathPoint(0.25, 0, 0));
  EXPECT_FALSE(point->IsOnCurve(line_));  // the source's curves are not the copy's
}

TEST_F(KyrGeometryStreamPoecTest, SharedSupports_AreReadOnce) {
  // Two points on one edge curve, each with a different member as its pair. The parameter 0 is the
  // start on the line but the far end, (1, 0, 0), on the front p-line.
  KyrPointOnEdgeCurve* start = Poec(edgeCurve_, {line_}, {0.0});
  KyrPointOnEdgeCurve* end = Poec(edgeCurve_, {onFront_}, {0.0});
  KyrGeoFactory target;
  const std::vector<KyrOrxObject*> roots = Read(Write({start, end}), target);
  ASSERT_EQ(roots.size(), 2u);
  auto* readStart = dynamic_cast<KyrPointOnEdgeCurve*>(roots[0]);
  auto* readEnd = dynamic_cast<KyrPointOnEdgeCurve*>(roots[1]);
  ASSERT_TRUE(readStart && readEnd);
  EXPECT_EQ(readStart->GetEdgeCurve(), readEnd->GetEdgeCurve());
  ExpectNear(readStart->GetMathPoint(), KyrMathPoint(0, 0, 0));
  ExpectNear(readEnd->GetMathPoint(), KyrMathPoint(1, 0, 0));
  // Nothing but the closure of the two points was made: 2 planes, 1 line, 2 p-lines, the edge
  // curve and the two points.
  EXPECT_EQ(target.Size(), 8);
}

// The fields of a point on edge curve and of what it refers to, in stream order: records by
// rank (planes, line, p-lines, edge curve, point), then by tag.
TEST_F(KyrGeometryStreamPoecTest, Layout_FollowsTheRanks) {
  // Two pairs at the middle, where the parameter is 0.5 on both p-lines although they run in
  // opposite directions.
  KyrPointOnEdgeCurve* source = Poec(edgeCurve_, {onBottom_, onFront_}, {0.5, 0.5});
  std::vector<KyrStreamFieldTrace> trace;
  KyrGeoFactory target;
  // The trace is taken while reading, because the writer puts records out in the order it finds
  // them and the reader in rank order.
  Read(Write({source}), target, &trace);
  std::vector<std::string> fields;
  for (const KyrStreamFieldTrace& field : trace) {
    // Keeps the labelled Double and Long fields, the ones that carry the geometry, and drops the
    // other fields of the trace.
    if (field.label.empty() || (field.kind != 'd' && field.kind != 'l')) continue;
    fields.push_back(field.label + ":" + field.kind);
  }
  const std::vector<std::string> plane = {"OriginX:d", "OriginY:d", "OriginZ:d",
                                          "FirstX:d",  "FirstY:d",  "FirstZ:d",
                                          "SecondX:d", "SecondY:d", "SecondZ:d"};
  std::vector<std::string> expected;
  // The plane's nine fields go in twice, for the two planes, and 25 more follow: 6 for the line, 4
  // for each p-line, 7 for the edge curve (a count and three maps) and 4 for the point, which
  // makes 43 in all.
  expected.insert(expected.end(), plane.begin(), plane.end());
  expected.insert(expected.end(), plane.begin(), plane.end());
  for (const char* f : {"OriginX:d", "OriginY:d", "OriginZ:d", "VectorX:d",   "VectorY:d",
                        "VectorZ:d", "StartU:d",  "StartV:d",  "EndU:d",      "EndV:d",
                        "StartU:d",  "StartV:d",  "EndU:d",    "EndV:d",      "NbCurves:l",
                        "Scale:d",   "Offset:d",  "Scale:d",   "Offset:d",    "Scale:d",
                        "Offset:d",  "NbPairs:l", "Param:d",   "PairParam:d", "PairParam:d"}) {
    expected.push_back(f);
  }
  EXPECT_EQ(fields, expected);
}

// ---- Constructors.

struct TypeRow {
  // The number that stands for the kind in a record, as opposed to the hierarchical code below it.
  // The two are independent and are paired only by this table.
  int type;
  unsigned code;
};

// For each record type, finds the registered constructor, calls it and checks that the blank has
// the right class and gives the same record type back. If it did not, an object would be written
// under a number that reads as another kind.
TEST(KyrGeometryStreamBinding, Constructors_MakeBlankObjectsOfTheirType) {
  // The constructors have to be registered before they are looked up, so this call comes ahead of
  // the loop.
  KyrOrxStreamBinder::RunBindings();
  const TypeRow rows[] = {
      {KyrGeometryStream::kCartesianPointType, KyrGeometricTypes::kCartesianPoint},
      {KyrGeometryStream::kMacroPointType, KyrGeometricTypes::kMacroPoint},
      {KyrGeometryStream::kPointOnCurveType, KyrGeometricTypes::kPointOnCurve},
      {KyrGeometryStream::kPointOnEdgeCurveType, KyrGeometricTypes::kPointOnEdgeCurve},
      {KyrGeometryStream::kPointOnSurfaceType, KyrGeometricTypes::kPointOnSurface},
      {KyrGeometryStream::kLineType, KyrGeometricTypes::kLine},
      {KyrGeometryStream::kPLineType, KyrGeometricTypes::kPLine},
      {KyrGeometryStream::kEdgeCurveType, KyrGeometricTypes::kEdgeCurve},
      {KyrGeometryStream::kPlaneType, KyrGeometricTypes::kPlane},
      {KyrGeometryStream::kCircleType, KyrGeometricTypes::kCircle},
      {KyrGeometryStream::kIntersectionCurveType, KyrGeometricTypes::kIntersectionCurve},
      {KyrGeometryStream::kSimCurveType, KyrGeometricTypes::kSimCurve},
      {KyrGeometryStream::kCylinderType, KyrGeometricTypes::kCylinder},
      {KyrGeometryStream::kConeType, KyrGeometricTypes::kCone},
      {KyrGeometryStream::kSphereType, KyrGeometricTypes::kSphere},
      {KyrGeometryStream::kTorusType, KyrGeometricTypes::kTorus},
      {KyrGeometryStream::kRollingBallFilletType, 0x6060004u},
      {KyrGeometryStream::kAnalyticDraftType, 0x6040004u},
      {KyrGeometryStream::kAnalyticOffsetType, 0x6080004u},
      {KyrGeometryStream::kAnalyticChamferType, 0x6010004u},
      {KyrGeometryStream::kBSplineCurveType, KyrGeometricTypes::kBSplineCurve},
      {KyrGeometryStream::kPSplineType, KyrGeometricTypes::kPSpline},
  };
  KyrGeoFactory factory;
  for (const TypeRow& row : rows) {
    // The range from 500 to 599 is closed to these record types; a new one has to be numbered
    // outside it.
    EXPECT_TRUE(row.type < 500 || row.type > 599) << row.type;
    KyrOrxStreamBinder::Constructor make = KyrOrxStreamBinder::FindConstructor(row.type);
    ASSERT_NE(make, nullptr) << row.type;
    // The constructor returns an interface and not the object, so the test casts it and asks for
    // the implementation bound to it.
    auto* itf = dynamic_cast<KyrIOrxObject*>(make(&factory));
    ASSERT_NE(itf, nullptr) << row.type;
    KyrOrxObject* object = itf->GetBoundImplementation();
    ASSERT_NE(object, nullptr) << row.type;
    EXPECT_EQ(object->GetVolatileType(), row.code) << row.type;
    EXPECT_EQ(object->GetType(), row.type);
    EXPECT_EQ(object->GetFactory(), &factory) << row.type;
  }
}

// Records of surfaces on a host that no maker would make are refused when read: a draft whose
// host is not a plane, a cone or a cylinder, whose reference is not a plane or a cylinder, whose
// angle is not within (-90, 90) degrees or whose pull is null; an offset whose host is not a
// plane, a cylinder, a sphere, a cone or a torus; a chamfer on another host than a plane or of a
// code that is not a chamfer's.
TEST(KyrGeometryStreamHosted, RecordOfAnImpossibleHost_IsRefused) {
  struct Row {
    const char* name;
    // Captureless lambdas convert to this plain function pointer. No fixture is needed: each row
    // builds its objects in the factory it is given.
    KyrOrxObject* (*make)(KyrGeoFactory&);
    int number;
  };
  const Row rows[] = {
      {"DraftOnASphere",
       [](KyrGeoFactory& f) -> KyrOrxObject* {
         KyrPlane* wall = f.CreatePlane(KyrMathPoint(1, 0, 0), KyrMathDirection(1, 0, 0));
         // Built with the constructor, as in the rows below, to get an object the maker would not
         // give. The arguments after the factory are the host, the reference, the pull, the angle
         // and the neutral point.
         return new KyrAnalyticDraft(&f, f.CreateSphere(KyrMathPoint(0, 0, 0), 1.0), wall,
                                     KyrMathVector(0, 0, 1), 5.0, KyrMathPoint(1, 0, 0));
       },
       KyrOrxStreamError::kBadReference},
      {"DraftOfASphere",
       [](KyrGeoFactory& f) -> KyrOrxObject* {
         KyrPlane* wall = f.CreatePlane(KyrMathPoint(1, 0, 0), KyrMathDirection(1, 0, 0));
         // The plane is a valid host here, and the sphere is now the reference. The same error
         // number as in the row above comes from the other link.
         return new KyrAnalyticDraft(&f, wall, f.CreateSphere(KyrMathPoint(0, 0, 0), 1.0),
                                     KyrMathVector(0, 0, 1), 5.0, KyrMathPoint(1, 0, 0));
       },
       KyrOrxStreamError::kBadReference},
      {"DraftAtARightAngle",
       [](KyrGeoFactory& f) -> KyrOrxObject* {
         KyrPlane* wall = f.CreatePlane(KyrMathPoint(1, 0, 0), KyrMathDirection(1, 0, 0));
         // The bound itself is refused: 90 is already outside. The wall serves as host and
         // reference at once, which keeps both links valid, so the angle is what remains to
         // refuse.
         return new KyrAnalyticDraft(&f, wall, wall, KyrMathVector(0, 0, 1), 90.0,
                                     KyrMathPoint(1, 0, 0));
       },
       KyrOrxStreamError::kCountOutOfRange},
      {"DraftWithoutPull",
       [](KyrGeoFactory& f) -> KyrOrxObject* {
         KyrPlane* wall = f.CreatePlane(KyrMathPoint(1, 0, 0), KyrMathDirection(1, 0, 0));
         // The angle of 5 degrees is valid, so the error can only come from the null pull. It is
         // reported as a value out of range and not as a bad reference, since both links are good.
         return new KyrAnalyticDraft(&f, wall, wall, KyrMathVector(0, 0, 0), 5.0,
                                     KyrMathPoint(1, 0, 0));
       },
       KyrOrxStreamError::kCountOutOfRange},
      {"ChamferOnACylinder",
       [](KyrGeoFactory& f) -> KyrOrxObject* {
         KyrPlane* side = f.CreatePlane(KyrMathPoint(1, 0, 0), KyrMathDirection(1, 0, 0));
         KyrPlane* top = f.CreatePlane(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1));
         return new KyrAnalyticChamfer(
             &f, f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0), side,
             top, 3);
       },
       KyrOrxStreamError::kBadReference},
      {"ChamferOfCode5",
       [](KyrGeoFactory& f) -> KyrOrxObject* {
         KyrPlane* side = f.CreatePlane(KyrMathPoint(1, 0, 0), KyrMathDirection(1, 0, 0));
         KyrPlane* top = f.CreatePlane(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1));
         KyrPlane* band = f.CreatePlane(KyrMathPoint(1, 0, 0.5), KyrMathDirection(1, 0, 1));
         // Host and supports are planes, as they have to be, so the links pass and the code 5 is
         // what is refused.
         return new KyrAnalyticChamfer(&f, band, side, top, 5);
       },
       KyrOrxStreamError::kCountOutOfRange},
      {"OffsetOnADraftedWall",
       [](KyrGeoFactory& f) -> KyrOrxObject* {
         KyrPlane* wall = f.CreatePlane(KyrMathPoint(1, 0, 0), KyrMathDirection(1, 0, 0));
         // The drafted wall comes from the maker and is a valid surface by itself. It is refused
         // as a host because a draft is not among the five kinds an offset can lie on.
         KyrSurface* drafted = KyrAnalyticDraft::Make(f, wall, KyrMathVector(0, 0, 1),
                                                      KyrMathPoint(1, 0, 0), 5.0);
         return new KyrAnalyticOffset(&f, drafted, wall);
       },
       KyrOrxStreamError::kBadReference},
  };
  for (const Row& row : rows) {
    KyrGeoFactory source;
    // Writing has to succeed: the writer does not judge the object, and the refusal is the
    // reader's task.
    const std::vector<uint8_t> bytes = Write({row.make(source)});
    KyrGeoFactory target;
    try {
      Read(bytes, target);
      // Reached when no exception came. An exception of another type is not caught here and makes
      // the test fail as well.
      ADD_FAILURE() << row.name << " was read";
    } catch (const KyrOrxStreamError& error) {
      EXPECT_EQ(error.GetNumber(), row.number) << row.name;
    }
  }
}

// Blank objects, without the supports they need, are written but refused when read.
TEST(KyrGeometryStreamBlank, BlankObjectWithoutSupport_IsWrittenThenRefused) {
  struct Row {
    const char* name;
    KyrOrxObject* (*make)(KyrGeoFactory&);
    int number;
  };
  // The error depends on the kind of record. Kinds with a single support report a bad reference,
  // while those that start with a count report the count, as 0 pairs or 0 curves is out of range.
  const Row rows[] = {
      {"PointOnCurve", [](KyrGeoFactory& f) -> KyrOrxObject* { return new KyrPointOnCurve(&f); },
       KyrOrxStreamError::kBadReference},
      {"PointOnSurface",
       [](KyrGeoFactory& f) -> KyrOrxObject* { return new KyrPointOnSurface(&f); },
       KyrOrxStreamError::kBadReference},
      {"PLine", [](KyrGeoFactory& f) -> KyrOrxObject* { return new KyrPLine(&f); },
       KyrOrxStreamError::kBadReference},
      {"PSpline", [](KyrGeoFactory& f) -> KyrOrxObject* { return new KyrPSpline(&f); },
       KyrOrxStreamError::kBadReference},
      {"PointOnEdgeCurve",
       [](KyrGeoFactory& f) -> KyrOrxObject* { return new KyrPointOnEdgeCurve(&f); },
       KyrOrxStreamError::kCountOutOfRange},
      {"EdgeCurve", [](KyrGeoFactory& f) -> KyrOrxObject* { return new KyrEdgeCurve(&f); },
       KyrOrxStreamError::kCountOutOfRange},
      {"IntersectionCurve",
       [](KyrGeoFactory& f) -> KyrOrxObject* { return new KyrIntersectionCurve(&f); },
       KyrOrxStreamError::kCountOutOfRange},
      {"SimCurve", [](KyrGeoFactory& f) -> KyrOrxObject* { return new KyrSimCurve(&f); },
       KyrOrxStreamError::kCountOutOfRange},
  };
  for (const Row& row : rows) {
    KyrGeoFactory source;
    // The blank has no links, so its record is the only one in the stream and the error cannot
    // come from a support.
    const std::vector<uint8_t> bytes = Write({row.make(source)});
    KyrGeoFactory target;
    try {
      Read(bytes, target);
      ADD_FAILURE() << row.name << " was read";
    } catch (const KyrOrxStreamError& error) {
      EXPECT_EQ(error.GetNumber(), row.number) << row.name;
    }
  }
}

// ---- Damaged records.

// The stream's record layout (KyrOrxStreamImpl.h): u32 length, u32 type, i32 tag, 2 bytes of
// extra bits, u32 number of links, one i32 tag per link, then the fields.
uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at) {
  // Little-endian, whatever the machine: the highest byte is taken first and shifted up. The bytes
  // 01 02 00 00 give 0x0201 = 513. An offset past the end throws through `at` and does not read
  // stray memory.
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes.at(at + i);
  return value;
}
// The inverse of GetU32. Negative counts arrive converted to unsigned: -1 is written as four bytes
// of ff.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
}
// The offset of the type word of the record of the object (found once in the stream).
size_t FindRecord(const std::vector<uint8_t>& bytes, const KyrOrxObject* object) {
  // Type and tag stand next to each other in the layout, so eight bytes identify the record. The
  // returned offset is that of the type, four bytes past the start of the record, and the offsets
  // in the two functions below count from there.
  std::vector<uint8_t> key(8);
  PutU32(key, 0, static_cast<uint32_t>(object->GetType()));
  PutU32(key, 4, static_cast<uint32_t>(object->GetTag()));
  size_t found = 0;
  int count = 0;
  // Goes byte by byte, because the two bytes of extra bits and the one-byte field kinds leave the
  // records on no fixed alignment.
  for (size_t at = 0; at + key.size() <= bytes.size(); ++at) {
    if (std::memcmp(bytes.data() + at, key.data(), key.size()) == 0) {
      found = at;
      ++count;
    }
  }
  // A second match by chance would put the damage in an unknown place, so it is reported. It is an
  // EXPECT because an ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(count, 1) << "record of type " << object->GetType();
  return found;
}
size_t LinkAt(const std::vector<uint8_t>& bytes, size_t record, int position) {
  // Counted from the type word, the tag is at 4, the extra bits at 8, the number of links at 10
  // and the first link at 14. Positions start at 1, so link 3 is at 14 + 8 = 22.
  EXPECT_LE(position, static_cast<int>(GetU32(bytes, record + 10)));
  return record + 14 + 4 * (position - 1);
}
// The payload of the first field (after its kind byte): the count of every counted record.
size_t FirstFieldPayload(const std::vector<uint8_t>& bytes, size_t record) {
  // Skips the links and the kind byte. With three links the first field starts at 14 + 12 = 26 and
  // its payload at 27.
  return record + 14 + 4 * GetU32(bytes, record + 10) + 1;
}

// Names for the objects of the scene. The rows are made before the scene exists, so they hold a
// role, and Of turns it into the object once SetUp has run.
enum class Role {
  kMacro,
  kPoec,
  kPointOnSurface,
  kEdgeCurve,
  kMerged,
  kPlane,
  kAlien,
  kPoint,
  kBottom
};

struct DamageRow {
  const char* name;
  Role record;    // whose record is damaged
  // Links are counted from 1, which leaves 0 free to mean the count field.
  int link;       // 0: the count field is set to `count`; else this link is set to `to`
  // Wider than the stored 32 bits, so a true count plus a negative offset is computed without
  // wrapping. Not used when a link is damaged.
  int64_t count;  // the value, or an offset of the true count when `relative`
  bool relative;
  // Used only when a link is damaged; the count rows fill it with kMacro.
  Role to;
  int number;  // the stream error expected
};
void PrintTo(const DamageRow& row, std::ostream* os) { *os << row.name; }

// A macro point on a cartesian point, a point on edge curve and a point on surface, the merged
// curve over the edge curve and a line off the edge: every counted and linked record.
class KyrGeometryStreamScene : public KyrGeometryStreamFixture {
 protected:
  void SetUp() override {
    // Comes first, since the base makes the edge curve, planes and p-lines that the lines below
    // refer to.
    KyrGeometryStreamFixture::SetUp();
    point_ = factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
    macro_ = factory_.CreateMacroPoint();
    // The order in which the points are added fixes the link positions used by the rows: 1 is the
    // cartesian point, 2 the point on edge curve, 3 the point on surface.
    macro_->AddPoint(point_);
    // Parameter 0 on the bottom and 1 on the front are the same end of the edge, the origin, where
    // the cartesian point lies too.
    poec_ = Poec(edgeCurve_, {onBottom_, onFront_}, {0.0, 1.0});
    macro_->AddPoint(poec_);
    pos_ = factory_.CreatePointOnSurface(bottom_, KyrSurParam(0, 0));
    macro_->AddPoint(pos_);
    // A line that is no member of either edge curve. A link turned to it finds an existing record,
    // so the refusal is for the kind or the membership and not for an unknown tag.
    alien_ = factory_.CreateLine(KyrMathPoint(0, 5, 0), KyrMathPoint(1, 5, 0));
    // The line is a root of its own because nothing links to it and it would otherwise not be
    // written. The call to Merged() also creates merged_, which Of returns later.
    roots_ = {macro_, Merged(), alien_};
  }
  KyrOrxObject* Of(Role role) {
    switch (role) {
      case Role::kMacro:
        return macro_;
      case Role::kPoec:
        return poec_;
      case Role::kPointOnSurface:
        return pos_;
      case Role::kEdgeCurve:
        return edgeCurve_;
      case Role::kMerged:
        return merged_;
      case Role::kPlane:
        return front_;
      case Role::kAlien:
        return alien_;
      case Role::kPoint:
        return point_;
      case Role::kBottom:
        return onBottom_;
    }
    // Reached only for a value outside the enum, as the switch has a case for each role.
    return nullptr;
  }
  KyrCartesianPoint* point_ = nullptr;
  KyrMacroPoint* macro_ = nullptr;
  KyrPointOnEdgeCurve* poec_ = nullptr;
  KyrPointOnSurface* pos_ = nullptr;
  KyrLine* alien_ = nullptr;
  std::vector<KyrOrxObject*> roots_;
};

class KyrGeometryStreamDamageTest : public KyrGeometryStreamScene,
                                    public ::testing::WithParamInterface<DamageRow> {};

using KyrGeometryStreamCutTest = KyrGeometryStreamScene;

// The baseline of the damage tests: if the scene itself could not be read, their rows might pass
// for the wrong reason.
TEST_F(KyrGeometryStreamCutTest, UndamagedStream_IsRead) {
  KyrGeoFactory target;
  EXPECT_EQ(Read(Write(roots_), target).size(), 3u);
}

// Damages a single word of a good stream, either a count or one link, and expects the reader's own
// error. The length of the stream stays the same, so the damage is found by checking the values
// and not by running out of bytes.
TEST_P(KyrGeometryStreamDamageTest, DamagedRecord_IsRefusedWithAStreamError) {
  const DamageRow& row = GetParam();
  std::vector<uint8_t> bytes = Write(roots_);
  const size_t record = FindRecord(bytes, Of(row.record));
  if (row.link == 0) {
    const size_t at = FirstFieldPayload(bytes, record);
    // A relative row starts from the true count: the macro point has 3 points, so an offset of -1
    // writes 2 while the record still has three links. The reader has to compare the count with
    // the links.
    const int64_t value = row.relative ? GetU32(bytes, at) + row.count : row.count;
    PutU32(bytes, at, static_cast<uint32_t>(value));
  } else {
    // The new link is the tag of an object that is also in the stream, so looking it up succeeds
    // and the reader has to test what it found.
    PutU32(bytes, LinkAt(bytes, record, row.link), static_cast<uint32_t>(Of(row.to)->GetTag()));
  }
  KyrGeoFactory target;
  try {
    Read(bytes, target);
    ADD_FAILURE() << "the damaged stream was read";
  } catch (const KyrOrxStreamError& error) {
    EXPECT_EQ(error.GetNumber(), row.number) << error.GetText();
  }
}

// Every prefix of a stream is refused with a stream error: no reader reads past its record.
TEST_F(KyrGeometryStreamCutTest, TruncatedStream_IsRefusedAtEveryLength) {
  const std::vector<uint8_t> bytes = Write(roots_);
  // Starts at the empty stream and stops one byte short of the whole, which UndamagedStream_IsRead
  // covers.
  for (size_t size = 0; size < bytes.size(); ++size) {
    // A copy of exactly this length, so that the reader cannot see the bytes that were cut off.
    // BeginRead is inside the checked call, so a cut in the stream's head has to give the same
    // type of error.
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + size);
    KyrGeoFactory target;
    EXPECT_THROW(Read(cut, target), KyrOrxStreamError) << size;
  }
}

// Values a record may not hold: each row sets Double fields of a record (counted from 0 after
// the record's count field, if any) and expects the count-out-of-range error.
struct ValueRow {
  const char* name;
  Role record;
  // Tells how many bytes to skip: a Long field is one kind byte and four bytes of value.
  bool counted;                                 // the record starts with a Long count
  // Several fields can be set in one row, because some faults need them together: a null vector
  // takes three zeros.
  std::vector<std::pair<int, double>> doubles;  // field index, value
};
void PrintTo(const ValueRow& row, std::ostream* os) { *os << row.name; }

class KyrGeometryStreamValueTest : public KyrGeometryStreamScene,
                                   public ::testing::WithParamInterface<ValueRow> {};

TEST_P(KyrGeometryStreamValueTest, ValueOutOfRange_IsRefused) {
  const ValueRow& row = GetParam();
  std::vector<uint8_t> bytes = Write(roots_);
  const size_t record = FindRecord(bytes, Of(row.record));
  // Goes back from the payload to the kind byte of the first field, then over the count if there
  // is one, 1 + 4 = 5 bytes.
  const size_t first = FirstFieldPayload(bytes, record) - 1 + (row.counted ? 5 : 0);
  for (const auto& [index, value] : row.doubles) {
    // A Double field takes one kind byte and eight bytes of value, so fields lie 9 apart and index
    // 2 is 18 bytes past the first.
    const size_t at = first + 9 * index;
    // Confirms that the offset falls on a Double before it is overwritten. If a record's layout
    // changes, the row stops here and does not damage some other field.
    ASSERT_EQ(bytes.at(at), 'd') << index;
    // Copies the value in the machine's own byte order, so the stream's doubles are taken to be in
    // that order.
    std::memcpy(bytes.data() + at + 1, &value, sizeof value);
  }
  KyrGeoFactory target;
  try {
    Read(bytes, target);
    ADD_FAILURE() << "the damaged stream was read";
  } catch (const KyrOrxStreamError& error) {
    EXPECT_EQ(error.GetNumber(), KyrOrxStreamError::kCountOutOfRange) << error.GetText();
  }
}

// Short names that keep each row of the tables below on one line or two.
constexpr int kCount = KyrOrxStreamError::kCountOutOfRange;
constexpr int kRef = KyrOrxStreamError::kBadReference;

// The point on edge curve has its edge curve as link 1 and the bottom and front p-lines as links 2
// and 3, so setting link 3 to the bottom one repeats a curve. Its true count is 2 for three links,
// so a count one higher or lower contradicts the links. In EdgeCurvesHoldEachOther the merged
// curve already holds the edge curve, and the changed link closes the cycle.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGeometryStreamDamageTest,
    ::testing::Values(
        DamageRow{"MacroPointCountNegative", Role::kMacro, 0, -1, false, Role::kMacro, kCount},
        DamageRow{"MacroPointCountHuge", Role::kMacro, 0, 0x7fffffff, false, Role::kMacro, kCount},
        DamageRow{"MacroPointCountOneMore", Role::kMacro, 0, 1, true, Role::kMacro, kCount},
        DamageRow{"MacroPointCountOneLess", Role::kMacro, 0, -1, true, Role::kMacro, kCount},
        DamageRow{"PoecCountNegative", Role::kPoec, 0, -2, false, Role::kMacro, kCount},
        DamageRow{"PoecCountHuge", Role::kPoec, 0, 0x40000000, false, Role::kMacro, kCount},
        DamageRow{"PoecCountZero", Role::kPoec, 0, 0, false, Role::kMacro, kCount},
        DamageRow{"PoecCountAboveTheMost", Role::kPoec, 0, 17, false, Role::kMacro, kCount},
        DamageRow{"PoecCountOneMore", Role::kPoec, 0, 1, true, Role::kMacro, kCount},
        DamageRow{"PoecCountOneLess", Role::kPoec, 0, -1, true, Role::kMacro, kCount},
        DamageRow{"EdgeCurveCountNegative", Role::kEdgeCurve, 0, -1, false, Role::kMacro, kCount},
        DamageRow{"EdgeCurveCountHuge", Role::kEdgeCurve, 0, 0x7fffffff, false, Role::kMacro,
                  kCount},
        DamageRow{"EdgeCurveCountZero", Role::kEdgeCurve, 0, 0, false, Role::kMacro, kCount},
        DamageRow{"EdgeCurveCountOneMore", Role::kEdgeCurve, 0, 1, true, Role::kMacro, kCount},
        DamageRow{"EdgeCurveCountOneLess", Role::kEdgeCurve, 0, -1, true, Role::kMacro, kCount},
        DamageRow{"MacroPointHoldsAMacroPoint", Role::kMacro, 1, 0, false, Role::kMacro, kRef},
        DamageRow{"MacroPointHoldsALine", Role::kMacro, 2, 0, false, Role::kAlien, kRef},
        DamageRow{"MacroPointHoldsAPointTwice", Role::kMacro, 3, 0, false, Role::kPoint, kRef},
        DamageRow{"PoecOnAPlane", Role::kPoec, 1, 0, false, Role::kPlane, kRef},
        DamageRow{"PoecPairOffTheEdgeCurve", Role::kPoec, 2, 0, false, Role::kAlien, kRef},
        DamageRow{"PoecPairCurveTwice", Role::kPoec, 3, 0, false, Role::kBottom, kRef},
        DamageRow{"PoecPairOnAPoint", Role::kPoec, 2, 0, false, Role::kPoint, kRef},
        DamageRow{"PointOnSurfaceOnALine", Role::kPointOnSurface, 1, 0, false, Role::kAlien, kRef},
        DamageRow{"EdgeCurveMemberIsAPoint", Role::kEdgeCurve, 1, 0, false, Role::kPoint, kRef},
        DamageRow{"EdgeCurveHoldsItself", Role::kEdgeCurve, 2, 0, false, Role::kEdgeCurve, kRef},
        DamageRow{"EdgeCurveMemberTwice", Role::kEdgeCurve, 3, 0, false, Role::kBottom, kRef},
        DamageRow{"EdgeCurvesHoldEachOther", Role::kEdgeCurve, 2, 0, false, Role::kMerged, kRef}),
    [](const ::testing::TestParamInfo<DamageRow>& info) { return std::string(info.param.name); });
// Ordered comparisons with this value are false, so a check written as "below the low bound or
// above the high one" lets it through. The readers have to test that a value is finite.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGeometryStreamValueTest,
    ::testing::Values(
        ValueRow{"CartesianPointNotANumber", Role::kPoint, false, {{1, kNaN}}},
        ValueRow{"PointOnSurfaceInfinite", Role::kPointOnSurface, false, {{0, kInf}}},
        ValueRow{"PoecPairParamInfinite", Role::kPoec, true, {{2, -kInf}}},
        ValueRow{"LineVectorNull", Role::kAlien, false, {{3, 0}, {4, 0}, {5, 0}}},
        ValueRow{"PlaneDirectionsParallel", Role::kPlane, false, {{6, 1}, {7, 0}, {8, 0}}},
        ValueRow{"PLineEndsEqual", Role::kBottom, false, {{2, 0}, {3, 0}}},
        ValueRow{"EdgeCurveMapScaleZero", Role::kEdgeCurve, true, {{2, 0}}},
        ValueRow{"EdgeCurveMapOffsetNotANumber", Role::kEdgeCurve, true, {{5, kNaN}}}),
    [](const ::testing::TestParamInfo<ValueRow>& info) { return std::string(info.param.name); });
}  // namespace
