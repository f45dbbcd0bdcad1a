/*
 * Recognises fillet pieces on faces taken one at a time after the plain recogniser has run, then
 * filters, fuses and sorts them by opening angle before they enter the container.
 * RecognizeFilletPieces drives the other methods: the cone filter first, then the fusion of pieces
 * with common tracks, then the checks on wide angles. New pieces are raw pointers held in
 * newPieces until they are accepted or deleted. From step 6 on, `all` points to the same pieces
 * and to the container's, so a deleted piece must leave it too. The configuration level chooses
 * between the older and newer form of many steps.
 */
#include "KyrFilletAdvancedRecognizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathConstants.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopSharpness.h"
#include "KyrVq_NOrx.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrLiveBody.h"
#include "live/KyrRecognizerContext.h"

KYR_DEFINE_POOL(KyrFilletAdvancedRecognizer, kyrorxPoolTEMP, 3)
KYR_DEFINE_AGENT_IDENTITY(KyrFilletAdvancedRecognizer, KyrFilletRecognizer,
                          new KyrFilletAdvancedRecognizer)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrFilletAdvancedRecognizer)

namespace {

constexpr long kFail = static_cast<long>(0x80004005L);
// Half a degree: the angle within which a track edge counts as smooth.
constexpr double kHalfDegree = 0.0087266463;
// The fillet surface, and the procedural surface on two supports that chamfers lie on.
constexpr unsigned kFilletSurfaceType = 0x6060004u;
constexpr unsigned kTwoSupportSurfaceType = 0x6010004u;
constexpr unsigned kDraftSurfaceType = 0x6040004u;

int DebugSwitch(const char* name) {
  // Without the debug support each switch reads as 0, whatever the environment says.
  return KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv(name) : 0;
}

KyrGMLiveFilletRibbonPiece* PieceOf(KyrDRepSeed* seed) {
  return seed ? seed->GetAsFilletRibbonPiece() : nullptr;
}

// A null piece, or one that sets no angle, counts as 0 and so adds nothing when the angles of two
// fused pieces are summed.
double OpeningAngleOf(KyrGMLiveFilletRibbonPiece* piece) {
  double angle = 0.0;
  if (piece) piece->GetOpeningAngle(angle);
  return angle;
}

// The two faces an edge bounds in the body, or the count when it is not two.
int BoundedFaces(KyrEdge* edge, KyrBody& body, KyrFace*& first, KyrFace*& second) {
  // Both outputs are set on every call, to null where a face is missing. For an edge with three or
  // more faces the first two are given, so the returned count must be tested before they are
  // relied on.
  KyrListPtrKyrFace faces;
  TopologicalBasic::GetBnddFaces(edge, &body, faces);
  first = faces.Size() >= 1 ? faces[1] : nullptr;
  second = faces.Size() >= 2 ? faces[2] : nullptr;
  return faces.Size();
}

// Whether the edge is sharp between its two faces (within half a degree).
bool IsSharp(KyrSoftwareConfiguration* configuration, KyrBody& body, KyrEdge* edge) {
  const double angle = kHalfDegree;
  return KyrGMTessformUtilities::GetEdgeContinuity(configuration, &body, edge, &angle) ==
         KyrTopSharpness::kSharp;
}

bool HasTrackEdge(KyrGMLiveFilletRibbonPiece* piece, KyrEdge* edge) {
  KyrListPtrKyrEdge tracks[2];
  if (!piece || !piece->GetTrackEdges(tracks[0], tracks[1])) return false;
  return tracks[0].Locate(edge) != 0 || tracks[1].Locate(edge) != 0;
}

// The distinct cell manifolds of `faces` in the live body, in order, without nulls.
void CellManifoldsOf(KyrLiveBody& liveBody, const KyrListPtrKyrFace& faces,
                     KyrListPtrKyrCellManifold& manifolds) {
  for (KyrFace* face : faces) {
    KyrCellManifold* manifold = face ? liveBody.GetCellManifoldFromCell(face) : nullptr;
    if (manifold && manifolds.Locate(manifold) == 0) manifolds.Append(manifold);
  }
}

// Whether a face of `faces` lies in one of `manifolds` or among either list of `supports`.
bool Touches(KyrLiveBody& liveBody, const KyrListPtrKyrFace& faces,
             const KyrListPtrKyrCellManifold& manifolds, const KyrListPtrKyrFace (&supports)[2]) {
  for (KyrFace* face : faces) {
    KyrCellManifold* manifold = face ? liveBody.GetCellManifoldFromCell(face) : nullptr;
    if ((manifold && manifolds.Locate(manifold) != 0) || supports[0].Locate(face) != 0 ||
        supports[1].Locate(face) != 0)
      return true;
  }
  return false;
}

void ColourFaces(const KyrListPtrKyrDRepSeed& seeds, int red, int green, int blue) {
  KyrListPtrKyrFace faces;
  KyrDRepSeed::GetAllReps(seeds, faces);
  for (KyrFace* face : faces)
    if (KyrOrxObject* impl = face ? face->GetImpl() : nullptr) impl->PutColor(red, green, blue);
}

}  // namespace

