// The name tables of the explicit checks: anomaly names, parameter labels, value types, and the
// lists of specific anomalies.

#include <cstdint>
#include <cstring>
#include <mutex>

#include "KyrEnvironment.h"
#include "KyrExplicitCheck_AnomalyBase.h"
#include "KyrVqExplicitCheckServices.h"

// Translates between the numbers of the explicit checks and their texts, and holds the lists that
// sort anomalies into groups. Label and value-type names come from constant tables indexed by
// number, so the order of their entries is part of their meaning. Anomaly names come from the
// catalogue behind KyrExplicitCheckAnomalyClassInfo, with a few texts and numbers handled beside
// it. The static lists start empty and are filled once by InitStaticParameters, which has to run
// before anything reads them.
KyrListValKyrUnicodeString KyrVqExplicitCheckServices::_ListOfInternalAnomalies;
// Shares no number with _ListOfSpecificAnomaly: 80, for instance, is only in the latter, and 7
// only here.
KyrRawCollint KyrVqExplicitCheckServices::_ListOfSpecificAndInternalAnomaly;
KyrRawCollint KyrVqExplicitCheckServices::_ListOfSpecificAnomaly;

namespace {

// Label names, 0 to 75.
const char* const kLabelNames[] = {
    "Unknown_Label",
    "Max_Nb_Arc",
    "Max_Polyn_Deg",
    "Min_Gap_Knots",
    "Max_Gap_Knots",
    "Check_SolidBody",
    "Check_SkinBody",
    "Check_WireBody",
    "Check_Canonical_Surf",
    "Min_Nb_Edges",
    "Max_Nb_Edges",
    "Max_Nb_Patches",
    "Max_Nb_Patches_Dir",
    "Sampling_Pts_Mode",
    "Nb_Pts",
    "Check_Mode_LimitPts",
    "Max_Angle_Deg",
    "Min_Angle_Deg",
    "MaxGap",
    "CheckWireDomain",
    "CheckLoopDomain",
    "MinLength",
    "MaxLength",
    "Tolerance",
    "Max_CurvatureRatio",
    "Min_CurvatureRatio",
    "Infinite_CurvatureRatio",
    "Unknown_Label",
    "MinArea",
    "MaxArea",
    "MinVolume",
    "MaxVolume",
    "Unknown_Label",
    "Check_MinLengthBB",
    "Check_MinAreaBB",
    "MinVolumeBB",
    "MinDimBB",
    "Check_PerVolume",
    "G1_DiscMode",
    "CheckIsoParamTgtDev",
    "TypeOfMeasure_AreaOrLength",
    "Check_NarrowPatch",
    "NbPointsPerSegment",
    "Check_PartialOverlaping",
    "Check_InnerPtsOfFaces",
    "NbInnerPtsPerFace",
    "CheckOnlyFaceArea",
    "MinCurvatureRadius",
    "MaxCurvatureRadius",
    "TolMinLengthNormal",
    "NbAdjacentPoints",
    "Check_NeighborSegments",
    "Check_OnlyBoundaries",
    "Check_OnFaceLimits",
    "Check_IfClosedBoundariesIsNarrow",
    "Check_G1Discontinuity",
    "Check_IfClosedBoundariesIsPartiallyNarrow",
    "NarrowTolerance",
    "Unknown_Label",
    "Unknown_Label",
    "CheckOnlyRefCurve",
    "MaxNumberOfCtrlPoints",
    "MaxNumberOfCtrlPointsInParamDir",
    "CheckOnlyPatchBoundaryLength",
    "CheckLengthRatioOfAdjacentPatches",
    "DenomLenghtRatioOfAdjacentPatches",
    "NbArcsPerGroup",
    "MaxNbInflectionPts",
    "InfiniteCurvatureRadius",
    "MinAngleCorner",
    "MaxAngleCorner",
    "MinAnglePseudoCorner",
    "MaxAnglePseudoCorner",
    "MinLengthPatchBoundary",
    "MinLengthOfNormal",
    "CheckOnArcOrIsoParamCrv"};

// Value-type names, 0 to 104.
const char* const kValueTypeNames[] = {
    "Unknown",
    "UParam",
    "VParam",
    "XCoord",
    "YCoord",
    "ZCoord",
    "UFirstDeriv",
    "VFirstDeriv",
    "XYZGap",
    "UVGap",
    "MinLength",
    "MaxLength",
    "Length",
    "Radius",
    "Angle",
    "Resolution",
    "Tolerance",
    "NbArcs",
    "MaxNbArcs",
    "PolyDegree",
    "MaxPolyDegree",
    "NbPatches",
    "NbUPatches",
    "NbVPatches",
    "MaxNbPatches",
    "MaxNbPatchesDir",
    "CheckCanonicalSurfaces",
    "MinGap",
    "MaxGap",
    "Knots",
    "Idx",
    "NbNonManifoldEdges",
    "NbIncidFaces",
    "NbVertexOverBounded",
    "NbIncidEdges",
    "CheckWireBody",
    "CheckSkinBody",
    "CheckSolidBody",
    "Boolean",
    "IdxArc",
    "MinAngleDeg",
    "MaxAngleDeg",
    "MinCurvatureRatio",
    "MaxCurvatureRatio",
    "InfiniteCurvatureRatio",
    "CurvatureRatio",
    "CheckWireDomain",
    "CheckLoopDomain",
    "MaxArea",
    "MinArea",
    "Area",
    "MaxVolume",
    "MinVolume",
    "Volume",
    "MinDimBB",
    "PointSampleSize",
    "DiscG1Mode",
    "UMinParam",
    "VMinParam",
    "UMaxParam",
    "VMaxParam",
    "IdxUPatch",
    "IdxVPatch",
    "CheckIsoParamTgtDev",
    "TypeOfMeasure_AreaOrLength",
    "Check_NarrowPatch",
    "NbPointsPerSegment",
    "Check_PartialOverlaping",
    "Check_InnerPtsOfFaces",
    "NbInnerPtsPerFace",
    "ConfusionType",
    "NarrowTolerance",
    "NbElem",
    "CheckOnlyRefCurve",
    "MaxNumberOfCtrlPoints",
    "MaxNumberOfCtrlPointsInParamDir",
    "NumberOfAllCtrlPoints",
    "NumberOfUCtrlPoints",
    "NumberOfVCtrlPoints",
    "Analytical (1) Or Procedural (2) Face Surface ",
    "Analytical (1) , Procedural (2) , or Both (3) Edge Curves ",
    "Size of Group ",
    "Ratio Tolerance",
    "Length Or Ratio",
    "Min Angle Corner",
    "Max Angle Corner",
    "Min Angle Pseudo Corner",
    "Max Angle Pseudo Corner",
    "Corner Type [Normal (0) / Pseudo [1] corner)",
    "Min Normal Length",
    "Normal Length",
    "Nb. Points",
    "Idx Start Arc",
    "Idx End Arc",
    "Nb Arc Groups",
    "Iso Par Curve Type [U-IsoPar (0) / V-IsoPar (1)]",
    "Max Nb Inflec. Pts",
    "Nb Iso Par ",
    "Min Curvature Radius",
    "Max Curvature Radius",
    "Curvature Radius",
    "Param",
    "NbMixedConvexityEdges",
    "Nb Iso Par U",
    "Nb Iso Par V"};

// The specific anomalies, in the order in which "AllSpecificAnomalies" selects them.
const int kSpecificAnomalies[] = {2,  3,  4,  49, 5,  6,  8,  9,  10, 11, 12, 121, 122, 13,
                                  14, 15, 16, 17, 18, 19, 20, 21, 25, 26, 27, 120, 22,  23,
                                  24, 28, 29, 33, 30, 35, 36, 37, 38, 39, 40, 41,  48,  42,
                                  43, 44, 45, 47, 80, 46, 34, 50, 51, 52, 53, 54,  55,  56,
                                  64, 57, 58, 60, 59, 62, 63, 61, 65, 118, 119};

// The names of the check-up events that stand for no anomaly of the catalogue: a check-up step
// that failed on an object.
const char* const kInternalEventNames[] = {"CheckUp.Error"};

// Guards the three static lists, which are appended to and never cleared here: a second fill would
// enter each number and name twice.
bool sStaticParametersBuilt = false;

}  // namespace

