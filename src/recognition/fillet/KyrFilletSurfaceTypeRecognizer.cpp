/*
 * Turns faces lying on fillet surfaces, or on offsets of them, into ribbon pieces for the seed
 * container. Run fixes its flags once, then visits the faces by list position; RecognizeFace
 * classifies the section, gathers supports, fills the radius data and hands over the piece. Faces
 * refused for their radius or their closed shape go to the excluded list. The closed-bone rule
 * blanks slots of faces_ while Run is still looping over them, so positions must stay stable.
 * Supports, tri-tangency and variable radius must be worked out in that order, because each step
 * receives what the earlier ones produced.
 */
#include "KyrFilletSurfaceTypeRecognizer.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrRecognizerContext.h"

namespace {

// Results are compared with 0 and not tested for sign, which matters because this value is
// positive where long has 64 bits.
constexpr long kFail = static_cast<long>(0x80004005);
constexpr unsigned kFilletType = 0x6060004;
constexpr unsigned kOffsetType = 0x6080004;
constexpr unsigned kCylinderType = 0x6051005;
constexpr unsigned kTorusType = 0x6054005;
constexpr int kDefeaturing = 6;
constexpr int kTriTangentSection = 2;
// The longest run of faces the closed-bone walk follows.
constexpr int kClosedBoneWalkLimit = 100;

// A switch reads as 0, meaning off, whenever debugging is unavailable, so the environment cannot
// change a run outside debugging.
int DebugSwitch(const char* name) {
  return KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv(name) : 0;
}

// Null and surfaces of another type both give nullptr, so a caller can pass GetReferenceSurface()
// straight in and test the result once.
KyrFilletSurface* AsFillet(KyrSurface* surface) {
  if (!surface || !surface->IsATypeOf(kFilletType)) return nullptr;
  return dynamic_cast<KyrFilletSurface*>(surface);
}

KyrOffsetSurface* AsOffset(KyrSurface* surface) {
  if (!surface || !surface->IsATypeOf(kOffsetType)) return nullptr;
  return dynamic_cast<KyrOffsetSurface*>(surface);
}

}  // namespace

// The flags a run computes once from the application, the level and the switches.
struct KyrFilletSurfaceTypeRecognizer::RunFlags {
  int level = 0;
  bool triTangentEnabled = false;
  bool triTangentVariableAuthorized = false;
  bool robust1 = false;
  bool robust3 = false;
};

KyrFilletSurfaceTypeRecognizer::KyrFilletSurfaceTypeRecognizer(
    KyrSoftwareConfiguration* configuration, KyrBody* body, const KyrListPtrKyrFace& faces,
    const KyrTolerance* tolerance, KyrRecognizerContext* context, KyrDRepSeedsContainer* seeds,
    KyrListPtrKyrFace* excludedFaces)
    : configuration_(configuration),
      body_(body),
      seeds_(seeds),
      tolerance_(tolerance),
      context_(context),
      faces_(faces),
      excludedFaces_(excludedFaces) {
  // Paired with the Release in the destructor; copying is deleted, so the count stays balanced.
  if (configuration_) configuration_->AddRef();
}

KyrFilletSurfaceTypeRecognizer::~KyrFilletSurfaceTypeRecognizer() {
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
}

int KyrFilletSurfaceTypeRecognizer::Level() const {
  // With no configuration the level is 0, which keeps steps gated on a positive level switched
  // off.
  return configuration_ ? configuration_->GetOrxLevel("KyrFilletSurfaceTypeRecognizer") : 0;
}