KyrFilletAdvancedRecognizer::KyrFilletAdvancedRecognizer()
    : KyrFilletRecognizer("KyrFilletAdvancedRecognizer") {}

KyrFilletAdvancedRecognizer::~KyrFilletAdvancedRecognizer() = default;

void KyrFilletAdvancedRecognizer::RecognizeJointAndDefineType(KyrLiveBody* liveBody,
                                                              KyrGMLiveRibbonSorter& sorter,
                                                              int joint,
                                                              KyrListPtrKyrCellManifold& manifolds,
                                                              KyrListPtrKyrCellManifold& contexts,
                                                              KyrRawCollint& sides) {
  KyrFilletRecognizer::RecognizeJointAndDefineType(liveBody, sorter, joint, manifolds, contexts,
                                                   sides);
}

void KyrFilletAdvancedRecognizer::CleanCachedHVerticesOf(KyrDRepSeed* piece) {
  if (!piece) return;
  // Locate counts from 1 and gives 0 for a piece without cached vertices. The cache is searched by
  // the piece's address, so this must be called before the piece is deleted.
  if (const int rank = _HGeometryPieces.Locate(piece)) CleanHVerticesAtIndex(rank);
}

long KyrFilletAdvancedRecognizer::RecognizeFilletPieces(KyrBody& body, KyrListPtrKyrFace& faces,
                                                        KyrDRepSeedsContainer& container) {
  // 1. The plain recognition; what it finds stays in the container whatever follows.
  if (DebugSwitch("KyrFilletRecognizerOFF") == 0)
    (void)KyrFilletRecognizer::RecognizeFilletPieces(body, faces, container);

  // 2. The level of the run.
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  const int level =
      configuration ? configuration->GetOrxLevel("KyrFilletAdvancedRecognizer_Recognize") : 0;
  // An empty list is a success. It is tested before the manager, so a call without faces does not
  // report a missing manager.
  if (faces.Size() == 0) return 0;

  // 3. What the run needs.
  if (!manager) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  KyrGeoFactory* factory = manager->GetFactory();
  if (!factory) return kFail;
  auto* impl = dynamic_cast<KyrCellManifoldsManagerImpl*>(manager);
  const bool application = manager->IsSHMApplication() || manager->IsCartonApplication() ||
                           (impl != nullptr && impl->IsOrxInternalUse());
  KyrLiveBody* liveBody = KyrLiveBody::GetLiveBody(&body);
  if (!liveBody) return kFail;
  const double lengthTolerance = manager->GetLengthTolerance();
  KyrDeclarativeContext* declarative = GetDeclarativeContext();
  KyrRecognizerContext* recognizer = GetRecognizerContext();
  const double alpha = manager->GetAngleTolerance();
  const bool variableAuthorized = IsVariableFilletAuthorized();

  // 4. Per-face recognition of the faces left.
  KyrListPtrKyrDRepSeed newPieces;
  KyrRawCollint coneIndices;
  for (KyrFace* face : faces) {
    if (!face || !face->GetSurface()) continue;
    unsigned char cone = 0;
    KyrDRepSeed* piece = nullptr;
    // Keeps -1 unless HasMaximumRadius writes a limit; the value is passed on either way, so its
    // answer is not tested.
    double maximumRadius = -1.0;
    HasMaximumRadius(maximumRadius);
    KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(
        &body, factory, configuration, face, lengthTolerance, alpha, recognizer, piece, cone,
        application ? 1 : 0, variableAuthorized ? 1 : 0, maximumRadius);
    if (!piece) continue;
    newPieces.Append(piece);
    // The rank is noted right after the append, so it is the 1-based place of this piece. It stays
    // true only while nothing is removed from newPieces, which is why the nulls are cleared after
    // the filter.
    if (level >= KyrOrxVersionLevel_FilletRecog_ConeFilletFiltering && cone)
      coneIndices.Append(newPieces.Size());
  }

  // 5. The cone filter.
  if (level >= KyrOrxVersionLevel_FilletRecog_ConeFilletFiltering) {
    // The pieces that the container already holds are passed along so that a cone can find its
    // neighbours among them as well as among the new ones.
    KyrListPtrKyrDRepSeed recognised;
    container.GetRecogPrimitives(recognised);
    (void)FilterConeFillets(body, recognised, coneIndices, newPieces);
    newPieces.RemoveNulls();
  }

  // 6. All pieces: the container's, then the new ones.
  KyrListPtrKyrDRepSeed all;
  container.GetRecogPrimitives(all);
  all.Append(newPieces);

  // 7. H-vertices of variable pieces at older levels.
  if (variableAuthorized && level < KyrOrxVersionLevel_FilletRecog_NewHGeometryCreation)
    (void)CreateHVertices(body, all);

  auto deleteAll = [](KyrListPtrKyrDRepSeed& pieces) {
    for (KyrDRepSeed* piece : pieces) delete piece;
    pieces.RemoveAll();
  };
  // 8. A configuration is needed from here on.
  if (!configuration) {
    // Just the new pieces are freed; those of the plain recognition stay in the container.
    deleteAll(newPieces);
    return kFail;
  }

  // 9. Grouping by radius.
  KyrListPtrListPOfKyrDRepSeed groups;
  {
    KyrListPtrKyrCellManifold noManifolds;
    KyrListPtrKyrDRepSeed noSeeds;
    KyrGMLiveRibbonSorter sorter(configuration, factory, &body, nullptr, noManifolds, noSeeds,
                                 liveBody);
    sorter.SetVariableFilletAuthorized(variableAuthorized);
    if (level >= KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision) {
      KyrListPtrListPOfKyrFace groupFaces;
      sorter.PropagateFilletPieces(newPieces, groupFaces, false, true, true, &groups, nullptr,
                                   nullptr, false);
      // The call fills the face lists too, but only the groups are used further on, so these lists
      // are freed at once.
      for (KyrListPtrKyrFace* list : groupFaces) delete list;
    } else {
      sorter.GroupPiecesSharingRadius(newPieces, configuration, &body, lengthTolerance, groups);
    }
  }

  // 10. Fusion of the pieces of a group that share their tracks.
  KyrListPtrKyrDRepSeed sorted, rejected;
  for (KyrListPtrKyrDRepSeed* group : groups) {
    if (!group) continue;
    KyrListPtrKyrDRepSeed merged;
    // An absorbed piece leaves a null in its group and is listed in `merged`. The nulls may travel
    // into `sorted`, where step 13 passes over them.
    GroupPiecesSharingCommonTracks(*liveBody, *group, merged);
    sorted.Append(*group);
    // At older levels an absorbed piece waits in `rejected` and is deleted in step 15. At newer
    // ones it is freed here, so it must first leave both lists and the vertex cache, or a later
    // step would meet a dead pointer.
    if (level < KyrOrxVersionLevel_FilletRecog_MergePieceRobustness) {
      rejected.Append(merged);
    } else {
      for (KyrDRepSeed* piece : merged) {
        all.RemoveValue(piece);
        newPieces.RemoveValue(piece);
        CleanCachedHVerticesOf(piece);
        delete piece;
      }
    }
  }
  // Only the lists are freed; the pieces in them are still held by newPieces.
  for (KyrListPtrKyrDRepSeed* group : groups) delete group;
  groups.RemoveAll();

  // 11. The bitangent maximum.
  double beta = KyrPI - alpha;
  // A maximum from a context replaces the default of pi less the angle tolerance. The declarative
  // context is asked first, and the recognizer only in its absence.
  if (level >= KyrOrxVersionLevel_FeatureRecog_BitangentMaxAngle) {
    if (declarative) {
      declarative->GetBiTangentFilletMaxAngle(beta);
    } else if (recognizer) {
      recognizer->GetBiTangentOpeningAngleMax(beta);
    }
  } else {
    // With an angle tolerance of 0.5 degree the limit is 179.5 degrees, or 169.5 once the
    // ten-degree margin applies.
    if (level >= KyrOrxVersionLevel_GMTessform_BitangentMargin)
      beta = KyrPI - KyrPI * 10.0 / 180.0 - alpha;
    double filletMax = 0.0;
    if (recognizer) recognizer->GetFilletOpeningAngleMax(filletMax);
    // The recognizer's value counts only strictly between the two ends. The initial 0 fails the
    // test, so beta is kept when no value was written.
    if (alpha < filletMax && filletMax < KyrPI - alpha) beta = filletMax;
  }

  // 12. Tri-tangents are authorized in the defeaturing application.
  if (!AreTriTangentsAuthorized() && level >= KyrOrxVersionLevel_FilletRecog_TriTangent &&
      GetDeclarativeApplication() == 6)
    AuthorizeTriTangents(true);
  const bool triTangents = AreTriTangentsAuthorized();

  // 13. Classification by opening angle.
  // The tolerance set has one angle: it serves as the sharp angle as well.
  const double sharp = factory->GetTolerance().GetAngleTolerance();
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // The margin has a part that grows with the larger of the two angles and a fixed part alpha, so
  // it is never smaller than alpha.
  auto margin = [&](double limit, double theta) {
    return relative * std::max(std::fabs(limit), std::fabs(theta)) + alpha;
  };
  KyrListPtrKyrDRepSeed wide, triTangentRange;
  for (KyrDRepSeed* seed : sorted) {
    KyrGMLiveFilletRibbonPiece* piece = PieceOf(seed);
    if (!piece) continue;
    double theta = 0.0;
    if (!piece->GetOpeningAngle(theta)) continue;
    if (!triTangents) {
      // A piece below the limit enters no list, and step 16 accepts whatever is in no list.
      if (theta >= beta) rejected.Append(seed);
    } else if (!declarative && !recognizer) {
      // With no context there are no limits to compare with, so the piece enters no list here and
      // its angle does not stand against it.
      continue;
    } else if (level >= KyrOrxVersionLevel_FilletRecog_TriTangent) {
      double openingMax = KyrPI, triTangentMin = 0.0;
      if (declarative) {
        declarative->GetFilletOpeningAngleMax(openingMax);
        declarative->GetTriTangentFilletMinAngle(triTangentMin);
      } else {
        recognizer->GetFilletOpeningAngleMax(openingMax);
        recognizer->GetTriTangentOpeningAngleMin(triTangentMin);
      }
      // The tests go from the widest angle down, so a piece lands in one list at most. With limits
      // of 180, 170 and 165 degrees and a margin of 0.5, a piece of 180.4 is not rejected but
      // wide, 169.6 is still wide, 168 falls in the tri-tangent range and 165.4 is left as an
      // ordinary fillet.
      if (theta - openingMax > margin(openingMax, theta))
        rejected.Append(seed);
      else if (theta - beta >= -margin(beta, theta))
        wide.Append(seed);
      else if (theta - triTangentMin > margin(triTangentMin, theta))
        triTangentRange.Append(seed);
    } else {
      const double openingMax = KyrPI + sharp / 800.0;
      // With an angle tolerance of 0.5 degree the tri-tangent range begins above 173.5 degrees.
      // The comparisons at this level are exact and use no margin.
      const double triTangentMin = KyrPI - 13.0 * alpha;
      if (openingMax != 0.0 && theta > openingMax)
        rejected.Append(seed);
      else if (theta >= beta)
        wide.Append(seed);
      else if (triTangentMin != 0.0 && theta > triTangentMin)
        triTangentRange.Append(seed);
    }
  }

  // 14. Debug dump.
  if (KyrVq_NOrx::GetDebug("FilletRecognition", "", 0)) SaveFilletFaces(body, newPieces, rejected);

  // 15. Rejection.
  for (int i = 1; i <= newPieces.Size(); ++i) {
    KyrDRepSeed* seed = newPieces[i];
    if (!seed) continue;
    if (rejected.Locate(seed) != 0) {
      all.RemoveValue(seed);
      CleanCachedHVerticesOf(seed);
      delete seed;
      // The slot is nulled and not removed, because this loop and the next one walk the list by
      // index.
      newPieces[i] = nullptr;
    } else if (level >= KyrOrxVersionLevel_FilletRecog_VariableRobustness1) {
      KyrListPtrKyrFace rep;
      seed->GetRep(rep);
      // A kept piece that covers several faces, such as a fused one, loses its cached vertices
      // while the piece itself stays.
      if (rep.Size() > 1) CleanCachedHVerticesOf(seed);
    }
  }

  // 16. Confirmation and acceptance.
  auto drop = [&](KyrDRepSeed* seed) {
    CleanCachedHVerticesOf(seed);
    all.RemoveValue(seed);
    delete seed;
  };
  for (int i = 1; i <= newPieces.Size(); ++i) {
    KyrDRepSeed* seed = newPieces[i];
    if (!seed) continue;
    // The slot is cleared before the decision. From here on the piece either enters the container
    // or is dropped, and newPieces must not keep a second hold on it.
    newPieces[i] = nullptr;
    KyrGMLiveFilletRibbonPiece* piece = PieceOf(seed);
    if (wide.Locate(seed) != 0) {
      if (!triTangents || !piece) {
        drop(seed);
        continue;
      }
      // A wide piece of constant radius goes straight to the geometric test. A variable one must
      // first prove to be surrounded by bitangent fillets, and even then it has to pass the same
      // test.
      bool surrounded = false;
      if (piece->IsVariable() && level >= KyrOrxVersionLevel_FilletRecog_VariableTriTangent)
        surrounded = IsVariableTritangentSurroundedByBitangents(all, body, piece);
      if ((piece->IsConstant() && level >= KyrOrxVersionLevel_FilletRecog_TriTangent) ||
          surrounded) {
        if (GeometricTriTangencyRecognition(all, body, piece, beta))
          container.AddRecogPrimitive(seed);
        else
          drop(seed);
      } else {
        drop(seed);
      }
    } else if (triTangentRange.Locate(seed) != 0) {
      // In this range the answer of the test does not decide: the piece is accepted either way,
      // whereas a wide piece is dropped when the test fails.
      if (triTangents && piece && piece->IsConstant() &&
          level >= KyrOrxVersionLevel_FilletRecog_TriTangent)
        (void)GeometricTriTangencyRecognition(all, body, piece, beta);
      container.AddRecogPrimitive(seed);
    } else {
      container.AddRecogPrimitive(seed);
    }
  }
  return 0;
}

