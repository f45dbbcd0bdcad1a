// Sharpness of the edge: its records (the junction of its two faces keyed on its p-curves, and
// the vertex records that name it), the canonical order of its faces, its global sharpness and
// the declared sharpness it stores.

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "KyrCloneManager.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrEdgeCurveSharpness.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathTransformation.h"
#include "KyrMathVectorAngles.h"
#include "KyrOrxExitForNox.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"
#include "KyrTopSharpnessContexts.h"
#include "KyrTransfoManager.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqEvaluateSharpnessAtPoint.h"
#include "KyrVqFace.h"
#include "KyrVqSharpnessData.h"
#include "KyrVqSharpnessEvaluator.h"
#include "KyrVqShell.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVq_FREEZE.h"
#include "KyrVq_NOrx.h"

namespace {

// The orientations the sharpness of an edge between two faces is read with, as
// ComputeSharpnessOrientations answers them, with their values before the call.
struct SharpnessFrame {
  // The value 2 stands for "not known yet". ComputeSharpnessOrientations asks the shell when
  // either entry is 2, so a fresh frame gets its orientations from the shell if one is given.
  // Without a shell both entries stay 2 and are handed to the evaluator like that.
  short shellOrientations[2] = {2, 2};
  short surfaceOrientations[2] = {1, 1};
  short relative = 2;
  unsigned char canonical = 1;
  // Zero means the side relation of the two faces is not coded, either because the configuration
  // is below the sides level or because a surface orientation is neither 1 nor -1. Otherwise the
  // code is 1 or 2.
  short sides = 0;
  KyrPCurve* pcurves[2] = {nullptr, nullptr};
  KyrSurface* surfaces[2] = {nullptr, nullptr};

  // A false answer leaves the frame partly filled, so callers must drop it and return without
  // reading the p-curves or surfaces.
  bool Compute(KyrVqEdge* edge, KyrTopData* data, KyrFace* face1, KyrFace* face2, KyrShell* shell) {
    return edge->ComputeSharpnessOrientations(data, face1, face2, shell, canonical, pcurves,
                                              surfaces, shellOrientations, relative,
                                              surfaceOrientations, sides);
  }
};
// Half a degree in radians: 0.5 * pi / 180 = 0.0087266463.
constexpr double kHalfDegree = 0.0087266463;

// What the edge curve stores for the ordered pair (a, b), when it says smooth: a stored sharp
// answer of the edge curve is not used.
bool EdgeCurveStoresSmooth(const KyrEdgeCurve* curve, const KyrOrxObject* a, const KyrOrxObject* b,
                           short* continuity, short* convexity) {
  // The answer is read into locals first, so the caller's two values change only when the function
  // returns true. That lets it stand as the second operand after GetStoredSharpness without
  // disturbing anything on a miss.
  short c = 0;
  short v = 0;
  if (!KyrEdgeCurveGetSharpness(curve, a, b, c, v) || c != KyrTopSharpness::kSmooth) return false;
  *continuity = c;
  *convexity = v;
  return true;
}

// Turns a convexity over when its pair of p-curves is read in the other order: 1 gives -1, -1
// gives 1, and any other value gives 0.
short Opposite(short convexity) { return convexity == 1 ? -1 : (convexity == -1 ? 1 : 0); }

// With no data or no configuration the level counts as reached, so such callers work with sides
// codes. Only an explicit configuration below the level switches them off.
bool SidesLevelReached(const KyrTopData* data, int level) {
  const KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  return !configuration || configuration->GetOrxLevel("EdgeSharpness_UseSides") >= level;
}

// One "Label : " line right-aligned to 58 characters, followed by the tag and ".".
void TagLine(std::ostream& out, const char* label, const KyrOrxObject* object) {
  // The width applies to the next item written, which is the label, so the tag follows it
  // unpadded. A null object is shown with tag 0.
  out << std::setw(58) << label << (object ? object->GetTag() : 0) << "." << '\n';
}

KyrOrxObject* ImplOf(KyrFace* itf) { return KyrOrxTopologyImpl::GetImplementVqFace(itf); }

// Writes to the standard output, in one piece, the error `reason` of the storing of a
// sharpness on `edge` between `face1` and `face2`, with the tags of the three.
void PrintSetSharpnessError(const char* reason, const KyrOrxObject* edge, const KyrOrxObject* face1,
                            const KyrOrxObject* face2) {
  std::ostringstream text;
  text << '\n' << " * * * ERROR * * * : KyrVqEdge::SetGlobalSharpness(...) : " << reason << '\n';
  TagLine(text, "Edge : ", edge);
  TagLine(text, "Face1 : ", face1);
  TagLine(text, "Face2 : ", face2);
  text << '\n';
  std::cout << text.str();
}
}  // namespace

void KyrVqEdge::LinkSharpnessDataAsMain(KyrOrxSharpnessData* record) {
  KyrVqSharpnessLinkMainList(sharpness_, this, record);
  // The change is noted after the link here, whereas the unlink notes it beforehand. A null record
  // notes nothing in either case.
  if (record) KyrVqSharpnessNoteChange(this);
}

// A tracked cell notes the change first, whether the record is in its list or not.
void KyrVqEdge::UnlinkSharpnessDataAsMain(KyrOrxSharpnessData* record) {
  if (record) KyrVqSharpnessNoteChange(this);
  KyrVqSharpnessUnlinkMainList(sharpness_, record);
}

// The bounded list is threaded through the records themselves. A record names two bounded objects
// and has one next pointer for each, so it can sit in two such lists at once, and this edge must
// use the pointer of the slot that names it. New records go in front.
void KyrVqEdge::LinkSharpnessDataAsBounded(KyrOrxSharpnessData* record) {
  if (!record) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Guards against a record linked twice in a row, which would make it its own successor and turn
  // the list into a loop. Only the head is compared, so a record further down the list must not be
  // passed again.
  if (record == sharpnessAsBounded_) return;
  // The first slot wins when both name this edge. A record that names it in neither slot is left
  // unlinked.
  if (record->bounded1 == this) {
    record->nextForBounded1 = sharpnessAsBounded_;
    sharpnessAsBounded_ = record;
  } else if (record->bounded2 == this) {
    record->nextForBounded2 = sharpnessAsBounded_;
    sharpnessAsBounded_ = record;
  }
}

void KyrVqEdge::UnlinkSharpnessDataAsBounded(KyrOrxSharpnessData* record) {
  if (!record) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (record == sharpnessAsBounded_) {
    // The successor is asked for from this edge's point of view, so the record must still name the
    // edge when it is unlinked.
    sharpnessAsBounded_ = record->NextForBoundedOrxObject(this);
    return;
  }
  for (KyrOrxSharpnessData* p = sharpnessAsBounded_; p; p = p->NextForBoundedOrxObject(this)) {
    // The walk looks for the predecessor, whose pointer has to skip the record. A record that is
    // not in the list leaves everything unchanged.
    if (p->NextForBoundedOrxObject(this) != record) continue;
    KyrOrxSharpnessData* next = record->NextForBoundedOrxObject(this);
    // The predecessor may name this edge in another slot than the removed record does. If p holds
    // it as bounded2 and the record as bounded1, p's nextForBounded2 receives the record's
    // nextForBounded1. Writing to the wrong slot would damage the list of p's other object.
    if (p->bounded1 == this) {
      p->nextForBounded1 = next;
    } else if (p->bounded2 == this) {
      p->nextForBounded2 = next;
    }
    return;
  }
}

