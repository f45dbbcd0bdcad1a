// Going between the reference of a pattern and its instances: reference edges and faces of an
// edited instance, images of edges, bodies and transformations in another instance, references
// dropped when they lost their images, and features compared across instances.

#include <cmath>
#include <cstdlib>

#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrDraftManifold.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRawColl.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopData.h"
#include "KyrTopTools.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoContext.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoDataCache.h"
#include "KyrtfoFaceUtil.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
// Translates between the references of a pattern and what its instances show, by asking a pattern
// navigator for the reference of a cell manifold and for that reference's images in an instance.
// Edges are matched by intersecting the borders of the faces found on both sides; if several
// remain, the neighbouring face outside the pattern narrows the choice. Bodies and transformations
// are carried over with the move between two instances. The update methods find references without
// images and delete them through the specification attribute on the pattern's network group. The
// similarity tests reduce chamfers, fillets and drafts to a comparison of cell manifold lists.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

// Carries `a` into `instance` through the references and compares the result with `b`, which must
// therefore already lie in that instance. Entries of `a` without a reference drop out: if `a` is
// {p, q, r}, r is outside the pattern and `b` holds the images of p and q, the answer is true.
bool KyrGMLivePatternUtilities::AreSimilarCellManifoldLists(
    KyrCellManifoldPatternNavigator* navigator, short instance, const KyrListPtrKyrCellManifold& a,
    const KyrListPtrKyrCellManifold& b) {
  if (!navigator) Invalid(__LINE__);
  KyrListPtrKyrCellManifold images;
  for (int i = 1; i <= a.Size(); ++i) {
    if (!a[i]) Invalid(__LINE__);
    KyrCellManifold* reference = nullptr;
    navigator->GetReferenceCellManifold(a[i], reference);
    if (!reference) continue;
    KyrListPtrKyrCellManifold found;
    navigator->GetReferenceCellManifoldImages(reference, instance, found);
    for (int k = 1; k <= found.Size(); ++k)
      if (images.Locate(found[k]) == 0) images.Append(found[k]);
  }
  // The same lists in any order: as many entries, each found in the other list.
  if (images.Size() != b.Size()) return false;
  for (int i = 1; i <= b.Size(); ++i)
    if (images.Locate(b[i]) == 0) return false;
  // The second pass matters when `b` repeats an entry: for images {p, q} and `b` {p, p} the sizes
  // agree and the first pass succeeds, but q is missing from `b`.
  for (int i = 1; i <= images.Size(); ++i)
    if (b.Locate(images[i]) == 0) return false;
  return true;
}

long KyrGMLivePatternUtilities::CheckPatternGroupStructure(KyrCellManifoldGroup*, int& answer,
                                                           unsigned char) {
  answer = 0;
  return 0;
}

namespace {
// The faces that `cell` borders in `body`.
KyrListPtrKyrCell BorderedFaces(KyrBody* body, KyrCell* cell) {
  KyrListPtrKyrCell faces;
  KyrRawCollKyrLONG32 counts;
  KyrTopTools::GetBorderedFaces(body, cell, faces, counts, 1);
  return faces;
}

// The faces among the cells of the non-null cell manifolds of `manifolds`, each once.
KyrListPtrKyrFace FacesOf(const KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrFace faces;
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) continue;
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    for (KyrCell* cell : cells)
      if (auto* face = dynamic_cast<KyrFace*>(cell))
        if (faces.Locate(face) == 0) faces.Append(face);
  }
  return faces;
}

// The faces of the persistent body that stand for `faces`.
KyrListPtrKyrFace InPersistentBody(KyrPersistentCellInfra* infrastructure,
                                   KyrPersistentBody* persistentBody, KyrListPtrKyrFace faces) {
  // The way through the persistent faces yields faces that can be matched with those found in the
  // persistent body's own body, to which the input faces need not belong.
  KyrListPtrKyrPersistentFace persistent;
  infrastructure->GetListOfPersistentFacesInContainer(faces, persistent, persistentBody);
  KyrListPtrKyrFace represented;
  infrastructure->GetListOfPersistentFacesRepresentation(persistentBody, persistent, represented);
  return represented;
}