long KyrFilletSurfaceTypeRecognizer::Run() {
  RunFlags flags;
  flags.level = Level();
  if (!body_ || !KyrLiveBody::GetLiveBody(body_) || !body_->GetFactory()) return kFail;
  // Nothing is recognised without the run's tolerance object, seed container and excluded list.
  if (!tolerance_ || !seeds_ || !excludedFaces_) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }

  const int disableAll = DebugSwitch("FilletRecog_DisableLogicalRecog");
  disableTriTangent_ = DebugSwitch("FilletRecog_DisableTriTgtLogicalRecog");
  const int triTangentVariable = DebugSwitch("TriTgtVariableRadiusAuthorized");
  // Leaving here reports success with the seed container and the excluded list untouched.
  if (disableAll) return 0;

  const bool defeaturing = declarativeApplication_ == kDefeaturing;
  flags.triTangentEnabled =
      defeaturing && flags.level >= KyrOrxVersionLevel_FilletRecog_TriTangent;
  // Either the debug switch or full tri-tangent support lets a tri-tangent face of variable radius
  // through; without both, RecognizeFace excludes it.
  flags.triTangentVariableAuthorized = triTangentVariable != 0 || flags.triTangentEnabled;
  flags.robust1 =
      defeaturing && flags.level >= KyrOrxVersionLevel_FilletRecog_LogicalTritangentRobustness;
  flags.robust3 =
      defeaturing && flags.level >= KyrOrxVersionLevel_FilletRecog_LogicalTritangentRobustness3;

  const int count = faces_.Size();
  // Lists count from 1. The null test is needed because a closed bone found at one position blanks
  // its other members further along, and they must not be recognised again.
  for (int i = 1; i <= count; ++i) {
    if (faces_[i]) RecognizeFace(i, flags);
  }
  return 0;
}

