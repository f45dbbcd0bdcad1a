/*
 * Recognises the chamfer faces of a body and puts the resulting pieces in a seeds container, with
 * the base recognizer running first and the advanced recognition taking the faces that remain.
 * RecognizeChamferPieces steers this: it checks the manager and the live body, runs the base
 * class, collects healed faces connected to procedural ones in healedChamferFaces_, and passes
 * faces and pieces to AdvancedRecognizeChamferPieces. Version levels read from the manager's
 * configuration choose between behaviours along the way. The small value methods translate or
 * check chamfer numbers and need no body.
 */
#include "KyrChamferAdvancedRecognizer.h"

#include <cmath>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrChamferTool.h"
#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPiece.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrWeekVersioning.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrChamferAdvancedRecognizer, kyrorxPoolTEMP, 3)
KYR_DEFINE_AGENT_IDENTITY(KyrChamferAdvancedRecognizer, KyrChamferRecognizer,
                          new KyrChamferAdvancedRecognizer)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrChamferAdvancedRecognizer)

namespace {

constexpr long kOk = 0;
constexpr long kFail = 0x80004005L;
constexpr unsigned kProceduralFilletType = 0x6010004;
constexpr unsigned kHealedType = 0x6070004;
// Radians in one degree: 45.0 * kDegree is about 0.7854.
constexpr double kDegree = KyrPI / 180.0;

// The integer debug switch `name`, 0 when debugging is not available.
int DebugInteger(const char* name) {
  // 0 has to mean normal behaviour for each switch read through here, because it is also the
  // answer when debugging is not available.
  return KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv(name) : 0;
}

// A null face, or a face without a surface, answers false, so list entries can be passed in
// without a test.
bool SurfaceIs(KyrFace* face, unsigned type) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  return surface != nullptr && surface->IsATypeOf(type);
}

}  // namespace

KyrChamferAdvancedRecognizer::KyrChamferAdvancedRecognizer()
    : KyrChamferRecognizer("KyrChamferAdvancedRecognizer") {}

KyrChamferAdvancedRecognizer::~KyrChamferAdvancedRecognizer() { healedChamferFaces_.RemoveAll(); }

// With the switch at exactly 1 the clone is a plain KyrChamferRecognizer, so work done through it
// skips the advanced steps of this class. The caller receives a newly allocated object in both
// cases.
KyrDeclarativeManifoldAgent* KyrChamferAdvancedRecognizer::Clone() {
  if (DebugInteger("Deactivate_ChamferAgentClone") == 1) return new KyrChamferRecognizer;
  return new KyrChamferAdvancedRecognizer;
}

// Answers that no supports and no tool are given, clearing whatever the caller's lists held.
// RecognizeChamferPieces needs a tool and two filled lists for its driven branch, so with this
// answer it takes the other one.
void KyrChamferAdvancedRecognizer::GetChamferSpecs(KyrListPtrKyrFace& referenceSupports,
                                                   KyrListPtrKyrFace& otherSupports,
                                                   const KyrChamferTool*& tool) {
  referenceSupports.RemoveAll();
  otherSupports.RemoveAll();
  tool = nullptr;
}

// `index` counts from 1: 2 gives tool type 4 and 4 gives 31. For 0 or 5 the call fails and
// `toolType` keeps its old value, so callers must test the status before using it.
long KyrChamferAdvancedRecognizer::GetDynChamferType(short index, short& toolType) {
  static constexpr short kToolTypes[] = {3, 4, 7, 31};
  if (index < 1 || index > 4) return kFail;
  toolType = kToolTypes[index - 1];
  return kOk;
}

long KyrChamferAdvancedRecognizer::GetAdaptedChamferValues(short toolType, double first,
                                                           double second, short& kind,
                                                           double& adaptedFirst,
                                                           double& adaptedSecond) {
  return KyrGMLiveChamferUtilities::GetAdaptedChamferValues(toolType, first, second, kind,
                                                            adaptedFirst, adaptedSecond);
}

// Gives the four kinds that ValidChamferValues accepts the consecutive numbers 1 to 4; 0 marks any
// other kind. A kind added to one of the two switches needs a look at the other.
int KyrChamferAdvancedRecognizer::GetSignatureType(short kind) {
  switch (kind) {
    case 0:
      return 1;
    case 2:
      return 2;
    case 6:
      return 3;
    case 8:
      return 4;
    default:
      return 0;
  }
}

