/*
 * Converts chamfer values between numberings and units, runs the surface recognizer on candidate
 * faces and turns the results into ribbon pieces. GetChamferPieces and GetDrivenChamferPieces
 * share PrepareFace; the first keeps the recognised values, the second those of the given tool.
 * AddUntwistPieces works on pieces already collected and adds logical ones for faces between two
 * matching chamfers, which GetSmoothSkins later uses to join skins. Further helpers read a bone's
 * target distances, measure convexity and angles against the supports, and find neighbours. The
 * project's lists count from 1, the standard vectors from 0.
 */
#include "KyrGMLiveChamferUtilities.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrChamferTool.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMParameterStore.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathConstants.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrProjectionPtCrv.h"
#include "KyrRawColl.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldParameter.h"
#include "live/KyrManifoldValue.h"

namespace {
// Callers tell apart done, no value to give, and failure. Compare with == only: the failure code
// is negative where long has 32 bits and positive where it has 64.
constexpr long kOk = 0;
constexpr long kFalse = 1;
constexpr long kFail = static_cast<long>(0x80004005);
// Multiplying by this turns degrees into radians; 45 becomes about 0.7854.
constexpr double kDegree = KyrPI / 180.0;
// The line that the internal-data error of a missing specification store names.
constexpr int kNoSpecInfraLine = 287;

// The first value of the first parameter of `list`, when it is of the kind asked.
template <class Value, class Out>
bool FirstValue(const KyrListPtrKyrManifoldParameter& list, Out& out) {
  // On an empty list, a null entry or a value of another kind the output is not written, so the
  // caller keeps the value it came in with.
  if (list.Size() == 0 || !list[1]) return false;
  const auto* value = dynamic_cast<const Value*>(list[1]);
  if (!value) return false;
  out = static_cast<Out>(value->GetValue());
  return true;
}

// The overrides of the changed parameters of `parameters` declared on `bone`, in key order.
void ApplyTargetOverrides(KyrBoneChamfer* bone, const KyrListPtrKyrManifoldParameter& parameters,
                          double& left, double& right, KyrLiveTypeChamfer& type, bool& flag) {
  auto* manifold = static_cast<KyrDeclarativeManifold*>(bone);
  auto kept = [&](int key) {
    KyrListPtrKyrManifoldParameter out;
    KyrGMSpecInfra::GetParameterList(parameters, manifold, key, out);
    return out;
  };
  // The order decides when several keys are present, since a later hit overwrites an earlier one:
  // with 2.0 under key 8 and 3.0 under key 21, right ends as 3.0.
  FirstValue<KyrManifoldValue>(kept(7), left);
  FirstValue<KyrManifoldValue>(kept(8), right);
  FirstValue<KyrManifoldValue>(kept(9), left);
  FirstValue<KyrManifoldValue>(kept(10), right);
  FirstValue<KyrManifoldValue>(kept(21), right);
  // The value is read as an integer and cast back only on a hit, so a bone without this override
  // keeps its own type.
  int kind = static_cast<int>(type);
  if (FirstValue<KyrManifoldIntValue>(kept(11), kind)) type = static_cast<KyrLiveTypeChamfer>(kind);
  FirstValue<KyrManifoldBooleanValue>(kept(30), flag);
}

// The changed parameters that operator `operatorNumber` records in `infra` (none for 0).
void ChangedParameters(KyrGMSpecInfra* infra, int operatorNumber,
                       KyrListPtrKyrManifoldParameter& parameters) {
  // The store is checked before the operator number, so a null store throws even for operator 0.
  if (!infra)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMLiveChamferUtilities", kNoSpecInfraLine));
  if (operatorNumber == 0) return;
  KyrListPtrKyrManifoldBaseParameter base;
  infra->GetParameterList(operatorNumber, base);
  for (int i = 1; i <= base.Size(); ++i) {
    // Null entries and parameters of another family are passed over; the typed list can be shorter
    // than the recorded one.
    if (KyrManifoldParameter* parameter = base[i] ? base[i]->GetAsManifoldParameter() : nullptr) {
      parameters.Append(parameter);
    }
  }
}

// The faces among the cells of `manifolds`.
void FacesOf(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrFace& faces) {
  for (int i = 1; i <= manifolds.Size(); ++i) {
    // Null manifolds are skipped and a face reached through two manifolds is listed twice.
    if (!manifolds[i]) continue;
    KyrListPtrKyrCell cells;
    manifolds[i]->GetCells(cells);
    for (int j = 1; j <= cells.Size(); ++j) {
      if (auto* face = dynamic_cast<KyrFace*>(cells[j])) faces.Append(face);
    }
  }
}

// The edges on the borders of both faces.
void CommonEdges(KyrFace* face, KyrFace* other, KyrListPtrKyrEdge& edges) {
  KyrListPtrKyrCell cells;
  TopologicalBasic::GetCommonBorderCells(face, other, 1, cells);
  for (int i = 1; i <= cells.Size(); ++i) {
    if (auto* edge = dynamic_cast<KyrEdge*>(cells[i])) edges.Append(edge);
  }
}

// The recognition type of a tool type, -1 outside the table.
short RecognitionType(int toolType) {
  // The two numberings do not overlap: tool type 4 becomes 2, but 2 is no tool type here and gives
  // -1. A type that was already converted must therefore not be converted again.
  switch (toolType) {
    case 3:
      return 0;
    case 4:
      return 2;
    case 7:
      return 6;
    case 31:
      return 8;
    default:
      return -1;
  }
}

// A bone's target values, with the parameters that operator `operatorNumber` changed.
struct TargetValues {
  double left = 0.0;
  double right = 0.0;
  KyrLiveTypeChamfer type = KyrLiveTypeChamferd1d2;
};
TargetValues TargetValuesOf(KyrBoneChamfer* bone, int operatorNumber, KyrGMSpecInfra* infra) {
  TargetValues values;
  bool flag = false;
  // The flag has no use for the distance readers and is dropped. A null store makes this call
  // throw.
  KyrGMLiveChamferUtilities::GetTargetChamferValues(bone, values.left, values.right, values.type,
                                                    flag, operatorNumber, infra);
  return values;
}

// The sides to examine: both, or only the one with supports; none when both are empty.
void SidesToExamine(const KyrListPtrKyrFace supports[2], bool examine[2]) {
  examine[0] = supports[0].Size() > 0;
  examine[1] = supports[1].Size() > 0;
}
}  // namespace