// The body of the persistent body, which must have a live body.
KyrBody* CheckedBodyOf(KyrPersistentCellInfra* infrastructure, KyrPersistentBody* persistentBody) {
  KyrBody* body = infrastructure->GetBodyFromPersistentBody(persistentBody);
  if (!body || !KyrLiveBody::GetLiveBody(body)) Invalid(__LINE__);
  return body;
}

KyrSurLimits LimitsOf(KyrSurface* surface) {
  KyrSurLimits limits;
  surface->GetLimits(limits);
  return limits;
}
}  // namespace

// For each of the two faces around `edge`, takes the border edges of the cells standing for its
// reference, and keeps the edges common to both. If one face lies outside the pattern, the edges
// come from the other face alone, so the candidate faces are used to choose among them. The edges
// are appended to `cells`, which is not cleared and may gain nothing.
void KyrGMLivePatternUtilities::GetReferenceEdgeFromEdge(
    KyrLiveBody* liveBody, KyrPersistentBody* persistentBody,
    KyrCellManifoldPatternNavigator* navigator, KyrOrxJournalList* journal, KyrEdge* edge,
    KyrListPtrKyrCell& cells, const KyrListPtrKyrCellManifold& candidates,
    KyrPersistentCellInfra* infrastructure, KyrtfoContext* context, short instance) {
  if (!context || !infrastructure || !persistentBody) Invalid(__LINE__);
  KyrBody* result = CheckedBodyOf(infrastructure, persistentBody);
  if (!edge || !navigator || !liveBody) return;
  KyrBody* body = liveBody->GetBody();
  const KyrListPtrKyrCell around = BorderedFaces(body, edge);
  // The steps below count on an edge between exactly two faces; a free edge or one with three
  // faces is refused.
  if (around.Size() != 2) Invalid(__LINE__);

  // The edges common to the images of the references of the pattern faces around the edge; the
  // faces outside the pattern and their surfaces are kept aside.
  KyrListPtrKyrCell references;
  KyrListPtrOf<KyrSurface> surfaces;
  KyrListPtrKyrFace outside;
  bool anyOutside = false, first = true;
  for (KyrCell* cell : around) {
    if (!cell) continue;
    KyrCellManifold* manifold = liveBody->GetCellManifoldFromCell(cell);
    KyrCellManifold* reference = nullptr;
    if (manifold) navigator->GetReferenceCellManifold(manifold, reference);
    // A cell without a cell manifold is treated like one whose cell manifold has no reference:
    // both are outside the pattern.
    if (!reference) {
      auto* face = dynamic_cast<KyrFace*>(cell);
      if (!face) Invalid(__LINE__);
      KyrSurface* surface = face->GetSurface();
      if (surfaces.Locate(surface) == 0) surfaces.Append(surface);
      if (outside.Locate(face) == 0) outside.Append(face);
      anyOutside = true;
      continue;
    }
    KyrListPtrKyrCell images;
    KyrGMTessformUtilities::GetFirstsCellsFromCellManifold(reference, journal, images);
    // A reference without cells must leave the loop before `first` changes, or its empty border
    // list would wipe out the edges of the other face.
    if (images.Size() == 0) continue;
    KyrListPtrKyrEdge borders;
    for (KyrCell* image : images) {
      auto* face = dynamic_cast<KyrFace*>(image);
      if (!face) continue;
      KyrListPtrKyrEdge own;
      KyrGMTessformUtilities::GetBorders(face, own);
      borders.Append(own);
    }
    KyrListPtrKyrCell asCells;
    KyrGMTessformUtilities::GetCells(borders, asCells);
    // The flag tells a list not yet filled from an intersection that came out empty.
    if (first) {
      references = asCells;
      first = false;
    } else {
      KyrListPtrKyrCell both;
      for (KyrCell* each : references)
        if (asCells.Locate(each) != 0) both.Append(each);
      references = both;
    }
  }
  KyrListPtrKyrCell unique;
  for (KyrCell* each : references)
    if (unique.Locate(each) == 0) unique.Append(each);
  references = unique;

  // One edge or none needs no choice. When this branch runs, one face gave the edges and the other
  // is outside, so `outside` holds exactly one face, as FindBestClosureFaces requires.
  if (anyOutside && references.Size() >= 2) {
    // The candidate faces on the outside faces' surfaces (carried into the instance) decide,
    // else those that do not face away from the outside face.
    KyrListPtrKyrFace deciding = FacesOf(candidates), others;
    KyrMathTransformation move;
    // With a negative instance the transformation stays as constructed, and the surfaces are
    // compared without a move into an instance.
    if (instance >= 0) navigator->GetInstanceTransformation(instance, move);
    KyrGeoFactory* factory = context->GetFactory(1);
    KyrListPtrKyrFace kept;
    for (KyrFace* face : deciding) {
      if (!face) Invalid(__LINE__);
      KyrSurface* own = face->GetSurface();
      if (!own) Invalid(__LINE__);
      bool same = false;
      for (KyrSurface* surface : surfaces) {
        if (!surface) continue;
        // A zero result from the comparison is taken as a match.
        if (!KyrtfoFaceUtil::Compare2Surfaces(surface, LimitsOf(surface), move, own, LimitsOf(own),
                                              factory, context->GetSoftwareConfiguration())) {
          same = true;
          break;
        }
      }
      if (same)
        kept.Append(face);
      else
        others.Append(face);
    }
    deciding = kept;
    if (deciding.Size() == 0) {
      // None of the candidates matched, so `others` holds them all; the call removes those facing
      // away from the outside face.
      FindBestClosureFaces(context, body, outside, result, others);
      deciding = others;
    }
    // The reference edges kept: up to the first that the deciding faces surround.
    const KyrListPtrKyrFace represented =
        InPersistentBody(infrastructure, persistentBody, deciding);
    KyrListPtrKyrCell chosen;
    for (KyrCell* cell : references) {
      if (!dynamic_cast<KyrEdge*>(cell)) continue;
      // Counts the deciding faces next to the edge: none drops it, one keeps it and goes on, two
      // keep it and end the search. Counts of 0, 1, 2, 1 over four edges keep the second and
      // third; the fourth is not examined.
      int count = 0;
      for (KyrCell* cellAround : BorderedFaces(result, cell)) {
        auto* face = dynamic_cast<KyrFace*>(cellAround);
        if (face && represented.Locate(face) != 0) ++count;
      }
      if (count == 0) continue;
      chosen.Append(cell);
      if (count >= 2) break;
    }
    references = chosen;
  }
  cells.Append(references);
}