// Makes one record for the ordered pair and enters it in the edge's main list and in the bounded
// list of each p-curve. The convexity belongs to the pair in the order given, so callers must pass
// the p-curves in the order for which they know it. No search for an earlier record of the pair is
// made here.
void KyrVqEdge::CreateAndStoreSharpnessData(KyrPCurve* pcurve1, KyrPCurve* pcurve2, short sides,
                                            short continuity, short convexity, double angle) {
  if (!pcurve1 || !pcurve2) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrGeoFactory* factory = GetFactory();
  KyrGeoFactory* factory1 = pcurve1->GetFactory();
  KyrGeoFactory* factory2 = pcurve2->GetFactory();
  if (!factory || !factory1 || !factory2) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The edge and both p-curves must belong to one factory, since the record ties them together by
  // plain pointers.
  if (factory1 != factory || factory2 != factory) {
    KyrVqThrowModelError(0x20010, __FILE__, __LINE__);
  }
  // Records put in an edge's main list are of this edge type, which is what lets the other methods
  // reach convexity and sides through a static_cast without a test. A different type in that list
  // would break them.
  auto* record =
      new KyrOrxSharpnessDataEdge(this, pcurve1, pcurve2, continuity, convexity, angle, sides);
  LinkSharpnessDataAsMain(record);
  KyrVqSharpnessLinkBounded(pcurve1, record);
  // Both slots may name the same p-curve. Linking it a second time would enter one record twice in
  // the same list.
  if (pcurve2 != pcurve1) KyrVqSharpnessLinkBounded(pcurve2, record);
}

KyrOrxSharpnessData* KyrVqEdge::HasSharpnessData(const KyrOrxSharpnessData* pattern) const {
  // Without a pattern the head of the list is returned, so a null argument asks whether the edge
  // has any record at all.
  if (!pattern) return sharpness_;
  for (KyrOrxSharpnessData* s = sharpness_; s; s = s->nextOfMain) {
    if (s->IsSameContext(*pattern)) return s;
  }
  return nullptr;
}

KyrOrxSharpnessData* KyrVqEdge::HasSharpnessDataAsBounded(
    const KyrOrxSharpnessData* pattern) const {
  if (!pattern) return sharpnessAsBounded_;
  for (KyrOrxSharpnessData* s = sharpnessAsBounded_; s; s = s->NextForBoundedOrxObject(this)) {
    if (s->IsSameContext(*pattern)) return s;
  }
  return nullptr;
}

// Looks the pair up in the order given, then in the reverse order. The two outputs are written
// only when a record is found, so on false the caller's values stand.
bool KyrVqEdge::GetStoredSharpness(KyrPCurve* pcurve1, KyrPCurve* pcurve2, short sides,
                                   short* continuity, short* convexity) const {
  // This test comes before the argument check, so an edge without records answers false even for
  // null p-curves instead of raising the error.
  if (!sharpness_) return false;
  if (!pcurve1 || !pcurve2 || !continuity || !convexity) {
    KyrVqThrowModelError(0x2000a, __FILE__, __LINE__);
  }
  // The whole list is tried in the given order before any reversed match is accepted, so a record
  // in the right order wins even if it stands last.
  for (KyrOrxSharpnessData* s = sharpness_; s; s = s->nextOfMain) {
    if (s->IsEquivalentBoundingContext(pcurve1, pcurve2, 1, sides)) {
      *continuity = s->continuity;
      *convexity = static_cast<KyrOrxSharpnessDataEdge*>(s)->convexity;
      return true;
    }
  }
  for (KyrOrxSharpnessData* s = sharpness_; s; s = s->nextOfMain) {
    // A record found for the swapped pair keeps its continuity but has its convexity turned over.
    // One stored for (p, q) with convexity 1 is read for (q, p) as -1.
    if (s->IsEquivalentBoundingContext(pcurve2, pcurve1, 1, sides)) {
      *continuity = s->continuity;
      *convexity = Opposite(static_cast<KyrOrxSharpnessDataEdge*>(s)->convexity);
      return true;
    }
  }
  return false;
}

void KyrVqEdge::DeleteAllSharpnessData() { KyrVqSharpnessDeleteMainList(sharpness_); }

void KyrVqEdge::DeleteAllSharpnessDataAsBounded() {
  if (!sharpnessAsBounded_) return;
  // The head is kept in a local because the member is cleared before the delete. The unlink must
  // come before the delete too, while the record can still be read.
  KyrOrxSharpnessData* head = sharpnessAsBounded_;
  head->DeleteForBoundedOrxObject(this);
  KyrVqSharpnessUnlinkEverywhere(head);
  sharpnessAsBounded_ = nullptr;
  delete head;
}

void KyrVqEdge::DeleteSharpnessDataWithCurveForEdge(KyrOrxObject* curve) {
  if (!sharpness_) return;
  // A null curve passes this check and goes on to the helper as it is; an object that is not a
  // p-curve is refused. An edge without records has already returned, whatever the argument.
  if (curve && !dynamic_cast<KyrPCurve*>(curve)) KyrVqThrowModelError(0x20010, __FILE__, __LINE__);
  KyrVqSharpnessDeleteWithBounded(sharpness_, curve);
}

void KyrVqEdge::DumpAllSharpnessData(KyrOrxOutput& out, int flag) const {
  KyrVqSharpnessDumpMainList(sharpness_, out, flag, "Edge");
}

void KyrVqEdge::DumpAllSharpnessDataAsBounded(KyrOrxOutput& out, int flag) const {
  out << "^^^This Edge has "
      << (sharpnessAsBounded_ ? sharpnessAsBounded_->CountForBoundedOrxObject(this) : 0)
      << " sharpness data as bounded." << KyrOrxEndl << KyrOrxEndl;
  int number = 1;
  for (const KyrOrxSharpnessData* s = sharpnessAsBounded_; s;
       s = s->NextForBoundedOrxObject(this), ++number) {
    out << "^^Data number : " << number << KyrOrxEndl;
    s->Dump(out, flag);
  }
}