// `first` is a length for every kind, while the meaning of `second` depends on the kind: an angle
// in degrees for 2 and 6, a length for 0 and 8. An unlisted kind fails even when its lengths are
// in range.
long KyrChamferAdvancedRecognizer::ValidChamferValues(short kind, double first, double second,
                                                      double width, double, double, double,
                                                      const KyrTolerance& tolerance) {
  const double resolution = tolerance.GetResolution();
  // The tolerance object's angle tolerance is the smallest angle that counts as a sharp turn.
  const double sharp = tolerance.GetAngleTolerance();
  // A length must reach the resolution and may exceed the width by no more than the resolution.
  // With resolution 0.001 and width 5, the value 5.0005 passes, while 5.002 and 0.0005 fail.
  auto lengthOk = [&](double value) {
    return value >= resolution && value <= resolution + width;
  };
  if (!lengthOk(first)) return kFail;
  KyrCellManifoldsManager* manager = HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  // A default configuration supplies the level when there is no manager or the manager has no
  // configuration, so the version test below always has a value to work with.
  KyrSoftwareConfiguration fallback;
  const int level = (configuration ? configuration : &fallback)->GetOrxLevel("ValidChamferValues");
  // The level decides whether 45 degrees itself is accepted. With a sharp angle of 0.01 the limit
  // is about 0.7754 below that level and 0.7954 from it on, so an exact 45 degrees (0.7854) fails
  // in the first case and passes in the second.
  const double limit = level < KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement
                           ? 45.0 * kDegree - sharp
                           : 45.0 * kDegree + sharp;
  switch (kind) {
    case 2:
    case 6: {
      // Converted to radians because `sharp` and `limit` are in radians. The lower bound is
      // inclusive and the upper one exclusive.
      const double angle = second * kDegree;
      return angle >= sharp && angle < limit ? kOk : kFail;
    }
    case 0:
    case 8:
      return lengthOk(second) ? kOk : kFail;
    default:
      return kFail;
  }
}

long KyrChamferAdvancedRecognizer::RecognizeChamferPieces(KyrBody& body, KyrListPtrKyrFace& faces,
                                                          KyrDRepSeedsContainer& container) {
  // No faces counts as success, and the test comes before the manager check, so an empty call
  // succeeds even without a manager.
  if (faces.Size() == 0) return kOk;
  KyrCellManifoldsManager* manager = HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  // Tested before the base recognizer runs, so on this failure `faces` and `container` are as the
  // caller left them.
  if (manager == nullptr || manager->GetFactory() == nullptr ||
      KyrLiveBody::GetLiveBody(&body) == nullptr) {
    return kFail;
  }
  KyrSoftwareConfiguration* configuration = manager->GetConfig();
  KyrGMTessformUtilities utilities(configuration);
  KyrSoftwareConfiguration fallback;
  const int level =
      (configuration ? configuration : &fallback)->GetOrxLevel("RecognizeChamferPieces");
  KyrListPtrKyrDRepSeed pieces;
  KyrListPtrKyrFace referenceSupports, otherSupports;
  const KyrChamferTool* tool = nullptr;
  GetChamferSpecs(referenceSupports, otherSupports, tool);

  long status = kOk;
  int noted = 0;
  if (tool != nullptr && referenceSupports.Size() > 0 && otherSupports.Size() > 0) {
    KYR_NOT_YET_BUILT("KyrChamferAdvancedRecognizer::RecognizeChamferPieces (driven run)");
  } else {
    KyrListPtrKyrFace recognised;
    if (DebugInteger("KyrChamferRecognizerOFF") == 0) {
      // A change in the number of faces is the sign that the base recognizer found something. Only
      // then are the pieces read back from the container; otherwise `pieces` and `recognised` stay
      // empty, whatever the container held before.
      const int before = faces.Size();
      // The qualified call reaches the base class version; an unqualified one would call this
      // method again.
      KyrChamferRecognizer::RecognizeChamferPieces(body, faces, container);
      if (faces.Size() != before) {
        container.GetRecogPrimitives(pieces);
        KyrDRepSeed::GetAllReps(pieces, recognised);
      }
    }
    // Both version conditions must hold, and some faces must remain: if the base run used up the
    // whole list, the healed faces are not gathered.
    if (level >= KyrOrxVersionLevel_ChamferRecognizer_HealedChamfers &&
        GetWeekVersioning("ChamferRecognize HealedChamfers", 10, true) && faces.Size() > 0) {
      // The faces recognised by the base run are preferred; the remaining faces are scanned only
      // when it gave none.
      const KyrListPtrKyrFace& scanned = recognised.Size() > 0 ? recognised : faces;
      for (KyrFace* face : scanned) {
        if (!SurfaceIs(face, kProceduralFilletType)) continue;
        KyrListPtrKyrFace connected;
        utilities.GetAllConnectedFacesProvidedSharpness(face, body, 2, connected);
        if (connected.Size() <= 1) continue;
        for (KyrFace* candidate : connected)
          if (SurfaceIs(candidate, kHealedType)) healedChamferFaces_.Append(candidate);
      }
      // Two scanned faces connected to the same healed face each append it, so repeats are removed
      // once, after the scan.
      healedChamferFaces_.RemoveDuplicates();
    }
    // Nothing is lost by leaving here: pieces found by the base run are already in the container.
    if (faces.Size() == 0) return kOk;
    // Marks where the container's own pieces end. If three were read back, `noted` is 3 and the
    // closing loop starts at 4, so those three are neither added a second time nor deleted. The
    // advanced step must therefore only append to `pieces`, not reorder it or remove from it.
    noted = pieces.Size();
    status = AdvancedRecognizeChamferPieces(body, faces, recognised, pieces);
  }
  for (int i = noted + 1; i <= pieces.Size(); ++i) {
    if (status < 0) {
      delete pieces[i];
    } else {
      container.AddRecogPrimitive(pieces[i]);
    }
  }
  return status;
}