// Fills the lists on the first call and returns at once on later ones, so any method that needs
// them can call it first at no cost.
void KyrVqExplicitCheckServices::InitStaticParameters() {
  if (sStaticParametersBuilt) return;
  sStaticParametersBuilt = true;
  _ListOfSpecificAndInternalAnomaly.Append(7);
  // The ranges step round numbers that belong elsewhere: 80 is in kSpecificAnomalies, and 89 is in
  // neither list. With 7, they give 1 + 13 + 8 + 28 = 50 entries.
  for (int n = 67; n <= 79; ++n) _ListOfSpecificAndInternalAnomaly.Append(n);
  for (int n = 81; n <= 88; ++n) _ListOfSpecificAndInternalAnomaly.Append(n);
  for (int n = 90; n <= 117; ++n) _ListOfSpecificAndInternalAnomaly.Append(n);
  for (int n : kSpecificAnomalies) _ListOfSpecificAnomaly.Append(n);
  for (const char* name : kInternalEventNames) _ListOfInternalAnomalies.Append(KyrUnicodeString(name));
}

// Appends to `list` without emptying it, so entries the caller already had stay in front. The
// numbers come straight from kSpecificAnomalies and keep its order, which is not ascending: 49
// comes between 4 and 5.
void KyrVqExplicitCheckServices::GetListOfSpecificAnomalies(KyrRawCollint& list) {
  InitStaticParameters();
  for (int n : kSpecificAnomalies) list.Append(n);
}