// Finds, for both faces, the p-curve, the surface with its orientation, and the side of the edge
// on which the face lies. From these it derives the canonical order of the pair, the relative
// orientation and the sides code. The shell orientations are read as well as written: values other
// than 2 are kept unless the old switch is on. It returns false when an object it needs is
// missing.
bool KyrVqEdge::ComputeSharpnessOrientations(KyrTopData* data, KyrFace* face1, KyrFace* face2,
                                             KyrShell* shell, unsigned char& canonical,
                                             KyrPCurve* pcurves[2], KyrSurface* surfaces[2],
                                             short shellOrientations[2], short& relative,
                                             short surfaceOrientations[2], short& sides) {
  static KyrReadOnce<bool> oldSwitch;
  sides = 0;
  if (!face1 || !face2) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The presence of the variable is enough here, whatever its value. It makes the method discard
  // orientations supplied by the caller and read them from the shell again.
  const bool old =
      oldSwitch.Get([] { return KyrGetEnv("KyrTopGetGlobalSharpnessOld") != nullptr; });
  if (old) shellOrientations[0] = shellOrientations[1] = 2;
  // One unknown orientation is enough to ask the shell for both, so the two values come from the
  // same source. If the caller supplied both, the shell is not searched and the check that it
  // holds the two faces is not made.
  if (shell && (old || shellOrientations[0] == 2 || shellOrientations[1] == 2)) {
    shellOrientations[0] = shellOrientations[1] = 2;
    KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
    const bool owns1 = vqShell && vqShell->Owns(face1, &shellOrientations[0]);
    const bool owns2 = vqShell && vqShell->Owns(face2, &shellOrientations[1]);
    if (!owns1 || !owns2) {
      std::ostringstream text;
      text << '\n'
           << " * * * ERROR * * * : KyrVqEdge::ComputeSharpnessOrientations(...) : The shell does "
              "not contain the two faces.\n";
      TagLine(text, "Edge : ", this);
      TagLine(text, "Face1 : ", ImplOf(face1));
      TagLine(text, "Face2 : ", ImplOf(face2));
      TagLine(text, "Shell : ", vqShell);
      text << '\n';
      std::cout << text.str();
      KyrVqThrowModelError(0x20010, __FILE__, __LINE__);
    }
  }
  KyrFace* faces[2] = {face1, face2};
  KyrVqFace* vqFaces[2] = {KyrOrxTopologyImpl::GetImplementVqFace(face1),
                           KyrOrxTopologyImpl::GetImplementVqFace(face2)};
  // Zero means that no side was found. Both branches below refuse it, so the later code can count
  // on a nonzero side for each face.
  short side[2] = {0, 0};
  bool served[2] = {false, false};
  // The edge's uses first, from the last one back: an edge curve inserted in a loop of either
  // face gives that face's side and p-curve.
  for (int k = subdEdges_.GetCount() - 1; k >= 0; --k) {
    KyrSubdEdge* use = subdEdges_[k];
    if (!KyrSubdOccurence::IsLive(use)) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    if (!use->IsInsertedInDomain() || use->IsEC() != KyrSubdBooleanTrue) continue;
    KyrVqEdgeDomain* domain = use->RetrieveEdgeDomain();
    KyrSubdBoundingFace* engineFace = domain ? domain->RetrieveFace() : nullptr;
    KyrVqCell* owner = engineFace ? engineFace->GetClass() : nullptr;
    for (int i = 0; i < 2; ++i) {
      // A use serves at most one slot, because the loop is left after a match. This matters when
      // both faces are the same, as along a seam: the last matching use fills slot 0 and the next
      // one found fills slot 1, so the two sides and p-curves come from different uses.
      if (served[i] || !owner || owner != vqFaces[i]) continue;
      served[i] = true;
      surfaceOrientations[i] = 1;
      surfaces[i] = vqFaces[i]->GetSurface(&surfaceOrientations[i]);
      side[i] = GetSideVsFace(use, domain, vqFaces[i]);
      if (side[i] == 0) KyrVqThrowModelError(0x20007, __FILE__, __LINE__);
      pcurves[i] = use->ReturnPCurve();
      if (!pcurves[i]) {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
      break;
    }
  }
  // A face that no inserted use has served is asked directly. The side is found first, because the
  // p-curve is then chosen by that side.
  for (int i = 0; i < 2; ++i) {
    if (served[i]) continue;
    if (!vqFaces[i]) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    surfaceOrientations[i] = 1;
    surfaces[i] = vqFaces[i]->GetSurface(&surfaceOrientations[i]);
    side[i] = GetSideOnFace(faces[i]);
    if (side[i] == 0) KyrVqThrowModelError(0x20007, __FILE__, __LINE__);
    pcurves[i] = GetGeometryOnFace(faces[i], side[i]);
    if (!pcurves[i]) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
  }
  const bool bothKnown = (surfaceOrientations[0] == 1 || surfaceOrientations[0] == -1) &&
                         (surfaceOrientations[1] == 1 || surfaceOrientations[1] == -1);
  // The relation is taken from the surface orientations as read from the faces. It must be
  // computed before the branch below, which may change the sign of the second one. Equal
  // orientations give 1, opposite ones -1, and an unknown one 0.
  short relation = bothKnown ? (surfaceOrientations[0] == surfaceOrientations[1] ? 1 : -1) : 0;
  canonical = 1;
  relative = 1;
  // Without a shell the first face sets the reference. If both faces lie on the same side of the
  // edge, the second is taken reversed: sides 1 and 1 with orientations 1 and 1 give orientations
  // 1 and -1, relative -1 and canonical 1. With sides -1 and 1 nothing is reversed and canonical
  // is 0.
  if (!shell) {
    if (side[0] == side[1]) {
      surfaceOrientations[1] = static_cast<short>(-surfaceOrientations[1]);
      relative = -1;
    }
    canonical = side[0] == 1 ? 1 : 0;
  } else {
    // With a shell, its orientations decide instead and the surface orientations stay as read. For
    // shell orientations 1 and -1 with a first side of -1, relative becomes -1 and the product -1
    // makes canonical 0.
    if (shellOrientations[0] != shellOrientations[1]) relative = -1;
    if (static_cast<short>(side[0] * shellOrientations[0]) != 1) canonical = 0;
  }
  if (SidesLevelReached(data, KyrOrxVersionLevel_EdgeSharpness_UseSides)) {
    // Two faces on the same side reverse the relation. Equal surface orientations with sides 1 and
    // -1 keep relation 1 and give code 1; with sides 1 and 1 the relation becomes -1 and gives
    // code 2. Below the sides level the code keeps the 0 set at the start.
    const bool sidesKnown = (side[0] == 1 || side[0] == -1) && side[0] == side[1];
    if (sidesKnown) relation = static_cast<short>(-relation);
    sides = relation == 1 ? 1 : (relation == -1 ? 2 : 0);
  }
  return true;
}

// Answers from what is stored unless force is set, and otherwise runs an evaluator over the whole
// edge. It sets isStatic to 1 for a stored answer but does not clear it, and it leaves the result
// alone when a bounding point or the evaluator is missing, so the caller must initialize both.
void KyrVqEdge::ComputeGlobalSharpness(KyrTopData* data, KyrSurface* surfaces[2],
                                       KyrPCurve* pcurves[2], short surfaceOrientations[2],
                                       short shellOrientations[2], unsigned char canonical,
                                       short sides, unsigned char option, unsigned char force,
                                       double tolerance, KyrTopSharpness& result,
                                       unsigned char* isStatic) {
  if (!force) {
    // The lookup uses the canonical order, the same one SetGlobalSharpness stores with, so the
    // convexity comes back with the sign it was declared with.
    KyrPCurve* a = canonical == 1 ? pcurves[0] : pcurves[1];
    KyrPCurve* b = canonical == 1 ? pcurves[1] : pcurves[0];
    short continuity = 0;
    short convexity = 0;
    // A record answers whatever it says; the edge curve's own store only when it says smooth.
    const bool stored = GetStoredSharpness(a, b, sides, &continuity, &convexity) ||
                        EdgeCurveStoresSmooth(GetCurve(), a, b, &continuity, &convexity);
    if (stored) {
      result.sharpness = continuity;
      result.convexity = convexity;
      if (isStatic) *isStatic = 1;
      return;
    }
  }
  // The surfaces are needed by the evaluation alone, so this check stands after the stored answer:
  // a pair with a record is answered even without them.
  if (!surfaces[0] || !surfaces[1]) KyrVqThrowModelError(0x2000a, __FILE__, __LINE__);
  short orientation = 1;
  KyrEdgeCurve* curve = GetCurve(&orientation);
  KyrPointOnEdgeCurve* start = GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* end = GetEndPointOnEdgeCurve();
  if (!start || !end) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Without a configuration both flags stay false, which selects evaluator kind 1 and passes it no
  // configuration.
  bool tuning = false;
  bool newer = false;
  KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  if (configuration && configuration->GetOrxLevel("") != 0) {
    const int level = configuration->GetOrxLevel("");
    tuning = level >= KyrOrxVersionLevel_Fillet_OrientationTuningForInitialisation;
    newer = level >= KyrOrxVersionLevel_Edge_GlobalSharpnessNew;
  }
  std::unique_ptr<KyrVqSharpnessEvaluator> evaluator(
      KyrVqSharpnessEvaluator::CreateSharpnessEvaluator(
          newer ? 2 : 1, tuning ? configuration : nullptr, tolerance, start, end, start->GetParam(),
          end->GetParam(), orientation, curve, pcurves, canonical, shellOrientations,
          surfaceOrientations, surfaces, option, force));
  if (!evaluator) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  evaluator->Run();
  // A run that did not finish or gave an invalid answer raises an error and is not copied into the
  // result, so a default sharpness cannot pass for a computed one.
  if (!evaluator->IsComputed() || !evaluator->IsValid()) {
    KyrVqThrowModelError(0x20007, __FILE__, __LINE__);
  }
  result = evaluator->GetSharpness();
}

// The outputs are set to their neutral values before anything can fail: a default result, relative
// 2 and isStatic 0. After an early return the caller finds these and no leftovers from an earlier
// call.
void KyrVqEdge::GetGlobalSharpness(KyrTopData* data, KyrFace* face1, KyrFace* face2,
                                   KyrTopSharpness& result, short* relative, KyrShell* shell,
                                   unsigned char option, unsigned char force,
                                   unsigned char* isStatic, double tolerance) {
  result = KyrTopSharpness();
  if (relative) *relative = 2;
  if (isStatic) *isStatic = 0;
  if (!GetCurve()) KyrVqThrowModelError(0x2000a, __FILE__, __LINE__);
  if (!face1 || !face2) {
    // Missing faces do not raise an error: the answer is sharpness 1 with convexity 1 plus a
    // message on the error stream, and relative stays 2.
    result.sharpness = 1;
    result.convexity = 1;
    std::cerr << " KyrVqEdge::GetGlobalSharpness : Faces are not given ..." << '\n';
    return;
  }
  SharpnessFrame frame;
  if (!frame.Compute(this, data, face1, face2, shell)) {
    return;
  }
  if (relative) *relative = frame.relative;
  ComputeGlobalSharpness(data, frame.surfaces, frame.pcurves, frame.surfaceOrientations,
                         frame.shellOrientations, frame.canonical, frame.sides, option, force,
                         tolerance, result, isStatic);
}

void KyrVqEdge::EvalGlobalSharpness(double tolerance, KyrFace* face1, KyrFace* face2,
                                    KyrTopSharpness& result, short* relative, KyrShell* shell,
                                    unsigned char* isStatic, unsigned char useStored) {
  KyrTopData data;
  // The flag is turned round on the way: useStored 1 becomes force 0, so records may answer, and
  // useStored 0 becomes force 1, which goes straight to the evaluation.
  GetGlobalSharpness(&data, face1, face2, result, relative, shell, 1, useStored ? 0 : 1, isStatic,
                     tolerance);
}

void KyrVqEdge::EvalGlobalSharpness(KyrFace* face1, KyrFace* face2, KyrTopSharpness& result,
                                    short* relative, KyrShell* shell, unsigned char* isStatic) {
  EvalGlobalSharpness(kHalfDegree, face1, face2, result, relative, shell, isStatic, 1);
}

// The counterpart of GetGlobalSharpness when only the continuity is wanted. It works without a
// shell, lets the caller impose the evaluator kind, and leaves continuity at 0 when it returns
// early because an object is missing.
void KyrVqEdge::GetGlobalContinuity(int kind, KyrTopData* data, KyrFace* face1, KyrFace* face2,
                                    short& continuity, unsigned char* isStatic, double tolerance,
                                    unsigned char force) {
  continuity = 0;
  if (isStatic) *isStatic = 0;
  if (!face1 || !face2) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (!GetCurve()) KyrVqThrowModelError(0x2000a, __FILE__, __LINE__);
  SharpnessFrame frame;
  if (!frame.Compute(this, data, face1, face2, nullptr)) {
    return;
  }
  if (!force) {
    // The convexity is read because the lookup demands a place for it, and is then dropped. That
    // is why the p-curves can be passed in face order here: for a record, reading the pair in
    // reverse changes the convexity and not the continuity.
    short convexity = 0;
    if (GetStoredSharpness(frame.pcurves[0], frame.pcurves[1], frame.sides, &continuity,
                           &convexity) ||
        EdgeCurveStoresSmooth(GetCurve(), frame.pcurves[0], frame.pcurves[1], &continuity,
                              &convexity)) {
      if (isStatic) *isStatic = 1;
      return;
    }
  }
  if (!frame.surfaces[0] || !frame.surfaces[1]) KyrVqThrowModelError(0x2000a, __FILE__, __LINE__);
  short orientation = 1;
  KyrEdgeCurve* curve = GetCurve(&orientation);
  KyrPointOnEdgeCurve* start = GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* end = GetEndPointOnEdgeCurve();
  if (!start || !end) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  // Both flags depend on one level, and a level of 0 leaves them off. A nonzero kind from the
  // caller overrides the choice made by newer but not the one made by tuning.
  bool tuning = false;
  bool newer = false;
  if (configuration) {
    const int level = configuration->GetOrxLevel("Edge_GlobalSharpnessNew");
    if (level != 0) {
      tuning = level >= KyrOrxVersionLevel_Fillet_OrientationTuningForInitialisation;
      newer = level >= KyrOrxVersionLevel_Edge_GlobalSharpnessNew;
    }
  }
  std::unique_ptr<KyrVqSharpnessEvaluator> evaluator(
      KyrVqSharpnessEvaluator::CreateSharpnessEvaluator(
          kind != 0 ? kind : (newer ? 2 : 1), tuning ? configuration : nullptr, tolerance, start,
          end, start->GetParam(), end->GetParam(), orientation, curve, frame.pcurves,
          frame.canonical, frame.shellOrientations, frame.surfaceOrientations, frame.surfaces, 0,
          force));
  if (!evaluator) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  evaluator->Run();
  if (!evaluator->IsComputed() || !evaluator->IsValid()) {
    KyrVqThrowModelError(0x20007, __FILE__, __LINE__);
  }
  continuity = evaluator->GetSharpness().sharpness;
}

// Detached copies of the records, linked by next-of-main only: each copy is put in front, so the
// chain starts with the copy of the last record. The copies keep the objects they name as plain
// fields; no list of those objects holds them.
KyrOrxSharpnessData* KyrVqEdge::CopySharpnessData() {
  // The chain belongs to the caller. RestoreSharpnessData reads it without deleting it, so the
  // caller has to free the copies afterwards.
  KyrOrxSharpnessData* first = nullptr;
  for (const KyrOrxSharpnessData* s = sharpness_; s; s = s->nextOfMain) {
    auto* copy = new KyrOrxSharpnessDataEdge(*static_cast<const KyrOrxSharpnessDataEdge*>(s));
    // The copy constructor brings over the original's links into the p-curves' lists. They are
    // cleared because the copy is not a member of those lists, and following them would lead into
    // live records.
    copy->nextForBounded1 = nullptr;
    copy->nextForBounded2 = nullptr;
    copy->nextOfMain = first;
    first = copy;
  }
  return first;
}

// Each copy whose p-curves have images comes back as a record of the edge; storing puts it in
// front, so walking the reversed chain gives the former order back. No level and no reflection
// enter here: the edge moved in place.
void KyrVqEdge::RestoreSharpnessData(KyrOrxSharpnessData* copies, KyrCloneManager& manager) {
  for (const KyrOrxSharpnessData* s = copies; s; s = s->nextOfMain) {
    // Records A, B, C give the chain C, B, A. Storing C, then B, then A, each in front of the
    // last, leaves the edge with A, B, C again. An empty second slot stands for the first p-curve,
    // so its image is used twice.
    auto* image1 = s->bounded1 ? dynamic_cast<KyrPCurve*>(manager.ReadImage(s->bounded1)) : nullptr;
    auto* image2 = s->bounded2 ? dynamic_cast<KyrPCurve*>(manager.ReadImage(s->bounded2)) : image1;
    if (!image1 || !image2) continue;
    const auto* record = static_cast<const KyrOrxSharpnessDataEdge*>(s);
    CreateAndStoreSharpnessData(image1, image2, record->sides, s->continuity, record->convexity,
                                s->angle);
  }
}

// The records keyed on the p-curves of the edge's curve are keyed again on the two p-curves of
// the new edge curve `curve` that lie on the same supports, in the order the faces give them.
void KyrVqEdge::ReplaceSharpnessDataForNewEdgeCurve(KyrSoftwareConfiguration* configuration,
                                                    KyrEdgeCurve* curve, KyrListPtrKyrFace& faces,
                                                    KyrListPtrKyrCurve* /*curves*/) {
  if (!sharpness_) return;
  if (!curve || !curve_ || !configuration) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The two p-curves of the new edge curve; anything but exactly two leaves the records.
  KyrPCurve* found[2] = {nullptr, nullptr};
  int count = 0;
  KyrEdgeCurveIterator it(curve, 0);
  for (KyrCurve* c = it.Next(); c; c = it.Next()) {
    // The iteration can hand back the edge curve itself, which is passed over so that it is not
    // counted as one of the p-curves.
    auto* pcurve = c == static_cast<KyrCurve*>(curve) ? nullptr : dynamic_cast<KyrPCurve*>(c);
    if (!pcurve) continue;
    if (count < 2) found[count] = pcurve;
    // Counting goes on past two although only two are kept, so that a curve with three p-curves is
    // told apart from one with exactly two.
    ++count;
  }
  if (count != 2) return;
  KyrOrxObject* s1 = found[0];
  KyrOrxObject* s2 = found[1];
  const int level = configuration->GetOrxLevel("EdgeSharpness_UseSides");
  static KyrReadOnce<bool> logicalNewOnce;
  // Unlike the switch in ComputeSharpnessOrientations, this variable must have a value that begins
  // with 1; being set is not enough.
  const bool logicalNew = logicalNewOnce.Get([] {
    const char* value = KyrGetEnv("KyrOrxLogicalSharpnessNew");
    return value && value[0] == '1';
  });
  static KyrReadOnce<bool> logicalCheckOnce;
  const bool logicalCheck = logicalCheckOnce.Get([] {
    const char* value = KyrGetEnv("KyrOrxLogicalSharpnessCheck");
    return value && value[0] == '1';
  });

  KyrOrxSharpnessData* next = nullptr;
  for (KyrOrxSharpnessData* r = sharpness_; r; r = next) {
    // The successor is saved first because the record may be deleted at the end of the turn.
    next = r->nextOfMain;
    auto* record = static_cast<KyrOrxSharpnessDataEdge*>(r);
    KyrOrxObject* o1 = record->bounded1;
    KyrOrxObject* o2 = record->bounded2;
    if (!o1) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // A record is considered only if it names two p-curves and shares at least one with the new
    // edge curve. Others are left as they are.
    if (!o2 || (o1 != s1 && o1 != s2 && o2 != s1 && o2 != s2)) continue;
    KyrOrxObject* a = s1;
    KyrOrxObject* b = s2;
    // Lines the new pair up with the record so that a shared p-curve has the same position in
    // both. For a record (s2, x) the pair becomes (s2, s1), and x is then compared with s1 by its
    // support.
    if (o1 == s2 || o2 == s1) std::swap(a, b);
    if (!CompareSupportSurfacesForSharpness(configuration, o1, o2, a, b) || faces.Size() == 0)
      continue;
    KyrTopData data(configuration);
    SharpnessFrame frame;
    // The list counts from 1, so these are its first two faces. Both are needed to find the
    // canonical order.
    if (faces.Size() < 2 || !frame.Compute(this, &data, faces[1], faces[2], nullptr)) continue;
    const KyrOrxObject* c1 = frame.pcurves[0];
    const KyrOrxObject* c2 = frame.pcurves[1];
    bool swap = c1 == b && c2 == a;
    bool match = swap || (c1 == a && c2 == b);
    // On a match, this leaves (a, b) in canonical order. If the faces give (b, a) and canonical is
    // 1, the pair is swapped; if canonical is 0 the two reversals cancel and it stays. If the
    // faces give (a, b), it is swapped for canonical 0 only.
    if (frame.canonical == 0) swap = !swap;
    if (swap) std::swap(a, b);
    bool changed = !(o1 == a && o2 == b);
    short continuity = record->continuity;
    short convexity = record->convexity;
    short sides = frame.sides;
    // Both codes are known and differ, one being 1 and the other 2. A code of 0 on either side
    // cannot be compared and is handled by the other branch, which gives up the match.
    if (match && sides != 0 && record->sides != 0 && sides != record->sides) {
      // The configuration of the supports is reversed.
      changed = true;
      if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrOrxLogicalSharpness")) {
        static int dumps = 0;
        KyrListPtrKyrIOrxObject objects;
        for (KyrOrxObject* object : {static_cast<KyrOrxObject*>(this), o1, o2, s1, s2,
                                     static_cast<KyrOrxObject*>(curve_),
                                     static_cast<KyrOrxObject*>(curve)})
          objects.Append(object ? object->GetInterface() : nullptr);
        objects.Append(faces[1]);
        objects.Append(faces[2]);
        char name[48];
        std::snprintf(name, sizeof name, "KyrOrxLogicalSharpness_%d", ++dumps);
        dump->SaveObjects(objects, name);
      }
      // Older levels exchange the continuity, 1 becoming 2 and anything else 1, and drop the
      // convexity. From the newer level, or with the switch, the continuity is kept and a record
      // of continuity 1 has its convexity turned over.
      if (level < KyrOrxVersionLevel_EdgeSharpness_WrongPropagate_IR156822 && !logicalNew) {
        convexity = 0;
        continuity = continuity == 1 ? 2 : 1;
      } else {
        if (continuity == 1) convexity = Opposite(convexity);
        // If the edge curve is the edge's present one and the record already names its two
        // p-curves, the record is declared unchanged. With the match still true, it is then
        // neither replaced nor removed.
        const bool within = (o1 == a || o1 == b) && (o2 == a || o2 == b);
        if (curve == curve_ && within) changed = false;
      }
    } else if (match && (sides == 0 || record->sides == 0)) {
      match = false;
    }
    bool replace = false;
    bool remove = false;
    // Below the sides level the code is dropped and a changed record is replaced even without a
    // match. From that level on, a matching record is replaced if it changed, and one without a
    // match is removed with nothing put in its place.
    if (level < KyrOrxVersionLevel_EdgeSharpness_UseSides) {
      sides = 0;
      replace = changed;
    } else {
      replace = match && changed;
      remove = !match;
    }
    if (!replace && !remove) continue;
    KyrVqSharpnessUnlinkEverywhere(record);
    if (logicalCheck) {
      // The re-keyed answer must be what an evaluation gives: a difference ends the run.
      KyrTopSharpness evaluated;
      // Force is 1 so that the surfaces are evaluated: comparing with a stored answer would prove
      // nothing about the new values.
      GetGlobalSharpness(&data, faces[1], faces[2], evaluated, nullptr, nullptr, 1, 1, nullptr,
                         0.0);
      if (evaluated.sharpness != continuity || evaluated.convexity != convexity) {
        kyrvqko();
        KyrOrxExitForNox(66, 1);
      }
    }
    if (replace) {
      auto* made =
          new KyrOrxSharpnessDataEdge(this, a, b, continuity, convexity, record->angle, sides);
      // If the record due next has the same context as the new one, the walk moves past it before
      // the link, so it does not rely on that record still being there afterwards. The new record
      // goes in front of the list, behind the walk, and is not visited in this pass.
      for (KyrOrxSharpnessData* s = sharpness_; s; s = s->nextOfMain) {
        if (s->IsSameContext(*made) && s == next) next = s->nextOfMain;
      }
      LinkSharpnessDataAsMain(made);
      KyrVqSharpnessLinkBounded(a, made);
      if (b != a) KyrVqSharpnessLinkBounded(b, made);
    }
    // The deletion comes last because the new record takes its angle from the old one.
    delete record;
  }
}

