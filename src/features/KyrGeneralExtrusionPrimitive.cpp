/*
 * Grows a chain of coaxial extrusion primitives that touch end to end, then turns it into the
 * manifold lists and the group of one feature. PopulateGeneralPrimitive offers candidates to
 * CheckAndAdd, which asks IsPrimitiveConnected where one fits and puts it at the top or the
 * bottom. The primitives and their top extremities are parallel lists counted from 1, so a change
 * of order in one has to be made in the other. Face lists are fetched from the association at each
 * use, so a flip or a moved decoration changes the later answers. BuildChainLists reads the
 * finished chain, and GroupManifoldsOf gathers its prototypes into the leaves that
 * RunGroupOperator groups.
 */
#include "KyrGeneralExtrusionPrimitive.h"

#include "KyrBody.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrCellManifoldGroupUtilities.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVectorAngles.h"
#include "KyrOrxDefAttrDraftManifold.h"
#include "KyrOrxnull.h"
#include "KyrPrototypeExtrusion.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrGeneralExtrusionPrimitive, kyrorxPoolTEMP, 4)

KyrGeneralExtrusionPrimitive::KyrGeneralExtrusionPrimitive(
    KyrSoftwareConfiguration* configuration, KyrLiveBody* liveBody,
    KyrOrxExtrPrimFaceListAssociation& association)
    : liveBody_(liveBody),
      association_(association),
      configuration_(configuration),
      factory_(liveBody && liveBody->GetBody() ? liveBody->GetBody()->GetFactory() : nullptr) {}

// The association is held by reference, so it has to outlive the chain.
KyrGeneralExtrusionPrimitive::~KyrGeneralExtrusionPrimitive() = default;

void KyrGeneralExtrusionPrimitive::AppendToChain(KyrGMLiveExtrusionPrimitive* primitive,
                                                 ExtremityType top) {
  // Both lists grow in the same call: entry i of the extremities describes entry i of the
  // primitives.
  primitives_.Append(primitive);
  topExtremities_.Append(top);
}

void KyrGeneralExtrusionPrimitive::InsertAtTopOfChain(KyrGMLiveExtrusionPrimitive* primitive,
                                                      ExtremityType top) {
  // Lists count from 1, so this makes the primitive the new first one and moves the others down by
  // one, in both lists alike.
  primitives_.InsertAt(1, primitive);
  topExtremities_.InsertAt(1, top);
}

KyrListPtrKyrCellManifold KyrGeneralExtrusionPrimitive::CellManifoldsOf(
    const KyrListPtrKyrFace& faces) const {
  KyrListPtrKyrCellManifold manifolds;
  KyrGMTessformUtilities::GetCellManifolds(faces, liveBody_, manifolds);
  // Several faces may lie on one cell manifold; callers count and compare manifolds, so each is
  // kept once.
  manifolds.RemoveDuplicates();
  return manifolds;
}

KyrListPtrKyrFace KyrGeneralExtrusionPrimitive::ExtrudedFacesOf(
    KyrGMLiveExtrusionPrimitive* primitive) {
  KyrListPtrKyrFace faces;
  if (primitive) primitive->GetPrimitiveExtrude(faces);
  return faces;
}

// One grouped manifold is enough to refuse the candidate, so a primitive already used by a
// feature, even in part, is not taken into a second one. Without a live body nothing counts as
// grouped.
bool KyrGeneralExtrusionPrimitive::IsInExtrusionGroup(
    KyrGMLiveExtrusionPrimitive* candidate) const {
  if (!liveBody_) return false;
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer();
  for (KyrCellManifold* manifold : CellManifoldsOf(ExtrudedFacesOf(candidate)))
    if (manifold && liveBody_->GetCellManifoldGroupFromCellManifold(manifold, layer)) return true;
  return false;
}

