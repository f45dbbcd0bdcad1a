/*
 * Recognises chamfers among the faces of a body and makes a ribbon piece for a face it accepts.
 * RecognizeChamferPieces lets the base recogniser work first, then sends the faces through
 * RecognizeCandidates, which splits a face's border into sides, and RecognizeSidePairs, which
 * tries opposite sides as the two tracks. Some faces left without a piece go on to three further
 * recognitions. When a tool and supports are given, DrivenRun takes the place of all this. New
 * pieces stay plain pointers in a seed list until RecognizeChamferPieces gives them to the
 * container or, on failure, deletes them.
 */
#include "KyrChamferAdvancedRecognizer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrChamferAdvancedRecognizer_SidePair.h"
#include "KyrChamferTool.h"
#include "KyrContextualManifold.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathConstants.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrWeekVersioning.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrRecognizerContext.h"

KYR_DEFINE_POOL(KyrChamferAdvancedRecognizer, kyrorxPoolTEMP, 3)
KYR_DEFINE_AGENT_IDENTITY(KyrChamferAdvancedRecognizer, KyrChamferRecognizer,
                          new KyrChamferAdvancedRecognizer)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrChamferAdvancedRecognizer)

namespace {

constexpr long kOk = 0;
// Whether this value is positive or negative depends on the width of long on the platform. The
// code here therefore compares a status with kOk and does not test its sign.
constexpr long kFail = 0x80004005L;
constexpr unsigned kProceduralFilletType = 0x6010004;
constexpr unsigned kHealedType = 0x6070004;
// Multiplying by this turns degrees into radians. The second value of a chamfer of kind 2 or 6 is
// an angle in degrees, while the tolerances and solid angles it is compared with are in radians.
constexpr double kDegree = KyrPI / 180.0;

// The integer debug switch `name`, 0 when debugging is not available.
int DebugInteger(const char* name) {
  return KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv(name) : 0;
}

constexpr unsigned kCylinderType = 0x6051005;
constexpr unsigned kConeType = 0x6053005;

// The parameter direction along which a straight line of the parameter space runs: U when only
// its first parameter varies, V when only its second does; none for another p-curve.
KyrIsoParameter IsoParameterOf(KyrPCurve* pcurve) {
  auto* line = dynamic_cast<KyrPLine*>(pcurve);
  if (line == nullptr) return KyrIsoParameterNone;
  const double du = line->GetEndParam().GetU() - line->GetStartParam().GetU();
  const double dv = line->GetEndParam().GetV() - line->GetStartParam().GetV();
  const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // A line from (0, 3) to (5, 3) has du = 5 and dv = 0 and gives U. A slanted line changes both
  // parameters and a degenerate one changes neither, and both cases end in none.
  const bool uFixed = std::fabs(du) <= epsilon, vFixed = std::fabs(dv) <= epsilon;
  if (vFixed && !uFixed) return KyrIsoParameterU;
  if (uFixed && !vFixed) return KyrIsoParameterV;
  return KyrIsoParameterNone;
}

// The tolerant comparisons: equal within (max(|a|, |b|) + 1) times the default relative epsilon.
double Slack(double a, double b) {
  // The added 1 keeps the slack from vanishing near zero, where a purely relative test would
  // demand exact equality. For 99 and 98 it is 100 times the epsilon, for two values near 0 about
  // one epsilon.
  return (std::fmax(std::fabs(a), std::fabs(b)) + 1.0) *
         KyrGetDefaultTolerance().GetEpsgForRelativeTest();
}
// The three comparisons share one slack, so for ordinary numbers exactly one of equal, greater and
// less holds. A difference of just the slack still counts as equal.
bool TolerantEqual(double a, double b) { return std::fabs(a - b) <= Slack(a, b); }
bool TolerantGreater(double a, double b) { return a - b > Slack(a, b); }
bool TolerantLess(double a, double b) { return b - a > Slack(a, b); }

// Answers 0 for a null face or one without implementation, so it can be used in a trace without a
// test beforehand.
int TagOfFace(KyrFace* face) {
  KyrOrxObject* impl = face ? face->GetImpl() : nullptr;
  return impl ? impl->GetTag() : 0;
}

bool SurfaceIs(KyrFace* face, unsigned type) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  return surface != nullptr && surface->IsATypeOf(type);
}

}  // namespace

KyrChamferAdvancedRecognizer::KyrChamferAdvancedRecognizer()
    : KyrChamferRecognizer("KyrChamferAdvancedRecognizer") {}

KyrChamferAdvancedRecognizer::~KyrChamferAdvancedRecognizer() { healedChamferFaces_.RemoveAll(); }

KyrDeclarativeManifoldAgent* KyrChamferAdvancedRecognizer::Clone() {
  // Read once, at first use, for the life of the library.
  static const int deactivated = DebugInteger("Deactivate_ChamferAgentClone");
  // The value 1 swaps in the base recogniser for each clone made from then on. The static is set
  // once, so changing the switch later in the same process has no effect.
  if (deactivated == 1) return new KyrChamferRecognizer;
  return new KyrChamferAdvancedRecognizer;
}

// These empty answers send RecognizeChamferPieces down its undriven branch: DrivenRun is reached
// when there is a tool and both support lists hold a face.
void KyrChamferAdvancedRecognizer::GetChamferSpecs(KyrListPtrKyrFace& referenceSupports,
                                                   KyrListPtrKyrFace& otherSupports,
                                                   const KyrChamferTool*& tool) {
  referenceSupports.RemoveAll();
  otherSupports.RemoveAll();
  tool = nullptr;
}