// Judges the pieces flagged as cones in two stages. The surface types decide at once where they
// can; otherwise the piece needs one smooth track edge in common with a neighbouring fillet piece.
// A refused piece is deleted and its slot set to null, which keeps the other ranks in coneIndices
// valid.
long KyrFilletAdvancedRecognizer::FilterConeFillets(KyrBody& body,
                                                    KyrListPtrKyrDRepSeed& recognised,
                                                    KyrRawCollint& coneIndices,
                                                    KyrListPtrKyrDRepSeed& newPieces) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (!configuration || !factory) return kFail;
  const bool noSurfaceTest = DebugSwitch("FilletRecog_DisableConeLogicalFilter") != 0;
  auto remove = [&](int index) {
    delete newPieces[index];
    newPieces[index] = nullptr;
  };
  for (int c = 1; c <= coneIndices.Size(); ++c) {
    const int index = coneIndices[c];
    if (index < 1 || index > newPieces.Size()) continue;
    KyrDRepSeed* seed = newPieces[index];
    if (!seed) continue;
    KyrListPtrKyrFace rep;
    seed->GetRep(rep);

    // The surfaces of the piece's faces: a fillet surface backs it, a draft surface or a
    // surface on two supports rejects it.
    if (!noSurfaceTest) {
      bool rejectedBySurface = false, backed = false;
      for (KyrFace* face : rep) {
        KyrSurface* surface = face ? face->GetSurface() : nullptr;
        // An offset surface does not show the type of what it was offset from, so its reference
        // surface is tested in its place. One level of offset is unwrapped.
        if (auto* offset = dynamic_cast<KyrOffsetSurface*>(surface))
          surface = offset->GetReferenceSurface();
        if (!surface) continue;
        if (surface->IsATypeOf(kDraftSurfaceType) || surface->IsATypeOf(kTwoSupportSurfaceType)) {
          // One such face is enough to refuse the piece, even when an earlier face has already
          // backed it, and so the search stops here.
          rejectedBySurface = true;
          break;
        }
        if (surface->IsATypeOf(kFilletSurfaceType)) backed = true;
      }
      if (rejectedBySurface) {
        remove(index);
        continue;
      }
      if (backed) continue;
    }

    // The track test: a smooth track edge shared as a track by a neighbouring fillet piece.
    KyrGMLiveFilletRibbonPiece* piece = PieceOf(seed);
    // A piece that is not a ribbon piece has no tracks to test and is kept as it is.
    if (!piece) continue;
    KyrListPtrKyrEdge tracks[2];
    piece->GetTrackEdges(tracks[0], tracks[1]);
    bool keep = false;
    for (int side = 0; side < 2 && !keep; ++side) {
      for (KyrEdge* edge : tracks[side]) {
        KyrFace *first = nullptr, *second = nullptr;
        // A track edge that does not bound exactly two faces ends the whole filter, not just this
        // piece. Removals made so far stand, the remaining cones stay untested, and the caller
        // carries on with the list as it is.
        if (BoundedFaces(edge, body, first, second) != 2) return kFail;
        KyrFace* own = second;
        KyrFace* neighbour = first;
        if (rep.Locate(first) != 0) {
          own = first;
          neighbour = second;
        }
        if (!own || !neighbour || IsSharp(configuration, body, edge)) continue;
        // New pieces are searched before the recognised ones. A cone removed earlier in this loop
        // can no longer back a later one, so the result may depend on the order of the ranks.
        KyrDRepSeed* other = KyrDRepSeed::Locate(neighbour, newPieces);
        if (!other) other = KyrDRepSeed::Locate(neighbour, recognised);
        // A smooth edge is not proof enough: it must be a track of the neighbouring piece too, and
        // not just one of its end edges.
        if (HasTrackEdge(PieceOf(other), edge)) {
          keep = true;
          break;
        }
      }
    }
    // No track edge on either side found a partner, so the surface test being neutral is not
    // enough to keep the cone.
    if (!keep) remove(index);
  }
  return 0;
}