// One face: from its surface to a piece in the container, an exclusion, or nothing.
void KyrFilletSurfaceTypeRecognizer::RecognizeFace(int position, const RunFlags& flags) {
  KyrFace* face = faces_[position];
  const int level = flags.level;
  KyrListPtrKyrFace seedFaces;
  seedFaces.Append(face);
  KyrSurface* surface = face->GetSurface();
  if (!surface) return;

  KyrFilletSurface* fillet = AsFillet(surface);
  KyrOffsetSurface* offset = nullptr;
  if (!fillet) {
    // For an offset face the fillet is the surface it was offset from, so section, supports and
    // convexity are read there. The lookup goes one level deep: an offset of an offset is left
    // alone.
    offset = AsOffset(surface);
    if (!offset) return;
    fillet = AsFillet(offset->GetReferenceSurface());
    if (!fillet) return;
  }
  auto exclude = [&] { excludedFaces_->Append(face); };

  int maxSupports = 2;
  double correction = 0.0;
  double radius = 0.0;
  bool constant = fillet->IsConstantRadius();
  bool triTangent = false;
  bool variable = false;
  const KyrFilletSection* section = fillet->GetSection();

  if (section) {
    if (section->GetSectionKind() == kTriTangentSection) {
      // A tri-tangent section counts as constant when the face's surface has a cylinder or torus
      // as canonical form. The radius is taken from the face's own surface, offset included, so no
      // offset correction is added to it later.
      KyrSurface* canonical = surface->GetCanonicalSurface();
      if (canonical && canonical->IsATypeOf(kCylinderType)) {
        if (auto* cylinder = dynamic_cast<KyrCylinderSurface*>(canonical)) {
          radius = cylinder->GetRadius();
          constant = true;
        }
      } else if (canonical && canonical->IsATypeOf(kTorusType)) {
        if (auto* torus = dynamic_cast<KyrTorusSurface*>(canonical)) {
          radius = torus->GetMinorRadius();
          constant = true;
        }
      }
      if (!constant && !flags.triTangentVariableAuthorized) return exclude();
      triTangent = true;
      maxSupports = 3;
      // This is set even when the radius was found constant, so with tri-tangent support enabled
      // such a face skips the SetConstantRadius branch below.
      variable = flags.triTangentEnabled;
    }
    // Section kind 0 is variable at every level. Kinds 6 and 3 each need their own level, and on
    // an offset face they also need the offset robustness level. For example, kind 3 on an offset
    // stays non-variable below that level, even if the bitangent-circle level is reached.
    if (!constant && !triTangent && variableFilletAuthorized_) {
      const int kind = section->GetSectionKind();
      variable = kind == 0;
      if (kind != 0 &&
          level >= KyrOrxVersionLevel_FilletSurfaceTypeRecognizer_GetSpineCurveLimitParam) {
        if (offset && level < KyrOrxVersionLevel_FilletRecog_LogicalOffsetRobustness) {
          variable = false;
        } else {
          variable = kind == 6;
          if (!variable && level >= KyrOrxVersionLevel_FilletRecog_BitangentCircleFilletAsVariable) {
            variable = kind == 3;
          }
        }
      }
    }
  }

  // The sign follows the convexity. With an offset of 2 and a convexity of 1 the correction is -2,
  // so a fillet radius of 10 becomes 8; with a convexity of -1 it becomes 12.
  if (offset) correction = offset->GetOffsetValue() * -fillet->GetConvexity();
  if (!triTangent && constant) radius = fillet->GetRadius() + correction;

  const int supportCount = fillet->GetNumberOfSupports();
  // A face with fewer than two supports, or more than its section allows (two, or three when
  // tri-tangent), is dropped without being excluded.
  if (supportCount <= 1 || supportCount > maxSupports) return;
  if (!constant && !variable && !triTangent) return;

  int direction = KyrGMLiveFilletUtilities::GetCircularIsopar(face, nullptr);
  // 1 and 2 are the usable iso-parameter directions. When the face gives neither, newer levels ask
  // the underlying fillet surface instead.
  if (level >= KyrOrxVersionLevel_FilletRecog_LogicalOffsetRobustness && direction != 1 &&
      direction != 2) {
    direction = KyrGMLiveFilletUtilities::GetCircularIsopar(fillet, nullptr);
  }
  KyrGMLiveFilletRadiusData radii(static_cast<KyrIsoParameter>(direction));

  const double resolution = tolerance_->GetResolution();
  if (context_) {
    double minimum = 0.0, maximum = 0.0;
    const bool hasMin = context_->GetFilletRadiusMin(minimum);
    const bool hasMax = context_->GetFilletRadiusMax(maximum);
    // Each bound is widened by the resolution, and a missing bound sets no limit. With a maximum
    // of 10 and a resolution of 0.001, 10.0005 passes and 10.002 does not. Variable and
    // tri-tangent faces are exempt, since `radius` may still be 0 for them.
    const bool inRange =
        (!hasMin || minimum - resolution <= radius) && (!hasMax || radius <= maximum + resolution);
    if (!inRange && !variable && !triTangent) return exclude();
  }

  KyrListPtrKyrFace supports[2];
  if (offset) {
    ComputeOffsetSupportFaces(face, fillet, offset, triTangent, supports);
  } else {
    ComputeSupportFaces(face, fillet, triTangent, supports);
  }
  // A variable face with no support on either side gives no piece. Tri-tangent faces get past this
  // under robust1, because the tri-tangency step below also receives the support lists.
  if (variable && supports[0].Size() == 0 && supports[1].Size() == 0 &&
      (!triTangent || !flags.robust1)) {
    return;
  }

  KyrGMTessformUtilities utilities(configuration_);
  radii.SetThreeSided(utilities.IsThreeSidedFace(face, body_, nullptr));
  double openingAngle = 0.0;
  const double* optional = nullptr;

  // Under robust3 this step also sees faces not classed as tri-tangent. It takes the three
  // classification flags by reference, so the tests after it must read their updated values. A
  // failure ends the face only if it is tri-tangent afterwards.
  if (flags.robust3 || (flags.triTangentEnabled && triTangent)) {
    const long result = RecognizeLogicalTriTangency(face, correction, direction, supports,
                                                    triTangent, constant, variable, radius,
                                                    openingAngle, radii);
    if (result != 0 && triTangent) return;
    optional = &openingAngle;
  }

  // A face that is both variable and tri-tangent matches neither branch and keeps the radius data
  // as the tri-tangency step left it.
  if (!variable) {
    radii.SetConstantRadius(radius);
  } else if (!triTangent) {
    KyrCurve* spine = nullptr;
    const long result = AnalyzeVariableRadius(face, fillet, offset, supports, correction,
                                              direction, radii, spine, openingAngle);
    optional = &openingAngle;
    // A failed analysis is tolerated for a three-sided face when some radius data was still
    // gathered.
    if (result != 0 && (!radii.IsThreeSided() || radii.IsEmpty())) return;
    const bool closedBoneRule =
        level < KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone ||
        (offset && level < KyrOrxVersionLevel_FilletRecog_LogicalOffsetRobustness);
    if (closedBoneRule) {
      KyrListPtrKyrFace ring;
      CollectClosedBone(face, spine, ring);
      if (ring.Size() > 0) {
        for (KyrFace* member : ring) {
          // Locate gives 0 for a ring member that was not a candidate; that face has no slot to
          // blank but is excluded all the same. The current face belongs to the ring, so it is
          // excluded too.
          const int at = faces_.Locate(member);
          if (at) faces_[at] = nullptr;
          excludedFaces_->Append(member);
        }
        return;
      }
    }
  }

  auto* piece =
      new KyrGMLiveFilletRibbonPiece(seedFaces, supports[0], supports[1], radii, optional);
  if (piece->GetAsFilletRibbonPiece() &&
      level >= KyrOrxVersionLevel_FilletRecog_RemoveMultipleSteppingFillets) {
    piece->SetSignature(3);
  }
  SetTrackEdges(*piece);
  if (triTangent) {
    // The piece still belongs to this method here, so dropping it means deleting it. Once it is
    // passed to seeds_ below, it must not be deleted here.
    if (disableTriTangent_) {
      delete piece;
      return;
    }
    static_cast<KyrGMLiveFilletPiece*>(piece)->FlagAsTriTangent();
  }
  seeds_->AddRecogPrimitive(piece);
}

