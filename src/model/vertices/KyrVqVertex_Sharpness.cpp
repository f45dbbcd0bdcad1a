// Sharpness of the vertex: the records of the junction of two of its edges, the continuity of
// that junction from the tangents of the edges' curves, and the declared continuity it stores.

#include <cmath>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <sstream>
#include <vector>

#include "KyrCloneManager.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrVqEdge.h"
#include "KyrVqSharpnessData.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVq_FREEZE.h"
#include "KyrNotYetBuilt.h"

namespace {
// Half a degree in radians: 0.5 * pi / 180. CosineOf tests for it with exact equality, so a caller
// must pass these very digits to take the branch without a lock.
constexpr double kHalfDegree = 0.0087266463;
constexpr double kPi = 3.14159265358979323846;

// The cosine of the threshold: that of 0.5 degree computed once, else the cached cosine of the
// last other tolerance asked for.
double CosineOf(double tolerance) {
  static const double halfDegreeCosine = std::cos(kHalfDegree);
  if (tolerance == kHalfDegree) return halfDegreeCosine;
  static std::mutex lock;
  static double lastTolerance = kHalfDegree;
  static double lastCosine = halfDegreeCosine;
  // Tolerance and cosine are shared by all threads and belong together. The lock is held until the
  // return value is copied, so no caller gets the cosine of another's tolerance.
  std::lock_guard<std::mutex> hold(lock);
  if (tolerance != lastTolerance) {
    lastTolerance = tolerance;
    lastCosine = std::cos(tolerance);
  }
  return lastCosine;
}

int CellTag(const KyrOrxObject* object) { return object ? object->GetTag() : 0; }

// The vertex, edge1 and edge2 lines of the evaluation's error report.
void CellLines(std::ostream& out, const KyrOrxObject* vertex, const KyrOrxObject* edge1,
               const KyrOrxObject* edge2) {
  out << "                         vertex : " << CellTag(vertex) << '\n';
  out << "                          edge1 : " << CellTag(edge1) << '\n';
  out << "                          edge2 : " << CellTag(edge2) << '\n';
}

// EvalSharpness relies on this not returning: past its edge loop, both orientations are taken to
// be set.
[[noreturn]] void NotBounded(const char* method, const char* which, const KyrOrxObject* vertex,
                             const KyrOrxObject* edge1, const KyrOrxObject* edge2) {
  std::ostringstream text;
  text << '\n'
       << method << " * * * ERROR * * * the vertex does no bound the " << which << "edge : \n\n";
  CellLines(text, vertex, edge1, edge2);
  text << '\n';
  std::cout << text.str();
  KyrVqThrowModelError(0x20007, __FILE__, __LINE__);
}
}  // namespace

void KyrVqVertex::LinkSharpnessDataAsMain(KyrOrxSharpnessData* record) {
  // sharpness_ is the head of a list chained by nextOfMain. Here the change is noted after the
  // linking, and a null record notes none.
  KyrVqSharpnessLinkMainList(sharpness_, this, record);
  if (record) KyrVqSharpnessNoteChange(this);
}

// A tracked cell notes the change first, whether the record is in its list or not.
void KyrVqVertex::UnlinkSharpnessDataAsMain(KyrOrxSharpnessData* record) {
  if (record) KyrVqSharpnessNoteChange(this);
  KyrVqSharpnessUnlinkMainList(sharpness_, record);
}