long KyrChamferAdvancedRecognizer::GetDynChamferType(short index, short& toolType) {
  // These four tool types belong to the piece kinds 0, 2, 6 and 8 in that order, as the switch in
  // DrivenRecognition pairs them. The index counts from 1, so index 4 gives 31, while 0 and 5 fail
  // and leave `toolType` unset.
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

int KyrChamferAdvancedRecognizer::GetSignatureType(short kind) {
  // The piece kinds 0, 2, 6 and 8 become the signatures 1 to 4. The answer 0 stands for a kind
  // that has no signature, and the older levels in RecognizeSidePairs pass 0 directly.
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

long KyrChamferAdvancedRecognizer::ValidChamferValues(short kind, double first, double second,
                                                      double width, double, double, double,
                                                      const KyrTolerance& tolerance) {
  const double resolution = tolerance.GetResolution();
  // The tolerance object's angle tolerance is the smallest angle that counts as a sharp turn.
  const double sharp = tolerance.GetAngleTolerance();
  // A length has to be at least the resolution and may exceed the width by no more than the
  // resolution. With a resolution of 0.001 and a width of 10, values from 0.001 to 10.001 pass.
  // RecognizeSidePairs gives the average chord as the width, so a setback longer than the chamfer
  // is wide is refused.
  auto lengthOk = [&](double value) { return value >= resolution && value <= resolution + width; };
  if (!lengthOk(first)) return kFail;
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  KyrSoftwareConfiguration fallback;
  const int level = (configuration ? configuration : &fallback)->GetOrxLevel("ValidChamferValues");
  // The sign of `sharp` decides what happens to an angle of exactly 45 degrees. Below the plane
  // management level the limit lies just under 45 degrees and such a chamfer is refused; from that
  // level on the limit lies just above and it passes.
  const double limit = level < KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement
                           ? 45.0 * kDegree - sharp
                           : 45.0 * kDegree + sharp;
  switch (kind) {
    case 2:
    case 6: {
      // For the kinds 2 and 6 the second value is an angle, so it is converted and held between
      // the sharp angle and the limit. For 0 and 8 it is a second length and takes the same test
      // as the first.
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
  if (faces.Size() == 0) return kOk;
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  // A missing manager is reported as a null and then fails, whereas a missing factory or live body
  // below fails without a report. An empty face list has already returned kOk, so calling with
  // nothing to do is no error.
  if (manager == nullptr) KyrOrxnull(__FILE__, __LINE__);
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
  // All three inputs are needed for the driven road. In that branch `noted` stays 0, because every
  // piece in the list then comes from DrivenRun and is still to be handed over or deleted.
  if (tool != nullptr && referenceSupports.Size() > 0 && otherSupports.Size() > 0) {
    status = DrivenRun(body, faces, referenceSupports, otherSupports, *tool, level, pieces);
  } else {
    KyrListPtrKyrFace recognised;
    if (DebugInteger("KyrChamferRecognizerOFF") == 0) {
      // A changed number of faces is the sign that the base recogniser has made something. In that
      // case the container's pieces are read into `pieces`, and the faces they hold into
      // `recognised`, which later steps use to know that chamfers exist on this body.
      const int before = faces.Size();
      KyrChamferRecognizer::RecognizeChamferPieces(body, faces, container);
      if (faces.Size() != before) {
        container.GetRecogPrimitives(pieces);
        KyrDRepSeed::GetAllReps(pieces, recognised);
      }
    }
    if (level >= KyrOrxVersionLevel_ChamferRecognizer_HealedChamfers &&
        GetWeekVersioning("ChamferRecognize HealedChamfers", 10, true) && faces.Size() > 0) {
      // The search starts from the procedural faces already recognised, or from all faces when
      // there are none. Healed faces found in a smooth connected group around such a face are
      // remembered, and RecognizeSidePairs works on them with a length tolerance ten times as
      // large.
      const KyrListPtrKyrFace& scanned = recognised.Size() > 0 ? recognised : faces;
      for (KyrFace* face : scanned) {
        if (!SurfaceIs(face, kProceduralFilletType)) continue;
        KyrListPtrKyrFace connected;
        utilities.GetAllConnectedFacesProvidedSharpness(face, body, 2, connected);
        if (connected.Size() <= 1) continue;
        for (KyrFace* candidate : connected)
          if (SurfaceIs(candidate, kHealedType)) healedChamferFaces_.Append(candidate);
      }
      healedChamferFaces_.RemoveDuplicates();
    }
    if (faces.Size() == 0) return kOk;
    // Pieces up to this position came out of the container and belong to it already. Without this
    // mark the loop at the end would add them a second time or, after a failure, delete objects
    // that the container still holds.
    noted = pieces.Size();
    status = AdvancedRecognizeChamferPieces(body, faces, recognised, pieces);
  }
  // This is where the ownership of new pieces is settled. On success the container receives them;
  // on any other status they are deleted here, including good pieces made before the step that
  // failed, so a failed run leaves no new piece of the advanced recognition behind.
  for (int i = noted + 1; i <= pieces.Size(); ++i) {
    if (status != kOk) {
      delete pieces[i];
    } else {
      container.AddRecogPrimitive(pieces[i]);
    }
  }
  return status;
}

long KyrChamferAdvancedRecognizer::DrivenRun(KyrBody& body, const KyrListPtrKyrFace& faces,
                                             const KyrListPtrKyrFace& referenceSupports,
                                             const KyrListPtrKyrFace& otherSupports,
                                             const KyrChamferTool& tool, int level,
                                             KyrListPtrKyrDRepSeed& pieces) {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  KyrSoftwareConfiguration* configuration = manager->GetConfig();
  KyrGeoFactory* factory = manager->GetFactory();
  const double lengthTolerance = manager->GetLengthTolerance();
  const double angleTolerance = manager->GetAngleTolerance();
  static const int fixedInputs = DebugInteger("FIX_DRIVENRECOG_INPUTS");
  static const int testDetection = DebugInteger("Test_ChamferDetect");
  long status = kOk;
  for (KyrFace* face : faces) {
    if (status != kOk) break;
    if (face == nullptr) continue;
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    // A face with inner boundaries is passed over, here as in RecognizeCandidates. The steps below
    // read the border as one ring of edges.
    if (vqFace == nullptr || vqFace->GetNbInternalDomains() > 0) continue;
    short orientation = 2;
    KyrSurface* surface = face->GetSurface();
    const KyrSurLimits* limits = face->Get2DBoundingBox();
    // The call finds the shell and at the same time sets `orientation`, the side of the face that
    // the shell uses. The p-curves of the border are asked for on that side, so it has to come
    // before `gather` is used.
    KyrShell* shell = KyrTopTools::GetShell(&body, face, &orientation);
    if (surface == nullptr || limits == nullptr || shell == nullptr) continue;
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetBorders(face, edges);

    // The recognizer gets raw pointers to these limits. Growth of the vector moves the owning
    // pointers but not the limits themselves, so addresses already handed out stay valid. The
    // vector lives until the end of the loop body, after the recognizer has been removed.
    std::vector<std::unique_ptr<KyrCrvLimits>> owned;
    auto limitsOf = [&owned](const KyrCrvParam& a, const KyrCrvParam& b) {
      owned.push_back(std::make_unique<KyrCrvLimits>(a, b, KyrCrvLimits::kVerifyOrder));
      return owned.back().get();
    };
    KyrListPtrKyrPCurve facePCurves, adjacentPCurves;
    KyrListPtrKyrCrvLimits faceLimits, adjacentLimits, edgeLimits;
    KyrListPtrKyrEdgeCurve edgeCurves;
    KyrListPtrKyrFace found[2];
    auto gather = [&](KyrEdge* edge, KyrFace* adjacent, short adjacentOrientation, int side,
                      bool withFace) {
      KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
      if (vqEdge == nullptr) return;
      if (withFace) {
        KyrCrvParam a, b;
        if (KyrPCurve* pcurve = vqEdge->GetGeometryOnFace(face, orientation, nullptr, &a, &b)) {
          facePCurves.Append(pcurve);
          faceLimits.Append(limitsOf(a, b));
        }
      }
      // Side 0 marks a border that touches neither support list: its p-curve on the face is still
      // needed to describe the whole border, but nothing is gathered from its neighbour. Sides 1
      // and 2 index `found`, the reference supports and the others.
      if (side == 0) return;
      found[side - 1].Append(adjacent);
      KyrCrvParam a, b;
      if (KyrPCurve* pcurve =
              vqEdge->GetGeometryOnFace(adjacent, adjacentOrientation, nullptr, &a, &b)) {
        adjacentPCurves.Append(pcurve);
        adjacentLimits.Append(limitsOf(a, b));
      }
      if (KyrEdgeCurve* curve = edge->GetCurve()) {
        KyrCrvParam first, last;
        edge->GetVerticesParamsOnEdgeCurve(&first, &last);
        edgeCurves.Append(curve);
        edgeLimits.Append(limitsOf(first, last));
      }
    };
    auto adjacentInShell = [&](KyrEdge* edge, short& adjacentOrientation) -> KyrFace* {
      KyrFace* adjacent = nullptr;
      if (edge != nullptr) KyrGMTessformUtilities::GetAdjacentFace(*face, *edge, body, adjacent);
      adjacentOrientation = 2;
      // A neighbour in another shell of the body counts as no neighbour, since a chamfer and its
      // supports have to lie on one shell. The side is set anew for the neighbour, because its
      // p-curve is read on its own side and not on that of the chamfer face.
      if (adjacent == nullptr ||
          KyrTopTools::GetShell(&body, adjacent, &adjacentOrientation) != shell)
        return nullptr;
      return adjacent;
    };
    // The two ways differ in the order of the lists. With the switch at 1 the borders are gathered
    // in one walk in border order. Otherwise the borders at the reference supports come first,
    // followed by a second walk over the other supports and the remaining borders.
    if (fixedInputs == 1) {
      for (KyrEdge* edge : edges) {
        short adjacentOrientation = 2;
        KyrFace* adjacent = adjacentInShell(edge, adjacentOrientation);
        if (adjacent == nullptr) continue;
        const int side = referenceSupports.Locate(adjacent) != 0 ? 1
                         : otherSupports.Locate(adjacent) != 0   ? 2
                                                                 : 0;
        gather(edge, adjacent, adjacentOrientation, side, true);
      }
    } else {
      for (int pass = 1; pass <= 2; ++pass) {
        const KyrListPtrKyrFace& supports = pass == 1 ? referenceSupports : otherSupports;
        for (KyrEdge* edge : edges) {
          short adjacentOrientation = 2;
          KyrFace* adjacent = adjacentInShell(edge, adjacentOrientation);
          if (adjacent != nullptr && supports.Locate(adjacent) != 0) {
            gather(edge, adjacent, adjacentOrientation, pass, true);
          } else if (pass == 2 && edge != nullptr) {
            // The second pass also picks up borders that touch no support, so that the recognizer
            // sees the full outline. Borders at the reference supports come by here again, and the
            // search in facePCurves keeps their p-curves from being added twice.
            KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
            KyrCrvParam a, b;
            KyrPCurve* pcurve =
                vqEdge ? vqEdge->GetGeometryOnFace(face, orientation, nullptr, &a, &b) : nullptr;
            if (pcurve != nullptr && facePCurves.Locate(pcurve) == 0) {
              facePCurves.Append(pcurve);
              faceLimits.Append(limitsOf(a, b));
            }
          }
        }
      }
    }
    KyrSurfaceRecognizer* recognizer = nullptr;
    if (testDetection == 0) {
      if (level < KyrOrxVersionLevel_ChamferGeoRecognizer_CrvDependencyArray_SameCurves) {
        recognizer = CreateSurfaceRecognizer(factory, configuration, surface, facePCurves,
                                             adjacentPCurves, edgeCurves, faceLimits, *limits,
                                             lengthTolerance, angleTolerance);
      } else {
        recognizer = CreateSurfaceRecognizer(
            factory, configuration, surface, facePCurves, faceLimits, adjacentPCurves,
            adjacentLimits, edgeCurves, edgeLimits, *limits, lengthTolerance, angleTolerance);
      }
    } else {
      const std::vector<int> noSides;
      recognizer = CreateSurfaceRecognizer(factory, configuration, surface, facePCurves, noSides,
                                           adjacentPCurves, edgeCurves, faceLimits, *limits,
                                           lengthTolerance, angleTolerance);
    }
    // Leaving with pieces already in the list leaks nothing: RecognizeChamferPieces deletes them
    // when it sees the failed status.
    if (recognizer == nullptr) return kFail;
    if (KyrRecognizerContext* context = GetRecognizerContext())
      recognizer->SetRecognizerContext(context);
    recognizer->SetChamferTool(&tool);
    recognizer->SetChamferDetection();
    recognizer->Run();
    // Chamfer data is read for surface type 9 alone. In `codes`, which is walked in step with the
    // border edges, 1 and 2 mark the edges at the two ends of the chamfer, which become its
    // transversal edges; other codes are ignored here.
    if (recognizer->GetSurfaceType() == 9) {
      int flag = 0;
      KyrChamferTool recognised(nullptr, 0.0, 0.0, 3);
      std::vector<int> codes;
      recognizer->GetChamferData(recognizer->GetChamferIsoparDir(), flag, recognised, codes);
      KyrListPtrKyrEdge ends[2];
      for (int k = 1; k <= static_cast<int>(codes.size()) && k <= edges.Size(); ++k) {
        if (codes[k - 1] == 1) ends[0].Append(edges[k]);
        if (codes[k - 1] == 2) ends[1].Append(edges[k]);
      }
      short kind = 0;
      double first = 0.0, second = 0.0;
      // The type comes from what was recognised but the two values come from the driving tool. The
      // piece thus carries the values that were asked for and not ones measured on the face.
      if (GetAdaptedChamferValues(static_cast<short>(recognised.GetType()), tool.GetFirstValue(),
                                  tool.GetSecondValue(), kind, first, second) != kOk) {
        // The status is set without leaving at once, so that the recognizer is still removed
        // below. The test at the head of the loop then ends the run before the next face.
        status = kFail;
      } else {
        KyrListPtrKyrFace alone;
        alone.Append(face);
        auto* piece = new KyrGMLiveChamferRibbonPiece(configuration, alone, kind, first, second,
                                                      found[0], found[1], false, nullptr, false, 0);
        piece->SetRepType(flag == 0 ? 9 : 10);
        piece->SetTransversalEdges(ends[0], ends[1]);
        piece->SetDetectionType(KyrGMLiveChamferRibbonPiece::kGeometric);
        pieces.Append(piece);
      }
    } else if (surface->IsATypeOf(kProceduralFilletType)) {
      KyrOrxOutput::GetOut() << "KyrSurfaceRecognizer KO : Face : "
                             << std::to_string(TagOfFace(face)).c_str() << "\n";
    }
    recognizer->Remove();
  }
  return status;
}

int kyr_chamfer_pieces::RecognitionLevel(KyrCellManifoldsManager* manager, const char* name) {
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  // A default configuration supplies the level when the manager has none, so the level tests work
  // without a null check. The same fallback is written out in several methods of this class.
  KyrSoftwareConfiguration fallback;
  return (configuration ? configuration : &fallback)->GetOrxLevel(name);
}

bool kyr_chamfer_pieces::IsReversible(short kind, double first, double second, double sharp,
                                      double resolution) {
  // A piece is reversible when exchanging its two supports leaves the same chamfer. For the kinds
  // 2 and 6 this needs an angle of 45 degrees within `sharp`: 2.0 at 45 is reversible, 2.0 at 30
  // is not. For the others the two lengths must agree within the resolution, as 2.0 and 2.0 do.
  if (kind == 2 || kind == 6) return std::fabs(second * kDegree - 45.0 * kDegree) <= sharp;
  return std::fabs(first - second) <= resolution;
}

long KyrChamferAdvancedRecognizer::AdvancedRecognizeChamferPieces(
    KyrBody& body, KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& recognised,
    KyrListPtrKyrDRepSeed& seeds) {
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  const int level = kyr_chamfer_pieces::RecognitionLevel(manager, "AdvancedRecognizeChamferPieces");
  // Below this level an entirely separate method does the work. The two levels between it and the
  // current one share RecognizeCandidates and differ there by the `which` argument.
  if (level < KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation)
    return AdvancedRecognizeChamferPieces_Deprected3(body, faces, recognised, seeds);
  return RecognizeCandidates(body, faces, recognised, seeds, PieceLevel::kCurrent, level);
}

// The road through the candidates that the current level and the two older levels above the
// oldest share; `which` chooses where they part.
long KyrChamferAdvancedRecognizer::RecognizeCandidates(KyrBody& body, KyrListPtrKyrFace& faces,
                                                       const KyrListPtrKyrFace& recognised,
                                                       KyrListPtrKyrDRepSeed& seeds,
                                                       PieceLevel which, int level) {
  if (faces.Size() == 0) return kOk;
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  if (manager == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  KyrSoftwareConfiguration* configuration = manager->GetConfig();
  KyrGeoFactory* factory = manager->GetFactory();
  if (factory == nullptr || KyrLiveBody::GetLiveBody(&body) == nullptr) return kFail;
  const bool current = which == PieceLevel::kCurrent;
  const bool secondOlder = which == PieceLevel::kSecondOlder;
  // The second older level knows three-, five- and six-sided faces and the planes by their
  // underlying surface only from this level on; the newer levels always.
  const bool planeManagement =
      !secondOlder || level >= KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement;
  // The second older level has no fillet flag (it never tries the approximate type).
  bool filletFlag = !secondOlder && recognised.Size() > 0;
  const bool healedLevel = current && level >= KyrOrxVersionLevel_ChamferRecognizer_HealedChamfer;

  // Classification: planes go to the end, healed faces (from their level on) to the head. The
  // second older level leaves the null entries in place.
  int n = 0;
  KyrListPtrKyrFace kept, planes, healed;
  for (KyrFace* face : faces) {
    if (face == nullptr) {
      if (secondOlder) kept.Append(face);
      continue;
    }
    ++n;
    KyrSurface* surface = face->GetSurface();
    KyrSurface* underlying =
        surface ? KyrGMTessformUtilities::RetrieveUnderlyingSurface(face) : nullptr;
    if (surface != nullptr && !secondOlder && surface->IsATypeOf(kProceduralFilletType))
      filletFlag = true;
    const bool planar =
        surface != nullptr &&
        (planeManagement ? underlying != nullptr && underlying->IsATypeOf(KyrGeometricTypes::kPlane)
                         : surface->IsATypeOf(KyrGeometricTypes::kPlane));
    if (planar) {
      planes.Append(face);
    } else if (healedLevel && underlying != nullptr && underlying->IsATypeOf(kHealedType)) {
      healed.Append(face);
    } else {
      kept.Append(face);
    }
  }
  // The caller's list is put in a new order here, and the main loop depends on it. Planes come
  // last because a plane is dropped when its supports were themselves recognised as chamfers in
  // this run, which can be known only after the other faces have been tried.
  faces = kept;
  faces.Append(planes);
  // Positions above this number are planes. With 2 healed faces, 5 others and 3 planes it is 7, so
  // the faces 8 to 10 become plane candidates.
  const int nonPlanes = kept.Size() + healed.Size();
  std::vector<int> statuses;
  if (healedLevel) {
    // Selection sort by decreasing number of border edges; the first of the greatest wins.
    std::vector<int> counts;
    for (KyrFace* face : healed) {
      KyrListPtrKyrEdge edges;
      KyrGMTessformUtilities::GetBorders(face, edges);
      counts.push_back(edges.Size());
    }
    for (int position = 0; position < healed.Size(); ++position) {
      int best = position;
      for (int k = position + 1; k < healed.Size(); ++k)
        if (counts[k] > counts[best]) best = k;
      if (best != position) {
        // The list counts from 1 and `counts` from 0. Both are swapped together, since later
        // rounds compare the counts by position. Border counts 4, 6, 5 become 6, 4, 5 and then 6,
        // 5, 4.
        healed.Swap(position + 1, best + 1);
        std::swap(counts[position], counts[best]);
      }
    }
    KyrListPtrKyrFace ordered(healed);
    ordered.Append(faces);
    faces = ordered;
    // One entry for each face in the final order, so `statuses[i - 1]` belongs to `faces[i]`. An
    // entry turns to 1 when a healed face is found to be linked to a procedural fillet face, and
    // that face is then recognised with a larger tolerance.
    statuses.assign(n, 0);
  }
  const KyrTolerance& tolerance = factory->GetTolerance();
  KyrListPtrKyrFace untwistFaces, manySidedFaces, multiSidedFaces, proceduralFaces, recognisedHere;
  SmoothnessCache smoothness;

  for (int i = 1; i <= faces.Size(); ++i) {
    KyrFace* face = faces[i];
    if (face == nullptr) continue;
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    if (vqFace == nullptr || vqFace->GetNbInternalDomains() > 0) continue;
    short orientation = 1;
    KyrSurface* surface = face->GetSurface(&orientation);
    // A section code of 3 or more read from the procedural surface names the tool type directly,
    // and RecognizeSidePairs then makes one attempt instead of several. The value 0 means that
    // nothing is known and that the usual types are tried in turn.
    int sectionCode = 0;
    // The second older level tries every face with its own tool types.
    const bool procedural =
        !secondOlder && surface != nullptr && surface->IsATypeOf(kProceduralFilletType);
    if (procedural) {
      if (auto* fillet = dynamic_cast<KyrProceduralFilletSurface*>(surface)) {
        double first = 0.0, second = 0.0;
        if (!fillet->GetSection(sectionCode, first, second)) sectionCode = 0;
      }
      if (current && level >= KyrOrxVersionLevel_ChamferRecognizer_InvalidFaceBoundaries)
        proceduralFaces.Append(face);
    }
    KyrSurface* faceUnderlying = KyrGMTessformUtilities::RetrieveUnderlyingSurface(face);
    const bool cylindrical = faceUnderlying != nullptr && faceUnderlying->IsATypeOf(kCylinderType);
    short shellOrientation = 2;
    KyrShell* shell = KyrTopTools::GetShell(&body, face, &shellOrientation);
    if (surface == nullptr || face->Get2DBoundingBox() == nullptr || shell == nullptr) continue;
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetBorders(face, edges);
    if (edges.Size() < 3) continue;
    const int nb = edges.Size();
    // Sides: maximal runs of consecutive border edges whose adjacent faces lie on one surface;
    // the newer levels join two edges that continue each other as a sub-optimal import.
    std::vector<KyrIsoParameter> iso(nb + 1, KyrIsoParameterNone);
    std::vector<KyrSurface*> adjacentSurfaces(nb + 1, nullptr);
    std::vector<int> starts;
    // `freeRuns` counts the stretches of border without a neighbouring surface, `run` is the
    // length of the stretch being walked and `shortestRun` that of the shortest one. They serve
    // the test further down that refuses faces whose free borders do not look like the open ends
    // of a strip.
    int bigNeighbours = 0, freeRuns = 0, run = 0, shortestRun = nb;
    bool runFinished = false;
    for (int j = 1; j <= nb; ++j) {
      KyrEdge* edge = edges[j];
      // A null edge or a missing p-curve ends the whole recognition with a failure, not merely
      // this face. Pieces made for earlier faces are then deleted by RecognizeChamferPieces.
      if (edge == nullptr) return kFail;
      if (!secondOlder) {
        KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
        KyrPCurve* pcurve = vqEdge ? vqEdge->GetGeometryOnFace(face, shellOrientation) : nullptr;
        if (pcurve == nullptr) return kFail;
        iso[j] = IsoParameterOf(pcurve);
      }
      KyrFace* adjacent = nullptr;
      KyrGMTessformUtilities::GetAdjacentFace(*face, *edge, body, adjacent);
      adjacentSurfaces[j] = adjacent ? adjacent->GetSurface() : nullptr;
      if (adjacent != nullptr && planeManagement) {
        KyrListPtrKyrEdge around;
        KyrGMTessformUtilities::GetBorders(adjacent, around);
        // Counted for each border edge, so a neighbour that meets the face along two edges adds 2.
        // The number bounds the multi-sided faces from above below, and RecognizeSidePairs asks
        // for at least 2 before it looks for their supports.
        if (around.Size() >= 5) ++bigNeighbours;
      }
      // A new side starts where the neighbouring surface changes. With neighbours A, A, B, C, C, D
      // the sides start at 1, 3, 4 and 6. Two free edges in a row both have a null surface and so
      // belong to one side.
      if (j == 1 ||
          (adjacentSurfaces[j] != adjacentSurfaces[j - 1] &&
           (secondOlder || !IsSubOptimalImport1(edges[j - 1], iso[j - 1], edge, iso[j])))) {
        starts.push_back(j);
      }
      if (adjacentSurfaces[j] == nullptr) {
        if (run == 0) ++freeRuns;
        ++run;
      } else if (run > 0) {
        shortestRun = std::min(shortestRun, run);
        runFinished = true;
        run = 0;
      }
    }
    // Wrap: the last side continues into the first.
    const bool wraps = adjacentSurfaces[nb] == adjacentSurfaces[1] ||
                       (!secondOlder && IsSubOptimalImport1(edges[nb], iso[nb], edges[1], iso[1]));
    if (wraps) {
      // A free stretch running through the first edge of the border was met twice, once at the
      // head and once at the tail. Here the two parts are counted as one stretch, with their
      // lengths added.
      if (adjacentSurfaces[nb] == nullptr && freeRuns >= 2 && starts.size() > 2) {
        --freeRuns;
        const int firstSide = starts.size() > 1 ? starts[1] - 1 : nb;
        shortestRun = std::min(shortestRun, run + firstSide);
        runFinished = true;
        run = 0;
      }
      if (starts.size() > 1) {
        // The border is turned so that edge 1 begins a side. Neighbours A, B, B, C, D, A give the
        // starts 1, 2, 4, 5, 6; dropping the first leaves a shift of 1, so the edges follow as 2,
        // 3, 4, 5, 6, 1 and the starts become 1, 3, 4, 5. The last side then holds the old edges 6
        // and 1. The arrays `iso` and `adjacentSurfaces` keep the old order, which is why the
        // lists below are built afresh.
        starts.erase(starts.begin());
        const int shift = starts.front() - 1;
        KyrListPtrKyrEdge rotated;
        for (int k = 0; k < nb; ++k) rotated.Append(edges[(k + shift) % nb + 1]);
        edges = rotated;
        for (int& start : starts) start -= shift;
      }
    }
    // When no free stretch has ended, the only one there can be is the one still running at the
    // tail, and without free borders this gives 0. Otherwise a stretch left open at the tail still
    // has to be compared.
    if (!runFinished) {
      shortestRun = run;
    } else if (run > 0) {
      shortestRun = std::min(shortestRun, run);
    }
    const int sides = static_cast<int>(starts.size());
    // Three-sided faces have no two pairs of opposite sides to try. They are set aside and handled
    // together after the loop, where AddUntwistPieces also sees the pieces made by then.
    if (sides == 3) {
      if (planeManagement) untwistFaces.Append(face);
      continue;
    }
    KyrSurface* underlying = KyrGMTessformUtilities::RetrieveUnderlyingSurface(face);
    // A healed face with four sides but at least five edges has a side broken into several edges.
    // If faces reached from it include a procedural fillet, all healed faces of the group are
    // marked, not just this one. Those standing later in the list then need no search of their
    // own.
    if (healedLevel && statuses[i - 1] != 1 && underlying != nullptr &&
        underlying->IsATypeOf(kHealedType) && nb >= 5 && sides == 4) {
      KyrListPtrKyrFace propagated, noLimit;
      KyrGMTessformUtilities::PropagateFace(configuration, *factory, *face, body, noLimit,
                                            propagated);
      bool reachesFillet = false;
      for (KyrFace* reached : propagated)
        if (SurfaceIs(reached, kProceduralFilletType)) reachesFillet = true;
      if (reachesFillet) {
        for (KyrFace* reached : propagated) {
          const int position = faces.Locate(reached);
          if (position != 0 && position <= n && healed.Locate(reached) != 0)
            statuses[position - 1] = 1;
        }
      }
    }
    // Faces with more than four sides are noted before the next test drops those above six, so
    // RecognizeChamferWithDisjointTracks can still try them at the end.
    if (current && sides > 4) manySidedFaces.Append(face);
    if (sides < 3 || sides > 6) continue;
    // Five- and six-sided faces are accepted on cones, planes, healed and procedural surfaces,
    // with no more than six large neighbours. Any other face has to have exactly four sides, and
    // RecognizeSidePairs relies on this when it takes sides 1 with 3 and 2 with 4.
    const bool multiSided =
        planeManagement && bigNeighbours <= 6 && (sides == 5 || sides == 6) &&
        (surface->IsATypeOf(kConeType) || surface->IsATypeOf(KyrGeometricTypes::kPlane) ||
         surface->IsATypeOf(kHealedType) || surface->IsATypeOf(kProceduralFilletType));
    if (!multiSided && sides != 4) continue;
    if (current && multiSided &&
        level >= KyrOrxVersionLevel_ChamferRecognizer_InvalidFaceBoundaries)
      multiSidedFaces.Append(face);
    // No free stretch, or two as at the open ends of a strip, is accepted. A single one passes
    // when it is one edge long, and three or more are refused. A face with one free stretch of two
    // edges is therefore skipped.
    if (freeRuns >= 3 || (freeRuns == 1 && !(shortestRun == 1 && nb > 1))) continue;
    // Per-edge lists in the rotated order; the curve limits live while the face is worked on.
    std::vector<std::unique_ptr<KyrCrvLimits>> ownedLimits;
    auto limitsOf = [&ownedLimits](const KyrCrvParam& start, const KyrCrvParam& end) {
      ownedLimits.push_back(std::make_unique<KyrCrvLimits>(start, end, KyrCrvLimits::kVerifyOrder));
      return ownedLimits.back().get();
    };
    // All lists here get one entry for each border edge, null where something is absent, so that
    // position k means the same edge in each. RecognizeSidePairs reads them by common position and
    // compares the recognizer's codes with them.
    CandidateEdgeLists lists;
    int secondSides = 0;
    KyrSurface* previousSurface = nullptr;
    for (int k = 1; k <= nb; ++k) {
      KyrEdge* edge = edges[k];
      KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
      KyrFace* adjacent = nullptr;
      KyrGMTessformUtilities::GetAdjacentFace(*face, *edge, body, adjacent);
      KyrSurface* adjacentSurface = adjacent ? adjacent->GetSurface() : nullptr;
      if (k == 1 || adjacentSurface != previousSurface) ++secondSides;
      previousSurface = adjacentSurface;
      KyrCrvParam start, end;
      KyrPCurve* pcurve =
          vqEdge ? vqEdge->GetGeometryOnFace(face, shellOrientation, nullptr, &start, &end)
                 : nullptr;
      if (pcurve == nullptr) return kFail;
      lists.edges.Append(edge);
      lists.pcurves.Append(pcurve);
      lists.limits.Append(limitsOf(start, end));
      lists.iso.push_back(IsoParameterOf(pcurve));
      short adjacentOrientation = 2;
      // A neighbour outside the shell is entered as null in the adjacent lists. RecognizeSidePairs
      // gives up a pair of sides when one of its tracks has such an entry.
      const bool inShell = adjacent != nullptr &&
                           KyrTopTools::GetShell(&body, adjacent, &adjacentOrientation) == shell;
      KyrCrvParam adjacentStart, adjacentEnd;
      KyrPCurve* adjacentPCurve =
          inShell ? vqEdge->GetGeometryOnFace(adjacent, adjacentOrientation, nullptr,
                                              &adjacentStart, &adjacentEnd)
                  : nullptr;
      KyrEdgeCurve* edgeCurve = inShell ? edge->GetCurve() : nullptr;
      lists.adjacentPCurves.Append(adjacentPCurve);
      lists.adjacentLimits.Append(adjacentPCurve ? limitsOf(adjacentStart, adjacentEnd) : nullptr);
      lists.adjacentFaces.Append(inShell ? adjacent : nullptr);
      lists.adjacentSurfaces.Append(inShell ? adjacentSurface : nullptr);
      lists.edgeCurves.Append(edgeCurve);
      KyrCrvLimits* edgeLimits = nullptr;
      if (edgeCurve != nullptr) {
        KyrCrvParam first, last;
        edge->GetVerticesParamsOnEdgeCurve(&first, &last);
        edgeLimits = limitsOf(first, last);
      }
      lists.edgeLimits.Append(edgeLimits);
    }
    // The per-edge lists count the sides again, by adjacent surface alone.
    if (secondOlder && !planeManagement) {
      // This count does not join edges that continue each other, nor the last side with the first,
      // so it can exceed the number of sides above. A four-sided face with one side made of two
      // joined surfaces counts 5 here. The oldest case demands exactly 4 and fails the whole run,
      // the others skip the face.
      if (secondSides != 4) return kFail;
    } else {
      const int most = which == PieceLevel::kCurrent ||
                               (which == PieceLevel::kFirstOlder &&
                                level >= KyrOrxVersionLevel_ChamferRecognizer_CylinderManagement)
                           ? 7
                           : 6;
      if (secondSides < 4 || secondSides > most) continue;
    }

    CandidateFace candidate;
    candidate.face = face;
    candidate.surface = surface;
    candidate.limits = face->Get2DBoundingBox();
    candidate.shell = shell;
    candidate.cylindrical = cylindrical;
    candidate.multiSided = multiSided;
    candidate.planeCandidate = i > nonPlanes;
    candidate.procedural = procedural;
    candidate.healedStatus = healedLevel ? statuses[i - 1] : 0;
    candidate.bigNeighbours = bigNeighbours;
    candidate.starts = starts;
    candidate.sectionCode = sectionCode;
    const long status =
        RecognizeSidePairs(body, candidate, lists, filletFlag, which, level, tolerance, recognised,
                           recognisedHere, smoothness, seeds);
    // A pair of sides that is merely no chamfer still comes back as kOk. A failure status means
    // that a recognizer could not be made or values not converted, and it ends the run for all
    // faces.
    if (status != kOk) return status;
  }
  // The second older level makes untwist pieces only from their level on.
  if (untwistFaces.Size() > 0 &&
      (!secondOlder || level >= KyrOrxVersionLevel_ChamferRecognizer_3SidedFaces)) {
    KyrGMLiveChamferUtilities::AddUntwistPieces(configuration, &body, tolerance, faces,
                                                untwistFaces, seeds);
  }
  // Only the current level hands the faces it left on to the other recognitions.
  if (current && level >= KyrOrxVersionLevel_ChamferRecognizer_InvalidFaceBoundaries &&
      (proceduralFaces.Size() > 0 || multiSidedFaces.Size() > 0)) {
    // The faces that no piece holds go to the recognitions of the faces left.
    KyrListPtrKyrFace held;
    // The number of seeds serves as a cheap sign of change: `held` is rebuilt only after a step
    // that added pieces. Each step thus leaves out faces that the step before it has just put on a
    // piece.
    int seen = seeds.Size();
    auto collect = [&]() {
      held.RemoveAll();
      KyrDRepSeed::GetAllReps(seeds, held);
      held.RemoveDuplicates();
      seen = seeds.Size();
    };
    auto left = [&held](const KyrListPtrKyrFace& from) {
      KyrListPtrKyrFace out;
      for (KyrFace* face : from)
        if (held.Locate(face) == 0) out.Append(face);
      return out;
    };
    collect();
    // The order of the three steps matters. Procedural faces go first because DrivenRecognition
    // grows from existing pieces and gains from any made here. The faces with many sides go last,
    // since their method refuses supports that already lie on a piece. The return values are
    // dropped, so a failure in these steps does not undo the pieces found before.
    KyrListPtrKyrFace procedural = left(proceduralFaces);
    if (procedural.Size() > 0)
      RecognizeOldLogicalChamfer(body, procedural, faces, recognised, seeds);
    if (seeds.Size() != seen) collect();
    KyrListPtrKyrFace multi = left(multiSidedFaces);
    if (multi.Size() > 0) DrivenRecognition(body, multi, faces, recognised, seeds);
    if (level >= KyrOrxVersionLevel_ChamferRecognizer_DisjointTracks) {
      if (seeds.Size() != seen) collect();
      KyrListPtrKyrFace many = left(manySidedFaces);
      if (many.Size() > 0) RecognizeChamferWithDisjointTracks(body, many, faces, recognised, seeds);
    }
  }
  (void)statuses;
  return kOk;
}

namespace {
// The lists a surface recognizer of one face takes: the track edges towards each support list
// with their edge curves and their p-curves on the supports, and the p-curves of the face's
// border edges, each with curve limits (owned here).
struct TrackLists {
  // The lists below hold raw pointers into this vector, so the object has to outlive the
  // recognizer it feeds. The unique pointers also make the struct impossible to copy, which keeps
  // two objects from sharing limits.
  std::vector<std::unique_ptr<KyrCrvLimits>> owned;
  KyrListPtrKyrPCurve facePCurves, supportPCurves, trackPCurves[2];
  KyrListPtrKyrCrvLimits faceLimits, supportLimits, trackLimits[2], edgeLimits;
  KyrListPtrKyrEdgeCurve edgeCurves;
  KyrListPtrKyrEdge trackEdges[2];

  KyrCrvLimits* LimitsOf(const KyrCrvParam& a, const KyrCrvParam& b) {
    owned.push_back(std::make_unique<KyrCrvLimits>(a, b, KyrCrvLimits::kVerifyOrder));
    return owned.back().get();
  }
  void Gather(KyrFace* face, short orientation, const KyrListPtrKyrEdge& borders,
              const KyrListPtrKyrFace supports[2]) {
    // Supports of side 0 are gathered completely before those of side 1, so the flat lists start
    // with the edges of the first track. The per-side arrays hold the same p-curves and limits
    // once more, as the average chord is computed from the two tracks apart.
    for (int side = 0; side < 2; ++side) {
      for (KyrFace* support : supports[side]) {
        if (support == nullptr) continue;
        KyrListPtrKyrEdge common;
        KyrGMTessformUtilities::GetCommonEdges(*face, *support, common);
        for (KyrEdge* edge : common) {
          KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
          if (vqEdge == nullptr) continue;
          trackEdges[side].Append(edge);
          if (KyrEdgeCurve* curve = edge->GetCurve()) {
            KyrCrvParam first, last;
            edge->GetVerticesParamsOnEdgeCurve(&first, &last);
            edgeCurves.Append(curve);
            edgeLimits.Append(LimitsOf(first, last));
          }
          KyrCrvParam a, b;
          if (KyrPCurve* pcurve = vqEdge->GetGeometryOnFace(support, 2, nullptr, &a, &b)) {
            KyrCrvLimits* limits = LimitsOf(a, b);
            supportPCurves.Append(pcurve);
            supportLimits.Append(limits);
            trackPCurves[side].Append(pcurve);
            trackLimits[side].Append(limits);
          }
        }
      }
    }
    for (KyrEdge* edge : borders) {
      KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
      KyrCrvParam a, b;
      if (KyrPCurve* pcurve =
              vqEdge ? vqEdge->GetGeometryOnFace(face, orientation, nullptr, &a, &b) : nullptr) {
        facePCurves.Append(pcurve);
        faceLimits.Append(LimitsOf(a, b));
      }
    }
  }

  // The average chord of the tracks gathered.
  double AverageChord(KyrBody& body, KyrSoftwareConfiguration* configuration) const {
    return KyrGMLiveChamferUtilities::ComputeAvgChord(&body, configuration, trackPCurves,
                                                      trackLimits, trackEdges);
  }
  // Gathers the lists of `face` along all its borders (into `borders`), on the side that its
  // shell in `body` gives it; answers the average chord of the tracks.
  double GatherOnShell(KyrBody& body, KyrSoftwareConfiguration* configuration, KyrFace* face,
                       const KyrListPtrKyrFace supports[2], KyrListPtrKyrEdge& borders) {
    // GetShell fills in the side of the face, which Gather needs for the border p-curves; without
    // it they would be read on the default side 2. `borders` is handed back to the caller, who
    // passes it on as the edge list that the recognizer's codes are matched with.
    short orientation = 2;
    KyrTopTools::GetShell(&body, face, &orientation);
    KyrGMTessformUtilities::GetBorders(face, borders);
    Gather(face, orientation, borders, supports);
    return AverageChord(body, configuration);
  }
};

// What the manager gives a recognition by chamfer faces: its factory, its configuration and its
// length and angle tolerances; `found` false (and all null or 0) without a manager, a factory or
// a configuration.
struct RecognitionTools {
  bool found;
  KyrGeoFactory* factory;
  KyrSoftwareConfiguration* configuration;
  double lengthTolerance;
  double angleTolerance;
};
RecognitionTools RecognitionToolsOf(const KyrDeclarativeManifoldAgent& agent) {
  KyrCellManifoldsManager* manager =
      agent.HaveCellManifoldManager() ? agent.GetCellManifoldsManager() : nullptr;
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  // No default configuration is put in here, unlike in the level queries: without a manager, a
  // factory and a configuration of its own, `found` is false and the three callers give up at
  // once.
  if (manager == nullptr || manager->GetFactory() == nullptr || configuration == nullptr)
    return {false, nullptr, nullptr, 0.0, 0.0};
  return {true, manager->GetFactory(), configuration, manager->GetLengthTolerance(),
          manager->GetAngleTolerance()};
}

// The faces of `faces` that are in `among`.
KyrListPtrKyrFace Among(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& among) {
  KyrListPtrKyrFace kept;
  for (KyrFace* face : faces)
    if (face && among.Locate(face) != 0) kept.Append(face);
  return kept;
}
}  // namespace

long KyrChamferAdvancedRecognizer::DrivenRecognition(KyrBody& body, KyrListPtrKyrFace& faces,
                                                     KyrListPtrKyrFace& candidates,
                                                     const KyrListPtrKyrFace&,
                                                     KyrListPtrKyrDRepSeed& seeds) {
  // Extends chamfers already found to further faces. A group of connected faces around a candidate
  // is linked to a piece that it touches, and the rest of the group is then tried with that
  // piece's tool type and with supports on the same two sides. Without any piece there is nothing
  // to extend, hence the failure for empty seeds. `faces` merely widens the region that a group
  // may cover; the loop starts from the candidates.
  KyrListPtrKyrFace seedFaces;
  KyrDRepSeed::GetAllReps(seeds, seedFaces);
  if (faces.Size() == 0 || candidates.Size() == 0 || seedFaces.Size() == 0 || seeds.Size() == 0)
    return kFail;
  const auto [found, factory, configuration, lengthTolerance, angleTolerance] =
      RecognitionToolsOf(*this);
  if (!found) return kFail;
  long status = 0;
  // Entry 0 is unused, as positions in the list count from 1. A candidate reached as part of an
  // earlier group is marked there, so it does not start a group of its own.
  std::vector<bool> visited(static_cast<size_t>(candidates.Size()) + 1, false);
  KyrListPtrKyrFace allowed(seedFaces);
  allowed.Append(faces);
  allowed.Append(candidates);
  allowed.RemoveDuplicates();

  for (int i = 1; i <= candidates.Size(); ++i) {
    if (visited[static_cast<size_t>(i)]) continue;
    visited[static_cast<size_t>(i)] = true;
    KyrFace* start = candidates[i];
    if (start == nullptr) continue;
    // The group of faces around the candidate, and the piece it continues.
    KyrListPtrKyrFace from, group;
    from.Append(start);
    KyrGMTessformUtilities::PropagateFacesAmongFaces(configuration, factory, body, from, allowed,
                                                     group, nullptr, 0, nullptr);
    const KyrListPtrKyrFace onPieces = Among(group, seedFaces);
    if (onPieces.Size() == 0) continue;
    // The first face of the group that lies on a piece decides. Its piece gives the kind and the
    // supports for the whole group, also when the group touches several pieces.
    KyrDRepSeed* seed = KyrDRepSeed::Locate(onPieces[1], seeds);
    KyrGMLiveChamferRibbonPiece* piece = seed ? seed->GetAsChamferRibbonPiece() : nullptr;
    if (piece == nullptr) continue;
    KyrListPtrKyrFace pieceSupports[2];
    piece->GetSupports(pieceSupports[0], pieceSupports[1]);

    KyrListPtrKyrFace around, neighbours;
    KyrGMTessformUtilities::GetAdjacentFaces(group, body, around);
    for (KyrFace* face : around)
      if (face && group.Locate(face) == 0 && neighbours.Locate(face) == 0) neighbours.Append(face);
    KyrListPtrKyrFace neighbourGroups[2];
    // The neighbours of the group are sorted to the two sides by spreading out from the piece's
    // own supports among them. A neighbour reached from neither support belongs to no side and is
    // not offered as a support for the faces below.
    for (int side = 0; side < 2; ++side)
      KyrGMTessformUtilities::PropagateFacesAmongFaces(configuration, factory, body,
                                                       pieceSupports[side], neighbours,
                                                       neighbourGroups[side], nullptr, 0, nullptr);

    for (KyrFace* face : group) {
      if (face == nullptr || seedFaces.Locate(face) != 0) continue;
      const int index = candidates.Locate(face);
      if (index == 0) continue;
      visited[static_cast<size_t>(index)] = true;
      KyrListPtrKyrCell cells, near;
      cells.Append(face);
      KyrGMTessformUtilities::GetCellsNeighbourhood(cells, &body, near);
      KyrListPtrKyrFace nearFaces;
      KyrGMTessformUtilities::GetFaces(near, nearFaces);
      // A face is given those supports that both lie close to it and were reached from the piece's
      // support on that side. Either list may be empty, in which case no track is gathered on that
      // side.
      KyrListPtrKyrFace supports[2] = {Among(nearFaces, neighbourGroups[0]),
                                       Among(nearFaces, neighbourGroups[1])};
      try {
        KyrListPtrKyrEdge borders;
        TrackLists lists;
        const double chord = lists.GatherOnShell(body, configuration, face, supports, borders);
        short kind = 0;
        double first = 0.0, second = 0.0;
        piece->GetParameters(kind, first, second);
        short toolType = 0;
        // This turns the kind of a piece back into the tool type that leads to it: 0 gives 3, 2
        // gives 4, 6 gives 7 and 8 gives 31. Any other kind ends the method with a failure, though
        // pieces already appended to `seeds` stay there.
        switch (kind) {
          case 0:
            toolType = 3;
            break;
          case 2:
            toolType = 4;
            break;
          case 6:
            toolType = 7;
            break;
          case 8:
            toolType = 31;
            break;
          default:
            return kFail;
        }
        status = RecognizeChamferFace(body, face, lists.facePCurves, lists.faceLimits,
                                      lists.supportPCurves, lists.supportLimits, lists.edgeCurves,
                                      lists.edgeLimits, lengthTolerance, angleTolerance, toolType,
                                      borders, supports[0], supports[1], chord, seeds);
      } catch (KyrError& error) {
        // An error of the "not yet built" sort is passed on to the caller. Any other error is
        // flushed and costs this one face, after which the loop goes on. The status returned is
        // that of the last face tried.
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
        status = kFail;
      }
    }
  }
  return status;
}

long KyrChamferAdvancedRecognizer::RecognizeOldLogicalChamfer(KyrBody& body,
                                                              KyrListPtrKyrFace& faces,
                                                              KyrListPtrKyrFace& candidates,
                                                              const KyrListPtrKyrFace&,
                                                              KyrListPtrKyrDRepSeed& seeds) {
  if (faces.Size() == 0 || candidates.Size() == 0) return kFail;
  const auto [found, factory, configuration, lengthTolerance, angleTolerance] =
      RecognitionToolsOf(*this);
  if (!found) return kFail;
  long status = 0;
  for (KyrFace* face : faces) {
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    if (surface == nullptr || !surface->IsATypeOf(kProceduralFilletType)) continue;
    auto* procedural = dynamic_cast<KyrProceduralFilletSurface*>(surface);
    KyrSurface* const surfaces[2] = {procedural ? procedural->GetSupportSurface(0) : nullptr,
                                     procedural ? procedural->GetSupportSurface(1) : nullptr};
    // The procedural surface names its two support surfaces itself, so the supports need not be
    // guessed from the border. A surface that is of the type but lacks one of them is skipped.
    if (surfaces[0] == nullptr || surfaces[1] == nullptr) continue;
    KyrListPtrKyrFace supports[2], neighbours, smooth;
    KyrListPtrKyrEdge ends1, ends2;
    KyrGMLiveChamferUtilities::GetSupportFacesFromSuppSurf(
        configuration, &body, face, surfaces, supports, neighbours, smooth, ends1, ends2);
    try {
      KyrListPtrKyrEdge borders;
      TrackLists lists;
      const double chord = lists.GatherOnShell(body, configuration, face, supports, borders);
      // The types are tried in this order and the first one that yields a piece ends the search,
      // so a face gets at most one piece here. The status stays 0 when no type fits; it turns to
      // failure only through an error.
      for (short type : {3, 4, 7}) {
        if (RecognizeChamferFace(body, face, lists.facePCurves, lists.faceLimits,
                                 lists.supportPCurves, lists.supportLimits, lists.edgeCurves,
                                 lists.edgeLimits, lengthTolerance, angleTolerance, type, borders,
                                 supports[0], supports[1], chord, seeds) == kOk)
          break;
      }
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      status = kFail;
    }
  }
  return status;
}

void KyrChamferAdvancedRecognizer::RecognizeChamferWithDisjointTracks(
    KyrBody& body, KyrListPtrKyrFace& faces, KyrListPtrKyrFace& candidates,
    const KyrListPtrKyrFace&, KyrListPtrKyrDRepSeed& seeds) {
  if (faces.Size() == 0 || candidates.Size() == 0) return;
  const auto [found, factory, configuration, lengthTolerance, angleTolerance] =
      RecognitionToolsOf(*this);
  if (!found) return;
  KyrListPtrKyrFace seedFaces;
  // Taken once, before the loop: the pieces made in this method are not added to it. A face whose
  // support lies on one of these earlier pieces is passed over below.
  KyrDRepSeed::GetAllReps(seeds, seedFaces);
  for (KyrFace* face : faces) {
    if (face == nullptr) continue;
    short orientation = 2;
    KyrShell* shell = KyrTopTools::GetShell(&body, face, &orientation);
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetBorders(face, edges);
    KyrRawCollint isoCodes;
    KyrListPtrKyrFace adjacent;
    for (KyrEdge* edge : edges) {
      KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
      KyrPCurve* pcurve = vqEdge ? vqEdge->GetGeometryOnFace(face, orientation) : nullptr;
      if (pcurve == nullptr) return;
      isoCodes.Append(IsoParameterOf(pcurve));
      KyrFace* other = nullptr;
      KyrGMTessformUtilities::GetAdjacentFace(*face, *edge, body, other);
      if (other != nullptr) adjacent.Append(other);
    }
    // Free borders add nothing to `adjacent`, so equal counts prove that each border has a
    // neighbour and that position k means the same edge in all three lists. GetChamferSupports
    // depends on that.
    if (edges.Size() != adjacent.Size() || edges.Size() != isoCodes.Size()) continue;
    KyrListPtrKyrFace supports[2];
    GetChamferSupports(body, face, edges, adjacent, isoCodes, supports[0], supports[1]);
    if (supports[0].Size() == 0 || supports[1].Size() == 0) continue;
    bool onPieces = false;
    for (int side = 0; side < 2; ++side)
      for (KyrFace* support : supports[side])
        if (seedFaces.Locate(support) != 0) onPieces = true;
    if (onPieces) continue;

    // The lists of the recognizer: the track edges towards each support, the border p-curves.
    TrackLists lists;
    lists.Gather(face, orientation, edges, supports);
    KyrListPtrKyrPCurve& facePCurves = lists.facePCurves;
    KyrListPtrKyrPCurve& supportPCurves = lists.supportPCurves;
    KyrListPtrKyrCrvLimits& faceLimits = lists.faceLimits;
    KyrListPtrKyrCrvLimits& supportLimits = lists.supportLimits;
    KyrListPtrKyrCrvLimits& edgeLimits = lists.edgeLimits;
    KyrListPtrKyrEdgeCurve& edgeCurves = lists.edgeCurves;
    const double chord = lists.AverageChord(body, configuration);
    (void)shell;
    try {
      bool done = false;
      // The second pass tries the same face with its border run the other way round. All lists are
      // reversed together and the two support lists are also exchanged, so that the first support
      // stays matched with the first track. The chord does not depend on the direction and is not
      // computed again.
      for (int pass = 1; pass <= 2 && !done; ++pass) {
        if (pass == 2) {
          facePCurves.Reverse();
          faceLimits.Reverse();
          supportPCurves.Reverse();
          supportLimits.Reverse();
          edgeCurves.Reverse();
          edgeLimits.Reverse();
          edges.Reverse();
          supports[0].Reverse();
          supports[1].Reverse();
          std::swap(supports[0], supports[1]);
        }
        for (short type : {3, 4, 7}) {
          if (RecognizeChamferFace(body, face, facePCurves, faceLimits, supportPCurves,
                                   supportLimits, edgeCurves, edgeLimits, lengthTolerance,
                                   angleTolerance, type, edges, supports[0], supports[1], chord,
                                   seeds) == kOk) {
            done = true;
            break;
          }
        }
      }
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
    }
  }
}

long KyrChamferAdvancedRecognizer::RecognizeChamferFace(
    KyrBody& body, KyrFace* face, const KyrListPtrKyrPCurve& facePCurves,
    const KyrListPtrKyrCrvLimits& faceLimits, const KyrListPtrKyrPCurve& trackPCurves,
    const KyrListPtrKyrCrvLimits& trackLimits, const KyrListPtrKyrEdgeCurve& edgeCurves,
    const KyrListPtrKyrCrvLimits& edgeLimits, double lengthTolerance, double angleTolerance,
    short toolType, const KyrListPtrKyrEdge& edges, const KyrListPtrKyrFace& firstSupports,
    const KyrListPtrKyrFace& secondSupports, double chord, KyrListPtrKyrDRepSeed& seeds) {
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  KyrGeoFactory* factory = manager ? manager->GetFactory() : nullptr;
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  const KyrSurLimits* limits = face ? face->Get2DBoundingBox() : nullptr;
  if (face == nullptr || factory == nullptr || configuration == nullptr || surface == nullptr ||
      limits == nullptr) {
    return kFail;
  }
  const int level =
      configuration->GetOrxLevel("KyrChamferAdvancedRecognizer::RecognizeChamferFace");
  // Declared outside the try block so that each way out can remove it: the normal end, an error
  // that was flushed, and the one that is thrown on.
  KyrSurfaceRecognizer* recognizer = nullptr;
  long status = kFail;
  try {
    recognizer = CreateSurfaceRecognizer(factory, configuration, surface, facePCurves, faceLimits,
                                         trackPCurves, trackLimits, edgeCurves, edgeLimits, *limits,
                                         lengthTolerance, angleTolerance);
    if (recognizer != nullptr) {
      if (KyrRecognizerContext* context = GetRecognizerContext())
        recognizer->SetRecognizerContext(context);
      // Context, tool type and chamfer detection have to be set before Run. One recognizer serves
      // one type; callers that try several types call this method once for each and get a fresh
      // one.
      recognizer->SetChamferToolType(toolType);
      recognizer->SetChamferDetection();
      recognizer->Run();
      status = RecognizedPiece(body, *recognizer, face, facePCurves, faceLimits, trackPCurves,
                               trackLimits, edgeCurves, edgeLimits, edges, firstSupports,
                               secondSupports, chord, level, seeds);
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      if (recognizer != nullptr) recognizer->Remove();
      throw;
    }
    error.Flush();
    status = kFail;
  }
  if (recognizer != nullptr) recognizer->Remove();
  return status;
}

long KyrChamferAdvancedRecognizer::RecognizedPiece(
    KyrBody& body, KyrSurfaceRecognizer& recognizer, KyrFace* face,
    const KyrListPtrKyrPCurve& facePCurves, const KyrListPtrKyrCrvLimits& faceLimits,
    const KyrListPtrKyrPCurve& trackPCurves, const KyrListPtrKyrCrvLimits& trackLimits,
    const KyrListPtrKyrEdgeCurve& edgeCurves, const KyrListPtrKyrCrvLimits& edgeLimits,
    const KyrListPtrKyrEdge& edges, const KyrListPtrKyrFace& firstSupports,
    const KyrListPtrKyrFace& secondSupports, double chord, int level,
    KyrListPtrKyrDRepSeed& seeds) {
  // From here on each failure leaves `seeds` as it was: the piece is appended in the last step,
  // and the earlier exits delete it when it has already been made.
  if (recognizer.GetSurfaceType() != 9) return kFail;
  int flag = 0;
  KyrChamferTool tool(nullptr, 0.0, 0.0, 3);
  std::vector<int> codes;
  recognizer.GetChamferData(recognizer.GetChamferIsoparDir(), flag, tool, codes);
  KyrListPtrKyrEdge transversal1, transversal2;
  // The codes follow the order of the border edges, so `edges` must be in the same order as
  // `facePCurves`. The caller that tries the reversed border therefore reverses both.
  for (int k = 1; k <= static_cast<int>(codes.size()) && k <= edges.Size(); ++k) {
    if (codes[k - 1] == 1) transversal1.Append(edges[k]);
    if (codes[k - 1] == 2) transversal2.Append(edges[k]);
  }
  short kind = 0;
  double first = 0.0, second = 0.0;
  if (GetAdaptedChamferValues(static_cast<short>(tool.GetType()), tool.GetFirstValue(),
                              tool.GetSecondValue(), kind, first, second) != kOk) {
    return kFail;
  }
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  KyrSoftwareConfiguration* configuration = manager->GetConfig();
  const KyrTolerance& tolerance = manager->GetFactory()->GetTolerance();
  KyrListPtrKyrFace alone;
  alone.Append(face);
  auto* piece =
      new KyrGMLiveChamferRibbonPiece(configuration, alone, kind, first, second, firstSupports,
                                      secondSupports, false, &chord, false, GetSignatureType(kind));
  const double sharp = tolerance.GetAngleTolerance();
  // The same rule as in IsReversible: equal lengths for the kinds 0 and 8, an angle of 45 degrees
  // within the tolerance for the rest.
  const bool reversible = (kind == 0 || kind == 8)
                              ? std::fabs(first - second) <= tolerance.GetResolution()
                              : std::fabs(second * kDegree - 45.0 * kDegree) <= sharp;
  if (reversible) piece->SetReversible();
  piece->SetDataForGeometricRecognization(facePCurves, faceLimits, trackPCurves, trackLimits,
                                          edgeCurves, edgeLimits, edges, false);
  piece->SetRepType(flag == 0 ? 9 : 10);
  piece->SetTransversalEdges(transversal1, transversal2);
  piece->SetDetectionType(KyrGMLiveChamferRibbonPiece::kGeometric);
  // The angle test needs the recognizer context, which holds the permitted range. Without one it
  // is left out, since IsSolidAngleCorrect answers false for a null context and would refuse each
  // piece.
  if (level >= KyrOrxVersionLevel_ChamferRecognizer_DisjointTracks &&
      GetRecognizerContext() != nullptr && !IsSolidAngleCorrect(body, piece)) {
    delete piece;
    return kFail;
  }
  // A piece of kind 8 has to pass two more tests. At least one solid angle must lie within 45
  // degrees, plus the tolerance, of a flat 180: 140 degrees does, 120 does not. And neither value
  // may exceed 4.7 times the other: 2 and 9 give 4.5 and pass, 2 and 10 give 5 and are dropped.
  // The zero test comes first, so no division by zero occurs.
  if (kind == 8) {
    piece->GetConvexity(&body);
    double a1 = 0.0, a2 = 0.0;
    const double limit = 45.0 * kDegree + sharp;
    const bool angleOk = piece->GetSolidAngle(a1, a2) &&
                         (std::fabs(KyrPI - a1) < limit || std::fabs(KyrPI - a2) < limit);
    const bool ratioOk =
        second != 0.0 && first != 0.0 && first / second <= 4.7 && second / first <= 4.7;
    if (!angleOk || !ratioOk) {
      delete piece;
      return kFail;
    }
  }
  seeds.Append(piece);
  return kOk;
}

bool KyrChamferAdvancedRecognizer::IsSolidAngleCorrect(KyrBody& body,
                                                       KyrGMLiveChamferRibbonPiece* piece) {
  KyrRecognizerContext* context = GetRecognizerContext();
  if (piece == nullptr || context == nullptr) return false;
  // Wherever this code asks for solid angles, it calls GetConvexity on the piece first; keep that
  // order.
  piece->GetConvexity(&body);
  double a1 = 0.0, a2 = 0.0;
  const bool known = piece->GetSolidAngle(a1, a2);
  // The start values form an empty range, with the minimum above the maximum. Known angles can
  // therefore pass only after the context has put in its own limits.
  double minimum = KyrPI, maximum = 0.0;
  context->GetChamferAngles(minimum, maximum);
  if (known) {
    for (double angle : {a1, a2}) {
      // The opening is the distance from a flat 180 degrees: a solid angle of 135 and one of 225
      // both give 45. Both openings have to lie in the range, with the tolerant comparisons
      // letting values on the limits pass.
      const double opening = std::fabs(KyrPI - angle);
      if (TolerantLess(opening, minimum) || TolerantGreater(opening, maximum)) return false;
    }
  }
  KyrListPtrKyrFace faces;
  piece->GetRep(faces);
  KyrSurface* underlying =
      faces.Size() > 0 ? KyrGMTessformUtilities::RetrieveUnderlyingSurface(faces[1]) : nullptr;
  if (underlying != nullptr && underlying->IsATypeOf(kCylinderType)) {
    // On a cylinder both openings must also be under 90 degrees. The angles start at 0, which is
    // an opening of 180, so a cylindrical piece whose angles GetSolidAngle leaves unset is refused
    // here, although the range test above was skipped for it.
    if (!TolerantLess(std::fabs(KyrPI - a1), KyrPI / 2.0) ||
        !TolerantLess(std::fabs(KyrPI - a2), KyrPI / 2.0)) {
      return false;
    }
  }
  return true;
}

long KyrChamferAdvancedRecognizer::GetChamferSupports(
    KyrBody& body, KyrFace* face, const KyrListPtrKyrEdge& edges, const KyrListPtrKyrFace& adjacent,
    const KyrRawCollint& isoCodes, KyrListPtrKyrFace& first, KyrListPtrKyrFace& second) {
  if (face == nullptr || edges.Size() == 0 || adjacent.Size() == 0) return kFail;
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  KyrShell* shell = KyrTopTools::GetShell(&body, face);
  KyrListPtrKyrEdge isoLists[2];
  bool smooth[2] = {false, false};
  for (int k = 1; k <= edges.Size() && k <= adjacent.Size() && k <= isoCodes.Size(); ++k) {
    const int code = isoCodes[k];
    // Edges that do not run along one parameter direction can be no track and are dropped. The
    // others go to list 0 or 1 by their code, and a list remembers whether one of its edges is
    // smooth.
    if (code != 1 && code != 2) continue;
    KyrTopSharpness record;
    if (edges[k] != nullptr && adjacent[k] != nullptr)
      TopologicalBasic::GetGlobalSharpness(configuration, edges[k], face, adjacent[k], record,
                                           nullptr, shell);
    isoLists[code - 1].Append(edges[k]);
    if (record.sharpness == 2) smooth[code - 1] = true;
  }
  // A direction needs two edges to give two tracks, so one of the lists must have at least two.
  if (isoLists[0].Size() < 2 && isoLists[1].Size() < 2) return kFail;
  int taken = 0;
  // A smooth edge rules its direction out as tracks, since a chamfer meets its supports at sharp
  // edges; smooth edges in both directions leave nothing to choose. When neither is smooth, a
  // direction with fewer than two edges loses. If the direction left over has a single edge,
  // GetSupports finds no pair and fails.
  if (smooth[0]) {
    if (smooth[1]) return kFail;
    taken = 1;
  } else if (smooth[1] || isoLists[1].Size() < 2) {
    taken = 0;
  } else if (isoLists[0].Size() < 2) {
    taken = 1;
  } else {
    // Both directions are possible here and the distance between their edges decides. If the edges
    // of list 0 lie up to 10 apart in u and those of list 1 up to 2 apart in v, list 1 is taken,
    // as tracks lie close together across the narrow way. It must also have at least as many edges
    // as list 0; in all other cases list 0 is taken.
    KyrRawColldouble u[2], v[2];
    if (GetSurParamList(isoLists[0], face, 1, u[0], v[0]) != kOk ||
        GetSurParamList(isoLists[1], face, 1, u[1], v[1]) != kOk) {
      return kFail;
    }
    auto spread = [](const KyrRawColldouble& values) {
      double largest = 0.0;
      for (int i = 1; i <= values.Size(); ++i)
        for (int j = i + 1; j <= values.Size(); ++j)
          if (TolerantGreater(std::fabs(values[i] - values[j]), largest))
            largest = std::fabs(values[i] - values[j]);
      return largest;
    };
    taken = TolerantGreater(spread(u[0]), spread(v[1])) && isoLists[1].Size() >= isoLists[0].Size()
                ? 1
                : 0;
  }
  KyrRawColldouble u, v;
  // On a cylinder the first direction is refused. RecognizeSidePairs makes a similar demand there,
  // accepting tracks on a cylindrical face only when their p-curves run along V.
  if (taken == 0) {
    KyrSurface* underlying = KyrGMTessformUtilities::RetrieveUnderlyingSurface(face);
    if (underlying != nullptr && underlying->IsATypeOf(kCylinderType)) return kFail;
  }
  if (GetSurParamList(isoLists[taken], face, 1, u, v) != kOk) return kFail;
  return GetSupports(edges, isoLists[taken], adjacent, taken == 0 ? u : v, first, second);
}

long KyrChamferAdvancedRecognizer::GetSupports(const KyrListPtrKyrEdge& edges,
                                               const KyrListPtrKyrEdge& isoEdges,
                                               const KyrListPtrKyrFace& adjacent,
                                               const KyrRawColldouble& parameters,
                                               KyrListPtrKyrFace& first,
                                               KyrListPtrKyrFace& second) {
  first.RemoveAll();
  second.RemoveAll();
  const int count = isoEdges.Size();
  // `parameters[i]` has to belong to `isoEdges[i]`, and `adjacent` has to follow the order of
  // `edges`. Both results are emptied before this test, so they are empty after a failure too.
  if (edges.Size() == 0 || count == 0 || adjacent.Size() == 0 || parameters.Size() == 0)
    return kFail;
  // The pairs of iso edges whose parameters lie farthest apart.
  std::vector<std::pair<int, int>> pairs;
  // For the parameters 0, 5, 5, 2 the greatest difference is 5, reached by the pairs (1, 2) and
  // (1, 3). The indices kept are 1, 2 and 3, and edge 4, lying between the tracks, drops out. A
  // larger difference throws away all pairs collected so far, an equal one is added.
  double largest = -1.0;
  for (int i = 1; i <= count && i <= parameters.Size(); ++i) {
    for (int j = i + 1; j <= count && j <= parameters.Size(); ++j) {
      const double difference = std::fabs(parameters[i] - parameters[j]);
      if (pairs.empty() || TolerantGreater(difference, largest)) {
        pairs.assign(1, {i, j});
        largest = difference;
      } else if (TolerantEqual(difference, largest)) {
        pairs.emplace_back(i, j);
      }
    }
  }
  if (pairs.empty()) return kFail;
  // The first edge of the first pair stands for one track. Edges with the same parameter give the
  // first supports, the rest the second: in the example edge 1 on one side, edges 2 and 3 on the
  // other. A track broken into several edges thus yields all its support faces.
  const double reference = parameters[pairs.front().first];
  std::vector<int> indices;
  for (const auto& [i, j] : pairs)
    for (int index : {i, j})
      if (std::find(indices.begin(), indices.end(), index) == indices.end())
        indices.push_back(index);
  for (int index : indices) {
    const int position = edges.Locate(isoEdges[index]);
    if (position == 0 || position > adjacent.Size()) continue;
    KyrFace* face = adjacent[position];
    (TolerantEqual(parameters[index], reference) ? first : second).Append(face);
  }
  return kOk;
}

long KyrChamferAdvancedRecognizer::GetSurParamList(const KyrListPtrKyrEdge& edges, KyrFace* face,
                                                   int mode, KyrRawColldouble& u,
                                                   KyrRawColldouble& v) {
  // Mode 1 evaluates at the start of an edge, 2 at its end and 3 halfway between. The results are
  // appended, so the caller passes empty lists.
  if (face == nullptr || mode < 1 || mode > 3) return kFail;
  for (KyrEdge* edge : edges) {
    if (edge == nullptr || edge->GetCurve() == nullptr) continue;
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    KyrCrvParam start, end;
    // The p-curve on the face's side of the edge, with the parameters of the edge's ends on it.
    KyrPCurve* pcurve =
        vqEdge ? vqEdge->GetGeometryOnFace(face, 2, nullptr, &start, &end) : nullptr;
    if (pcurve == nullptr) continue;
    KyrCrvParam at = mode == 1 ? start : end;
    if (mode == 3) at.SetParam(0.5, start, end);
    const KyrSurParam param = pcurve->EvalParam(at);
    u.Append(param.GetU());
    v.Append(param.GetV());
  }
  return kOk;
}

long KyrChamferAdvancedRecognizer::GetChamferSupports(KyrBody& body, KyrFace* face,
                                                      const KyrListPtrKyrEdge& edges,
                                                      const KyrRawCollint&,
                                                      const KyrListPtrKyrFace& adjacent, int count,
                                                      double& width, double& longerLength,
                                                      int& firstIndex, int& secondIndex) {
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  // Serves multi-sided faces, where one end of the chamfer is broken into two edges. The method
  // looks for that corner, checks it, and derives from it the two tracks and the width across. At
  // least three edges are needed for the shortest one to have two different neighbours.
  if (face == nullptr || count < 3 || edges.Size() < count || adjacent.Size() < count) return kFail;
  // The shortest border edge (the first of equal lengths) and its two neighbours.
  std::vector<double> lengths(count + 1, 0.0);
  int shortest = 1;
  for (int k = 1; k <= count; ++k) {
    if (edges[k] == nullptr) return kFail;
    KyrTopTools::CalcLength(configuration, edges[k], 0, lengths[k]);
    if (lengths[k] < lengths[shortest]) shortest = k;
  }
  // Wraps a position into 1 to `count`. With five edges 0 becomes 5, -1 becomes 4 and 6 becomes 1,
  // which covers the two steps either way taken below.
  auto cyclic = [count](int k) { return (k - 1 + count) % count + 1; };
  const int previous = cyclic(shortest - 1);
  const int next = cyclic(shortest + 1);
  // The broken end is made of the shortest edge and its shorter neighbour; the longer neighbour is
  // one track and the edge beyond the shorter neighbour the other. For the lengths 10, 2, 3, 10, 4
  // the shortest is edge 2, the shorter neighbour edge 3, and the tracks are edges 1 and 4. The
  // width is 2 + 3 = 5.
  const bool nextLonger = lengths[next] > lengths[previous];
  const int longer = nextLonger ? next : previous;
  const int shorter = nextLonger ? previous : next;
  longerLength = lengths[longer];
  firstIndex = longer;
  secondIndex = nextLonger ? cyclic(shortest - 2) : cyclic(shortest + 2);

  KyrFace* acrossShortest = adjacent[shortest];
  KyrFace* acrossShorter = adjacent[shorter];
  if (acrossShortest == nullptr || acrossShorter == nullptr) return kFail;
  // The faces across the two end edges must meet in an edge of their own, as the two faces of a
  // corner do. The first shared edge is the one whose sharpness is tested below.
  KyrListPtrKyrEdge shared;
  KyrGMTessformUtilities::GetCommonEdges(*acrossShortest, *acrossShorter, shared);
  if (shared.Size() == 0) return kFail;
  KyrShell* shell = KyrTopTools::GetShell(&body, face);
  KyrTopSharpness between, alongShortest, alongShorter;
  TopologicalBasic::GetGlobalSharpness(configuration, shared[1], acrossShortest, acrossShorter,
                                       between, nullptr, shell);
  TopologicalBasic::GetGlobalSharpness(configuration, edges[shortest], acrossShortest, face,
                                       alongShortest, nullptr, shell);
  TopologicalBasic::GetGlobalSharpness(configuration, edges[shorter], acrossShorter, face,
                                       alongShorter, nullptr, shell);
  KyrListPtrKyrCell vertices;
  TopologicalBasic::GetCommonBorderCells(edges[shortest], edges[shorter], 1, vertices);
  if (vertices.Size() != 1) return kFail;
  auto* vertex = dynamic_cast<KyrVertex*>(vertices[1]);
  double angle = 0.0;
  short orientation = 0;
  // The answer has to be 1 for a real corner between the two end edges. IsSubOptimalImport1 makes
  // the same call and looks for 2, where one edge continues the other.
  if (vertex == nullptr || TopologicalBasic::CheckTangencyContinuity(
                               edges[shortest], edges[shorter], vertex, angle, orientation) != 1) {
    return kFail;
  }
  // All three edges of the corner have to be sharp and of convexity 1. The width is set after this
  // test, so a caller must not read it after a failure, though the two indices and the longer
  // length are already filled in by then.
  for (const KyrTopSharpness* record : {&between, &alongShortest, &alongShorter})
    if (record->sharpness != 1 || record->convexity != 1) return kFail;
  KyrSoftwareConfiguration fallback;
  const int level = (configuration ? configuration : &fallback)->GetOrxLevel("GetChamferSupports");
  double second = lengths[shorter];
  // The older level added the next edge's position in the border instead of its length.
  if (level < KyrOrxVersionLevel_ChamferGeoRecognizer_PlaneManagement_2 && shorter == next)
    second = static_cast<double>(next);
  width = lengths[shortest] + second;
  return kOk;
}

long KyrChamferAdvancedRecognizer::AreCylindersSupportsValid(KyrSurface* first, KyrSurface* second,
                                                             const KyrTolerance& tolerance) {
  KyrSurface* underlying1 = first ? first->GetUnderlyingSurface() : nullptr;
  KyrSurface* underlying2 = second ? second->GetUnderlyingSurface() : nullptr;
  if (underlying1 == nullptr || underlying2 == nullptr || !underlying1->IsATypeOf(kCylinderType) ||
      !underlying2->IsATypeOf(kCylinderType)) {
    return kFail;
  }
  auto* cylinder1 = dynamic_cast<KyrCylinderSurface*>(underlying1);
  auto* cylinder2 = dynamic_cast<KyrCylinderSurface*>(underlying2);
  if (cylinder1 == nullptr || cylinder2 == nullptr) return kFail;
  const double r1 = cylinder1->GetRadius();
  const double r2 = cylinder2->GetRadius();
  const KyrMathVector& axis1 = cylinder1->GetThirdDirection();
  const KyrMathVector& axis2 = cylinder2->GetThirdDirection();
  const double norm1 = axis1.Norm();
  const double norm2 = axis2.Norm();
  if (norm1 == 0.0 || norm2 == 0.0) return kFail;
  // Parallel (either sense) within the angle tolerance.
  const double sine = (axis1 ^ axis2).Norm() / (norm1 * norm2);
  // The sine is capped at 1 because rounding can push it slightly above, and the arcsine would
  // then be undefined. Axes pointing in opposite senses have the same sine as parallel ones and
  // pass too.
  if (std::asin(std::min(1.0, sine)) > tolerance.GetAngleTolerance()) return kFail;
  // Squared distance from the first axis origin to the second axis line.
  const KyrMathVector offset = cylinder1->GetOrigin() - cylinder2->GetOrigin();
  const double squareDistance = (offset ^ axis2).SquareNorm() / (norm2 * norm2);
  const double epsilon = tolerance.GetEpsgForLengthTest();
  // Equal radii on a common axis mean that both supports lie on one cylinder. The distance is kept
  // squared throughout, so it is compared with the squared epsilon.
  if (std::fabs(r1 - r2) <= epsilon && squareDistance < epsilon * epsilon) return kOk;
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  KyrSoftwareConfiguration* configuration = manager ? manager->GetConfig() : nullptr;
  KyrSoftwareConfiguration fallback;
  const int level =
      (configuration ? configuration : &fallback)->GetOrxLevel("AreCylindersSupportsValid");
  if (level < KyrOrxVersionLevel_ChamferGeoRecognizer_PlaneManagement_2) return kFail;
  // The two cylinders cut each other.
  const double difference = r1 - r2;
  const double sum = r1 + r2;
  // Two parallel cylinders cut each other when the distance of their axes lies between the
  // difference and the sum of the radii. For the radii 5 and 3 that is between 2 and 8: at 6 they
  // cross, at 1 the smaller lies inside, at 9 they are apart. Mere touching is not accepted.
  return difference * difference < squareDistance && squareDistance < sum * sum ? kOk : kFail;
}

long KyrChamferAdvancedRecognizer::PossiblePlanarChamfer(KyrSurface* surface, KyrSurface* first,
                                                         KyrSurface* second,
                                                         const KyrListPtrKyrPCurve& facePCurves,
                                                         const KyrListPtrKyrPCurve& adjacentPCurves,
                                                         const KyrTolerance& tolerance) {
  // This method only looks for reasons to refuse. Missing input, lists that do not match, or a
  // face that is not plane underneath leave the question open and give kOk, so the caller goes on
  // with the recognition.
  if (surface == nullptr || first == nullptr || second == nullptr ||
      facePCurves.Size() != adjacentPCurves.Size()) {
    return kOk;
  }
  KyrSurface* underlying = surface->GetUnderlyingSurface();
  if (underlying == nullptr || !underlying->IsATypeOf(KyrGeometricTypes::kPlane)) return kOk;
  auto isPlane = [](KyrSurface* support) {
    KyrSurface* u = support->GetUnderlyingSurface();
    return u != nullptr && u->IsATypeOf(KyrGeometricTypes::kPlane);
  };
  if (isPlane(first) != isPlane(second)) {
    // A planar chamfer meets a curved support along a straight line of the support only.
    for (int k = 1; k <= facePCurves.Size(); ++k) {
      KyrPCurve* onFace = facePCurves[k];
      KyrPCurve* onAdjacent = adjacentPCurves[k];
      if (onFace == nullptr || onAdjacent == nullptr) continue;
      KyrSurface* support = onAdjacent->GetSurface();
      if ((support == first || support == second) && !onFace->IsATypeOf(KyrGeometricTypes::kPLine))
        return kFail;
    }
  }
  // The answer is turned round on purpose: supports on one common cylinder, or on two that cut
  // each other, count against a planar chamfer between them.
  return AreCylindersSupportsValid(first, second, tolerance) == kOk ? kFail : kOk;
}

bool KyrChamferAdvancedRecognizer::SmoothnessCache::IsSmooth(KyrGMTessformUtilities& utilities,
                                                             KyrEdge* edge, KyrFace* face,
                                                             KyrFace* adjacent, KyrShell* shell) {
  // The answer is stored by edge alone, so the first face to ask settles it for the other face of
  // the edge and for the second pass as well. Positions in `edges` count from 1, those in `smooth`
  // from 0, and both grow together.
  const int known = edges.Locate(edge);
  if (known != 0) return smooth[known - 1] == 1;
  KyrTopSharpness record;
  utilities.GetEdgeGlobalSharpness(edge, face, adjacent, record, nullptr, shell);
  edges.Append(edge);
  smooth.push_back(record.sharpness == 2 ? 1 : 0);
  return record.sharpness == 2;
}

namespace {

// The sum of the approximate lengths of the border edges `first` to `last`.
double LengthOf(KyrSoftwareConfiguration* configuration, const KyrListPtrKyrEdge& edges, int first,
                int last) {
  double sum = 0.0;
  // Both ends are included, and a range whose first position lies behind its last gives 0.
  for (int k = first; k <= last; ++k) {
    double length = 0.0;
    KyrTopTools::CalcLength(configuration, edges[k], 0, length);
    sum += length;
  }
  return sum;
}

// Whether a piece of the approximate kind 8 with these values is to be dropped: its solid
// angles are unknown or both far from a flat turn, or one value exceeds 4.7 times the other.
bool FailsApproximateTest(KyrBody& body, KyrGMLiveChamferRibbonPiece& piece, double first,
                          double second, double sharp) {
  piece.GetConvexity(&body);
  double a1 = 0.0, a2 = 0.0;
  // These are the limits that RecognizedPiece sets for kind 8, phrased as a refusal. One solid
  // angle close enough to flat is enough to pass, and values such as 2 and 10, with a ratio of 5,
  // are refused.
  const double limit = 45.0 * kDegree + sharp;
  const bool known = piece.GetSolidAngle(a1, a2);
  const bool bothFar = std::fabs(KyrPI - a1) >= limit && std::fabs(KyrPI - a2) >= limit;
  const bool ratioTooBig =
      second == 0.0 || first == 0.0 || first / second > 4.7 || second / first > 4.7;
  return !known || bothFar || ratioTooBig;
}

}  // namespace

void KyrChamferAdvancedRecognizer::AppendPiece(KyrGMLiveChamferRibbonPiece* piece,
                                               const CandidateFace& candidate, int p, bool replace,
                                               KyrListPtrKyrFace& recognisedHere, PassState& state,
                                               KyrListPtrKyrDRepSeed& seeds) {
  seeds.Append(piece);
  bool addedFace = false;
  // Faces that are not planes are noted as recognised, and plane candidates tried later are
  // dropped when their supports are among them. A plane is not noted, so one plane found to be a
  // chamfer does not rule out the next.
  if (!candidate.planeCandidate) {
    recognisedHere.Append(candidate.face);
    addedFace = true;
  }
  if (!replace) return;
  if (p == 1) {
    state.firstPairPiece = piece;
    state.firstPairAddedFace = addedFace;
  } else if (state.firstPairPiece != nullptr) {
    // Both pairs made a piece in this pass: the second one stays.
    seeds.RemoveValue(state.firstPairPiece);
    delete state.firstPairPiece;
    state.firstPairPiece = nullptr;
    if (state.firstPairAddedFace) recognisedHere.RemoveValue(candidate.face);
  }
}

long KyrChamferAdvancedRecognizer::RecognizeSidePairs(
    KyrBody& body, const CandidateFace& candidate, CandidateEdgeLists& lists, bool filletFlag,
    PieceLevel which, int level, const KyrTolerance& tolerance, const KyrListPtrKyrFace& recognised,
    KyrListPtrKyrFace& recognisedHere, SmoothnessCache& smoothness, KyrListPtrKyrDRepSeed& seeds) {
  // Tries the opposite sides of one face as the two tracks of a chamfer. A four-sided face has two
  // pairs, the sides 1 and 3 and the sides 2 and 4; a multi-sided face has one, found by
  // GetChamferSupports. A first pass works in border order and a second with all lists reversed. A
  // pair goes through cheap geometric refusals before the costly recognizer runs, and a pair that
  // is refused is skipped without failing the face.
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  KyrSoftwareConfiguration* configuration = manager->GetConfig();
  KyrGeoFactory* factory = manager->GetFactory();
  KyrGMTessformUtilities utilities(configuration);
  KyrFace* face = candidate.face;
  const int nb = lists.edges.Size();
  std::vector<int> starts = candidate.starts;
  const int sideCount = static_cast<int>(starts.size());
  const bool current = which == PieceLevel::kCurrent;
  const bool secondOlder = which == PieceLevel::kSecondOlder;
  const bool planeManagement =
      !secondOlder || level >= KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement;
  // The keep-out edges of an adjacent fillet and the convex tracks of a cylindrical face.
  const bool cylinderManagement =
      current || (which == PieceLevel::kFirstOlder &&
                  level >= KyrOrxVersionLevel_ChamferRecognizer_CylinderManagement);
  const bool avoidSmoothTracks =
      current && level >= KyrOrxVersionLevel_ChamferRecognizer_AvoidSmoothTracks;
  // The border edges of side s (1 to the number of sides) are starts[s - 1] to sideEnd(s).
  auto sideEnd = [&](int s) { return s < sideCount ? starts[s] - 1 : nb; };

  // The first pass's measures of its two pairs, reused crosswise by the second pass.
  bool measured[3] = {false, false, false};
  double lengths[3][2] = {{0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}};
  bool chordKnown[3] = {false, false, false};
  double chords[3] = {0.0, 0.0, 0.0};

  // The current level runs the second pass unless a piece or a face between planes clears
  // the flag; the older ones only when the first pass found a chamfer somewhere.
  bool reversal = current;
  for (int pass = 1; pass <= 2; ++pass) {
    if (pass == 2) {
      if (!reversal) break;
      // For six edges with the starts 1, 3, 4, 6 the sides hold 2, 1, 2 and 1 edges. Reversed they
      // hold 1, 2, 1 and 2, so the starts become 1, 2, 4, 5. The entries come from 6 - 6 + 2, 6 -
      // 4 + 2 and 6 - 3 + 2.
      lists.Reverse();
      std::vector<int> reversed{1};
      for (int m = sideCount - 1; m >= 1; --m) reversed.push_back(nb - starts[m] + 2);
      starts = reversed;
    }
    // A new state for each pass means that pieces and best ratios are compared within a pass. A
    // piece of the first pass is not replaced by one of the second.
    PassState state;
    const int pairCount = candidate.multiSided ? 1 : 2;
    if (current) {
      bool allPlanes = candidate.surface->IsATypeOf(KyrGeometricTypes::kPlane);
      for (KyrFace* adjacent : lists.adjacentFaces) {
        KyrSurface* adjacentSurface = adjacent ? adjacent->GetSurface() : nullptr;
        if (adjacentSurface != nullptr && !adjacentSurface->IsATypeOf(KyrGeometricTypes::kPlane))
          allPlanes = false;
      }
      // With a plane face between plane neighbours the second pass is called off in advance. A
      // chamfer reported by the recognizer but not turned into a piece switches it on again below.
      if (allPlanes) reversal = false;
    }

    for (int p = 1; p <= pairCount; ++p) {
      // The first pass's pair crossed with this one: pass 2's pair 1 is pass 1's pair 2.
      const int crossed = pass == 2 ? 3 - p : 0;
      // The second older level measures the tracks only from its plane management on.
      const bool measure = (pass == 1 || !measured[crossed]) && planeManagement;
      SidePair pair;
      double supportWidth = 0.0;
      bool failed = false;
      if (!candidate.multiSided) {
        // Pair 1 takes the bounds of the sides 1 and 3, pair 2 those of 2 and 4. The index p + 2
        // stays in range because a face that is not multi-sided was admitted with exactly four
        // sides.
        const int bounds[2][2] = {{starts[p - 1], sideEnd(p)}, {starts[p + 1], sideEnd(p + 2)}};
        for (int t = 0; t < 2 && !failed; ++t) {
          const int first = bounds[t][0], last = bounds[t][1];
          KyrRawCollint keptOut;
          // One edge alone cannot be an exception within its side, so the search for edges to
          // leave out starts at two. The end is passed as `last + 1` because the method treats it
          // as the position behind the side.
          if (cylinderManagement && last - first + 1 >= 2) {
            KyrListPtrKyrFace adjacentCopy(lists.adjacentFaces);
            GetPossibleFilletKeepEdges(face, first, last + 1, body, lists.edges, adjacentCopy,
                                       keptOut);
          }
          for (int k = first; k <= last; ++k) {
            // On a cylinder a track has to run along V, so a single edge in another direction
            // rules out the whole pair. A pair failed here is not marked as measured, and the
            // second pass then measures its counterpart itself.
            if (candidate.cylindrical && lists.iso[k - 1] != KyrIsoParameterV) {
              failed = true;
              break;
            }
            bool out = false;
            for (int m = 1; m <= keptOut.Size(); ++m)
              if (keptOut[m] == k) out = true;
            if (out) continue;
            pair.Gather(lists, k, t);
            if (measure) pair.trackLength[t] += LengthOf(configuration, lists.edges, k, k);
          }
        }
        if (failed) continue;
        for (int t = 0; t < 2 && !failed && (cylinderManagement || avoidSmoothTracks); ++t) {
          for (int k = 1; k <= pair.trackEdges[t].Size() && !failed; ++k) {
            KyrEdge* edge = pair.trackEdges[t][k];
            const int position = lists.edges.Locate(edge);
            KyrFace* adjacent = position ? lists.adjacentFaces[position] : nullptr;
            if (cylinderManagement && candidate.cylindrical && adjacent != nullptr) {
              KyrTopSharpness record;
              utilities.GetEdgeGlobalSharpness(edge, face, adjacent, record, nullptr,
                                               candidate.shell);
              // A track of convexity 1 on a cylindrical face rules the pair out, and so does a
              // smooth track from the level named above. One such edge suffices. The smoothness
              // goes through the cache, as both pairs and both passes can ask about the same
              // edges.
              if (record.convexity == 1) failed = true;
            }
            if (!failed && avoidSmoothTracks && adjacent != nullptr &&
                smoothness.IsSmooth(utilities, edge, face, adjacent, candidate.shell)) {
              failed = true;
            }
          }
        }
        // A multi-sided face with fewer than two large neighbours gathers nothing and falls out
        // below for lack of two support faces. Otherwise both tracks get the longer length, and
        // all edges sharing an adjacent p-curve with the chosen edge are gathered with it.
        if (failed) continue;
      } else if (candidate.bigNeighbours >= 2) {
        double longer = 0.0;
        int first = -1, second = -1;
        KyrRawCollint unused;
        if (GetChamferSupports(body, face, lists.edges, unused, lists.adjacentFaces, nb,
                               supportWidth, longer, first, second) != kOk) {
          continue;
        }
        pair.trackLength[0] = pair.trackLength[1] = longer;
        if (first > 0 && second > 0) {
          for (int k = 1; k <= nb; ++k) {
            if (lists.adjacentPCurves[k] == lists.adjacentPCurves[first]) pair.Gather(lists, k, 0);
            if (lists.adjacentPCurves[k] == lists.adjacentPCurves[second]) pair.Gather(lists, k, 1);
          }
        }
      }
      // Stored ahead of the refusals that follow, so the second pass can use the lengths even when
      // this pair goes no further.
      if (pass == 1) {
        measured[p] = true;
        lengths[p][0] = pair.trackLength[0];
        lengths[p][1] = pair.trackLength[1];
      }
      // A null entry means that a track has a free border or a neighbour in another shell, and
      // such a pair has no full support.
      if (pair.adjacentFaces.Locate(nullptr) != 0) continue;
      KyrListPtrKyrFace trackFaces(pair.adjacentFaces);
      KyrListPtrKyrSurface trackSurfaces(pair.adjacentSurfaces);
      trackFaces.RemoveDuplicates();
      trackSurfaces.RemoveDuplicates();
      // Two different faces are not enough: they also have to lie on two different surfaces, or
      // the chamfer would join a surface to itself.
      if (trackFaces.Size() < 2 || trackSurfaces.Size() < 2) continue;
      // The second older level wants exactly the two supports' surfaces.
      if (secondOlder && trackSurfaces.Size() != 2) continue;
      double length = std::fmax(pair.trackLength[0], pair.trackLength[1]);
      if (pass == 2 && measured[crossed])
        length = std::fmax(lengths[crossed][0], lengths[crossed][1]);

      if (secondOlder) {
        if (planeManagement &&
            PossiblePlanarChamfer(candidate.surface, trackSurfaces[1], trackSurfaces[2],
                                  lists.pcurves, lists.adjacentPCurves, tolerance) != kOk) {
          continue;
        }
        if (candidate.planeCandidate && kyr_chamfer_pieces::Meets(trackFaces, recognisedHere))
          continue;
        // The width is that of the longer end side (the support search's for a multi-sided face).
        double width = supportWidth;
        if (!candidate.multiSided) {
          // The ends are the two sides that are not tracks: the sides 2 and 4 for pair 1, 1 and 3
          // for pair 2. The newer levels measure the width as an average chord between the tracks
          // instead.
          const int ends[2] = {p == 1 ? 2 : 1, p == 1 ? 4 : 3};
          width = std::fmax(
              LengthOf(configuration, lists.edges, starts[ends[0] - 1], sideEnd(ends[0])),
              LengthOf(configuration, lists.edges, starts[ends[1] - 1], sideEnd(ends[1])));
        }
        const double ratio = width >= tolerance.GetEpsgForLengthTest()
                                 ? length / width
                                 : tolerance.GetInfiniteLength();
        const long status = RecognizePairAtSecondOlderLevel(
            candidate, lists, pair, trackFaces, width, ratio, p, level, tolerance, recognised,
            recognisedHere, state, seeds);
        // The older levels run the second pass only on such a finding. It is noted before the
        // status is tested, but a failure leaves the method anyway.
        if (pass == 1 && state.chamferFound) reversal = true;
        if (status != kOk) return status;
        continue;
      }

      double chord = 0.0;
      if (pass == 2 && chordKnown[crossed]) {
        chord = chords[crossed];
      } else {
        const KyrListPtrKyrEdge chordEdges[2] = {pair.trackEdges[1], pair.trackEdges[0]};
        chord = KyrGMLiveChamferUtilities::ComputeAvgChord(&body, configuration, pair.trackPCurves,
                                                           pair.trackLimits, chordEdges);
      }
      if (pass == 1) {
        chordKnown[p] = true;
        chords[p] = chord;
      }
      if (PossiblePlanarChamfer(candidate.surface, trackSurfaces[1], trackSurfaces[2],
                                lists.pcurves, lists.adjacentPCurves, tolerance) != kOk) {
        continue;
      }
      if (candidate.planeCandidate && kyr_chamfer_pieces::Meets(trackFaces, recognisedHere))
        continue;
      // The ratio tells how elongated the face is along this pair. Tracks of 50 with a chord of 5
      // give 10. A chord below the length epsilon gives the infinite length in place of a division
      // by nearly zero.
      const double ratio = chord >= tolerance.GetEpsgForLengthTest()
                               ? length / chord
                               : tolerance.GetInfiniteLength();
      // A negative value means that no pair of this pass has been accepted yet. Afterwards a less
      // elongated pair is skipped: once a pair with ratio 10 is accepted, one with ratio 0.5 is
      // not tried. This keeps the ends of a long strip from being taken for its tracks.
      if (state.bestRatio >= 0.0) {
        if (state.bestRatio > ratio) continue;
        state.bestRatio = ratio;
      }

      // Recognition of the pair, one tool type after the other.
      double lengthTolerance = manager->GetLengthTolerance();
      const double angleTolerance = manager->GetAngleTolerance();
      if (level >= KyrOrxVersionLevel_ChamferRecognizer_HealedChamfers &&
          healedChamferFaces_.Size() > 0 && candidate.surface->IsATypeOf(kHealedType) &&
          healedChamferFaces_.Locate(face) != 0) {
        // The tolerance is a local copy, widened for the faces that RecognizeChamferPieces found
        // next to a procedural fillet. The other pairs and faces start again from the manager's
        // value.
        lengthTolerance *= 10.0;
      }
      const bool approximateLevel =
          level >= KyrOrxVersionLevel_ChamferRecognizer_ApproxD1D2ChamferDetection;
      std::vector<short> types{3, 4, 7};
      // The approximate type is offered when the body shows no chamfer or fillet yet. It stands
      // last, so at the current level, which stops at the first success, the exact types win over
      // it.
      if (approximateLevel && !filletFlag) types.push_back(31);
      // A procedural face tells its own chamfer type: one attempt with it.
      if (candidate.sectionCode >= 3) types.assign(1, static_cast<short>(candidate.sectionCode));
      // The value sets accepted: the current level stops at the first; the first older level
      // goes on for a second one, which becomes the piece's other solution.
      int accepted = 0;
      short kinds[2] = {0, 0};
      double firstValues[2] = {0.0, 0.0}, secondValues[2] = {0.0, 0.0};
      // Whether the first older level has seen enough after the attempt with the t-th type.
      auto decided = [&](size_t t) {
        // A procedural face is settled by its own type or by one accepted set. Otherwise the
        // search ends with two sets, or after the third type with one; from the approximate level
        // on, that single set must be of kind 0, so that type 31 still gets its turn for the
        // others.
        if (candidate.procedural && (candidate.sectionCode >= 3 || accepted == 1)) return true;
        if (approximateLevel) return (t == 3 && accepted == 1 && kinds[0] == 0) || accepted == 2;
        return accepted == 2 || (t == 3 && accepted >= 1);
      };
      int representation = 0;
      bool representationSet = false;
      bool healedTolerant = false;
      for (size_t t = 1; t <= types.size(); ++t) {
        // The current level stops at the first accepted set, which makes `accepted` 0 or 1 there.
        // Note that t counts from 1 while the vector counts from 0.
        if (current && accepted > 0) break;
        const short type = types[t - 1];
        KyrSurfaceRecognizer* recognizer = CreateSurfaceRecognizer(
            factory, configuration, candidate.surface, lists.pcurves, lists.limits,
            pair.adjacentPCurves, pair.adjacentLimits, pair.edgeCurves, pair.edgeLimits,
            *candidate.limits, lengthTolerance, angleTolerance);
        if (recognizer == nullptr) return kFail;
        if (KyrRecognizerContext* context = GetRecognizerContext())
          recognizer->SetRecognizerContext(context);
        recognizer->SetChamferDetection();
        recognizer->SetChamferToolType(type);
        if (current && level >= KyrOrxVersionLevel_ChamferRecognizer_HealedChamfer &&
            candidate.healedStatus == 1) {
          healedTolerant = true;
          // Healed faces marked in RecognizeCandidates are recognised with five times the length
          // tolerance, which may itself have been widened above. The flag is passed on with the
          // piece's recognition data, so the piece knows that it was found this way.
          recognizer->SetToleranceForHealedChamfer(5.0 * lengthTolerance, angleTolerance);
        }
        recognizer->Run();
        KyrListPtrOf<KyrChamferTool> tools;
        if (recognizer->GetSurfaceType() == 9) {
          if (!current && pass == 1) reversal = true;
          std::vector<int> directions, flags, counts, codes;
          recognizer->GetChamferData(directions, flags, tools, counts, codes);
          // An answer with several tools or flags is ambiguous and counts as no result for this
          // type. The loop then goes on to the next one.
          if (tools.Size() == 1 && flags.size() == 1) {
            if (!representationSet) {
              representation = flags[0];
              if (flags[0] != 0) representationSet = true;
            }
            KyrChamferTool* tool = tools[1];
            // The codes are read by border position, so their number must equal that of the edges.
            // The codes 1 and 2 mark the two ends, 3 and 4 the edges whose neighbours are the
            // first and second supports.
            if (tool != nullptr && static_cast<int>(codes.size()) == nb) {
              KyrListPtrKyrEdge ends[2];
              for (int k = 1; k <= nb; ++k) {
                switch (codes[k - 1]) {
                  case 1:
                    ends[0].Append(lists.edges[k]);
                    break;
                  case 2:
                    ends[1].Append(lists.edges[k]);
                    break;
                  case 3:
                    pair.supports[0].Append(lists.adjacentFaces[k]);
                    break;
                  case 4:
                    pair.supports[1].Append(lists.adjacentFaces[k]);
                    break;
                  default:
                    break;
                }
              }
              pair.supports[0].RemoveDuplicates();
              pair.supports[1].RemoveDuplicates();
              // The end edges come from the first attempt that yields any. The supports, by
              // contrast, are added to by each attempt and cleared of repeats.
              if (pair.transversal[0].Size() == 0 && pair.transversal[1].Size() == 0) {
                pair.transversal[0] = ends[0];
                pair.transversal[1] = ends[1];
              }
              short attemptKind = 0;
              double first = 0.0, second = 0.0;
              if (GetAdaptedChamferValues(type, tool->GetFirstValue(), tool->GetSecondValue(),
                                          attemptKind, first, second) != kOk) {
                // This exit lies inside the loop, so the tools and the recognizer have to be
                // released here as well as at the end of the round.
                for (KyrChamferTool* made : tools) delete made;
                recognizer->Remove();
                return kFail;
              }
              // The recognizer has to confirm the pair that was offered: on both sides at least
              // one support must be among the track faces. After that the values are held against
              // the average chord, which stands in for the width of the chamfer.
              if (kyr_chamfer_pieces::Meets(pair.supports[0], trackFaces) &&
                  kyr_chamfer_pieces::Meets(pair.supports[1], trackFaces) &&
                  ValidChamferValues(attemptKind, first, second, chord, 0.0, 0.0, 0.0, tolerance) ==
                      kOk) {
                if (state.bestRatio < 0.0) state.bestRatio = ratio;
                if (accepted < 2) {
                  kinds[accepted] = attemptKind;
                  firstValues[accepted] = first;
                  secondValues[accepted] = second;
                }
                ++accepted;
              }
              if (current) reversal = true;
            }
          }
        }
        for (KyrChamferTool* made : tools) delete made;
        recognizer->Remove();
        if (!current && decided(t)) break;
      }
      // One set is enough at the current level. The older levels want two readings of the same
      // chamfer, such as two lengths and a length with an angle, and settle for one on a
      // procedural face or for kind 8.
      const bool makes =
          current ? accepted == 1
                  : accepted >= 2 || (accepted == 1 && (candidate.procedural || kinds[0] == 8));
      if (!makes) continue;

      // The piece, of the first value set accepted.
      KyrListPtrKyrFace alone;
      alone.Append(face);
      auto* piece = new KyrGMLiveChamferRibbonPiece(
          configuration, alone, kinds[0], firstValues[0], secondValues[0], pair.supports[0],
          pair.supports[1], false, &chord, false, current ? GetSignatureType(kinds[0]) : 0);
      const double sharp = tolerance.GetAngleTolerance();
      if (kyr_chamfer_pieces::IsReversible(kinds[0], firstValues[0], secondValues[0], sharp,
                                           tolerance.GetResolution())) {
        piece->SetReversible();
      }
      // The two branches exclude each other: the current level stores the input of the recognition
      // with the piece, while an older one with two accepted sets stores the second as the other
      // solution.
      if (current) {
        piece->SetDataForGeometricRecognization(lists.pcurves, lists.limits, pair.adjacentPCurves,
                                                pair.adjacentLimits, pair.edgeCurves,
                                                pair.edgeLimits, lists.edges, healedTolerant);
      } else if (accepted >= 2) {
        piece->SetOtherSolutionData(kinds[1], firstValues[1], secondValues[1]);
      }
      piece->SetRepType(representation != 0 ? 10 : 9);
      piece->SetTransversalEdges(pair.transversal[0], pair.transversal[1]);
      piece->SetDetectionType(KyrGMLiveChamferRibbonPiece::kGeometric);
      if (current && level >= KyrOrxVersionLevel_ChamferRecognizer_DisjointTracks &&
          GetRecognizerContext() != nullptr && !IsSolidAngleCorrect(body, piece)) {
        delete piece;
        continue;
      }
      // The approximate kind's test: on the piece's own kind at the current level, on the last
      // set accepted (from the level of the approximate type) at the first older one.
      const short lastKind = kinds[std::min(accepted, 2) - 1];
      const bool approximateTest = current ? kinds[0] == 8 : approximateLevel && lastKind == 8;
      if (approximateTest &&
          FailsApproximateTest(body, *piece, firstValues[0], secondValues[0], sharp)) {
        delete piece;
        continue;
      }
      AppendPiece(piece, candidate, p, true, recognisedHere, state, seeds);
      // A piece in hand makes the second pass needless at the current level. The second pair of
      // this pass is still tried and may replace the piece.
      if (current) reversal = false;
    }
  }
  return kOk;
}

bool KyrChamferAdvancedRecognizer::IsSubOptimalImport1(KyrEdge* first, KyrIsoParameter firstIso,
                                                       KyrEdge* second,
                                                       KyrIsoParameter secondIso) const {
  // Says whether two neighbouring edges are really one track cut in two. They must run in the same
  // parameter direction, meet in exactly one vertex and pass through it without a corner, which is
  // the answer 2 of the continuity check. Edges that share both their ends, as in a ring of two,
  // do not count.
  if (firstIso != secondIso || firstIso == 0 || first == nullptr || second == nullptr) return false;
  KyrListPtrKyrCell common;
  TopologicalBasic::GetCommonBorderCells(first, second, 1, common);
  if (common.Size() != 1) return false;
  auto* vertex = dynamic_cast<KyrVertex*>(common[1]);
  if (vertex == nullptr) return false;
  double angle = 0.0;
  short orientation = 0;
  return TopologicalBasic::CheckTangencyContinuity(first, second, vertex, angle, orientation) == 2;
}

long KyrChamferAdvancedRecognizer::GetPossibleFilletKeepEdges(KyrFace* face, int start, int end,
                                                              KyrBody& body,
                                                              const KyrListPtrKyrEdge& edges,
                                                              KyrListPtrKyrFace adjacent,
                                                              KyrRawCollint& positions) {
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(&body);
  if (face == nullptr || live == nullptr || edges.Size() <= 1 || adjacent.Size() < 1) return kFail;
  positions.RemoveAll();
  long status = kFail;
  // The range runs from `start` up to but not including `end`, so at least two edges are needed.
  // The caller reads the positions and not the status, and a side with nothing to leave out simply
  // gives an empty list.
  if (end - start <= 1) return status;
  auto valid = [&](int k) { return k >= 1 && k <= edges.Size() && k <= adjacent.Size(); };
  for (int k = start; k < end; ++k) {
    if (!valid(k)) continue;
    KyrDeclarativeManifold* manifold =
        adjacent[k] ? live->GetDeclarativeManifoldFromCell(adjacent[k]) : nullptr;
    KyrContextualManifold* contextual = manifold ? manifold->GetAsContextualManifold() : nullptr;
    if (contextual == nullptr) continue;
    std::vector<int> looks;
    // An edge is compared with its direct neighbours inside the side. For the range 3 to 6 edge 3
    // looks at 4, edge 4 at 3 and 5, and edge 5 at 4.
    if (k > start) looks.push_back(k - 1);
    if (k < end - 1) looks.push_back(k + 1);
    for (int look : looks) {
      if (look < start || look >= end || !valid(look)) continue;
      if (edges[k] == nullptr || edges[look] == nullptr) continue;
      // The faces of the context manifolds of side 0 and of side 1.
      KyrListPtrKyrCellManifold contexts;
      KyrRawCollint sides;
      contextual->GetContextManifolds(contexts, &sides);
      KyrListPtrKyrCellManifold bySide[2];
      for (int c = 1; c <= contexts.Size() && c <= sides.Size(); ++c)
        if (sides[c] == 0 || sides[c] == 1) bySide[sides[c]].Append(contexts[c]);
      KyrListPtrKyrFace faces0, faces1;
      KyrGMTessformUtilities::GetFaces(bySide[0], faces0);
      KyrGMTessformUtilities::GetFaces(bySide[1], faces1);
      // The feature next to edge k rests on faces listed as its context. When `face` is not among
      // them but the neighbour across the next edge is, the feature belongs to that neighbour, as
      // a fillet running into it would, and edge k is no part of the track. The status becomes kOk
      // when such a feature was examined, even if no position was added.
      if (faces0.Locate(face) == 0 && faces1.Locate(face) == 0) {
        KyrFace* other = adjacent[look];
        if (other != nullptr && (faces0.Locate(other) != 0 || faces1.Locate(other) != 0))
          positions.Append(k);
        status = kOk;
        break;
      }
    }
  }
  return status;
}