// Collects the reference edges of the whole border of `face`, then returns the candidate faces
// bounded by at least one of them. A face qualifies through a single shared edge and is listed
// once.
void KyrGMLivePatternUtilities::GetReferenceFaceFromSupportFace(
    KyrLiveBody* liveBody, KyrPersistentBody* persistentBody,
    KyrCellManifoldPatternNavigator* navigator, KyrOrxJournalList* journal, KyrFace* face,
    KyrListPtrKyrCell& cells, const KyrListPtrKyrCellManifold& candidates,
    KyrPersistentCellInfra* infrastructure, KyrtfoContext* context) {
  if (!context || !infrastructure || !persistentBody) Invalid(__LINE__);
  // Called only for its check; the body itself is not needed here.
  CheckedBodyOf(infrastructure, persistentBody);
  if (!face || !navigator || !liveBody) return;
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(face, borders);
  KyrListPtrKyrCell references;
  for (KyrEdge* edge : borders) {
    if (!edge) Invalid(__LINE__);
    KyrListPtrKyrCell found;
    GetReferenceEdgeFromEdge(liveBody, persistentBody, navigator, journal, edge, found, candidates,
                             infrastructure, context, -1);
    for (KyrCell* each : found)
      if (references.Locate(each) == 0) references.Append(each);
  }
  // The candidate faces that a reference edge bounds.
  for (KyrCellManifold* candidate : candidates) {
    if (!candidate) Invalid(__LINE__);
    KyrListPtrKyrCellManifold one;
    one.Append(candidate);
    for (KyrFace* represented : InPersistentBody(infrastructure, persistentBody, FacesOf(one))) {
      if (!represented) continue;
      KyrListPtrKyrEdge own;
      KyrGMTessformUtilities::GetBorders(represented, own);
      for (KyrEdge* edge : own) {
        if (references.Locate(static_cast<KyrCell*>(edge)) == 0) continue;
        if (cells.Locate(represented) == 0) cells.Append(represented);
        break;
      }
    }
  }
}