KyrListPtrKyrFace KyrGeneralExtrusionPrimitive::FacesOf(KyrGMLiveExtrusionPrimitive* primitive,
                                                        FaceList list) const {
  KyrListPtrKyrFace faces;
  // Stays false when the association has no entry for the primitive. That is reported, but the
  // caller still gets an empty list and goes on.
  bool found = false;
  switch (list) {
    case kSupportFaces:
      found = association_.GetSupportFaces(primitive, faces);
      break;
    case kSupportDecoFaces:
      found = association_.GetSupportDecoFaces(primitive, faces);
      break;
    case kClogFaces:
      found = association_.GetClogFaces(primitive, faces);
      break;
    case kClogDecoFaces:
      found = association_.GetClogDecoFaces(primitive, faces);
      break;
    case kExitFaces:
      found = association_.GetExitFaces(primitive, faces);
      break;
    case kExitDecoFaces:
      found = association_.GetExitDecoFaces(primitive, faces);
      break;
  }
  if (!found) KyrOrxnull(__FILE__, __LINE__);
  return faces;
}

bool KyrGeneralExtrusionPrimitive::CheckAndAdd(KyrGMLiveExtrusionPrimitive* candidate) {
  if (IsInExtrusionGroup(candidate)) return false;
  // The first primitive has nothing to touch, so it is taken untested and its support end is
  // defined as the top. The direction of the whole chain follows from it until the chain is
  // reversed.
  if (primitives_.Size() == 0) {
    AppendToChain(candidate, kSupportExtremity);
    return true;
  }
  // Here chainEnd borrows the extremity type for the chain itself: support means its top, exit its
  // bottom, whatever end of a primitive lies there. candidateEnd is a real end of the candidate.
  ExtremityType candidateEnd = kSupportExtremity, chainEnd = kSupportExtremity;
  if (!IsPrimitiveConnected(candidate, candidateEnd, chainEnd)) return false;
  // At the bottom, the touching end of the candidate faces up and is its top extremity. At the
  // top, the touching end faces down, so the opposite one is stored. A candidate that touches with
  // its exit end is thus appended with exit on top, but inserted above with support on top.
  if (chainEnd == kExitExtremity)
    AppendToChain(candidate, candidateEnd);
  else if (chainEnd == kSupportExtremity)
    InsertAtTopOfChain(candidate, KyrOppositeExtremity(candidateEnd));
  else
    KyrOrxnull(__FILE__, __LINE__);
  return true;
}

// With an empty chain, the first ungrouped candidate becomes the seed, so the order of the
// candidates can decide which chain results. Candidates that do not fit stay in the list for a
// later chain.
void KyrGeneralExtrusionPrimitive::PopulateGeneralPrimitive(
    KyrGeneralExtrusionPrimitive* primitive, KyrListPtrKyrGMLiveExtrusionPrimitive& candidates) {
  if (!primitive) return;
  bool added = true;
  // Ends because each further round needs an acceptance, and an acceptance sets one entry to null:
  // n candidates give at most n + 1 scans.
  while (added) {
    added = false;
    for (int i = 1; i <= candidates.Size() && !added; ++i) {
      KyrGMLiveExtrusionPrimitive* candidate = candidates[i];
      if (!candidate || primitive->IsInExtrusionGroup(candidate)) continue;
      if (primitive->CheckAndAdd(candidate)) {
        // The scan starts again: a candidate may touch the chain only through this one.
        candidates[i] = nullptr;
        added = true;
      }
    }
  }
}