void KyrVqVertex::CreateAndStoreSharpnessData(KyrEdge* edge1, KyrEdge* edge2, short continuity,
                                              double angle) {
  if (!edge1 || !edge2) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrVqEdge* vq1 = KyrOrxTopologyImpl::GetImplementVqEdge(edge1);
  KyrVqEdge* vq2 = KyrOrxTopologyImpl::GetImplementVqEdge(edge2);
  if (!vq1 || !vq2) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !vq1->GetFactory() || !vq2->GetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Vertex and edges must belong to one factory, as the record will refer to all three.
  if (vq1->GetFactory() != factory || vq2->GetFactory() != factory) {
    KyrVqThrowModelError(0x20010, __FILE__, __LINE__);
  }
  // Allocated after the last check, so a refused call leaves no record behind and no list changed.
  // No search is made here for an earlier record on the same edges; callers that care can ask
  // HasSharpnessData or GetStoredSharpness first.
  auto* record = new KyrOrxSharpnessDataVertex(this, vq1, vq2, continuity, angle);
  LinkSharpnessDataAsMain(record);
  vq1->LinkSharpnessDataAsBounded(record);
  // When both sides of the junction are the same edge, the record enters that edge's list once.
  if (vq2 != vq1) vq2->LinkSharpnessDataAsBounded(record);
}

KyrOrxSharpnessData* KyrVqVertex::HasSharpnessData(const KyrOrxSharpnessData* pattern) const {
  // Without a pattern the head of the list is the answer, which tells whether the vertex has any
  // record at all.
  if (!pattern) return sharpness_;
  for (KyrOrxSharpnessData* s = sharpness_; s; s = s->nextOfMain) {
    if (s->IsSameContext(*pattern)) return s;
  }
  return nullptr;
}

bool KyrVqVertex::GetStoredSharpness(KyrEdge* edge1, KyrEdge* edge2, short* continuity) const {
  // Tested before the arguments: null arguments give false on a vertex without records and throw
  // on one that has some. continuity is written only when true is returned.
  if (!sharpness_) return false;
  if (!edge1 || !edge2 || !continuity) KyrVqThrowModelError(0x2000a, __FILE__, __LINE__);
  KyrVqEdge* vq1 = KyrOrxTopologyImpl::GetImplementVqEdge(edge1);
  KyrVqEdge* vq2 = KyrOrxTopologyImpl::GetImplementVqEdge(edge2);
  if (!vq1 || !vq2) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  for (KyrOrxSharpnessData* s = sharpness_; s; s = s->nextOfMain) {
    if (s->IsEquivalentBoundingContext(vq1, vq2, 1, 0)) {
      *continuity = s->continuity;
      return true;
    }
  }
  return false;
}

void KyrVqVertex::DeleteAllSharpnessData() {
  KyrVqSharpnessDeleteMainList(sharpness_);
}

void KyrVqVertex::DeleteSharpnessDataWithEdgeForVertex(KyrOrxObject* edge) {
  if (!sharpness_) return;
  // A null edge passes this test and goes on to the list function; an object of another type
  // throws.
  if (edge && !dynamic_cast<KyrVqEdge*>(edge))
    KyrVqThrowModelError(0x20010, __FILE__, __LINE__);
  KyrVqSharpnessDeleteWithBounded(sharpness_, edge);
}

void KyrVqVertex::DumpAllSharpnessData(KyrOrxOutput& out, int flag) const {
  KyrVqSharpnessDumpMainList(sharpness_, out, flag, "Vertex");
}