// Holds when each face met across the border, supports aside, belongs to a fillet piece that is
// not tri-tangent and has the opposite convexity. A sharp border edge, a neighbour outside the
// known pieces or the lack of any such neighbour gives false.
bool KyrFilletAdvancedRecognizer::IsVariableTritangentSurroundedByBitangents(
    KyrListPtrKyrDRepSeed& all, KyrBody& body, KyrGMLiveFilletRibbonPiece* piece) {
  if (!piece) return false;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrListPtrKyrFace rep;
  piece->GetRep(rep);
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(rep, borders, nullptr, 0, nullptr);
  KyrListPtrKyrFace neighbours;
  for (KyrEdge* edge : borders) {
    if (!edge) continue;
    KyrFace *first = nullptr, *second = nullptr;
    // Free edges and edges with more than two faces do not name a single neighbour, so they are
    // passed over without failing the test.
    if (BoundedFaces(edge, body, first, second) != 2 || !first || !second) continue;
    if (IsSharp(configuration, body, edge)) return false;
    if (rep.Locate(first) != 0)
      neighbours.Append(second);
    else if (rep.Locate(second) != 0)
      neighbours.Append(first);
  }
  KyrListPtrKyrFace supports[2];
  piece->GetSupportFaces(supports[0], supports[1]);
  // The supports touch the piece along its tracks but are not fillets around it; left in the list,
  // a plain support face would make the test below fail.
  for (int side = 0; side < 2; ++side)
    for (KyrFace* support : supports[side]) neighbours.RemoveValue(support);
  if (neighbours.Size() == 0) return false;
  const short convexity = piece->GetConvexity(&body);
  for (KyrFace* face : neighbours) {
    KyrGMLiveFilletRibbonPiece* other = PieceOf(KyrDRepSeed::Locate(face, all));
    if (!other || other->IsTriTangent()) return false;
    const short otherConvexity = other->GetConvexity(&body);
    // The signs must be opposite: 1 against -1 passes, 1 against 1 fails, and a 0 on either side
    // fails as well.
    if (!((convexity == 1 && otherConvexity == -1) || (convexity == -1 && otherConvexity == 1)))
      return false;
  }
  return true;
}