// Reads the first and last primitives without a size test, so the chain must not be empty. The two
// results are written only when a connection is found.
bool KyrGeneralExtrusionPrimitive::ConnectionAtEnds(KyrGMLiveExtrusionPrimitive* candidate,
                                                    ExtremityType top, ExtremityType bottom,
                                                    ExtremityType& candidateEnd,
                                                    ExtremityType& chainEnd) {
  const KyrTolerance& tolerance = factory_ ? factory_->GetTolerance() : KyrTolerance::Default();
  KyrGMLiveExtrusionPrimitive* first = primitives_[1];
  KyrGMLiveExtrusionPrimitive* last = primitives_[primitives_.Size()];
  struct Test {
    KyrGMLiveExtrusionPrimitive* chainPrimitive;
    ExtremityType chainExtremity;
    ExtremityType candidate;
    ExtremityType chain;
  };
  // The first test that holds wins, so the top of the chain goes before the bottom and the
  // candidate's support end before its exit end. With a single primitive, first and last are the
  // same one, and the given top and bottom extremities tell its two ends apart.
  const Test tests[] = {{first, top, kSupportExtremity, kSupportExtremity},
                        {first, top, kExitExtremity, kSupportExtremity},
                        {last, bottom, kSupportExtremity, kExitExtremity},
                        {last, bottom, kExitExtremity, kExitExtremity}};
  for (const Test& test : tests) {
    if (ArePrimitivesConnected(test.chainPrimitive, test.chainExtremity, candidate, test.candidate,
                               tolerance)) {
      candidateEnd = test.candidate;
      chainEnd = test.chain;
      return true;
    }
  }
  return false;
}

bool KyrGeneralExtrusionPrimitive::IsPrimitiveConnected(KyrGMLiveExtrusionPrimitive* candidate,
                                                        ExtremityType& candidateEnd,
                                                        ExtremityType& chainEnd) {
  // The first primitive stands for the axis of the whole chain. The size is tested first because
  // entry 1 does not exist in an empty chain.
  if (primitives_.Size() == 0 || !ArePrimitivesConcentric(primitives_[1], candidate)) return false;
  return ConnectionAtEnds(candidate, GetExtremityTypeAtTopOfGeneralHole(),
                          GetExtremityTypeAtBottomOfGeneralHole(), candidateEnd, chainEnd);
}

// Contact is decided by shared faces and edges alone; the tolerance takes no part in this version.
// Faces of both ends are judged against the extrusion of `first`, the chain's primitive in the
// calls of ConnectionAtEnds.
bool KyrGeneralExtrusionPrimitive::ArePrimitivesConnected(KyrGMLiveExtrusionPrimitive* first,
                                                          ExtremityType end1,
                                                          KyrGMLiveExtrusionPrimitive* second,
                                                          ExtremityType end2, const KyrTolerance&) {
  KyrListPtrKyrFace faces1, faces2, common;
  FacesAtEnds(first, end1, second, end2, faces1, faces2, common);
  // A shared face settles the answer: when the shared faces do not suit the feature, the edges are
  // not tried.
  if (common.Size() > 0) return IsFacePartOfGeneralHole(common, first);
  return DoFaceListsShareEdgesMakingAGeneralHole(faces1, faces2, first);
}

void KyrGeneralExtrusionPrimitive::FacesAtEnds(KyrGMLiveExtrusionPrimitive* first,
                                               ExtremityType end1,
                                               KyrGMLiveExtrusionPrimitive* second,
                                               ExtremityType end2, KyrListPtrKyrFace& faces1,
                                               KyrListPtrKyrFace& faces2,
                                               KyrListPtrKyrFace& common) {
  // These calls empty faces1 and faces2 before filling them, whereas `common` is only added to and
  // has to come in empty.
  GetFacesBasedOnExtremityType(first, end1, faces1);
  GetFacesBasedOnExtremityType(second, end2, faces2);
  for (KyrFace* face : faces1)
    if (face && faces2.Locate(face) > 0 && common.Locate(face) == 0) common.Append(face);
}

bool KyrGeneralExtrusionPrimitive::IsFacePartOfGeneralHole(const KyrListPtrKyrFace& faces,
                                                           KyrGMLiveExtrusionPrimitive* primitive) {
  return FacesBelongToFeature(faces, primitive, false);
}