// Filters `faces2` in place, keeping the faces whose normal does not point against that of the
// single face in `faces1`. With any other number of faces in `faces1`, or a null context or body,
// `faces2` stays as it is; the filter itself may empty it.
void KyrGMLivePatternUtilities::FindBestClosureFaces(KyrtfoContext* context, KyrBody* body1,
                                                     const KyrListPtrKyrFace& faces1,
                                                     KyrBody* body2, KyrListPtrKyrFace& faces2) {
  if (faces1.Size() != 1 || !context || !body1 || !body2) return;
  KyrGeoFactory* factory = context->GetFactory(1);
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  KyrToleranceError(tolerance);
  const double resolution = tolerance.GetResolution();
  const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  if (!faces1[1]) Invalid(__LINE__);
  // Each face is oriented by the shell of its own body, so normals from two different bodies can
  // be compared.
  const KyrMathVector reference = ComputeNormalVsShell(faces1[1], body1);
  KyrListPtrKyrFace kept;
  for (KyrFace* face : faces2) {
    if (!face) Invalid(__LINE__);
    // Both normals have unit length, so d is the cosine of their angle. With a resolution of 0.001
    // and an epsilon of 0.000001, d = -0.5 lies below -0.0010005 and drops the face, while 0 or
    // -0.0005 keeps it.
    const double d = reference.Dot(ComputeNormalVsShell(face, body2));
    // A face turned away from the reference face beyond the tolerance is no closure face.
    if (d < -(std::fabs(d) * epsilon + resolution)) continue;
    kept.Append(face);
  }
  faces2 = kept;
}

KyrMathVector KyrGMLivePatternUtilities::ComputeNormalVsShell(KyrFace* face, KyrBody* body) {
  if (!face) Invalid(__LINE__);
  KyrSurParam parameter;
  face->EstimateCenterParam(parameter);
  KyrMathVector normal;
  face->EvalNormal(parameter, normal, 1);
  // The start value is neither 1 nor -1, so the normal is reversed only when a shell is found and
  // reports -1. Without a body or a shell, the face's own normal is returned.
  short orientation = 2;
  if (body && KyrTopTools::GetShell(body, face, &orientation) && orientation == -1)
    normal = -1.0 * normal;
  normal.Normalize();
  return normal;
}