// Paints the result for the debug dump: the body green, accepted pieces red, pieces that are not
// ribbon pieces yellow and refused ones dark red. The body is painted before the faces so that
// their own colours come after it. The call has to precede the rejection step, which deletes the
// refused pieces.
void KyrFilletAdvancedRecognizer::SaveFilletFaces(KyrBody& body, KyrListPtrKyrDRepSeed& pieces,
                                                  KyrListPtrKyrDRepSeed& rejected) {
  if (KyrOrxObject* impl = body.GetImpl()) impl->PutColor(0, 15, 0);
  KyrListPtrKyrDRepSeed accepted, refused, others;
  for (KyrDRepSeed* seed : pieces) {
    if (!seed) continue;
    if (!PieceOf(seed))
      others.Append(seed);
    else if (rejected.Locate(seed) != 0)
      refused.Append(seed);
    else
      accepted.Append(seed);
  }
  ColourFaces(accepted, 15, 0, 0);
  ColourFaces(others, 15, 15, 0);
  ColourFaces(refused, 7, 0, 0);
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("FilletRecognition_FilletFaces", "", 0))
    dump->Save(&body, nullptr, "", 1);
}

// Fuses the pieces of one radius group in place. An absorbed piece is moved to `merged` and its
// slot becomes null, so it can neither be absorbed again nor absorb another; the caller decides
// when it is deleted.
void KyrFilletAdvancedRecognizer::GroupPiecesSharingCommonTracks(KyrLiveBody& liveBody,
                                                                 KyrListPtrKyrDRepSeed& group,
                                                                 KyrListPtrKyrDRepSeed& merged) {
  const int n = group.Size();
  for (int i = 1; i <= n; ++i) {
    KyrGMLiveFilletRibbonPiece* p = PieceOf(group[i]);
    if (!p) continue;
    // P's faces, supports and cell manifolds as they are before it absorbs anything.
    KyrListPtrKyrFace supportsP[2], facesP;
    p->GetSupportFaces(supportsP[0], supportsP[1]);
    p->GetRep(facesP);
    KyrListPtrKyrCellManifold manifoldsP;
    CellManifoldsOf(liveBody, facesP, manifoldsP);
    // The inner loop covers the whole group and not just the pieces after i, so p can also absorb
    // an earlier piece that did not take p itself.
    for (int j = 1; j <= n; ++j) {
      if (j == i) continue;
      KyrGMLiveFilletRibbonPiece* q = PieceOf(group[j]);
      if (!q) continue;
      KyrListPtrKyrFace facesQ, supportsQ[2];
      q->GetRep(facesQ);
      // Contact must hold in both directions: q's faces against p's manifolds and supports here,
      // and p's faces against q's below.
      if (!Touches(liveBody, facesQ, manifoldsP, supportsP)) continue;
      KyrListPtrKyrCellManifold manifoldsQ;
      CellManifoldsOf(liveBody, facesQ, manifoldsQ);
      q->GetSupportFaces(supportsQ[0], supportsQ[1]);
      if (!Touches(liveBody, facesP, manifoldsQ, supportsQ)) continue;
      // Both angles are read before the fusion, which rewrites the two pieces.
      const double thetaP = OpeningAngleOf(p), thetaQ = OpeningAngleOf(q);
      bool shared = false;
      if (!MergePiecesUsingCommonTracks(*p, *q, shared)) continue;
      // Pieces of 90 and 60 degrees give 90 when they shared a track and 150 when they did not.
      p->SetOpeningAngle(shared ? std::max(thetaP, thetaQ) : thetaP + thetaQ);
      if (merged.Locate(group[j]) == 0) merged.Append(group[j]);
      group[j] = nullptr;
    }
  }
}