// The track edges of a piece: its border edges that touch no support, in one or two connected
// groups.
void KyrFilletSurfaceTypeRecognizer::SetTrackEdges(KyrGMLiveFilletRibbonPiece& piece) const {
  KyrListPtrKyrFace supports[2];
  piece.GetSupportFaces(supports[0], supports[1]);
  KyrListPtrKyrFace faces;
  piece.GetRep(faces);
  KyrListPtrKyrEdge borders, onSide1, onSide2;
  KyrGMTessformUtilities::GetBorders(faces, borders, nullptr, 0, nullptr);
  KyrGMTessformUtilities::GetCommonBoundingEdges(faces, supports[0], onSide1);
  KyrGMTessformUtilities::GetCommonBoundingEdges(faces, supports[1], onSide2);
  KyrListPtrKyrEdge rest;
  for (KyrEdge* edge : borders) {
    if (!onSide2.Locate(edge) && !onSide1.Locate(edge)) rest.Append(edge);
  }
  KyrListPtrListPOfKyrEdge groups;
  KyrGMTessformUtilities::GetGroupsOfConnexEdges(rest, *body_, groups);
  // With no group, or with three or more, the piece receives no track edges. The groups are heap
  // lists owned by this method, hence the deletion once they have been used.
  if (groups.Size() == 2) {
    piece.SetTrackEdges(*groups[1], *groups[2]);
  } else if (groups.Size() == 1) {
    piece.SetTrackEdges(*groups[1], KyrListPtrKyrEdge());
  }
  for (KyrListPtrKyrEdge* group : groups) delete group;
}