// Finds the continuity of the junction: 0 when it cannot be determined, 1 when the tangents differ
// by more than the tolerance, 2 when they agree within it. With useStored, a record on the two
// edges wins over the geometry. Otherwise the edge ends at this vertex are found, the curves'
// tangents there are turned to the edges' directions, and their angle is compared with the
// tolerance.
void KyrVqVertex::EvalSharpness(KyrEdge* edge1, KyrEdge* edge2, short& continuity,
                                double* angle, int* chaining, unsigned char* isStatic,
                                double tolerance, unsigned char useStored) {
  // Set before any test, so that an early return hands back defined values. A null edge then
  // throws if stored records are to be searched, and otherwise returns with continuity 0.
  continuity = 0;
  if (angle) *angle = 0.0;
  if (chaining) *chaining = 0;
  if (isStatic) *isStatic = 0;
  if (!edge1 || !edge2) KyrOrxnull(__FILE__, __LINE__);
  if (useStored && sharpness_) {
    if (!edge1 || !edge2) KyrVqThrowModelError(0x2000a, __FILE__, __LINE__);
    KyrVqEdge* vq1 = KyrOrxTopologyImpl::GetImplementVqEdge(edge1);
    KyrVqEdge* vq2 = KyrOrxTopologyImpl::GetImplementVqEdge(edge2);
    if (!vq1 || !vq2) {
      KyrOrxnull(__FILE__, __LINE__);
    } else {
      for (KyrOrxSharpnessData* s = sharpness_; s; s = s->nextOfMain) {
        if (s->IsEquivalentBoundingContext(vq1, vq2, 1, 0)) {
          // A stored answer sets continuity and isStatic alone; angle and chaining stay 0 even if
          // the record has an angle.
          continuity = s->continuity;
          if (isStatic) *isStatic = 1;
          return;
        }
      }
    }
  }
  if (!edge1 || !edge2) return;
  KyrVqEdge* edges[2] = {KyrOrxTopologyImpl::GetImplementVqEdge(edge1),
                         KyrOrxTopologyImpl::GetImplementVqEdge(edge2)};
  if (!edges[0] || !edges[1]) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  short orientation[2] = {0, 0};
  KyrPointOnEdgeCurve* points[2] = {nullptr, nullptr};
  static const char* const kMethod = "KyrVqVertex::EvalSharpness(...)";
  // One edge given twice. Closed on this vertex, it is measured between its own start and end;
  // open, it can only be folded back on itself.
  if (edges[0] == edges[1]) {
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edges[0]->GetVerticesImpl(&start, &end);
    if (start == this && end == this) {
      orientation[0] = 1;
      points[0] = edges[0]->GetStartPointOnEdgeCurve();
      orientation[1] = -1;
      points[1] = edges[0]->GetEndPointOnEdgeCurve();
    } else if (start == this || end == this) {
      continuity = 1;
      // acos answers from 0 to pi, so a negative angle marks this case apart from every measured
      // one.
      if (angle) *angle = -kPi;
      if (chaining) *chaining = -1;
      return;
    } else {
      std::ostringstream text;
      text << '\n'
           << kMethod << " * * * ERROR * * * the vertex does no bound the edge : \n\n";
      CellLines(text, this, edges[0], edges[1]);
      text << '\n';
      std::cout << text.str();
      KyrVqThrowModelError(0x20007, __FILE__, __LINE__);
    }
  } else {
    for (int i = 0; i < 2; ++i) {
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      edges[i]->GetVerticesImpl(&start, &end);
      // The start is tried first, so an edge closed on this vertex counts as leaving it when
      // paired with another edge.
      if (start == this) {
        orientation[i] = 1;
        points[i] = edges[i]->GetStartPointOnEdgeCurve();
      } else if (end == this) {
        orientation[i] = -1;
        points[i] = edges[i]->GetEndPointOnEdgeCurve();
      } else {
        NotBounded(kMethod, i == 0 ? "first " : "second ", this, edges[0], edges[1]);
      }
    }
  }
  // The product is -1 when one edge arrives and the other leaves, so they follow each other and
  // chaining is 1. It is 1 when both leave or both arrive, and chaining is -1.
  const short relative = static_cast<short>(orientation[0] * orientation[1]);
  if (chaining) *chaining = relative == -1 ? 1 : -1;
  KyrMathVector tangents[2];
  const double nullLength = GetFactory() ? GetFactory()->GetResolution() : 0.0;
  for (int i = 0; i < 2; ++i) {
    short curveOrientation = 1;
    KyrEdgeCurve* curve = edges[i]->GetCurve(&curveOrientation);
    if (!curve || !points[i]) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    tangents[i] = curve->EvalFirstDerivative(points[i]->GetParam());
    const double length = tangents[i].Norm();
    // Written as a negation so that a length that is not a number is caught too, along with null
    // tangents. chaining keeps the value set above.
    if (!(length > nullLength)) {
      continuity = 0;
      return;
    }
    // The derivative follows the curve; the sign brings it to the edge's direction, in which start
    // and end are meant. Scaling to unit length then makes the dot product a cosine.
    if (curveOrientation == -1) tangents[i] = -tangents[i];
    tangents[i] = tangents[i] * (1.0 / length);
  }
  double cosine = tangents[0].Dot(tangents[1]);
  // Two edges that both leave a smooth junction have opposite tangents. With (1,0,0) and (-1,0,0)
  // the dot product is -1, turned to 1: angle 0, continuity 2.
  if (relative == 1) cosine = -cosine;
  // Rounding can push the product of two unit vectors slightly past 1, where acos has no answer.
  cosine = cosine > 1.0 ? 1.0 : (cosine < -1.0 ? -1.0 : cosine);
  if (angle) *angle = std::acos(cosine);
  // The cosine falls as the angle grows from 0 to pi, so a larger cosine means a smaller angle. At
  // a tolerance of half a degree the limit is about 0.99996; tangents one degree apart give about
  // 0.99985, hence 1.
  continuity = cosine >= CosineOf(tolerance) ? 2 : 1;
}