// Sorts each manifold into wall or floor relative to the primitive and accepts the list only if
// all are of one kind. Two concentric cylinders pass as walls, two planes across the axis pass as
// floors, but a cylinder with such a plane fails. An empty list fails too.
bool KyrGeneralExtrusionPrimitive::FacesBelongToFeature(const KyrListPtrKyrFace& faces,
                                                        KyrGMLiveExtrusionPrimitive* primitive,
                                                        bool toricWalls) {
  if (faces.Size() == 0) return false;
  const KyrListPtrKyrCellManifold reference = CellManifoldsOf(ExtrudedFacesOf(primitive));
  if (reference.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The first extruded manifold supplies the axis that the others are compared with.
  KyrFaceAnalyzerImpl referenceAnalyzer(configuration_, reference[1], liveBody_, 1);
  KyrMathVector direction;
  if (primitive) primitive->GetPrimitiveVector(direction);
  // 1 wall-like, 2 floor-like; the first manifold fixes the kind.
  int kind = 0;
  for (KyrCellManifold* manifold : CellManifoldsOf(faces)) {
    KyrFaceAnalyzerImpl analyzer(configuration_, manifold, liveBody_, 1);
    int own = 0;
    KyrMathPoint point;
    KyrMathVector axis;
    double major = 0.0, minor = 0.0;
    // The analyzer's tests answer 0 for yes. The order matters: a concentric surface is a wall
    // before its shape is looked at, and a torus gets its chance as a wall only with `toricWalls`.
    if (analyzer.IsConcentric(&referenceAnalyzer) == 0) {
      own = 1;
    } else if (toricWalls && analyzer.IsToric(point, axis, major, minor, nullptr, nullptr) == 0 &&
               KyrMathIsParallel(axis, direction)) {
      own = 1;
    } else if (analyzer.IsPlanar(point, axis, nullptr, nullptr) == 0 &&
               KyrMathIsParallel(axis, direction)) {
      own = 2;
    } else {
      return false;
    }
    // The first manifold sets the kind; a later one of the other kind ends the test.
    if (kind == 0) kind = own;
    if (own != kind) return false;
  }
  return true;
}

// Only the faces that bear a common edge are judged, not the whole lists.
bool KyrGeneralExtrusionPrimitive::DoFaceListsShareEdgesMakingAGeneralHole(
    const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second,
    KyrGMLiveExtrusionPrimitive* primitive) {
  KyrListPtrKyrEdge edges;
  KyrListPtrKyrFace firstFaces, secondFaces;
  KyrGMTessformUtilities::GetCommonBoundingEdges(first, second, edges, firstFaces, secondFaces);
  if (edges.Size() == 0) return false;
  // Each side is tested on its own, so the kinds may differ between them: a flat step on one side
  // that meets a coaxial wall on the other is accepted, though both in one list would be refused.
  return IsFacePartOfGeneralHole(firstFaces, primitive) &&
         IsFacePartOfGeneralHole(secondFaces, primitive);
}

// Unlike FacesBelongToFeature, this allows a mixture of shapes: planes and tori pass whatever
// their direction, and a cone passes only when concentric with the reference. Anything else
// rejects the whole list.
bool KyrGeneralExtrusionPrimitive::AreValidTransitionFaces(const KyrListPtrKyrFace& tested,
                                                           const KyrListPtrKyrFace& reference) {
  // Comes before the reference is looked up, so a primitive without such faces is valid and no
  // missing reference is reported for it.
  if (tested.Size() == 0) return true;
  const KyrListPtrKyrCellManifold references = CellManifoldsOf(reference);
  if (references.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrFaceAnalyzerImpl referenceAnalyzer(configuration_, references[1], liveBody_, 1);
  for (KyrCellManifold* manifold : CellManifoldsOf(tested)) {
    KyrFaceAnalyzerImpl analyzer(configuration_, manifold, liveBody_, 1);
    const bool conical = analyzer.IsConical() == 0;
    if (!conical && analyzer.IsPlanar() != 0 && analyzer.IsToric() != 0) return false;
    if (conical && analyzer.IsConcentric(&referenceAnalyzer) != 0) return false;
  }
  return true;
}

// Compares one manifold of each primitive, the first of its extruded faces. A primitive without
// extruded manifolds has no axis to compare; this is reported and counts as not concentric.
bool KyrGeneralExtrusionPrimitive::ArePrimitivesConcentric(KyrGMLiveExtrusionPrimitive* first,
                                                           KyrGMLiveExtrusionPrimitive* second) {
  const KyrListPtrKyrCellManifold firsts = CellManifoldsOf(ExtrudedFacesOf(first));
  const KyrListPtrKyrCellManifold seconds = CellManifoldsOf(ExtrudedFacesOf(second));
  if (firsts.Size() == 0 || seconds.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrFaceAnalyzerImpl firstAnalyzer(configuration_, firsts[1], liveBody_, 1);
  KyrFaceAnalyzerImpl secondAnalyzer(configuration_, seconds[1], liveBody_, 1);
  return secondAnalyzer.IsConcentric(&firstAnalyzer) == 0;
}

void KyrGeneralExtrusionPrimitive::GetFacesBasedOnExtremityType(
    KyrGMLiveExtrusionPrimitive* primitive, ExtremityType end, KyrListPtrKyrFace& faces) {
  // The result replaces what the caller passed in.
  faces.RemoveAll();
  const KyrListPtrKyrFace extruded = ExtrudedFacesOf(primitive);
  if (end == kExitExtremity) {
    const KyrListPtrKyrFace exits = FacesOf(primitive, kExitFaces);
    // Support, exit and clog faces are taken as a whole list or not at all: one unsuitable face
    // drops its list. The decoration lists are added without this test.
    if (AreValidTransitionFaces(exits, extruded)) faces.Append(exits);
    const KyrListPtrKyrFace clogs = FacesOf(primitive, kClogFaces);
    if (AreValidTransitionFaces(clogs, extruded)) faces.Append(clogs);
    faces.Append(FacesOf(primitive, kExitDecoFaces));
    faces.Append(FacesOf(primitive, kClogDecoFaces));
  } else {
    const KyrListPtrKyrFace supports = FacesOf(primitive, kSupportFaces);
    if (AreValidTransitionFaces(supports, extruded)) faces.Append(supports);
    faces.Append(FacesOf(primitive, kSupportDecoFaces));
  }
  // A face may stand in more than one of the joined lists.
  faces.RemoveDuplicates();
}

void KyrGeneralExtrusionPrimitive::FlipPrimitiveOrientation(
    KyrGMLiveExtrusionPrimitive* primitive) {
  // All four lists are fetched before the first is set; otherwise the exit side would be given
  // back its own faces instead of the support ones.
  const KyrListPtrKyrFace exits = FacesOf(primitive, kExitFaces);
  const KyrListPtrKyrFace exitDecos = FacesOf(primitive, kExitDecoFaces);
  const KyrListPtrKyrFace supports = FacesOf(primitive, kSupportFaces);
  const KyrListPtrKyrFace supportDecos = FacesOf(primitive, kSupportDecoFaces);
  association_.SetSupportFaces(primitive, exits);
  association_.SetSupportDecoFaces(primitive, exitDecos);
  association_.SetExitFaces(primitive, supports);
  association_.SetExitDecoFaces(primitive, supportDecos);
  // Inverting the extremity keeps the same faces on top: if the exit faces were on top, they are
  // now the support faces and the entry now says support. A primitive outside the chain gets its
  // lists exchanged only.
  for (int i = 1; i <= primitives_.Size() && i <= topExtremities_.Size(); ++i)
    if (primitives_[i] == primitive)
      topExtremities_[i] = KyrOppositeExtremity(static_cast<ExtremityType>(topExtremities_[i]));
}

// Both faces are dereferenced, so the caller has to rule out null. Of several common edges only
// the first is measured.
bool KyrGeneralExtrusionPrimitive::IsConcaveBetween(KyrFace* first, KyrFace* second,
                                                    const KyrListPtrKyrFace& owners) {
  KyrListPtrKyrEdge common;
  KyrGMTessformUtilities::GetCommonEdges(*first, *second, common);
  if (common.Size() == 0) return false;
  KyrBody* body = liveBody_ ? liveBody_->GetBody() : nullptr;
  // The sharpness is asked for within the shell that `owners` leads to, so the list passed in has
  // a say in which shell is used.
  KyrShell* shell = KyrGMTessformUtilities::FindShellThatOwnsAtleastOneOfTheseFaces(owners, body);
  KyrTopSharpness record;
  KyrGMTessformUtilities(configuration_)
      .GetEdgeGlobalSharpness(common[1], first, second, record, nullptr, shell);
  return record.convexity == KyrTopSharpness::kConcave;
}

void KyrGeneralExtrusionPrimitive::MoveExitDecoToClogIfConcave(
    KyrGMLiveExtrusionPrimitive* primitive) {
  FacesOf(primitive, kClogFaces);
  const KyrListPtrKyrFace decorations = FacesOf(primitive, kExitDecoFaces);
  const KyrListPtrKyrFace extruded = ExtrudedFacesOf(primitive);
  for (KyrFace* decoration : decorations) {
    if (!decoration) continue;
    for (KyrFace* face : extruded) {
      if (!face) continue;
      KyrListPtrKyrEdge common;
      KyrGMTessformUtilities::GetCommonEdges(*face, *decoration, common);
      // A pair without a common edge says nothing; the search goes on to the next pair.
      if (common.Size() == 0) continue;
      // The first decoration face that meets the extrusion decides for the whole list.
      if (IsConcaveBetween(face, decoration, decorations)) {
        association_.SetClogFaces(primitive, decorations);
        association_.SetExitDecoFaces(primitive, KyrListPtrKyrFace());
      }
      // Leaves even when the edge is not concave, so later pairs cannot change the decision.
      return;
    }
  }
}

// Walks the chain from the top down. The top side of the first primitive and the bottom side of
// the last become lists of the feature; the sides that meet in between become transitions of the
// prototypes. For two primitives with support on top, the first one's clog and exit faces and the
// second one's support faces form the transition between them.
void KyrGeneralExtrusionPrimitive::BuildChainLists(
    KyrListPtrKyrPrototypeExtrusion& prototypes, KyrListPtrKyrCellManifold& supports,
    KyrListPtrKyrCellManifold& supportDressUps, KyrListPtrKyrCellManifold& ends,
    KyrListPtrKyrCellManifold& endDressUps, KyrListPtrKyrCellManifold& exits,
    KyrListPtrKyrCellManifold* bottomExitDecorations) {
  const int count = primitives_.Size();
  const int held = prototypes.Size();
  bool allMade = true;
  // All prototypes are made before any other output is written, so a failure leaves the five
  // feature lists as they came.
  for (int i = 1; i <= count; ++i) {
    auto* prototype = new KyrPrototypeExtrusion;
    allMade = allMade && prototype;
    prototypes.Append(prototype);
  }
  if (!allMade) {
    // None is handed on: the prototypes made here go, and the making of the group stops.
    for (int j = prototypes.Size(); j > held; --j) {
      delete prototypes[j];
      prototypes.RemovePosition(j);
    }
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  }
  for (int i = 1; i <= count; ++i) {
    KyrGMLiveExtrusionPrimitive* primitive = primitives_[i];
    // A primitive without an extremity entry is read as having its support on top.
    const ExtremityType top = i <= topExtremities_.Size()
                                  ? static_cast<ExtremityType>(topExtremities_[i])
                                  : kSupportExtremity;
    const KyrListPtrKyrCellManifold e = CellManifoldsOf(ExtrudedFacesOf(primitive));
    const KyrListPtrKyrCellManifold sp = CellManifoldsOf(FacesOf(primitive, kSupportFaces));
    const KyrListPtrKyrCellManifold sd = CellManifoldsOf(FacesOf(primitive, kSupportDecoFaces));
    const KyrListPtrKyrCellManifold c = CellManifoldsOf(FacesOf(primitive, kClogFaces));
    const KyrListPtrKyrCellManifold cd = CellManifoldsOf(FacesOf(primitive, kClogDecoFaces));
    const KyrListPtrKyrCellManifold x = CellManifoldsOf(FacesOf(primitive, kExitFaces));
    const KyrListPtrKyrCellManifold xd = CellManifoldsOf(FacesOf(primitive, kExitDecoFaces));
    // Pairs prototype i with primitive i, which relies on a prototype list that was empty on
    // entry.
    KyrPrototypeExtrusion* prototype = prototypes[i];
    prototype->SetExtrusionManifolds(e);
    // Only the first primitive's top side is open, so it alone supplies the supports. With its
    // exit end on top, the exit faces take the role of supports and both decorations of that end
    // become the dress-ups.
    if (i == 1) {
      if (top == kSupportExtremity) {
        supports = sp;
        supportDressUps = sd;
      } else {
        supports = x;
        supportDressUps = cd;
        supportDressUps.Append(xd);
      }
    }
    KyrListPtrKyrCellManifold bottomEnd, topEnd;
    // The two references choose which way round the primitive stands, so the appends below need no
    // case: with support on top, clog and exit faces go to the bottom, otherwise to the top.
    KyrListPtrKyrCellManifold& exitSide = top == kSupportExtremity ? bottomEnd : topEnd;
    KyrListPtrKyrCellManifold& supportSide = top == kSupportExtremity ? topEnd : bottomEnd;
    exitSide.Append(c);
    exitSide.Append(cd);
    exitSide.Append(x);
    exitSide.Append(xd);
    supportSide.Append(sp);
    supportSide.Append(sd);
    // With the exit end at the bottom, clog faces are the ends and exit faces the exits. With the
    // support end there, the support faces are the exits, and `ends` is not written.
    if (i == count) {
      if (top == kSupportExtremity) {
        ends = c;
        exits = x;
        endDressUps = cd;
        if (bottomExitDecorations)
          *bottomExitDecorations = xd;
        else
          endDressUps.Append(xd);
      } else {
        exits = sp;
        endDressUps = sd;
      }
      // The bottom of the last primitive has just been handed out as ends and exits; it leads to
      // no further extrusion and must not count as a transition as well.
      bottomEnd.RemoveAll();
    }
    bottomEnd.RemoveDuplicates();
    prototype->SetTransitionManifolds1(bottomEnd);
    // Works on the transition above this primitive, so the previous prototype gets its final lists
    // only in this round. It needs the first transition list that the round before has set. For
    // the first primitive, topEnd is dropped, its faces being the supports.
    if (i > 1) {
      topEnd.RemoveDuplicates();
      KyrPrototypeExtrusion* previous = prototypes[i - 1];
      KyrListPtrKyrCellManifold previousTransitions;
      previous->GetTransitionManifolds1(previousTransitions);
      // The shorter of the two sides of the transition gives up what the other holds.
      if (topEnd.Size() < previousTransitions.Size()) {
        // Keeps a shared manifold on one side only. With one manifold in topEnd and three in the
        // previous list, one of them shared, the previous list goes down to two and topEnd keeps
        // its one.
        for (KyrCellManifold* manifold : topEnd) previousTransitions.RemoveValue(manifold);
        previous->SetTransitionManifolds1(previousTransitions);
      } else {
        // Also the case of equal sizes: topEnd loses the shared manifolds and the previous list
        // stays as it was set.
        for (KyrCellManifold* manifold : previousTransitions) topEnd.RemoveValue(manifold);
      }
      previous->SetTransitionManifolds2(topEnd);
    }
  }
}

// The extrusion manifolds of all prototypes go in before any transition, so the first leaf, the
// one FirstInExtrusionGroup looks up, is an extrusion manifold whenever there is one.
KyrListPtrKyrCellManifold KyrGeneralExtrusionPrimitive::GroupManifoldsOf(
    const KyrListPtrKyrPrototypeExtrusion& prototypes) {
  KyrListPtrKyrCellManifold leaves, part;
  for (KyrPrototypeExtrusion* prototype : prototypes) {
    if (!prototype) continue;
    prototype->GetExtrusionManifolds(part);
    leaves.Append(part);
  }
  for (KyrPrototypeExtrusion* prototype : prototypes) {
    if (!prototype) continue;
    prototype->GetTransitionManifolds1(part);
    leaves.Append(part);
    prototype->GetTransitionManifolds2(part);
    leaves.Append(part);
  }
  leaves.RemoveDuplicates();
  return leaves;
}

// The first leaf stands for the whole list; the others are not looked up. A missing live body, an
// empty list or a null first leaf gives false.
bool KyrGeneralExtrusionPrimitive::FirstInExtrusionGroup(
    const KyrListPtrKyrCellManifold& leaves) const {
  if (!liveBody_ || leaves.Size() == 0 || !leaves[1]) return false;
  return liveBody_->GetCellManifoldGroupFromCellManifold(
             leaves[1], KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer()) !=
         nullptr;
}

long KyrGeneralExtrusionPrimitive::RunGroupOperator(KyrCellManifoldGroupOperator& groupOperator,
                                                    const KyrListPtrKyrCellManifold& leaves,
                                                    KyrCellManifoldGroup*& group) {
  // Gives the caller a null group if the run fails before setting one.
  group = nullptr;
  groupOperator.AddGroup(leaves, static_cast<KyrManifoldAttribute*>(nullptr));
  try {
    return KyrCellManifoldGroupUtilities(configuration_)
        .RunGroupOperatorForOneGroup(&groupOperator, group);
  } catch (KyrError& error) {
    // The error that says something is not yet built goes on to the caller. Others of the family
    // are flushed and become a failing status, and exceptions outside the family are not caught.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return 0x80004005L;
  }
}

void KyrGeneralExtrusionPrimitive::ReverseTheOrderOfPrimitives() {
  // Entries are paired by position, so lists of unequal length cannot be reversed together; the
  // chain is then left as it is.
  if (primitives_.Size() != topExtremities_.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrGMLiveExtrusionPrimitive primitives;
  KyrRawCollint tops;
  for (int i = primitives_.Size(); i >= 1; --i) {
    primitives.Append(primitives_[i]);
    // Seen from the other side, each primitive also stands the other way round. A chain of P1 with
    // support on top and P2 with exit on top becomes P2 with support on top, then P1 with exit on
    // top.
    tops.Append(KyrOppositeExtremity(static_cast<ExtremityType>(topExtremities_[i])));
  }
  primitives_ = primitives;
  topExtremities_ = tops;
}

bool KyrGeneralExtrusionPrimitive::ReverseTheOrderOfPrimitivesAndValidate(bool repair) {
  if (!repair) return false;
  ReverseTheOrderOfPrimitives();
  // Passing false keeps this to one attempt: a validation that comes back here gets false at once
  // instead of reversing again. When the validation fails, the chain stays reversed.
  return ValidateAndFix(false);
}

KyrGeneralExtrusionPrimitive::ExtremityType
KyrGeneralExtrusionPrimitive::GetExtremityTypeAtTopOfGeneralHole() const {
  // An empty chain is reported and answered with the value that CheckAndAdd gives to a first
  // primitive.
  if (topExtremities_.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return kSupportExtremity;
  }
  return static_cast<ExtremityType>(topExtremities_[1]);
}

KyrGeneralExtrusionPrimitive::ExtremityType
KyrGeneralExtrusionPrimitive::GetExtremityTypeAtBottomOfGeneralHole() const {
  if (topExtremities_.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return kExitExtremity;
  }
  // The entries name the end that faces up, so the end facing down is the opposite: a last entry
  // of support means that the feature ends at an exit end.
  return KyrOppositeExtremity(static_cast<ExtremityType>(topExtremities_[topExtremities_.Size()]));
}