// Goes from the faces around `edge` to their references, on to the images in `instance`, and keeps
// the border edges those images share. Up to one common edge is handed on as it is; more are
// narrowed by what lies outside the pattern. The edges are appended to `edges`.
void KyrGMLivePatternUtilities::GetImageEdgesFromEdge(KyrCellManifoldPatternNavigator* navigator,
                                                      KyrEdge* edge, short instance,
                                                      KyrListPtrKyrEdge& edges) {
  if (!edge || !navigator) Invalid(__LINE__);
  KyrLiveBody* liveBody = navigator->GetLiveBody();
  if (!liveBody || !liveBody->GetBody()) Invalid(__LINE__);
  KyrtfoDataCache* cache = navigator->GetDataCache();
  // Without a data cache each face list is empty, so no common edge is found and `edges` gains
  // nothing.
  auto facesOf = [cache](KyrEdge* e) {
    KyrListPtrKyrFace faces;
    if (cache) cache->GetFaceList(e, faces);
    return faces;
  };
  // The border edges common to the reference images of the faces around the edge; the cell
  // manifolds of the faces outside the pattern are kept aside.
  KyrListPtrKyrCellManifold outside;
  KyrListPtrKyrEdge common;
  for (KyrFace* face : facesOf(edge)) {
    if (!face) Invalid(__LINE__);
    KyrCellManifold* manifold = liveBody->GetCellManifoldFromCell(face);
    KyrCellManifold* reference = nullptr;
    if (manifold) navigator->GetReferenceCellManifold(manifold, reference);
    KyrListPtrKyrEdge borders;
    if (!reference) {
      // The entry may be null when the face has no cell manifold, which is why the loops over
      // `outside` test for it.
      outside.Append(manifold);
    } else {
      KyrListPtrKyrCellManifold images;
      navigator->GetReferenceCellManifoldImages(reference, instance, images);
      KyrGMTessformUtilities::GetBorders(images, borders);
    }
    // A face outside the pattern has empty borders here and so puts no limit on the edges from the
    // other faces.
    if (common.Size() == 0) {
      common = borders;
    } else if (borders.Size() > 0) {
      KyrListPtrKyrEdge both;
      for (KyrEdge* each : common)
        if (borders.Locate(each) != 0) both.Append(each);
      common = both;
    }
  }
  if (common.Size() < 2) {
    edges.Append(common);
    return;
  }
  // Several candidates: those on the borders of the outside cell manifolds decide, else those
  // next to a face outside the pattern (on the outside faces' own surfaces when that narrows).
  KyrListPtrKyrEdge result;
  // An outside face that touches several instances, such as a plate under a row of bosses, borders
  // the image edge as well, which singles it out among the common ones.
  for (KyrCellManifold* manifold : outside) {
    if (!manifold) continue;
    KyrListPtrKyrCellManifold one;
    one.Append(manifold);
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(one, borders);
    for (KyrEdge* each : common)
      if (borders.Locate(each) != 0 && result.Locate(each) == 0) result.Append(each);
  }
  auto outsideFace = [&](KyrFace* face) {
    if (!face) Invalid(__LINE__);
    KyrCellManifold* manifold = liveBody->GetCellManifoldFromCell(face);
    KyrCellManifold* reference = nullptr;
    if (manifold) navigator->GetReferenceCellManifold(manifold, reference);
    return reference == nullptr;
  };
  // This weaker test runs only when the borders decided nothing: any neighbouring face outside the
  // pattern qualifies an edge, whichever cell manifold it belongs to.
  if (outside.Size() > 0 && result.Size() == 0) {
    for (KyrEdge* each : common) {
      if (!each) Invalid(__LINE__);
      for (KyrFace* face : facesOf(each)) {
        if (outsideFace(face)) {
          result.Append(each);
          break;
        }
      }
    }
    if (result.Size() >= 2) {
      KyrListPtrOf<KyrSurface> surfaces;
      for (KyrCellManifold* manifold : outside) {
        if (!manifold) continue;
        KyrListPtrKyrCell cells;
        manifold->GetCells(cells);
        for (KyrCell* cell : cells) {
          auto* face = dynamic_cast<KyrFace*>(cell);
          KyrSurface* surface = face ? face->GetSurface() : nullptr;
          if (surface && surfaces.Locate(surface) == 0) surfaces.Append(surface);
        }
      }
      KyrListPtrKyrEdge onSurfaces;
      for (KyrEdge* each : result) {
        if (!each) Invalid(__LINE__);
        for (KyrFace* face : facesOf(each)) {
          if (!face) Invalid(__LINE__);
          if (surfaces.Locate(face->GetSurface()) != 0) {
            onSurfaces.Append(each);
            break;
          }
        }
      }
      // An empty narrowing is ignored, so the edges found before it survive.
      if (onSurfaces.Size() > 0) result = onSurfaces;
    }
  }
  // With no outside face, or none that helped, the choice stays open and the caller gets each
  // common edge.
  if (result.Size() == 0) result = common;
  edges.Append(result);
}