// Whether the pair (a1, a2) lies on the same supports as (b1, b2): pair by pair, two different
// p-curves must lie on one surface or on two planes that are parallel and closer than the
// resolution; from the sides level the two planes must also face the same way.
bool KyrVqEdge::CompareSupportSurfacesForSharpness(KyrSoftwareConfiguration* configuration,
                                                   KyrOrxObject* a1, KyrOrxObject* a2,
                                                   KyrOrxObject* b1, KyrOrxObject* b2) {
  if (!a1 || !a2 || !b1 || !b2) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The same two p-curves in the same order need no look at their surfaces. The comparison is
  // ordered: a1 goes with b1 and a2 with b2, so the caller has to line the pairs up first.
  if (a1 == b1 && a2 == b2) return true;
  const bool useSides = !configuration || configuration->GetOrxLevel("EdgeSharpness_UseSides") >=
                                              KyrOrxVersionLevel_EdgeSharpness_UseSides;
  KyrGeoFactory* factory = GetFactory();
  // The resolution of the edge's own factory is used, with the default tolerance standing in when
  // the edge has no factory.
  const double tolerance =
      factory ? factory->GetTolerance().GetResolution() : KyrTolerance::Default().GetResolution();
  const KyrOrxObject* pairs[2][2] = {{a1, b1}, {a2, b2}};
  for (const auto& pair : pairs) {
    if (pair[0] == pair[1]) continue;
    const auto* pa = dynamic_cast<const KyrPCurve*>(pair[0]);
    const auto* pb = dynamic_cast<const KyrPCurve*>(pair[1]);
    KyrSurface* sa = pa ? pa->GetSurface() : nullptr;
    KyrSurface* sb = pb ? pb->GetSurface() : nullptr;
    if (sa == sb) continue;
    const auto* planeA = dynamic_cast<const KyrPlane*>(sa);
    const auto* planeB = dynamic_cast<const KyrPlane*>(sb);
    if (!planeA || !planeB) return false;
    if (!KyrMathIsParallel(planeA->GetNormal(), planeB->GetNormal())) return false;
    // The signed distance from plane A's origin to plane B's, measured along B's normal. With a
    // resolution of 0.001, parallel planes 0.0005 apart count as one support and planes 0.002
    // apart do not. A distance equal to the resolution is refused.
    const double d = (planeB->GetOrigin() - planeA->GetOrigin()).Dot(planeB->GetNormal());
    const bool passes = std::fabs(d) < tolerance;
    if (!passes) return false;
    // Normals (0, 0, 1) and (0, 0, -1) have the product -1 and are refused from the sides level,
    // because the sides code depends on which way a surface faces. Below that level they are
    // accepted.
    if (useSides && planeA->GetNormal().Dot(planeB->GetNormal()) <= 0.0) return false;
  }
  return true;
}