// On success both pieces receive the same faces and supports, so the caller may keep either one.
// When it returns false, faces, supports and edges are as before, though the both-sides flags may
// have been set.
bool KyrFilletAdvancedRecognizer::MergePiecesUsingCommonTracks(KyrGMLiveFilletRibbonPiece& a,
                                                               KyrGMLiveFilletRibbonPiece& b,
                                                               bool& shared) {
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  if (!manager) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrGeoFactory* factory = manager->GetFactory();
  KyrSoftwareConfiguration* configuration = manager->GetConfig();
  KyrBody* body = manager->GetOutputBody();
  if (!factory || !configuration || !body) return false;
  const int level = configuration->GetOrxLevel("KyrFilletAdvancedRecognizer_MergePieces");
  shared = false;

  // The side of each piece's supports on which the other's faces lie; faces met on both sides
  // mark both pieces.
  KyrListPtrKyrFace facesA, facesB, supportsA[2], supportsB[2];
  a.GetRep(facesA);
  b.GetRep(facesB);
  a.GetSupportFaces(supportsA[0], supportsA[1]);
  b.GetSupportFaces(supportsB[0], supportsB[1]);
  // Gives the side of the first face found among the supports, or -1 when none is. The break stops
  // at the first matching side, so a face listed on both counts for side 0.
  auto sideMet = [&](const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace(&supports)[2]) {
    int side = -1;
    for (KyrFace* face : faces) {
      for (int s = 0; s < 2; ++s) {
        if (supports[s].Locate(face) == 0) continue;
        if (side == -1) {
          side = s;
        } else if (side != s) {
          a.FlagAsSharingBothSides();
          b.FlagAsSharingBothSides();
        }
        break;
      }
    }
    return side;
  };
  const int sideA = sideMet(facesB, supportsA);
  const int sideB = sideMet(facesA, supportsB);
  // Each piece must lie on the supports of the other. Contact seen from one side alone is not a
  // common track, and nothing is fused.
  if (sideA == -1 || sideB == -1) return false;

  KyrListPtrKyrFace fused(facesA);
  fused.Append(facesB);
  KyrListPtrKyrEdge tracksA[2], tracksB[2], edgesA, edgesB;
  a.GetTrackEdges(tracksA[0], tracksA[1]);
  b.GetTrackEdges(tracksB[0], tracksB[1]);
  a.GetEdges(edgesA);
  b.GetEdges(edgesB);
  KyrListPtrKyrEdge tracks[2];
  for (int s = 0; s < 2; ++s) {
    tracks[s] = tracksA[s];
    tracks[s].Append(tracksB[s]);
  }
  // The edges are joined without repeats, unlike the tracks above, which are simply appended side
  // by side.
  KyrListPtrKyrEdge edges;
  for (const KyrListPtrKyrEdge* list : {&edgesA, &edgesB})
    for (KyrEdge* edge : *list)
      if (edges.Locate(edge) == 0) edges.Append(edge);
  KyrListPtrKyrFace newSupports[2];

  // Each piece gives up the side that faces the other and keeps its far one: if B lies on side 0
  // of A, A's side 1 becomes the first support list. When both sides are shared there is no far
  // side, and the new support lists stay empty.
  if (!a.IsSharingBothSides() && !b.IsSharingBothSides()) {
    newSupports[0] = supportsA[1 - sideA];
    newSupports[1] = supportsB[1 - sideB];
    if (level >= KyrOrxVersionLevel_GMTessform_MergedPieceTracks) {
      // Copies, since faces are taken out of them below while the original support lists must stay
      // whole.
      KyrListPtrKyrFace nearA(supportsA[sideA]), nearB(supportsB[sideB]);
      KyrListPtrKyrFace common;
      for (KyrFace* face : nearA)
        if (nearB.Locate(face) != 0 && common.Locate(face) == 0) common.Append(face);
      if (level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody && common.Size() > 0) {
        // A common near support goes to the piece it shares the longer boundary with.
        KyrListPtrListPOfKyrFace skins;
        TopologicalBasic::GetSmoothSkins(configuration, factory, common, body, skins);
        for (KyrListPtrKyrFace* skin : skins) {
          if (!skin) continue;
          KyrListPtrKyrEdge alongA, alongB;
          KyrGMTessformUtilities::GetCommonBoundingEdges(facesA, *skin, alongA);
          KyrGMTessformUtilities::GetCommonBoundingEdges(facesB, *skin, alongB);
          const double lengthA = KyrGMTessformUtilities::ComputeEdgeLength(alongA, configuration);
          const double lengthB = KyrGMTessformUtilities::ComputeEdgeLength(alongB, configuration);
          // With 5 units of boundary along A and 2 along B, the skin is taken out of B's list and
          // stays with A. Equal lengths leave it in both.
          KyrListPtrKyrFace* from = lengthA > lengthB   ? &nearB
                                    : lengthB > lengthA ? &nearA
                                                        : nullptr;
          if (from)
            for (KyrFace* face : *skin) from->RemoveValue(face);
        }
        for (KyrListPtrKyrFace* skin : skins) delete skin;
      }
      int appended = 0;
      // A's remaining near faces join B's far side, and B's join A's. A near face that is part of
      // the fused piece is left out, because a piece cannot be its own support.
      for (KyrFace* face : nearA)
        if (fused.Locate(face) == 0) {
          newSupports[1].Append(face);
          ++appended;
        }
      for (KyrFace* face : nearB)
        if (fused.Locate(face) == 0) {
          newSupports[0].Append(face);
          ++appended;
        }
      // `shared` can become true only here. When no near support is left it stays false, and
      // GroupPiecesSharingCommonTracks then sums the two angles.
      if (appended > 0) {
        // Edges common to one of A's lists and one of B's: the pieces shared a track.
        KyrListPtrKyrEdge listsA[3], listsB[3];
        a.GetTrackEdges(listsA[0], listsA[1]);
        b.GetTrackEdges(listsB[0], listsB[1]);
        a.GetEdges(listsA[2]);
        b.GetEdges(listsB[2]);
        for (const KyrListPtrKyrEdge& first : listsA)
          for (const KyrListPtrKyrEdge& second : listsB)
            for (KyrEdge* edge : first)
              if (second.Locate(edge) != 0) shared = true;
      }
    }
  }

  a.SetRepAndSupports(fused, newSupports[0], newSupports[1]);
  b.SetRepAndSupports(fused, newSupports[0], newSupports[1]);
  if (level >= KyrOrxVersionLevel_GMTessform_MergedPieceTracks) {
    // Tracks and edges are written after the search for a shared track, which still needs the
    // separate lists of both pieces.
    a.SetTrackEdges(tracks[0], tracks[1]);
    b.SetTrackEdges(tracks[0], tracks[1]);
    a.SetEdges(edges);
    b.SetEdges(edges);
  }
  // When the two types differ, neither describes the fused piece, so both fall back to 0. The
  // signature and the radius kind below follow the same rule.
  if (a.GetFilletType() != b.GetFilletType()) {
    a.SetFilletType(0);
    b.SetFilletType(0);
  }
  if (a.GetSignature() != b.GetSignature()) {
    a.SetSignature(0);
    b.SetSignature(0);
  }
  if (level >= KyrOrxVersionLevel_FilletRecog_BoneSupportSiding) {
    KyrGMLiveFilletRadiusData radiiA, radiiB;
    a.GetRadiusData(radiiA);
    b.GetRadiusData(radiiB);
    KyrIsoParameter kindA = KyrIsoParameterNone, kindB = KyrIsoParameterNone;
    radiiA.GetKind(kindA);
    radiiB.GetKind(kindB);
    if (kindA != kindB) {
      a.SetRadiusKind(KyrIsoParameterNone);
      b.SetRadiusKind(KyrIsoParameterNone);
    }
  }
  return true;
}