long KyrChamferAdvancedRecognizer::AdvancedRecognizeChamferPieces(
    KyrBody& body, KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& recognised,
    KyrListPtrKyrDRepSeed& seeds) {
  KyrCellManifoldsManager* manager = HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  KyrSoftwareConfiguration fallback;
  const int level =
      (configuration ? configuration : &fallback)->GetOrxLevel("AdvancedRecognizeChamferPieces");
  // The level test comes first, so below this level the call is passed on before the face list or
  // the manager is looked at.
  if (level < KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation)
    return AdvancedRecognizeChamferPieces_Deprected3(body, faces, recognised, seeds);
  // An empty list is success here, as it is in RecognizeChamferPieces.
  if (faces.Size() == 0) return kOk;
  if (manager == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  // Repeats the checks of RecognizeChamferPieces, so this method does not depend on having been
  // reached through it.
  if (manager->GetFactory() == nullptr || KyrLiveBody::GetLiveBody(&body) == nullptr) return kFail;
  KYR_NOT_YET_BUILT(
      "KyrChamferAdvancedRecognizer::AdvancedRecognizeChamferPieces (per-candidate recognition)");
}

long KyrChamferAdvancedRecognizer::AdvancedRecognizeChamferPieces_Deprected3(
    KyrBody&, KyrListPtrKyrFace&, const KyrListPtrKyrFace&, KyrListPtrKyrDRepSeed&) {
  KYR_NOT_YET_BUILT("KyrChamferAdvancedRecognizer::AdvancedRecognizeChamferPieces_Deprected3");
}

long KyrChamferAdvancedRecognizer::DrivenRecognition(KyrBody&, KyrListPtrKyrFace& faces,
                                                     KyrListPtrKyrFace& candidates,
                                                     const KyrListPtrKyrFace&,
                                                     KyrListPtrKyrDRepSeed& seeds) {
  KyrListPtrKyrFace seedFaces;
  KyrDRepSeed::GetAllReps(seeds, seedFaces);
  // Faces, candidates and seed faces are all required. The test is on the faces gathered from the
  // seeds, so seeds that bring no faces fail just like an empty seed list.
  if (faces.Size() == 0 || candidates.Size() == 0 || seedFaces.Size() == 0) return kFail;
  KYR_NOT_YET_BUILT("KyrChamferAdvancedRecognizer::DrivenRecognition");
}

long KyrChamferAdvancedRecognizer::RecognizeOldLogicalChamfer(KyrBody&, KyrListPtrKyrFace& faces,
                                                              KyrListPtrKyrFace& candidates,
                                                              const KyrListPtrKyrFace&,
                                                              KyrListPtrKyrDRepSeed&) {
  // Here empty input is a failure, whereas AdvancedRecognizeChamferPieces treats an empty face
  // list as success.
  if (faces.Size() == 0 || candidates.Size() == 0) return kFail;
  KYR_NOT_YET_BUILT("KyrChamferAdvancedRecognizer::RecognizeOldLogicalChamfer");
}

void KyrChamferAdvancedRecognizer::RecognizeChamferWithDisjointTracks(
    KyrBody&, KyrListPtrKyrFace& faces, KyrListPtrKyrFace& candidates, const KyrListPtrKyrFace&,
    KyrListPtrKyrDRepSeed&) {
  // With no status to return, empty input simply ends the call and the caller is not told.
  if (faces.Size() == 0 || candidates.Size() == 0) return;
  KYR_NOT_YET_BUILT("KyrChamferAdvancedRecognizer::RecognizeChamferWithDisjointTracks");
}

long KyrChamferAdvancedRecognizer::RecognizeChamferFace(
    KyrBody&, KyrFace*, const KyrListPtrKyrPCurve&, const KyrListPtrKyrCrvLimits&,
    const KyrListPtrKyrPCurve&, const KyrListPtrKyrCrvLimits&, const KyrListPtrKyrEdgeCurve&,
    const KyrListPtrKyrCrvLimits&, double, double, short, const KyrListPtrKyrEdge&,
    const KyrListPtrKyrFace&, const KyrListPtrKyrFace&, double, KyrListPtrKyrDRepSeed&) {
  KYR_NOT_YET_BUILT("KyrChamferAdvancedRecognizer::RecognizeChamferFace");
}

bool KyrChamferAdvancedRecognizer::IsSolidAngleCorrect(KyrBody&, KyrGMLiveChamferRibbonPiece*) {
  KYR_NOT_YET_BUILT("KyrChamferAdvancedRecognizer::IsSolidAngleCorrect");
}

long KyrChamferAdvancedRecognizer::GetChamferSupports(KyrBody&, KyrFace*, const KyrListPtrKyrEdge&,
                                                      const KyrListPtrKyrFace&,
                                                      const KyrRawCollint&, KyrListPtrKyrFace&,
                                                      KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrChamferAdvancedRecognizer::GetChamferSupports");
}

long KyrChamferAdvancedRecognizer::GetSupports(const KyrListPtrKyrEdge&, const KyrListPtrKyrEdge&,
                                               const KyrListPtrKyrFace&, const KyrRawColldouble&,
                                               KyrListPtrKyrFace&, KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrChamferAdvancedRecognizer::GetSupports");
}

long KyrChamferAdvancedRecognizer::GetSurParamList(const KyrListPtrKyrEdge&, KyrFace*, int,
                                                   KyrRawColldouble&, KyrRawColldouble&) {
  KYR_NOT_YET_BUILT("KyrChamferAdvancedRecognizer::GetSurParamList");
}

long KyrChamferAdvancedRecognizer::GetChamferSupports(KyrBody&, KyrFace*, const KyrListPtrKyrEdge&,
                                                      const KyrRawCollint&,
                                                      const KyrListPtrKyrFace&, int, double&,
                                                      double&, int&, int&) {
  KYR_NOT_YET_BUILT("KyrChamferAdvancedRecognizer::GetChamferSupports");
}

long KyrChamferAdvancedRecognizer::AreCylindersSupportsValid(KyrSurface*, KyrSurface*,
                                                             const KyrTolerance&) {
  KYR_NOT_YET_BUILT("KyrChamferAdvancedRecognizer::AreCylindersSupportsValid");
}

long KyrChamferAdvancedRecognizer::PossiblePlanarChamfer(KyrSurface*, KyrSurface*, KyrSurface*,
                                                         const KyrListPtrKyrPCurve&,
                                                         const KyrListPtrKyrPCurve&,
                                                         const KyrTolerance&) {
  KYR_NOT_YET_BUILT("KyrChamferAdvancedRecognizer::PossiblePlanarChamfer");
}

// True only when both edges have the same nonzero iso parameter, share exactly one border cell,
// that cell is a vertex, and the tangency check there answers 2. Each earlier test returns false
// on its own, so the tangency check always gets two edges and a real common vertex.
bool KyrChamferAdvancedRecognizer::IsSubOptimalImport1(KyrEdge* first, KyrIsoParameter firstIso,
                                                       KyrEdge* second,
                                                       KyrIsoParameter secondIso) const {
  // Equal parameters are not enough: 0 against 0 is refused as well as 1 against 2.
  if (firstIso != secondIso || firstIso == 0 || first == nullptr || second == nullptr)
    return false;
  KyrListPtrKyrCell common;
  TopologicalBasic::GetCommonBorderCells(first, second, 1, common);
  // Edges that do not touch have no common cell, and two edges that close a loop share both end
  // vertices; neither case leaves a single vertex to check, so both are refused.
  if (common.Size() != 1) return false;
  auto* vertex = dynamic_cast<KyrVertex*>(common[1]);
  if (vertex == nullptr) return false;
  // `angle` and `orientation` only receive output of the call; the decision rests on its return
  // value alone.
  double angle = 0.0;
  short orientation = 0;
  return TopologicalBasic::CheckTangencyContinuity(first, second, vertex, angle, orientation) == 2;
}

long KyrChamferAdvancedRecognizer::GetPossibleFilletKeepEdges(KyrFace*, int, int, KyrBody&,
                                                              const KyrListPtrKyrEdge&,
                                                              KyrListPtrKyrFace,
                                                              KyrRawCollint&) {
  KYR_NOT_YET_BUILT("KyrChamferAdvancedRecognizer::GetPossibleFilletKeepEdges");
}