// Declares the sharpness of the edge between two faces: it checks that the edge borders both,
// optionally compares the declaration with an evaluation, then stores it for the pair in canonical
// order. True means it was stored. The place depends on the stream level: the edge curve for older
// ones, a record of the edge for the others.
bool KyrVqEdge::SetGlobalSharpness(KyrTopData* data, KyrFace* face1, KyrFace* face2,
                                   short continuity, short convexity, KyrShell* shell, double angle,
                                   unsigned char check, unsigned char force) {
  if (!GetCurve() || !face1 || !face2) KyrVqThrowModelError(0x2000a, __FILE__, __LINE__);
  KyrVqFace* vqFace1 = KyrOrxTopologyImpl::GetImplementVqFace(face1);
  KyrVqFace* vqFace2 = KyrOrxTopologyImpl::GetImplementVqFace(face2);
  if (!vqFace1 || !vqFace2) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The common border of the two faces is asked for and searched for this edge. Storing on an edge
  // that does not separate them would leave a record without meaning, so that case is reported and
  // refused before the frame is computed.
  KyrListPtrKyrCell common;
  vqFace1->GetCommonBorderCellsImpl(vqFace2, 1, common, 1);
  bool borders = false;
  for (int i = 1; i <= common.Size(); ++i) {
    if (KyrOrxTopologyImpl::GetImplementVqCell(common[i]) == this) borders = true;
  }
  if (!borders) {
    PrintSetSharpnessError("l'edge ne borde pas les deux faces.", this, vqFace1, vqFace2);
    KyrVqThrowModelError(0x20009, __FILE__, __LINE__);
  }
  SharpnessFrame frame;
  if (!frame.Compute(this, data, face1, face2, shell)) {
    return false;
  }
  if (check) {
    KyrTopSharpness evaluated;
    unsigned char isStatic = 0;
    // The angle serves as the tolerance of the evaluation here, and force decides whether an
    // earlier declaration may answer it. With force 0 the new values may therefore be compared
    // with a stored answer, which isStatic reveals in the message.
    GetGlobalSharpness(data, face1, face2, evaluated, nullptr, shell, 1, force, &isStatic, angle);
    if (evaluated.sharpness != continuity || evaluated.convexity != convexity) {
      std::ostringstream text;
      text << '\n'
           << " * * * ERROR * * * : KyrVqEdge::SetGlobalSharpness(...) : l'evaluation ne renvoie "
              "pas les memes caracteristiques :\n";
      if (isStatic)
        text << "                     L'evaluation a renvoyee une info STATIQUE deja declaree.\n";
      text << std::setw(58) << "Vivicitee a stocker : ";
      DumpSharpnessData(&text, continuity, convexity, nullptr, 1);
      text << '\n' << std::setw(58) << "Resultat de l'evaluation : ";
      DumpSharpnessData(&text, evaluated.sharpness, evaluated.convexity, &isStatic, 1);
      text << "\n\n";
      std::cout << text.str();
      // A declaration that disagrees is dropped before anything is written, so the earlier records
      // stay in force.
      return false;
    }
  }
  // The same choice as in ComputeGlobalSharpness. The two must stay in step, or a convexity stored
  // for one order would be read for the other.
  KyrPCurve* a = frame.canonical == 1 ? frame.pcurves[0] : frame.pcurves[1];
  KyrPCurve* b = frame.canonical == 1 ? frame.pcurves[1] : frame.pcurves[0];
  if (KyrOrxStreamVersionOfKyrPartSaved() < kKyrOrxStreamLevelEdgeJunction) {
    // Readers older than the edge's records find the declaration on the edge curve; the
    // records are left as they are.
    KyrEdgeCurve* curve = GetCurve();
    // The values are read back after being stored and must equal those declared; a store that
    // failed or altered them ends in an error and not in a true answer.
    short readContinuity = 0;
    short readConvexity = 0;
    const bool stored = KyrEdgeCurveSetSharpness(curve, a, b, continuity, convexity) &&
                        KyrEdgeCurveGetSharpness(curve, a, b, readContinuity, readConvexity);
    if (!stored || readContinuity != continuity || readConvexity != convexity)
      KyrVqThrowModelError(0x20007, __FILE__, __LINE__);
    // What the edge's attributes cached about its sharpness is no longer its sharpness.
    if (HasAttributes()) InvalidateExtendedCachesOnTopology();
    return true;
  }
  if (IsFrozen() && KyrOrxSharpnessData::_NoStoreOnFrozenTopology) {
    PrintSetSharpnessError("l'edge n'est pas modifiable.", this, vqFace1, vqFace2);
    KyrVq_FREEZE::Error(this, "SetGlobalSharpness");
  }
  CreateAndStoreSharpnessData(a, b, frame.sides, continuity, convexity, angle);
  // The caches are invalidated after the record is in place, so that whatever is computed again
  // from then on sees the new declaration.
  if (HasAttributes()) InvalidateExtendedCachesOnTopology();
  return true;
}