void KyrVqVertex::SetSharpness(KyrEdge* edge1, KyrEdge* edge2, short continuity, double angle) {
  // A factory bound to a saved part answers the part's stream version; none is bound here, so
  // the version of the saved native model dump decides.
  const int level = KyrOrxStreamVersionOfNOrxSaved();
  // Below this level the call returns silently, before its arguments are looked at, and nothing is
  // stored.
  if (level < kKyrOrxStreamLevelCellFlagBytes) return;
  if (!edge1 || !edge2) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrVqEdge* edges[2] = {KyrOrxTopologyImpl::GetImplementVqEdge(edge1),
                         KyrOrxTopologyImpl::GetImplementVqEdge(edge2)};
  static const char* const kMethod = "KyrVqVertex::SetSharpness(...)";
  bool failed = false;
  for (int i = 0; i < 2; ++i) {
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    // An edge without an implementation leaves both ends null, so it is reported as not bounded by
    // the vertex, with tag 0.
    if (edges[i]) edges[i]->GetVerticesImpl(&start, &end);
    if (start == this || end == this) continue;
    std::ostringstream text;
    text << '\n'
         << kMethod << " * * * ERROR * * * the vertex does no bound the "
         << (i == 0 ? "first " : "second ") << "edge : \n\n";
    CellLines(text, this, edges[0], edges[1]);
    text << '\n';
    std::cout << text.str();
    // The throw waits until after the loop, so that both edges are reported when both are wrong.
    failed = true;
  }
  if (failed) KyrVqThrowModelError(0x20007, __FILE__, __LINE__);
  // Being frozen is not enough for a refusal: with the static switch off, records are still stored
  // on a frozen vertex.
  if (IsFrozen() && KyrOrxSharpnessData::_NoStoreOnFrozenTopology) {
    std::ostringstream text;
    text << '\n'
         << " * * * ERROR * * * : KyrVqVertex::SetSharpness(...) : le vertex n'est pas "
            "modifiable.\n";
    text << std::setw(52) << "Vertex : " << CellTag(this) << ".\n";
    text << std::setw(52) << "Edge1 : " << CellTag(edges[0]) << ".\n";
    text << std::setw(52) << "Edge2 : " << CellTag(edges[1]) << ".\n\n";
    std::cout << text.str();
    KyrVq_FREEZE::Error(this, "SetSharpness");
  }
  CreateAndStoreSharpnessData(edge1, edge2, continuity, angle);
}