namespace {
// The instance that holds `face` (-1 for none) and the transformation from it to `instance`.
bool FromInstanceOf(KyrCellManifoldPatternNavigator* navigator, KyrFace* face, short instance,
                    KyrMathTransformation& move) {
  short held = -1;
  // For a face in no instance `move` is left untouched, so callers must test the answer before
  // using it.
  if (!navigator->BelongsToPattern(static_cast<KyrCell*>(face), held)) return false;
  navigator->GetTransformation(held, instance, move);
  return true;
}
}  // namespace

// `face` only tells which instance `body` belongs to; the body is then produced again under the
// move from there to `instance`. A face outside the pattern gives null, so callers have to test
// the result.
KyrBody* KyrGMLivePatternUtilities::GetPatternBodyImage(KyrCellManifoldPatternNavigator* navigator,
                                                        short instance, KyrFace* face,
                                                        KyrBody* body) {
  if (!body || !navigator || !face) Invalid(__LINE__);
  KyrMathTransformation move;
  if (!FromInstanceOf(navigator, face, instance, move)) return nullptr;
  return KyrtfoBodyUtil::CallBodyDatumiser(
      navigator->GetFactory(), navigator->GetSoftwareConfiguration(), body, &move, nullptr);
}

KyrPersistentBody* KyrGMLivePatternUtilities::GetPatternPersistentBodyImage(
    KyrCellManifoldPatternNavigator* navigator, short instance, KyrFace* face,
    KyrPersistentBody* body, KyrtfoPersistentContext& context) {
  if (!body || !navigator || !face) Invalid(__LINE__);
  KyrMathTransformation move;
  if (!FromInstanceOf(navigator, face, instance, move)) return nullptr;
  return KyrtfoBodyUtil::CallBodyDatumiser(navigator->GetFactory(),
                                           navigator->GetSoftwareConfiguration(), body, context,
                                           &move, nullptr, true);
}

void KyrGMLivePatternUtilities::GetPatternTransfoImage(KyrCellManifoldPatternNavigator* navigator,
                                                       short instance,
                                                       const KyrMathTransformation& transformation,
                                                       KyrFace* face,
                                                       KyrMathTransformation& image) {
  if (!navigator || !face) Invalid(__LINE__);
  KyrMathTransformation move;
  // `image` keeps its value when the face is in no instance.
  if (!FromInstanceOf(navigator, face, instance, move)) return;
  KyrMathTransformation back;
  if (!move.Inverse(back)) Invalid(__LINE__);
  // Read from right to left: go back to the instance of `face`, apply the transformation there,
  // return to `instance`. If the move shifts by 10 along x and the transformation turns about the
  // z axis, the image turns about the parallel axis through x = 10: the point (10, 0, 0) goes to
  // the origin, stays there and comes back.
  image = move * transformation * back;
}