// The closed-bone rule: walks from F across its outer-loop neighbours along the faces of the
// same fillet kind on the same spine; when the run found closes on itself (its border splits in
// at least two groups of connected edges), `ring` holds it.
void KyrFilletSurfaceTypeRecognizer::CollectClosedBone(KyrFace* face, KyrCurve* spine,
                                                       KyrListPtrKyrFace& ring) const {
  ring.RemoveAll();
  // An empty ring tells the caller that the rule does not apply, and the face goes on to become a
  // piece.
  if (!spine) return;
  KyrSurface* surface = face->GetSurface();
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const bool onOffset = AsFillet(surface) == nullptr;
  const bool spineFromSection =
      configuration_ && configuration_->GetOrxLevel("AdvancedFilletRecognizerFix") >=
                            KyrOrxVersionLevel_FilletRecog_BitangentCircleFilletAsVariable;
  KyrFace* current = face;
  while (true) {
    KyrListPtrKyrEdge loop;
    KyrGMTessformUtilities::GetEdgeFromOuterLoop(current, loop);
    KyrListPtrKyrFace adjacent;
    KyrGMTessformUtilities::GetAdjacentFaces(configuration_, loop, body_, adjacent);
    KyrFace* next = nullptr;
    for (KyrFace* candidate : adjacent) {
      if (!candidate) continue;
      KyrSurface* other = candidate->GetSurface();
      if (!other) {
        KyrOrxnull(__FILE__, __LINE__);
        ring.RemoveAll();
        return;
      }
      // The walk does not mix kinds: from an offset face it crosses only to offsets of fillets,
      // and from a plain fillet only to fillets.
      const bool sameType =
          onOffset ? other->IsATypeOf(kOffsetType) != 0 : other->IsATypeOf(kFilletType) != 0;
      if (!sameType) continue;
      KyrFilletSurface* otherFillet = AsFillet(other);
      if (onOffset) {
        KyrOffsetSurface* otherOffset = AsOffset(other);
        otherFillet = otherOffset ? AsFillet(otherOffset->GetReferenceSurface()) : nullptr;
      }
      if (!otherFillet) continue;
      const KyrFilletSection* section = otherFillet->GetSection();
      if (!section || section->GetSectionKind() != 0) continue;
      // The neighbour's spine is read where the variable-radius analysis read F's.
      KyrCurve* otherSpine =
          spineFromSection ? section->GetSpineCurve() : otherFillet->GetSpineCurve();
      // Spines are compared as pointers, so an equal curve held in another object ends the run.
      if (otherSpine != spine) continue;
      // The starting face is not in `ring` yet, so the walk may step back onto it and leave by its
      // other side. Each step adds a face not seen before, so the walk ends even without the
      // limit.
      if (ring.Locate(candidate)) continue;
      next = candidate;
      break;
    }
    if (!next) break;
    ring.Append(next);
    current = next;
    if (ring.Size() >= kClosedBoneWalkLimit) break;
  }
  ring.Append(face);
  // Needed because the walk may have collected the starting face already: A, F, B followed by F is
  // reduced to three faces.
  ring.RemoveDuplicates();

  KyrListPtrKyrEdge borders;
  for (KyrFace* member : ring) {
    KyrListPtrKyrEdge loop;
    KyrGMTessformUtilities::GetEdgeFromOuterLoop(member, loop);
    for (KyrEdge* edge : loop) {
      // An edge met a second time is removed, so edges shared by two members cancel and the
      // outline remains. Four four-sided faces in a closed ring have 16 edge uses; the 4 shared
      // edges cancel and 8 are left, in two separate loops. An open strip leaves one loop and is
      // rejected below.
      const int at = borders.Locate(edge);
      if (at) {
        borders.RemovePosition(at);
      } else {
        borders.Append(edge);
      }
    }
  }
  KyrListPtrListPOfKyrEdge groups;
  KyrGMTessformUtilities::GetGroupsOfConnexEdges(borders, *body_, groups);
  const int groupCount = groups.Size();
  for (KyrListPtrKyrEdge* group : groups) delete group;
  if (groupCount < 2) ring.RemoveAll();
}