KyrGMLiveChamferUtilities::KyrGMLiveChamferUtilities(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {
  // The reference taken here is given back in the destructor, so the configuration lasts as long
  // as this object.
  if (configuration_) configuration_->AddRef();
}

KyrGMLiveChamferUtilities::~KyrGMLiveChamferUtilities() {
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
}

long KyrGMLiveChamferUtilities::GetAdaptedChamferValues(int& type, double& first, double& second) {
  (void)first;
  // An unknown type returns before anything is written. For the angled types a second value of
  // 0.7854 becomes about 45; unlike the overload below, whole turns are not removed here.
  const short adapted = RecognitionType(type);
  if (adapted < 0) return kFail;
  type = adapted;
  // The angle of the angled chamfers is read in degrees.
  if (adapted == 2 || adapted == 6) second *= KyrRadianToDegree;
  return kOk;
}

long KyrGMLiveChamferUtilities::GetAdaptedChamferValues(int toolType, double first, double second,
                                                        short& type, double& adaptedFirst,
                                                        double& adaptedSecond) {
  // The outputs are filled before the type is checked, so after a failure type is 0, which is also
  // the valid two-length type. Callers have to test the result, not the type.
  type = 0;
  adaptedFirst = first;
  adaptedSecond = second;
  const short adapted = RecognitionType(toolType);
  if (adapted < 0) return kFail;
  type = adapted;
  // The angle of the angled chamfers is read in degrees, within a turn.
  if (adapted == 2 || adapted == 6) {
    // Whole degrees and fraction are split so that only the whole part goes through the modulo. An
    // angle of 7.0 radians is about 401.07 degrees: 401 becomes 41 and the fraction is added back,
    // giving 41.07. The sign is kept, so -30.5 stays -30.5.
    const double degrees = second * KyrRadianToDegree;
    const double whole = std::trunc(degrees);
    adaptedSecond = std::fmod(whole, 360.0) + (degrees - whole);
  }
  return kOk;
}

bool KyrGMLiveChamferUtilities::CalculateChord(short type, double first, double second,
                                               double& chord) {
  // The result is the square of the chord length: lengths 3 and 4 give 25, by Pythagoras for
  // supports at a right angle. An unknown type returns false with chord unwritten.
  switch (type) {
    case 0:
    case 8:
      chord = first * first + second * second;
      return true;
    case 2: {
      // The length is one leg and the angle lies between it and the chord, so 10 at 60 degrees
      // gives a chord of 20 and a result of 400. The angle must stay clear of 90 degrees, where
      // the cosine vanishes.
      const double length = first / std::cos(second * kDegree);
      chord = length * length;
      return true;
    }
    case 6:
      // For this type the first value is the chord length itself, so the angle plays no part.
      chord = first * first;
      return true;
    default:
      return false;
  }
}

long KyrGMLiveChamferUtilities::ValidChamferValues(short type, double first, double second,
                                                   double maxLength, double, double,
                                                   const KyrTolerance& tolerance) {
  const double resolution = tolerance.GetResolution();
  const double sharp = tolerance.GetAngleTolerance();
  // A length must reach the resolution and may exceed maxLength by no more than the resolution.
  // With maxLength at -1.0, the mark for no chord, no value can satisfy both tests.
  auto lengthOk = [&](double value) {
    return value >= resolution && value <= maxLength + resolution;
  };
  if (!lengthOk(first)) return kFail;
  switch (type) {
    case 2:
    case 6: {
      const double angle = second * kDegree;
      // The angle must lie between the angular tolerance and 45 degrees plus that tolerance: 30
      // passes, 60 fails. The negated form of the upper test also rejects a value that is not a
      // number.
      if (angle < sharp || !(angle < 45.0 * kDegree + sharp)) return kFail;
      return kOk;
    }
    case 0:
    case 8:
      return lengthOk(second) ? kOk : kFail;
    default:
      return kFail;
  }
}

void KyrGMLiveChamferUtilities::ScalingOnChamferValues(double& left, double& right,
                                                       KyrLiveTypeChamfer type, double ratio) {
  // The type decides which values grow with the model. With a ratio of 2, the values 3 and 4
  // become 6 and 8 for type 0, 6 and 4 for type 2, and 3 and 8 for type 4; an unlisted type
  // changes nothing.
  switch (static_cast<int>(type)) {
    case 0:
      left *= ratio;
      right *= ratio;
      break;
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
      left *= ratio;
      break;
    case 4:
    case 8:
      right *= ratio;
      break;
    default:
      break;
  }
}

void KyrGMLiveChamferUtilities::GetMinAngleValue(short convexity, const KyrRawColldouble& angles,
                                                 double& angle) {
  // With an undetermined convexity or no samples the output keeps its earlier value, so callers
  // must have initialised it.
  if ((convexity != 1 && convexity != -1) || angles.Size() == 0) return;
  // Signs are ignored and the smallest magnitude wins. Samples of -1.6 and 2.4 give 1.6 for a
  // convex chamfer and 2 pi less 1.6, about 4.68, for a concave one.
  double smallest = std::fabs(angles[1]);
  for (int i = 2; i <= angles.Size(); ++i) smallest = std::fmin(smallest, std::fabs(angles[i]));
  angle = convexity == 1 ? smallest : Kyr2PI - smallest;
}

long KyrGMLiveChamferUtilities::GetChamferLeftDistance(KyrBoneChamfer* bone, double& distance,
                                                       int operatorNumber, KyrGMSpecInfra* infra) {
  if (!bone) return kFail;
  const TargetValues target = TargetValuesOf(bone, operatorNumber, infra);
  // For these two types the left value is not a distance, so the answer is kFalse and the output
  // stays unwritten.
  if (target.type == KyrLiveTypeChamfera1a2 || target.type == KyrLiveTypeChamfera1d2)
    return kFalse;
  distance = target.left;
  return kOk;
}

long KyrGMLiveChamferUtilities::GetChamferRightDistance(KyrBoneChamfer* bone, double& distance,
                                                        int operatorNumber, KyrGMSpecInfra* infra) {
  if (!bone) return kFail;
  const TargetValues target = TargetValuesOf(bone, operatorNumber, infra);
  // Only these three types carry a distance on the right; for the others the caller gets kFalse
  // and an unwritten output.
  if (target.type != KyrLiveTypeChamferd1d2 && target.type != KyrLiveTypeChamfera1d2 &&
      target.type != KyrLiveTypeChamferApproxd1d2) {
    return kFalse;
  }
  distance = target.right;
  return kOk;
}

long KyrGMLiveChamferUtilities::GetChamferMaxDistance(KyrBoneChamfer* bone, double& distance,
                                                      int operatorNumber, KyrGMSpecInfra* infra) {
  if (!bone) return kFail;
  // The bone's own tolerance object: that of the factory holding it (the platform's default one
  // when it has none).
  KyrOrxObject* impl = bone->GetImpl();
  KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
  const double resolution =
      (factory ? factory->GetTolerance() : KyrGetDefaultTolerance()).GetResolution();
  double left = 0.0, right = 0.0;
  // Only an exact kOk counts, since kFalse and kFail both mean that the local value was not
  // filled.
  const bool hasLeft = GetChamferLeftDistance(bone, left, operatorNumber, infra) == kOk;
  const bool hasRight = GetChamferRightDistance(bone, right, operatorNumber, infra) == kOk;
  if (!hasLeft && !hasRight) return kFalse;
  // With both sides present 2.0 and 3.0 give 3.0; otherwise the single known side is taken. The
  // output is written even when it falls below the resolution and kFalse is returned.
  distance = hasLeft && hasRight ? std::fmax(left, right) : (hasLeft ? left : right);
  return distance < resolution ? kFalse : kOk;
}

void KyrGMLiveChamferUtilities::GetTargetChamferValues(
    KyrBoneChamfer* bone, double& left, double& right, KyrLiveTypeChamfer& type, bool& flag,
    const KyrListPtrKyrManifoldParameter& parameters) {
  if (!bone) return;
  // The bone's own values come first and the changed parameters after them, because the overrides
  // touch only what they find. In the reverse order the bone would wipe out the changes.
  bone->GetValues(left, right);
  type = bone->GetChamferType();
  flag = false;
  ApplyTargetOverrides(bone, parameters, left, right, type, flag);
}

void KyrGMLiveChamferUtilities::GetTargetChamferValues(KyrBoneChamfer* bone, double& left,
                                                       double& right, KyrLiveTypeChamfer& type,
                                                       bool& flag, int operatorNumber,
                                                       KyrGMSpecInfra* infra) {
  KyrListPtrKyrManifoldParameter parameters;
  // For operator 0 the list stays empty and the bone's stored values come back unchanged. The
  // store is needed even then, and is checked before the bone.
  ChangedParameters(infra, operatorNumber, parameters);
  GetTargetChamferValues(bone, left, right, type, flag, parameters);
}

namespace {
// The recognizer of one face of a chamfer candidate, prepared with the template's supports and
// geometric data (swapped and reversed on `reverse`); `recognized` false when the recognizer
// found no chamfer. Null `recognizer` with `failed` when it could not be made.
struct PreparedFace {
  KyrListPtrKyrFace supports[2];
  // Index 0 receives the edges that the recognizer marks with code 1, index 1 those with code 2.
  KyrListPtrKyrEdge transversal[2];
  // Zero leads to surface type 9 on the piece, any other value to 10.
  int indicator = 0;
  KyrChamferTool tool{nullptr, 0.0, 0.0, 3};
  // When this and failed are both false, the face was unsuitable or no chamfer was found; the
  // callers then go on to the next face.
  bool recognized = false;
  bool failed = false;
};

// A face with internal domains is refused, as is one outside a shell of the body. The surface and
// the bounding box must exist because PrepareFace hands over the first and dereferences the
// second.
bool Qualifies(KyrBody* body, KyrFace* face) {
  if (!face || !body) return false;
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  if (!vqFace || vqFace->GetNbInternalDomains() > 0) return false;
  return face->GetSurface() && face->Get2DBoundingBox() && KyrTopTools::GetShell(body, face);
}

void PrepareFace(KyrBody* body, KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                 KyrRecognizerContext* context, const KyrChamferTool* driving, int toolType,
                 KyrFace* face, double tolerance1, double tolerance2,
                 KyrGMLiveChamferRibbonPiece& templatePiece, bool reverse, const char* levelName,
                 PreparedFace& out) {
  if (!Qualifies(body, face)) return;
  templatePiece.GetSupports(out.supports[0], out.supports[1]);
  KyrListPtrKyrPCurve pcurves1, pcurves2;
  KyrListPtrKyrCrvLimits limits1, limits2, edgeLimits;
  KyrListPtrKyrEdgeCurve edgeCurves;
  KyrListPtrKyrEdge edges;
  bool healed = false;
  templatePiece.GetDataForGeometricRecognization(pcurves1, limits1, pcurves2, limits2, edgeCurves,
                                                 edgeLimits, edges, healed);
  if (reverse) {
    // Reversal changes the lists as a set. Limits belong to the curve at the same index and the
    // recognizer's codes are matched with edges by index, so reversing one list alone would break
    // these pairs. The template is untouched, since only the local lists are turned.
    std::swap(out.supports[0], out.supports[1]);
    pcurves1.Reverse();
    limits1.Reverse();
    pcurves2.Reverse();
    limits2.Reverse();
    edgeCurves.Reverse();
    edgeLimits.Reverse();
    edges.Reverse();
  }
  KyrSurfaceRecognizer* recognizer = CreateSurfaceRecognizer(
      factory, configuration, face->GetSurface(), pcurves1, limits1, pcurves2, limits2, edgeCurves,
      edgeLimits, *face->Get2DBoundingBox(), tolerance1, tolerance2);
  if (!recognizer) {
    out.failed = true;
    return;
  }
  if (context) recognizer->SetRecognizerContext(context);
  if (driving) recognizer->SetChamferTool(driving);
  // The driving tool's own type takes precedence; toolType matters only when no tool drives the
  // run. These settings have to be in place before Run.
  recognizer->SetChamferToolType(driving ? driving->GetType() : toolType);
  recognizer->SetChamferDetection();
  const int level = configuration ? configuration->GetOrxLevel(levelName)
                                  : KyrSoftwareConfiguration::GetCurrentLevel();
  // From this level on, healed data gets five times the first tolerance, so 0.001 becomes 0.005;
  // the second tolerance stays as given.
  if (level >= KyrOrxVersionLevel_ChamferRecognizer_HealedChamfer && healed) {
    recognizer->SetToleranceForHealedChamfer(tolerance1 * 5.0, tolerance2);
  }
  recognizer->Run();
  if (recognizer->GetSurfaceType() == 9) {
    std::vector<int> codes;
    recognizer->GetChamferData(recognizer->GetChamferIsoparDir(), out.indicator, out.tool, codes);
    // Codes count from 0 and edges from 1: the codes 1, 0, 2 put edges[1] in the first list and
    // edges[3] in the second. Other codes are ignored, as are codes beyond the last edge.
    for (size_t i = 0; i < codes.size() && static_cast<int>(i) < edges.Size(); ++i) {
      if (codes[i] == 1) out.transversal[0].Append(edges[static_cast<int>(i) + 1]);
      if (codes[i] == 2) out.transversal[1].Append(edges[static_cast<int>(i) + 1]);
    }
    out.recognized = true;
  }
  // Reached with or without a chamfer found; by now the results are in out, so the recognizer is
  // no longer needed.
  recognizer->Remove();
}
}  // namespace

long KyrGMLiveChamferUtilities::GetChamferPieces(
    KyrBody* body, KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
    KyrRecognizerContext* context, int toolType, const KyrListPtrKyrFace& faces, double tolerance1,
    double tolerance2, KyrGMLiveChamferRibbonPiece* templatePiece, KyrListPtrKyrDRepSeed& seeds,
    bool reverse) {
  // Missing input counts as nothing to do, so kOk does not tell the caller that any piece was
  // made.
  if (!configuration || !factory || !templatePiece || faces.Size() == 0) return kOk;
  for (int i = 1; i <= faces.Size(); ++i) {
    PreparedFace prepared;
    PrepareFace(body, configuration, factory, context, nullptr, toolType, faces[i], tolerance1,
                tolerance2, *templatePiece, reverse, "GetChamferPieces", prepared);
    // Stops the whole run, but pieces of earlier faces remain in seeds. The two other failures in
    // this loop behave the same way.
    if (prepared.failed) return kFail;
    if (!prepared.recognized) continue;
    // The type asked maps to the recognition type; the values are the recognised ones.
    short type = 0;
    double first = 0.0, second = 0.0;
    // Tested only after a face was recognised, so an unsupported tool type goes unreported when no
    // face is a chamfer. The result of the conversion below needs no check because of it.
    if (RecognitionType(toolType) < 0) return kFail;
    GetAdaptedChamferValues(toolType, prepared.tool.GetFirstValue(), prepared.tool.GetSecondValue(),
                            type, first, second);
    double chord = -1.0;
    // The template's chord is the upper bound for the lengths. Without one the bound is -1.0,
    // which ValidChamferValues refuses for every length.
    if (!templatePiece->GetChord(chord)) chord = -1.0;
    if (ValidChamferValues(type, first, second, chord, 0.0, 0.0, factory->GetTolerance()) != kOk) {
      return kFail;
    }
    KyrListPtrKyrFace alone;
    alone.Append(faces[i]);
    // The new piece is neither logical nor driven and records no chord of its own. Once appended
    // it belongs to the owner of seeds.
    auto* piece = new KyrGMLiveChamferRibbonPiece(configuration, alone, type, first, second,
                                                  prepared.supports[0], prepared.supports[1], 0,
                                                  nullptr, false, 0);
    piece->SetRepType(prepared.indicator == 0 ? 9 : 10);
    piece->SetTransversalEdges(prepared.transversal[0], prepared.transversal[1]);
    piece->SetDetectionType(KyrGMLiveChamferRibbonPiece::kGeometric);
    seeds.Append(piece);
  }
  return kOk;
}

long KyrGMLiveChamferUtilities::GetDrivenChamferPieces(
    KyrBody* body, KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
    const KyrChamferTool* tool, const KyrListPtrKyrFace& faces, double tolerance1,
    double tolerance2, KyrListPtrKyrDRepSeed& seeds, const KyrListPtrKyrFace& supports1,
    const KyrListPtrKyrFace& supports2, KyrRecognizerContext* context,
    KyrGMLiveChamferRibbonPiece* templatePiece, bool reverse) {
  // The two support arguments only decide whether the run takes place; the supports stored in each
  // piece are those of the template, swapped on reverse.
  if (!templatePiece || !tool || faces.Size() == 0 || supports1.Size() == 0 ||
      supports2.Size() == 0) {
    return kOk;
  }
  const int toolType = tool->GetType();
  const double toolFirst = tool->GetFirstValue(), toolSecond = tool->GetSecondValue();
  for (int i = 1; i <= faces.Size(); ++i) {
    PreparedFace prepared;
    PrepareFace(body, configuration, factory, context, tool, toolType, faces[i], tolerance1,
                tolerance2, *templatePiece, reverse, "GetDrivenChamferPieces", prepared);
    if (prepared.failed) return kFail;
    if (!prepared.recognized) continue;
    const short mapped = RecognitionType(toolType);
    if (mapped < 0) return kFail;
    short type = 0;
    double first = 0.0, second = 0.0;
    // The values come from the driving tool, not from the recognizer, whose answer only confirms
    // that the face is a chamfer. This is why no range check follows.
    GetAdaptedChamferValues(toolType, toolFirst, toolSecond, type, first, second);
    double chord = -1.0;
    const bool hasChord = templatePiece->GetChord(chord);
    KyrListPtrKyrFace alone;
    alone.Append(faces[i]);
    const int signature = type == 0 ? 1 : type == 2 ? 2 : type == 6 ? 3 : 4;
    auto* piece = new KyrGMLiveChamferRibbonPiece(configuration, alone, type, first, second,
                                                  prepared.supports[0], prepared.supports[1], 0,
                                                  hasChord ? &chord : nullptr, false, signature);
    const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
    const double resolution = tolerance.GetResolution();
    const double sharp = tolerance.GetAngleTolerance();
    // A piece is reversible when exchanging its sides describes the same chamfer: two equal
    // lengths within the resolution, or an angle of 45 degrees within the angular tolerance.
    // AddUntwistPieces relies on this mark before it swaps supports.
    if (type == 0 || type == 8) {
      if (std::fabs(first - second) <= resolution) piece->SetReversible();
    } else if (std::fabs(second * kDegree - 45.0 * kDegree) <= sharp) {
      piece->SetReversible();
    }
    // The geometric data of the template as prepared (not healed).
    KyrListPtrKyrPCurve pcurves1, pcurves2;
    KyrListPtrKyrCrvLimits limits1, limits2, edgeLimits;
    KyrListPtrKyrEdgeCurve edgeCurves;
    KyrListPtrKyrEdge edges;
    bool healed = false;
    // PrepareFace turned only its own local lists, so the data is fetched again and reversed in
    // the same way to agree with the supports already swapped in prepared.
    templatePiece->GetDataForGeometricRecognization(pcurves1, limits1, pcurves2, limits2,
                                                    edgeCurves, edgeLimits, edges, healed);
    if (reverse) {
      pcurves1.Reverse();
      limits1.Reverse();
      pcurves2.Reverse();
      limits2.Reverse();
      edgeCurves.Reverse();
      edgeLimits.Reverse();
      edges.Reverse();
    }
    piece->SetDataForGeometricRecognization(pcurves1, limits1, pcurves2, limits2, edgeCurves,
                                            edgeLimits, edges, false);
    piece->SetRepType(prepared.indicator == 0 ? 9 : 10);
    piece->SetTransversalEdges(prepared.transversal[0], prepared.transversal[1]);
    piece->SetDetectionType(KyrGMLiveChamferRibbonPiece::kGeometric);
    if (type == 8) {
      // An approximate chamfer stays when it meets a support at an angle near a half turn and
      // its two lengths are not too far apart.
      piece->GetConvexity(body);
      double angle1 = 0.0, angle2 = 0.0;
      const bool known = piece->GetSolidAngle(angle1, angle2);
      // The window runs from 135 to 225 degrees, widened by the angular tolerance. A support met
      // at 150 degrees passes, one at 90 does not, and one passing side is enough.
      const double bound = 45.0 * kDegree + sharp;
      const bool nearHalfTurn =
          std::fabs(angle1 - KyrPI) < bound || std::fabs(angle2 - KyrPI) < bound;
      // Lengths 9 and 2 have a ratio of 4.5 and stay; 10 and 2 have 5 and are refused. Both
      // quotients are tested because either length may be the larger.
      const bool balanced = !(first / second > 4.7) && !(second / first > 4.7);
      if (!known || !nearHalfTurn || !balanced) {
        // The piece is not in seeds yet, so it is still owned here and must be deleted before
        // moving on.
        delete piece;
        continue;
      }
    }
    seeds.Append(piece);
  }
  return kOk;
}

void KyrGMLiveChamferUtilities::AddUntwistPieces(KyrSoftwareConfiguration* configuration,
                                                 KyrBody* body, const KyrTolerance& tolerance,
                                                 const KyrListPtrKyrFace& chamferFaces,
                                                 const KyrListPtrKyrFace& candidates,
                                                 KyrListPtrKyrDRepSeed& seeds) {
  if (body == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Serves only to read a level when no configuration is given; the pieces made below still
  // receive the caller's pointer, null included.
  KyrSoftwareConfiguration fallback;
  const int level = (configuration ? configuration : &fallback)->GetOrxLevel("AddUntwistPieces");
  // The behaviour applies from the main level on and also inside a closed window of levels; both
  // conditions must stay together to keep results stable for each level.
  const bool untwistLevel = level >= KyrOrxVersionLevel_ChamferRecognizer_UnTwistFace ||
                            (level >= KyrOrxVersionLevel_OrxQuenbFD05HF10 &&
                             level <= KyrOrxVersionLevel_OrxQuenbFD05HF20);
  const bool threeSided = level >= KyrOrxVersionLevel_ChamferRecognizer_3SidedFaces;
  const double resolution = tolerance.GetResolution();
  const double valueTolerance = level >= KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer
                                    ? resolution
                                    : tolerance.GetEpsgForLengthTest();
  // Gives null for an index out of range, an empty entry or a seed that is no chamfer piece, so
  // the pair loop has one test for all of them.
  auto piece = [&](int index) -> KyrGMLiveChamferRibbonPiece* {
    KyrDRepSeed* seed = index >= 1 && index <= seeds.Size() ? seeds[index] : nullptr;
    return seed ? seed->GetAsChamferRibbonPiece() : nullptr;
  };
  // Keeps the faces of the first list that also occur in the second, in the order of the first.
  auto common = [](const KyrListPtrKyrFace& a, const KyrListPtrKyrFace& b) {
    KyrListPtrKyrFace both;
    for (KyrFace* face : a)
      if (b.Locate(face) != 0) both.Append(face);
    return both;
  };

  for (KyrFace* candidate : candidates) {
    if (candidate == nullptr) continue;
    // The chamfer pieces around the face, and its neighbours that are no chamfer face.
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetBorders(candidate, edges);
    KyrListPtrKyrFace freeNeighbours;
    std::vector<int> held;
    for (KyrEdge* edge : edges) {
      if (edge == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      KyrFace* neighbour = nullptr;
      KyrGMTessformUtilities::GetAdjacentFace(*candidate, *edge, *body, neighbour);
      if (neighbour == nullptr) continue;
      if (chamferFaces.Locate(neighbour) == 0) {
        freeNeighbours.Append(neighbour);
        continue;
      }
      // The size is read anew, so pieces appended for earlier candidates are searched too.
      for (int i = 1; i <= seeds.Size(); ++i) {
        KyrDRepSeed* seed = seeds[i];
        if (seed == nullptr) continue;
        KyrListPtrKyrFace rep;
        seed->GetRep(rep);
        if (rep.Locate(neighbour) == 0) continue;
        if (untwistLevel) {
          KyrGMLiveChamferRibbonPiece* chamfer = seed->GetAsChamferRibbonPiece();
          // A piece that already leans on the candidate does not count, because the face is then a
          // support of that chamfer and not a face between two of them.
          if (chamfer &&
              (chamfer->HasInSupport(0, candidate) || chamfer->HasInSupport(1, candidate)))
            continue;
        }
        // Indices are not deduplicated: a piece met across two edges is held twice.
        held.push_back(i);
        // Leaves only the search for this edge; the remaining edges still run and may add further
        // indices, so held can grow beyond the limit tested here.
        if (held.size() > 2 || (!threeSided && held.size() == 2)) break;
      }
    }
    // At the untwist level exactly two entries are required. Below it two or more are accepted,
    // and three entries give the pairs 0-1, 0-2 and 1-2 in the loops that follow.
    if (held.size() < 2 || (untwistLevel && held.size() != 2)) continue;

    for (size_t first = 0; first < held.size(); ++first) {
      for (size_t second = first + 1; second < held.size(); ++second) {
        KyrGMLiveChamferRibbonPiece* a = piece(held[first]);
        KyrGMLiveChamferRibbonPiece* b = piece(held[second]);
        if (a == nullptr || b == nullptr) continue;
        if (!a->HasSameParamsAs(b, valueTolerance)) continue;
        bool same = false;
        // The return value decides here and same is not read: two pieces of equal type and
        // representation are passed over whatever their supports.
        if (threeSided && a->HasSameTypenGeometryAs(b, resolution, same)) continue;
        short type = 0;
        double value1 = 0.0, value2 = 0.0;
        a->GetParameters(type, value1, value2);
        KyrListPtrKyrFace sa1, sa2, sb1, sb2;
        a->GetSupports(sa1, sa2);
        b->GetSupports(sb1, sb2);
        KyrListPtrKyrFace i1 = common(sa1, sb1), i2 = common(sa2, sb2);
        // The two pieces may number their sides the opposite way. With a on {A},{B} and b on
        // {B},{C}, no equal sides share a face but B is shared crosswise; swapping a to {B},{A}
        // makes B common to both first sides. The swap changes the piece in seeds, not just the
        // local lists, and is done only to a reversible one.
        if (level >= KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation && i1.Size() == 0 &&
            i2.Size() == 0 && (common(sa1, sb2).Size() > 0 || common(sa2, sb1).Size() > 0)) {
          if (a->GetReversible()) {
            a->SwapSupports();
            a->GetSupports(sa1, sa2);
          } else if (b->GetReversible()) {
            b->SwapSupports();
            b->GetSupports(sb1, sb2);
          }
          i1 = common(sa1, sb1);
          i2 = common(sa2, sb2);
        }
        // From here sa1 and sa2 are the joined supports of both pieces, while i1 and i2 still hold
        // what the pieces had in common.
        sa1.Append(sb1);
        sa2.Append(sb2);
        for (KyrFace* neighbour : freeNeighbours) {
          // A free neighbour known on one side only stays with that side from the three-sided
          // level on and goes to the opposite side below it. One known on neither side goes
          // opposite the single shared support: with i1 = {A} and i2 empty it joins sa2. In the
          // remaining cases it is left out.
          const bool in1 = sa1.Locate(neighbour) != 0, in2 = sa2.Locate(neighbour) != 0;
          if (in1 && !in2) {
            (threeSided ? sa1 : sa2).Append(neighbour);
          } else if (in2 && !in1) {
            (threeSided ? sa2 : sa1).Append(neighbour);
          } else if (!in1 && !in2) {
            if (i1.Size() == 1 && i2.Size() == 0)
              sa2.Append(neighbour);
            else if (i1.Size() == 0 && i2.Size() == 1)
              sa1.Append(neighbour);
          }
        }
        // Two chamfers without a common support on matching sides are not joined by the candidate.
        // Only local lists were changed by the additions above, so nothing needs undoing.
        if (i1.Size() == 0 && i2.Size() == 0) continue;
        KyrListPtrKyrFace alone;
        alone.Append(candidate);
        // The new piece takes the type and values of the first chamfer and is marked logical and
        // untwist, with no chord; GetSmoothSkins looks for that untwist mark.
        seeds.Append(new KyrGMLiveChamferRibbonPiece(configuration, alone, type, value1, value2,
                                                     sa1, sa2, 1, nullptr, true, 0));
      }
    }
  }
}

double KyrGMLiveChamferUtilities::ComputeAvgChord(KyrBody* body,
                                                  KyrSoftwareConfiguration* configuration,
                                                  const KyrListPtrKyrPCurve pcurves[2],
                                                  const KyrListPtrKyrCrvLimits limits[2],
                                                  const KyrListPtrKyrEdge edges[2]) {
  // The answer without factory, -1.0, is the same mark that a piece uses for a missing chord.
  KyrGeoFactory* factory = body && configuration ? body->GetFactory() : nullptr;
  if (factory == nullptr) return -1.0;
  const double resolution = factory->GetTolerance().GetResolution();
  double sum = 0.0;
  int count = 0;
  for (int side = 0; side < 2; ++side) {
    // Neighbouring edges share vertices, so each vertex is gathered once per side; counted twice
    // it would weigh double in the mean.
    std::vector<KyrVertex*> vertices;
    for (KyrEdge* edge : edges[side]) {
      if (edge == nullptr) continue;
      KyrVertex* ends[2] = {nullptr, nullptr};
      edge->GetVertices(&ends[0], &ends[1]);
      for (KyrVertex* vertex : ends)
        if (vertex && std::find(vertices.begin(), vertices.end(), vertex) == vertices.end())
          vertices.push_back(vertex);
    }
    for (KyrVertex* vertex : vertices) {
      KyrPoint* point = vertex->GetPoint();
      if (point == nullptr) continue;
      const KyrMathPoint position = point->GetMathPoint();
      bool found = false;
      double smallest = 0.0;
      auto keep = [&](double distance) {
        if (!found || distance < smallest) smallest = distance;
        found = true;
      };
      for (int j = 1; j <= pcurves[side].Size(); ++j) {
        KyrPCurve* pcurve = pcurves[side][j];
        const KyrCrvLimits* own = j <= limits[side].Size() ? limits[side][j] : nullptr;
        if (pcurve == nullptr || own == nullptr) continue;
        // The limits widened by a fifth of their length at each end.
        const KyrCrvLimits widened(own->GetParamAt(-0.2), own->GetParamAt(1.2));
        KyrProjectionPtCrv* projection = nullptr;
        try {
          projection =
              KyrCreateProjection(factory, configuration, position, pcurve, &widened, nullptr, 0);
          projection->Run();
          const int solutions = projection->GetNumberOfSolutions();
          projection->Beginning();
          while (projection->Next()) {
            const double distance = projection->GetDistance();
            // A single solution within the resolution means that the vertex lies on this curve,
            // which says nothing about the width of the chamfer, so it is not taken as a distance.
            if (solutions == 1 && !(distance > resolution)) continue;
            keep(distance);
          }
          projection->Remove();
        } catch (KyrError& error) {
          // Errors for data not yet built are passed on to the caller. Other errors are flushed
          // and cost only this curve; the vertex can still get a distance from the rest.
          if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
          error.Flush();
          if (projection) projection->Remove();
        }
      }
      // Each vertex contributes its smallest distance, and only if that exceeds the resolution.
      // Vertices at 2.0, 2.2 and 0 give (2.0 + 2.2) / 2 = 2.1, the third being left out of sum and
      // count alike.
      if (found && smallest > resolution) {
        sum += smallest;
        ++count;
      }
    }
  }
  return count > 0 ? sum / count : -1.0;
}

void KyrGMLiveChamferUtilities::AdvancedAngleComputation(KyrEdge* edge, KyrFace* const faces[2],
                                                         unsigned char flag,
                                                         KyrRawColldouble& angles1,
                                                         KyrRawColldouble& angles2) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  KyrVqFace* vqFaces[2] = {
      faces && faces[0] ? KyrOrxTopologyImpl::GetImplementVqFace(faces[0]) : nullptr,
      faces && faces[1] ? KyrOrxTopologyImpl::GetImplementVqFace(faces[1]) : nullptr};
  // The angle lists stay untouched on this path and on the one for missing end points, so callers
  // should test their size before reading an entry.
  if (!vqEdge || !vqFaces[0] || !vqFaces[1]) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  short edgeOrientation = 1;
  KyrEdgeCurve* curve = vqEdge->GetCurve(&edgeOrientation);
  short sides[2] = {2, 2};
  short faceOrientations[2] = {1, 1};
  KyrPCurve* pcurves[2] = {nullptr, nullptr};
  KyrSurface* surfaces[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    // The side comes first because it selects which geometry of the edge on that face is fetched.
    sides[k] = vqEdge->GetSideOnFace(faces[k]);
    pcurves[k] = vqEdge->GetGeometryOnFace(faces[k], sides[k]);
    surfaces[k] = vqFaces[k]->GetSurface(&faceOrientations[k]);
  }
  KyrPointOnEdgeCurve* start = vqEdge->GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* end = vqEdge->GetEndPointOnEdgeCurve();
  if (!start || !end) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Half a degree.
  KyrTopTools::ComputeAdvancedAnglesOnEdge(0.0087266463, flag, curve, edgeOrientation,
                                           start->GetParam(), end->GetParam(), pcurves, sides,
                                           faceOrientations, surfaces, angles1, angles2, 5);
}

short KyrGMLiveChamferUtilities::GetChamferBoneConvexity(KyrSoftwareConfiguration* configuration,
                                                         KyrBoneChamfer& chamfer, KyrBody& body) {
  KyrListPtrKyrCellManifold own, contexts[2];
  chamfer.GetCellManifolds(own);
  chamfer.GetContexts(contexts);
  KyrListPtrKyrFace faces, supports[2];
  // The bone's own cells supply the chamfer faces and its two contexts the supports, index for
  // index, so the face-based overload can do the work.
  FacesOf(own, faces);
  FacesOf(contexts[0], supports[0]);
  FacesOf(contexts[1], supports[1]);
  return GetChamferBoneConvexity(configuration, faces, supports, &body);
}

short KyrGMLiveChamferUtilities::GetChamferBoneConvexity(KyrSoftwareConfiguration* configuration,
                                                         const KyrListPtrKyrFace& faces,
                                                         const KyrListPtrKyrFace supports[2],
                                                         KyrBody* body) {
  bool examine[2];
  SidesToExamine(supports, examine);
  // With no support on either side or no chamfer face nothing can be tested, and the answer is 0.
  if ((!examine[0] && !examine[1]) || faces.Size() == 0) return 0;
  short answer = 0;
  bool undetermined = false;
  // One edge that is not sharp, or one that contradicts the others, settles the matter, so both
  // outer loops stop at once. Edges of convexity 1, 1 and -1 give 0.
  for (int i = 1; i <= faces.Size() && !undetermined; ++i) {
    KyrFace* face = faces[i];
    if (!face) continue;
    KyrShell* shell = KyrTopTools::GetShell(body, face);
    for (int side = 0; side < 2 && !undetermined; ++side) {
      if (!examine[side]) continue;
      for (int j = 1; j <= supports[side].Size(); ++j) {
        KyrListPtrKyrEdge edges;
        CommonEdges(face, supports[side][j], edges);
        if (edges.Size() == 0) continue;
        KyrTopSharpness sharpness;
        // Only the first common edge is examined; it stands for the whole contact between the face
        // and this support.
        TopologicalBasic::GetGlobalSharpness(configuration, edges[1], face, supports[side][j],
                                             sharpness, nullptr, shell);
        if (sharpness.sharpness != KyrTopSharpness::kSharp ||
            (answer != 0 && sharpness.convexity != answer)) {
          undetermined = true;
        } else if (answer == 0) {
          answer = sharpness.convexity;
        }
        // One adjacent support per face and side is enough here, whereas the variant with angles
        // goes on to the others.
        break;
      }
    }
  }
  return undetermined ? 0 : answer;
}

short KyrGMLiveChamferUtilities::GetChamferBoneConvexityAndAngle(
    KyrSoftwareConfiguration* configuration, const KyrListPtrKyrFace& faces,
    const KyrListPtrKyrFace supports[2], KyrBody* body, bool& known, double& angle1,
    double& angle2) {
  bool examine[2];
  SidesToExamine(supports, examine);
  if ((!examine[0] && !examine[1]) || faces.Size() == 0) return 0;
  short answer = 0;
  bool undetermined = false;
  KyrRawColldouble sideAngles[2];
  // Unlike the plain convexity test, this loop does not stop when the answer becomes undetermined,
  // because angles are still wanted from both sides.
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrFace* face = faces[i];
    if (!face) continue;
    KyrShell* shell = KyrTopTools::GetShell(body, face);
    for (int side = 0; side < 2; ++side) {
      if (!examine[side]) continue;
      bool endSide = false;
      for (int j = 1; j <= supports[side].Size() && !endSide; ++j) {
        KyrListPtrKyrEdge edges;
        CommonEdges(face, supports[side][j], edges);
        if (edges.Size() == 0) continue;
        KyrFace* const pair[2] = {face, supports[side][j]};
        KyrRawColldouble angles, params;
        // The angle is taken before the sharpness test, so a side yields a sample even when its
        // edge turns out not to be sharp. Only the first angle is used.
        AdvancedAngleComputation(edges[1], pair, 1, angles, params);
        if (angles.Size() > 0) sideAngles[side].Append(angles[1]);
        KyrTopSharpness sharpness;
        TopologicalBasic::GetGlobalSharpness(configuration, edges[1], face, supports[side][j],
                                             sharpness, nullptr, shell);
        // Once undetermined, each further face still gives the angle of its first adjacent support
        // on a side, and then endSide ends that side.
        if (sharpness.sharpness != KyrTopSharpness::kSharp ||
            (answer != 0 && sharpness.convexity != answer) || undetermined) {
          undetermined = true;
          endSide = true;
        } else if (answer == 0) {
          answer = sharpness.convexity;
        }
      }
    }
  }
  if (undetermined) answer = 0;
  // The angles count as known only when both sides gave a sample; otherwise known and the two
  // outputs keep what the caller passed in.
  if (sideAngles[0].Size() > 0 && sideAngles[1].Size() > 0) {
    known = true;
    // For an answer of 0 the angles are not written although known is true. A fresh piece then
    // still has 0.0 on both sides, which is not near a half turn, so GetDrivenChamferPieces drops
    // such an approximate chamfer.
    GetMinAngleValue(answer, sideAngles[0], angle1);
    GetMinAngleValue(answer, sideAngles[1], angle2);
  }
  return answer;
}

void KyrGMLiveChamferUtilities::GetSupportFacesFromSuppSurf(
    KyrSoftwareConfiguration* configuration, KyrBody* body, KyrFace* face,
    KyrSurface* const surfaces[2], KyrListPtrKyrFace supports[2], KyrListPtrKyrFace& neighbours,
    KyrListPtrKyrFace& smooth, KyrListPtrKyrEdge& ends1, KyrListPtrKyrEdge& ends2) {
  if (face == nullptr || configuration == nullptr || body == nullptr) return;
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(body);
  const int level = configuration->GetOrxLevel("GetSupportFacesFromSuppSurf");
  // Older levels take the neighbourhood in the whole body. Newer ones walk the border edges and
  // look across each within the face's own shell, so faces of another shell touching the same edge
  // stay out; a neighbour sharing two edges is then listed twice.
  if (level < KyrOrxVersionLevel_ChamferRecognizer_AvoidOtherShellContext) {
    KyrListPtrKyrCell cells, around;
    cells.Append(face);
    KyrGMTessformUtilities::GetCellsNeighbourhood(cells, body, around);
    KyrGMTessformUtilities::GetFaces(around, neighbours);
  } else {
    KyrShell* shell = KyrTopTools::GetShell(body, face);
    if (shell == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
    } else {
      KyrListPtrKyrEdge edges;
      KyrGMTessformUtilities::GetBorders(face, edges);
      for (KyrEdge* edge : edges) {
        if (edge == nullptr) {
          KyrOrxnull(__FILE__, __LINE__);
          continue;
        }
        if (KyrFace* other = KyrGMTessformUtilities::GetOtherFace(edge, face, body, shell))
          neighbours.Append(other);
      }
    }
  }
  for (KyrFace* neighbour : neighbours) {
    if (neighbour == nullptr) continue;
    KyrListPtrKyrFace first, second;
    first.Append(face);
    second.Append(neighbour);
    // Any result other than 1 files the neighbour under smooth and excludes it from the supports,
    // even if it lies on one of the two support surfaces.
    if (KyrGMTessformUtilities::GetFrontierContinuity(configuration, first, second, true,
                                                      nullptr) != 1) {
      smooth.Append(neighbour);
      continue;
    }
    KyrSurface* surface = neighbour->GetSurface();
    // Surfaces are matched by object identity, not by shape: an equal plane held as a different
    // object does not match. The null tests keep a neighbour without surface from matching a null
    // entry.
    const int side = surface != nullptr && surface == surfaces[0]   ? 0
                     : surface != nullptr && surface == surfaces[1] ? 1
                                                                    : -1;
    if (side < 0) continue;
    // A matching neighbour brings in all faces found for its cell manifold, not only itself.
    // Without a live body the list stays empty and no support is recorded.
    KyrListPtrKyrFace cellFaces;
    if (live != nullptr) KyrGMTessformUtilities::GetCellManifoldFaces(neighbour, live, cellFaces);
    supports[side].Append(cellFaces);
  }
  if (level >= KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation) {
    KyrListPtrKyrFace others, alone;
    // What remains after removing both supports are the faces at the ends of the chamfer; the
    // edges shared with them are the end edges sorted below.
    for (KyrFace* neighbour : neighbours)
      if (supports[0].Locate(neighbour) == 0 && supports[1].Locate(neighbour) == 0)
        others.Append(neighbour);
    alone.Append(face);
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetCommonBoundingEdges(alone, others, edges);
    for (KyrEdge* edge : edges) {
      // The first edge opens the first group, and each later one is compared with the last edge of
      // that group only. If e2 touches e1 and e3 stands apart, ends1 is e1, e2 and ends2 is e3.
      // The result thus depends on the order of the edges.
      if (ends1.Size() == 0) {
        ends1.Append(edge);
        continue;
      }
      // The edge lies in the body's factory.
      KyrGeoFactory* factory = body->GetFactory();
      const double resolution = factory ? factory->GetTolerance().GetResolution()
                                        : KyrGetDefaultTolerance().GetResolution();
      KyrVertex* vertex = nullptr;
      int32_t connected = 0;
      KyrGMTessformUtilities::AnalyseConnexity(edge, ends1[ends1.Size()], vertex, connected,
                                               resolution);
      (connected != 0 ? ends1 : ends2).Append(edge);
    }
  }
}

void KyrGMLiveChamferUtilities::GetSmoothSkins(KyrSoftwareConfiguration* configuration,
                                               KyrGeoFactory* factory, KyrListPtrKyrFace& faces,
                                               KyrBody* body, const KyrListPtrKyrDRepSeed& seeds,
                                               KyrListPtrListPOfKyrFace& skins) {
  KyrListPtrListPOfKyrFace computed;
  TopologicalBasic::GetSmoothSkins(configuration, factory, faces, body, computed);
  // The lists computed above are heap objects owned here until they are handed to skins, so an
  // early return has to free them.
  auto dropAll = [&computed] {
    for (int i = 1; i <= computed.Size(); ++i) delete computed[i];
  };
  // The faces of the single-face untwist pieces.
  KyrListPtrKyrFace untwisted;
  for (int i = 1; i <= seeds.Size(); ++i) {
    KyrGMLiveChamferRibbonPiece* piece = seeds[i] ? seeds[i]->GetAsChamferRibbonPiece() : nullptr;
    if (!piece || !piece->IsUnTwistGeom()) continue;
    KyrListPtrKyrFace rep;
    piece->GetRep(rep);
    if (rep.Size() == 1) untwisted.Append(rep[1]);
  }
  // A merge needs the untwist face's own skin and two others, hence at least three. On this return
  // skins is left as it was, and the caller gets no skins at all from this call.
  if (computed.Size() < 3 || untwisted.Size() == 0) {
    dropAll();
    return;
  }
  for (int i = 1; i <= computed.Size(); ++i) {
    KyrListPtrKyrFace* skin = computed[i];
    // An entry can be null because an earlier merge consumed it. Only a skin made of one untwist
    // face can act as the link between two others.
    if (!skin || skin->Size() != 1 || untwisted.Locate((*skin)[1]) == 0) continue;
    KyrFace* face = (*skin)[1];
    // The faces that the chamfer face's border edges bound, itself aside.
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(face, borders);
    KyrListPtrKyrCell bordered;
    bool refused = false;
    for (int e = 1; e <= borders.Size() && !refused; ++e) {
      KyrListPtrKyrCell cells;
      KyrRawCollKyrLONG32 counts;
      // If the faces along one border edge cannot be found, the neighbourhood is incomplete, so
      // this skin is left alone instead of being merged on partial knowledge.
      if (!borders[e] || KyrTopTools::GetBorderedFaces(body, borders[e], cells, counts, 0) != kOk) {
        refused = true;
        break;
      }
      for (int c = 1; c <= cells.Size(); ++c) {
        if (cells[c] != face && bordered.Locate(cells[c]) == 0) bordered.Append(cells[c]);
      }
    }
    if (refused) continue;
    KyrRawCollint indices;
    for (int j = 1; j <= bordered.Size(); ++j) {
      auto* other = dynamic_cast<KyrFace*>(bordered[j]);
      if (!other) continue;
      for (int k = 1; k <= computed.Size(); ++k) {
        // One index is added per bordering face, not per skin: two neighbours in the same skin
        // give the same index twice, which the test below then refuses.
        if (k != i && computed[k] && computed[k]->Locate(other) != 0) indices.Append(k);
      }
    }
    // Two different skins that the chamfer face joins become one holding it.
    if (indices.Size() != 2 || indices[1] == indices[2]) continue;
    KyrListPtrKyrFace* first = computed[indices[1]];
    KyrListPtrKyrFace* second = computed[indices[2]];
    // With the skins {A,B}, {F}, {C} and F between A and C, the first becomes {A,B,F,C} and the
    // other two are deleted. The face was read out of its skin earlier, so that list can go now.
    first->Append(face);
    delete skin;
    computed[i] = nullptr;
    first->Append(*second);
    delete second;
    // Emptied places are set to null and not removed, because the loop and the collected indices
    // depend on fixed positions; the null also prevents a second delete or a handover.
    computed[indices[2]] = nullptr;
  }
  for (int i = 1; i <= computed.Size(); ++i) {
    // The surviving lists pass to the owner of skins, so dropAll must not run after this point.
    if (computed[i]) skins.Append(computed[i]);
  }
}

long KyrGMLiveChamferUtilities::GetChamferBoneAdjacentCellManifolds(
    KyrLiveBody* liveBody, KyrBoneChamfer* bone, KyrListPtrKyrCellManifold& manifolds) {
  manifolds.RemoveAll();
  if (!liveBody || !bone) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  KyrListPtrKyrCellManifold own, contexts[2], connected;
  bone->GetCellManifolds(own);
  static_cast<KyrBoneManifold*>(bone)->GetContexts(contexts);
  const long result = liveBody->GetConnectedCellManifolds(own, connected, false, nullptr);
  // The output was emptied on entry, so a failing query leaves an empty list with its own error
  // code.
  if (result != kOk) return result;
  for (int i = 1; i <= connected.Size(); ++i) {
    KyrCellManifold* manifold = connected[i];
    // Manifolds that serve as supports are left out, and each remaining one is kept once even if
    // the query returns it repeatedly.
    if (contexts[0].Locate(manifold) || contexts[1].Locate(manifold) ||
        manifolds.Locate(manifold)) {
      continue;
    }
    manifolds.Append(manifold);
  }
  return result;
}

long KyrGMLiveChamferUtilities::GetChamferBoneRelimitingCellManifolds(
    KyrLiveBody* liveBody, KyrBoneChamfer* bone, KyrListPtrKyrCellManifold& manifolds) {
  manifolds.RemoveAll();
  if (!liveBody || !bone) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  KyrListPtrKyrCellManifold own, adjacent;
  bone->GetCellManifolds(own);
  // The result is not examined: if the query fails, adjacent is empty and this method answers kOk
  // with no manifolds.
  GetChamferBoneAdjacentCellManifolds(liveBody, bone, adjacent);
  for (int i = 1; i <= adjacent.Size(); ++i) {
    KyrListPtrKyrCellManifold one;
    one.Append(adjacent[i]);
    for (int j = 1; j <= own.Size(); ++j) {
      KyrListPtrKyrCellManifold mine;
      mine.Append(own[j]);
      // The same result of 1 sets apart the neighbours that are not smooth in
      // GetSupportFacesFromSuppSurf. One such frontier with a single manifold of the bone is
      // enough, and the break keeps the adjacent manifold from being added again.
      if (KyrGMTessformUtilities::GetFrontierContinuity(mine, one, configuration_) == 1) {
        manifolds.Append(adjacent[i]);
        break;
      }
    }
  }
  return kOk;
}