void KyrVqVertex::DuplicateSharpnessData(KyrVqVertex* vertex,
                                         KyrVqSmartBodyDuplicator* duplicator) {
  if (!vertex || !duplicator) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Duplicating onto itself would make the loop below add records to the list it is walking.
  if (!sharpness_ || vertex == this) return;
  for (KyrOrxSharpnessData* s = sharpness_; s; s = s->nextOfMain) {
    auto* edge1 = dynamic_cast<KyrVqEdge*>(s->bounded1);
    auto* edge2 = dynamic_cast<KyrVqEdge*>(s->Second());
    KyrCell* copy1 =
        edge1 ? duplicator->GetDuplicatedCell(static_cast<KyrCell*>(edge1->GetInterface()))
              : nullptr;
    KyrCell* copy2 =
        edge2 ? duplicator->GetDuplicatedCell(static_cast<KyrCell*>(edge2->GetInterface()))
              : nullptr;
    // An edge without a copy arrives as null, and CreateAndStoreSharpnessData then stores nothing,
    // so only junctions with both edges duplicated are carried over.
    vertex->CreateAndStoreSharpnessData(dynamic_cast<KyrEdge*>(copy1),
                                        dynamic_cast<KyrEdge*>(copy2), s->continuity, s->angle);
  }
}

// Listed once per clone run: the marks are cleared when the vertex joins the list, so that each
// record is cloned once however many of its edges the run copies.
void KyrVqVertex::AddToCloneManagerList(KyrCloneManager& manager) {
  if (!sharpness_) return;
  KyrIOrxObject* itf = GetInterface();
  // Returning here keeps the marks already set in this run; clearing them again would let a record
  // be stored twice on the target.
  if (manager.AlreadyInListWithSharpnessData(itf)) return;
  for (KyrOrxSharpnessData* s = sharpness_; s; s = s->nextOfMain)
    static_cast<KyrOrxSharpnessDataVertex*>(s)->cloned = 0;
  manager.AddVertexWithSharpnessData(itf);
}

// A record is cloned once both of its edges have images: `edge` stands for its image `target`
// (the copy being made), any other edge for its image in the manager. An edge that the manager
// answers with no image, or with itself, was not copied, and the record waits for it.
void KyrVqVertex::CloneSharpnessData(KyrCloneManager& manager, KyrVqVertex* target,
                                     KyrVqEdge* edge, KyrVqEdge* targetEdge) const {
  if (!target) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The records are gathered first, so the walk does not depend on the list staying unchanged
  // while new records are created.
  std::vector<KyrOrxSharpnessDataVertex*> records;
  for (KyrOrxSharpnessData* s = sharpness_; s; s = s->nextOfMain)
    records.push_back(static_cast<KyrOrxSharpnessDataVertex*>(s));
  for (KyrOrxSharpnessDataVertex* record : records) {
    if (record->cloned) continue;
    KyrEdge* images[2] = {nullptr, nullptr};
    KyrOrxObject* bounded[2] = {record->bounded1, record->Second()};
    for (int i = 0; i < 2; ++i) {
      if (!bounded[i]) continue;
      // The image of the edge being copied comes from the caller and the manager is not asked for
      // it.
      if (bounded[i] == edge) {
        if (!targetEdge) {
          KyrOrxnull(__FILE__, __LINE__);
          continue;
        }
        images[i] = static_cast<KyrEdge*>(targetEdge->GetInterface());
      } else {
        KyrOrxObject* image = manager.ReadImage(bounded[i]);
        if (!image || image->GetTag() == bounded[i]->GetTag()) continue;
        images[i] = dynamic_cast<KyrEdge*>(image->GetInterface());
      }
    }
    // The mark stays 0, so a later call can finish the record. For edges A and B, the call for A
    // finds no image of B and goes on; the call for B finds A's image in the manager, stores the
    // copy and sets the mark, and further calls skip it.
    if (!images[0] || !images[1]) continue;
    target->CreateAndStoreSharpnessData(images[0], images[1], record->continuity, record->angle);
    record->cloned = 1;
  }
}