namespace {
// The specification hangs on the network group as its manifold attribute. A pattern lacking either
// is refused, so callers may use the result without a null test.
KyrPatternManifoldSpecificationAttribute* SpecificationOf(
    KyrCellManifoldPatternNavigator* navigator) {
  KyrCellManifoldGroup* network = nullptr;
  navigator->GetNetworkGroup(network);
  if (!network) Invalid(__LINE__);
  KyrManifoldAttribute* attribute = network->GetManifoldAttribute();
  KyrPatternManifoldSpecificationAttribute* specification =
      attribute ? attribute->GetAsPatternManifoldSpecificationAttribute() : nullptr;
  if (!specification) Invalid(__LINE__);
  return specification;
}

// Takes `groups` out of the specification; the journal of the change is not kept.
long DeleteGroups(KyrPatternManifoldSpecificationAttribute* specification,
                  const KyrListPtrKyrCellManifoldGroup& groups,
                  KyrSoftwareConfiguration* configuration) {
  // The call may fill this pointer, and this function then owns the journal; deleting a null one
  // does nothing.
  KyrOrxJournalList* journal = nullptr;
  const long status = specification->DeleteRefCMG(groups, configuration, journal);
  delete journal;
  return status;
}

// Takes `references` out of the specification; the pattern's reference attributes follow the
// journal of the change.
long DeleteManifolds(KyrPatternManifoldSpecificationAttribute* specification,
                     KyrCellManifoldPatternNavigator* navigator,
                     const KyrListPtrKyrCellManifold& references,
                     KyrDeclarativeOperatorsBridge* bridge,
                     KyrSoftwareConfiguration* configuration) {
  KyrOrxJournalList* journal = nullptr;
  const long status = specification->DeleteRefCM(references, bridge, configuration, journal);
  if (journal) {
    // The reference attributes have to read the journal before it is deleted; without this step
    // they would not follow the change made to the specification.
    KyrListPtrKyrManifoldAttribute attributes;
    navigator->GetPatternReferenceManifoldAttributes(attributes);
    for (KyrManifoldAttribute* attribute : attributes)
      if (auto* reference = dynamic_cast<KyrPatternReferenceManifoldAttribute*>(attribute))
        reference->UpdateReference(journal);
    delete journal;
  }
  return status;
}
}  // namespace

// Both lists of lost references are gathered before the first deletion, so the searches see the
// pattern unchanged. Of five references, two lost ones are deleted, but if all five are lost the
// test 5 < 5 fails and they stay.
long KyrGMLivePatternUtilities::UpdatePatternReference(KyrCellManifoldPatternNavigator* navigator,
                                                       KyrDeclarativeOperatorsBridge* bridge,
                                                       KyrSoftwareConfiguration* configuration) {
  if (!bridge || !navigator) Invalid(__LINE__);
  KyrPatternManifoldSpecificationAttribute* specification = SpecificationOf(navigator);
  long status = 0;
  // The references that no instance shows any more.
  KyrListPtrKyrCellManifold references, lost;
  navigator->GetReferenceCellManifolds(references);
  for (KyrCellManifold* reference : references) {
    if (!reference || !reference->GetDeclarativeManifold()) Invalid(__LINE__);
    KyrListPtrKyrCellManifold images;
    KyrRawCollint instances;
    navigator->GetReferenceCellManifoldImages(reference, images, instances);
    // The form over every instance also gives the reference's own place (instance -1).
    bool shown = false;
    // Instances of {-1} alone mean that the reference is lost, while {-1, 2} keeps it.
    for (int i = 1; i <= instances.Size(); ++i)
      if (instances[i] >= 0) shown = true;
    if (!shown) lost.Append(reference);
  }
  KyrListPtrKyrCellManifoldGroup groups, lostGroups;
  navigator->GetReferenceCellManifoldGroups(
      groups, KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer());
  for (KyrCellManifoldGroup* group : groups) {
    if (!group) Invalid(__LINE__);
    KyrListPtrKyrCellManifoldGroup images;
    navigator->GetReferenceCellManifoldGroupImages(group, images);
    if (images.Size() == 0) lostGroups.Append(group);
  }
  if (lostGroups.Size() > 0) status = DeleteGroups(specification, lostGroups, configuration);
  // A reference that lost every image stays whole: deleting all of it would leave no pattern.
  if (lost.Size() > 0 && lost.Size() < references.Size())
    status = DeleteManifolds(specification, navigator, lost, bridge, configuration);
  return status;
}

// Handles the patterns of the body one after another. A body without a live body raises an error,
// while one without patterns is left alone and gives 0.
long KyrGMLivePatternUtilities::UpdatePatternReferences(KyrBody* body,
                                                        KyrDeclarativeOperatorsBridge* bridge,
                                                        KyrSoftwareConfiguration* configuration) {
  KyrLiveBody* liveBody = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (!liveBody) Invalid(__LINE__);
  KyrDRepNavigator drep(KyrTopData(), liveBody);
  KyrListPtrKyrCellManifoldPatternNavigator navigators;
  drep.GetCellManifoldPatternNavigators(navigators);
  long status = 0;
  for (KyrCellManifoldPatternNavigator* navigator : navigators) {
    if (!navigator) Invalid(__LINE__);
    status = UpdatePatternReference(navigator, bridge, configuration);
  }
  return status;
}