// Looks only at the list as it stands and does not fill it: InitStaticParameters must have run
// before, since an empty list answers false for every number.
bool KyrVqExplicitCheckServices::IsSpecificAndInternalAnomaly(
    const KyrOrxExplicitCheckAnomaly& number) {
  // These lists count from 1, so the last entry is at Size() itself.
  for (int k = 1; k <= _ListOfSpecificAndInternalAnomaly.Size(); ++k)
    if (_ListOfSpecificAndInternalAnomaly[k] == number) return true;
  return false;
}

const char* KyrVqExplicitCheckServices::KyrOrxExplicitCheckAnomaly_FromLabelToString(
    KyrOrxExplicitCheckAnomaly number) {
  // 1 stands for the whole selection rather than a single anomaly, so it is answered before the
  // catalogue is asked.
  if (static_cast<uint32_t>(number) == 1) return "AllSpecificAnomalies";
  if (const KyrExplicitCheckAnomalyClassInfo* info = KyrExplicitCheckAnomalyClassInfo::Of(number))
    return info->nameText;
  return "UnknownAnomaly";
}

// Matches the whole name, case included. Two results are not catalogue numbers: 0 for the name of
// an internal event such as "CheckUp.Error", and 9999 for a name found nowhere. A caller must tell
// these two apart.
KyrOrxExplicitCheckAnomaly KyrVqExplicitCheckServices::KyrOrxExplicitCheckAnomaly_FromStringToLabel(
    const KyrUnicodeString& text) {
  const char* name = text.CastToCharPtr();
  if (std::strcmp(name, "AllSpecificAnomalies") == 0) return 1;
  // Unlike the lists above, the catalogue counts from 0. The first entry with the name wins, and
  // it wins over an internal event of the same name.
  for (int k = 0; k < KyrExplicitCheckAnomalyClassInfo::Count(); ++k) {
    const KyrExplicitCheckAnomalyClassInfo& info = KyrExplicitCheckAnomalyClassInfo::At(k);
    if (std::strcmp(name, info.nameText) == 0) return info.number;
  }
  for (const char* internal : kInternalEventNames)
    if (std::strcmp(name, internal) == 0) return 0;
  return 9999;
}

// Gives anomaly names, not parameter labels: kLabelNames plays no part, and 1 yields
// "AllSpecificAnomalies" here too.
const char*
KyrVqExplicitCheckServices::KyrExplicitLabelParameter_InternalAndSpecificAnomaly_FromLabelToString(
    KyrOrxExplicitCheckAnomaly number) {
  return KyrOrxExplicitCheckAnomaly_FromLabelToString(number);
}

const char* KyrVqExplicitCheckServices::KyrExplicitLabelParameter_FromLabelToString(
    KyrExplicitLabelParameter label) {
  // The bounds follow the 76 entries of kLabelNames and must move with them. Never returns null: 0
  // and numbers out of range get the same text as the unnamed places 27, 32, 58 and 59.
  if (label < 1 || label > 75) return "Unknown_Label";
  return kLabelNames[label];
}

// Unlike the label lookup, answers null for a number outside 0 to 104, so the result must be
// tested before it is used as text. 0 is valid and gives "Unknown"; 12 gives "Length".
const char* KyrVqExplicitCheckServices::GetTypeOfValueInStr(KyrVqExplicitCheckValueType type) {
  if (type < 0 || type > 104) return nullptr;
  return kValueTypeNames[type];
}

// Only the presence of the environment variable counts, not its value: set to "0", it still turns
// the old behaviour on.
bool KyrVqExplicitCheckServices::Is_KyrExplicitCheck_DiscontinuityGxOldBehavior() {
  static std::once_flag once;
  static bool on = false;
  // The environment is read at the first call only, and a change made later in the process has no
  // effect. Threads that arrive during that first read wait for it, so they all see the same
  // answer.
  std::call_once(once, [] { on = KyrGetEnv("KyrExplicitCheck_DiscontinuityGxOldBehavior") != nullptr; });
  return on;
}