void KyrVqEdge::SetSharpness(KyrFace* face1, KyrFace* face2, short continuity, short convexity,
                             KyrShell* shell, double angle) {
  KyrTopData data;
  // The check is off, so the values are recorded as given, without comparing them with the
  // geometry.
  SetGlobalSharpness(&data, face1, face2, continuity, convexity, shell, angle, 0, 0);
}

// Evaluates the sharpness at one point of the edge and returns the angle found there. The global
// answer and the stored declarations come in only when the point is sharp. The tolerance serves
// the global fallback alone, since the point evaluation uses the fixed half degree. A missing
// object gives 0.0.
double KyrVqEdge::GetLocalSharpness(KyrTopData* data, const KyrCrvParam& param, KyrFace* face1,
                                    KyrFace* face2, KyrTopSharpness& result, short* relative,
                                    KyrShell* shell, double tolerance) {
  short orientation = 1;
  KyrEdgeCurve* curve = GetCurve(&orientation);
  if (!face1 || !face2 || !curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  SharpnessFrame frame;
  if (!frame.Compute(this, data, face1, face2, shell)) {
    return 0.0;
  }
  // This is written only once the frame is known. On an earlier return the caller's value stays,
  // unlike in GetGlobalSharpness, which first sets it to 2.
  if (relative) *relative = frame.relative;
  // The point evaluation takes the faces against the canonical order, as the global
  // evaluator does, so that a point of a convex edge reads convex like the whole edge.
  const unsigned char selector = frame.canonical == 1 ? 0 : 1;
  double angle = 0.0;
  KyrVqEvaluateSharpnessAtPoint(kHalfDegree, param, orientation, curve, frame.pcurves[0],
                                frame.pcurves[1], selector, frame.shellOrientations,
                                frame.surfaceOrientations, frame.surfaces[0], frame.surfaces[1],
                                result, angle);
  if (result.sharpness != KyrTopSharpness::kSharp) return angle;
  // The point is sharp but its convexity could not be decided, so both values are taken from the
  // whole edge. Force is 0 there, so declarations are already taken into account and the lookup
  // below is not needed.
  if (result.convexity == 0) {
    KyrTopSharpness global;
    GetGlobalSharpness(data, face1, face2, global, nullptr, shell, 1, 0, nullptr, tolerance);
    result.convexity = global.convexity;
    result.sharpness = global.sharpness;
    return angle;
  }
  KyrPCurve* a = frame.canonical == 1 ? frame.pcurves[0] : frame.pcurves[1];
  KyrPCurve* b = frame.canonical == 1 ? frame.pcurves[1] : frame.pcurves[0];
  short continuity = 0;
  short convexity = 0;
  // A record of the pair decides, failing it the edge curve's own store. The platform has no
  // fillet surfaces, so the fillet-support case of a sharp point never arises.
  const bool stored = GetStoredSharpness(a, b, frame.sides, &continuity, &convexity) ||
                      KyrEdgeCurveGetSharpness(GetCurve(), a, b, continuity, convexity);
  // A declared smooth edge overrides a sharp point, but the convexity and the returned angle
  // remain those measured. A stored sharp answer changes nothing, as the point is already sharp.
  if (stored && continuity == KyrTopSharpness::kSmooth) {
    result.sharpness = KyrTopSharpness::kSmooth;
  }
  return angle;
}

double KyrVqEdge::EvalSharpness(const KyrCrvParam& param, KyrFace* face1, KyrFace* face2,
                                KyrTopSharpness& result, short* relative, KyrShell* shell) {
  KyrTopData data;
  return GetLocalSharpness(&data, param, face1, face2, result, relative, shell, kHalfDegree);
}

void KyrVqEdge::DuplicateSharpnessData(KyrVqEdge* edge, unsigned char smoothOnly) {
  if (!sharpness_) return;
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Copying an edge onto itself would add records to the very list being walked.
  if (edge == this) return;
  for (KyrOrxSharpnessData* s = sharpness_; s; s = s->nextOfMain) {
    if (smoothOnly && s->continuity == 1) continue;
    auto* record = static_cast<KyrOrxSharpnessDataEdge*>(s);
    // The copies name the same p-curves as the originals, so the target must belong to their
    // factory. As storing puts records in front, they end up in the target in reverse order.
    edge->CreateAndStoreSharpnessData(dynamic_cast<KyrPCurve*>(s->bounded1),
                                      dynamic_cast<KyrPCurve*>(s->Second()), record->sides,
                                      s->continuity, record->convexity, s->angle);
  }
}

// Carries the vertex records that name this edge over to another edge. Only records held by an end
// vertex of that other edge are taken, since a vertex can record a sharpness only between edges
// that meet there.
void KyrVqEdge::DuplicateSharpnessDataForBoundingVertices(KyrVqEdge* edge) {
  if (!sharpnessAsBounded_) return;
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (edge == this) return;
  KyrVqVertex* ends[2] = {nullptr, nullptr};
  edge->GetVerticesImpl(&ends[0], &ends[1]);
  if (!ends[0] || !ends[1]) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The records to copy are gathered first: storing at a vertex links into this list too when
  // the other edge is this one.
  std::vector<KyrOrxSharpnessData*> records;
  for (KyrOrxSharpnessData* s = sharpnessAsBounded_; s; s = s->NextForBoundedOrxObject(this)) {
    if (s->mainObject == ends[0] || s->mainObject == ends[1]) records.push_back(s);
  }
  auto* newItf = static_cast<KyrEdge*>(edge->GetInterface());
  for (KyrOrxSharpnessData* s : records) {
    // The record's partner edge is kept and this edge's place is taken by the new one, which
    // always comes first in the new pair. If the other slot holds no edge, the new edge is named
    // twice.
    KyrOrxObject* other = s->bounded1 == this ? s->bounded2 : s->bounded1;
    auto* otherEdge = dynamic_cast<KyrVqEdge*>(other);
    KyrEdge* otherItf = otherEdge ? static_cast<KyrEdge*>(otherEdge->GetInterface()) : newItf;
    // The main object was matched with one of the two end vertices above, which is what makes this
    // cast to a vertex valid.
    static_cast<KyrVqVertex*>(s->mainObject)
        ->CreateAndStoreSharpnessData(newItf, otherItf, s->continuity, s->angle);
  }
}

// The clone manager here keeps no back target level: the copy is made for the current level,
// which keeps the sides codes. A transformation that turns the space over (negative
// determinant: a reflection, or a similitude or scaling of negative ratio) swaps the pair of a
// sharp record, whose convexity is that of the pair in its order.
void KyrVqEdge::CloneSharpnessData(KyrCloneManager& manager, KyrVqEdge* target) const {
  if (!target) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (!sharpness_ || target == this) return;
  // A manager that carries no transformation leaves turnsOver false, so the pairs are copied in
  // their order.
  const auto* transfo = dynamic_cast<const KyrTransfoManager*>(&manager);
  const KyrMathTransformation* transformation =
      transfo ? transfo->GetMathTransformation() : nullptr;
  // A mirror in a plane has determinant -1 and a scaling by -2 has -8, so both turn space over; a
  // rotation has 1 and does not.
  const bool turnsOver = transformation && transformation->GetDeterminant() < 0.0;
  // A reader older than the sides codes (999 aims at none) gets records without them.
  const int back = manager.GetKyrBackTargetVersion();
  const bool keepSides =
      back == kKyrOrxStreamLevelNoOlderReader || back >= kKyrOrxStreamLevelSharpnessSides;
  for (const KyrOrxSharpnessData* s = sharpness_; s; s = s->nextOfMain) {
    auto* image1 = dynamic_cast<KyrPCurve*>(manager.ReadImage(s->bounded1));
    auto* image2 = dynamic_cast<KyrPCurve*>(manager.ReadImage(s->Second()));
    // A record is cloned only if both of its p-curves have images; one that lost a p-curve in the
    // copy has no counterpart on the target.
    if (!image1 || !image2) continue;
    // The order is swapped and the convexity number kept, which amounts to reversing it: (p, q)
    // with 1 becomes (q', p') with 1, and GetStoredSharpness then reads (p', q') as -1. Records of
    // another continuity keep their order.
    if (s->continuity == 1 && turnsOver) std::swap(image1, image2);
    const auto* record = static_cast<const KyrOrxSharpnessDataEdge*>(s);
    target->CreateAndStoreSharpnessData(image1, image2, keepSides ? record->sides : 0,
                                        s->continuity, record->convexity, s->angle);
  }
}

// The vertex records that name this edge follow its copy `target`: both vertices join the run's
// list (which clears their marks once per run), then each listed vertex that is one of them
// clones its records onto its image.
void KyrVqEdge::CloneSharpnessDataForBoundingVertices(KyrCloneManager& manager, KyrVqEdge* target,
                                                      KyrVqVertex* vertex1,
                                                      KyrVqVertex* vertex2) const {
  // Nothing is added to the manager's list when no vertex record names this edge or when a vertex
  // is missing.
  if (!sharpnessAsBounded_ || !vertex1 || !vertex2) return;
  vertex1->AddToCloneManagerList(manager);
  vertex2->AddToCloneManagerList(manager);
  const std::vector<KyrIOrxObject*> listed = manager.GetVolatileVerticesWithSharpnessData(0);
  for (KyrIOrxObject* itf : listed) {
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(itf);
    // The list belongs to the whole run and can hold vertices added for other edges, so those that
    // do not bound this edge are passed over.
    if (!vertex || (vertex != vertex1 && vertex != vertex2)) continue;
    // A vertex that has no image in the copy is skipped together with its records.
    KyrIOrxObject* image = manager.ReadImage(static_cast<const KyrIOrxObject*>(itf));
    KyrVqVertex* imageVertex = image ? KyrOrxTopologyImpl::GetImplementVqVertex(image) : nullptr;
    if (imageVertex)
      vertex->CloneSharpnessData(manager, imageVertex, const_cast<KyrVqEdge*>(this), target);
  }
}