// Works on a copy of the list, so the caller's list keeps all its entries. The fusion shows in the
// pieces themselves, and an absorbed one is taken out of the copy without being deleted.
void KyrFilletAdvancedRecognizer::MergePieces(KyrListPtrKyrDRepSeed& pieces) {
  const int n = pieces.Size();
  if (n < 2) return;
  KyrListPtrKyrDRepSeed work(pieces);
  int passes = 0;
  int removed = 1;
  // A pass that removes nothing ends the loop. Every other pass shortens the list, and the bound
  // on the passes is a second stop.
  while (work.Size() > 0 && removed > 0 && passes <= n) {
    ++passes;
    const int count = work.Size();
    for (int i = 1; i <= count; ++i) {
      KyrGMLiveFilletRibbonPiece* p = PieceOf(work[i]);
      if (!p) continue;
      for (int j = i + 1; j <= count; ++j) {
        KyrGMLiveFilletRibbonPiece* q = PieceOf(work[j]);
        if (!q) continue;
        bool shared = false;
        if (MergePiecesUsingCommonTracks(*p, *q, shared)) {
          work[j] = nullptr;
          // A piece absorbs one partner in a pass and meets the next one in a later pass, with its
          // enlarged faces and supports. If the first of three pieces can take both others, it
          // absorbs the second in pass one and the third in pass two, and pass three finds nothing
          // to remove.
          break;
        }
      }
    }
    removed = work.RemoveNulls();
  }
}