// Deletes the references exactly as given. The test that spares a pattern's last references sits
// in UpdatePatternReference, so a caller that must keep the pattern alive has to check its list
// first. The navigator is needed to bring the reference attributes up to date.
long KyrGMLivePatternUtilities::DeleteRefCM(KyrPatternManifoldSpecificationAttribute* specification,
                                            KyrCellManifoldPatternNavigator* navigator,
                                            const KyrListPtrKyrCellManifold& references,
                                            KyrDeclarativeOperatorsBridge* bridge,
                                            KyrSoftwareConfiguration* configuration) {
  if (!specification || !navigator) Invalid(__LINE__);
  return DeleteManifolds(specification, navigator, references, bridge, configuration);
}

// The navigator is only tested for null: unlike the deletion of cell manifolds, this one passes no
// journal on to the reference attributes.
long KyrGMLivePatternUtilities::DeleteRefCMG(
    KyrPatternManifoldSpecificationAttribute* specification,
    KyrCellManifoldPatternNavigator* navigator, const KyrListPtrKyrCellManifoldGroup& groups,
    KyrSoftwareConfiguration* configuration) {
  if (!specification || !navigator) Invalid(__LINE__);
  return DeleteGroups(specification, groups, configuration);
}

namespace {
KyrListPtrKyrCellManifold RepresentedBy(KyrDeclarativeManifold* manifold) {
  KyrListPtrKyrCellManifold manifolds;
  manifold->GetCellManifolds(manifolds);
  return manifolds;
}
}  // namespace

// `b` must be the feature seen in `instance`, since the cell manifolds of `a` are carried there.
// The cheap type test comes first and spares the image search when the kinds differ.
bool KyrGMLivePatternUtilities::AreSimilarBoneChamfers(KyrCellManifoldPatternNavigator* navigator,
                                                       short instance, KyrBoneChamfer* a,
                                                       KyrBoneChamfer* b) {
  if (!navigator || !a || !b) Invalid(__LINE__);
  if (a->GetChamferType() != b->GetChamferType()) return false;
  return AreSimilarCellManifoldLists(navigator, instance, RepresentedBy(a), RepresentedBy(b));
}

// Fillet type and radius type must both agree before the cell manifolds are compared; the radius
// values play no part in the answer.
bool KyrGMLivePatternUtilities::AreSimilarBoneFillets(KyrCellManifoldPatternNavigator* navigator,
                                                      short instance, KyrBoneFillet* a,
                                                      KyrBoneFillet* b) {
  if (!navigator || !a || !b) Invalid(__LINE__);
  if (a->GetFilletType() != b->GetFilletType() || a->GetRadiusType() != b->GetRadiusType())
    return false;
  return AreSimilarCellManifoldLists(navigator, instance, RepresentedBy(a), RepresentedBy(b));
}

// A matching draft type and matching cell manifolds suffice; draft angles are not read.
bool KyrGMLivePatternUtilities::AreSimilarDraftManifolds(KyrCellManifoldPatternNavigator* navigator,
                                                         short instance, KyrDraftManifold* a,
                                                         KyrDraftManifold* b) {
  if (!navigator || !a || !b) Invalid(__LINE__);
  if (a->GetDraftType() != b->GetDraftType()) return false;
  return AreSimilarCellManifoldLists(navigator, instance, RepresentedBy(a), RepresentedBy(b));
}

long KyrGMLivePatternUtilities::CheckPatternStructure(KyrCellManifoldGroup* group, int&) {
  // Reading the references walks the whole structure of the pattern.
  KyrCellManifoldPatternNavigator navigator(KyrTopData(), nullptr, group);
  KyrListPtrKyrCellManifold references;
  navigator.GetReferenceCellManifolds(references);
  return 0;
}
