// The chamfer piece recognition of the two older levels above the oldest one: their gates, and
// the tool types of the second older level, each confirmed by a cross-check type, on one side
// pair of a candidate. The road through the candidates is the current level's.

#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrChamferAdvancedRecognizer.h"
#include "KyrChamferAdvancedRecognizer_SidePair.h"
#include "KyrChamferTool.h"
#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTolerance.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrRecognizerContext.h"

namespace {

constexpr long kOk = 0;
constexpr long kFail = 0x80004005L;
constexpr int kChamferSurfaceType = 9;

// The tool types of the second older level, each with the type that cross-checks it before and
// from the level of its plane management.
constexpr short kToolTypes[] = {3, 4, 7};
constexpr short kCrossCheckTypes[] = {4, 3, 3};
constexpr short kPlaneManagementCrossCheckTypes[] = {4, 7, 31};

// One solution of a run surface recognizer: its kind and values, its representation flag, the
// adjacent faces of the border edges on each support and the end edges of each side.
struct Solution {
  short kind = 0;
  double first = 0.0;
  double second = 0.0;
  int flag = 0;
  KyrListPtrKyrFace supports[2];
  KyrListPtrKyrEdge ends[2];
};

enum class Read { kUnusable, kRead, kUnknownType };

// Reads the one solution of `recognizer`, run with tool type `type`, for a border of the edges
// and adjacent faces of `lists`: usable when there is exactly one tool and one flag and a code
// for each border edge. The tools received are deleted here.
Read ReadSolution(const KyrSurfaceRecognizer& recognizer, short type,
                  const KyrChamferAdvancedRecognizer::CandidateEdgeLists& lists,
                  Solution& solution) {
  std::vector<int> directions, flags, counts, codes;
  KyrListPtrOf<KyrChamferTool> tools;
  recognizer.GetChamferData(directions, flags, tools, counts, codes);
  Read result = Read::kUnusable;
  const int nb = lists.edges.Size();
  if (tools.Size() == 1 && flags.size() == 1 && tools[1] != nullptr &&
      static_cast<int>(codes.size()) == nb) {
    solution.flag = flags[0];
    for (int k = 1; k <= nb; ++k) {
      const int code = codes[k - 1];
      KyrFace* adjacent = lists.adjacentFaces[k];
      if ((code == 3 || code == 4) && adjacent != nullptr &&
          solution.supports[code - 3].Locate(adjacent) == 0) {
        solution.supports[code - 3].Append(adjacent);
      }
      if (code == 1 || code == 2) solution.ends[code - 1].Append(lists.edges[k]);
    }
    result = KyrChamferAdvancedRecognizer::GetAdaptedChamferValues(
                 type, tools[1]->GetFirstValue(), tools[1]->GetSecondValue(), solution.kind,
                 solution.first, solution.second) == kOk
                 ? Read::kRead
                 : Read::kUnknownType;
  }
  for (KyrChamferTool* tool : tools) delete tool;
  return result;
}

}  // namespace

long KyrChamferAdvancedRecognizer::AdvancedRecognizeChamferPieces_Deprected3(
    KyrBody& body, KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& recognised,
    KyrListPtrKyrDRepSeed& seeds) {
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  const int level = kyr_chamfer_pieces::RecognitionLevel(manager, "AdvancedRecognizeChamferPieces");
  if (level < KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer)
    return AdvancedRecognizeChamferPieces_Deprected2(body, faces, recognised, seeds);
  return RecognizeCandidates(body, faces, recognised, seeds, PieceLevel::kFirstOlder, level);
}

long KyrChamferAdvancedRecognizer::AdvancedRecognizeChamferPieces_Deprected2(
    KyrBody& body, KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& recognised,
    KyrListPtrKyrDRepSeed& seeds) {
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  const int level =
      kyr_chamfer_pieces::RecognitionLevel(manager, "AdvancedRecognizeChamferPieces_Deprected2");
  if (level < KyrOrxVersionLevel_ChamferRecognizer_Matrix_Invertibility)
    return AdvancedRecognizeChamferPieces_Deprected1(body, faces, recognised, seeds);
  return RecognizeCandidates(body, faces, recognised, seeds, PieceLevel::kSecondOlder, level);
}

long KyrChamferAdvancedRecognizer::RecognizePairAtSecondOlderLevel(
    const CandidateFace& candidate, const CandidateEdgeLists& lists, const SidePair& pair,
    const KyrListPtrKyrFace& trackFaces, double width, double ratio, int p, int level,
    const KyrTolerance& tolerance, const KyrListPtrKyrFace& recognised,
    KyrListPtrKyrFace& recognisedHere, PassState& state, KyrListPtrKyrDRepSeed& seeds) {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  KyrSoftwareConfiguration* configuration = manager->GetConfig();
  KyrGeoFactory* factory = manager->GetFactory();
  const double lengthTolerance = manager->GetLengthTolerance();
  const double angleTolerance = manager->GetAngleTolerance();
  KyrRecognizerContext* context = GetRecognizerContext();
  const bool planeManagement = level >= KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement;
  const short* crossCheckTypes =
      planeManagement ? kPlaneManagementCrossCheckTypes : kCrossCheckTypes;

  // A recognizer of the form of the level, run for chamfers of `type`; false when none is made.
  auto run = [&](short type, kyr_chamfer_pieces::HeldRecognizer& held) {
    if (level < KyrOrxVersionLevel_ChamferGeoRecognizer_CrvDependencyArray_SameCurves) {
      held.recognizer = CreateSurfaceRecognizer(
          factory, configuration, candidate.surface, lists.pcurves, pair.adjacentPCurves,
          pair.edgeCurves, lists.limits, *candidate.limits, lengthTolerance, angleTolerance);
    } else {
      held.recognizer = CreateSurfaceRecognizer(
          factory, configuration, candidate.surface, lists.pcurves, lists.limits,
          pair.adjacentPCurves, pair.adjacentLimits, pair.edgeCurves, pair.edgeLimits,
          *candidate.limits, lengthTolerance, angleTolerance);
    }
    if (held.recognizer == nullptr) return false;
    if (context != nullptr) held.recognizer->SetRecognizerContext(context);
    held.recognizer->SetChamferDetection();
    held.recognizer->SetChamferToolType(type);
    held.recognizer->Run();
    return true;
  };
  auto valid = [&](const Solution& solution) {
    return ValidChamferValues(solution.kind, solution.first, solution.second, width, 0.0, 0.0, 0.0,
                              tolerance) == kOk;
  };

  for (int t = 0; t < 3; ++t) {
    kyr_chamfer_pieces::HeldRecognizer first;
    if (!run(kToolTypes[t], first)) return kFail;
    if (first.recognizer->GetSurfaceType() != kChamferSurfaceType) continue;
    state.chamferFound = true;
    Solution solution;
    const Read read = ReadSolution(*first.recognizer, kToolTypes[t], lists, solution);
    if (read == Read::kUnknownType) return kFail;
    if (read == Read::kUnusable) continue;
    if (!kyr_chamfer_pieces::Meets(solution.supports[0], trackFaces) ||
        !kyr_chamfer_pieces::Meets(solution.supports[1], trackFaces) || !valid(solution)) {
      continue;
    }
    // A support already held by a piece of an earlier pass rules this solution out.
    if (recognised.Size() > 0 && (kyr_chamfer_pieces::Meets(solution.supports[0], recognised) ||
                                  kyr_chamfer_pieces::Meets(solution.supports[1], recognised))) {
      continue;
    }
    // From here on the pair is settled with this tool type, piece or not.
    bool refused = false, hasOther = false;
    Solution other;
    if (context != nullptr) {
      kyr_chamfer_pieces::HeldRecognizer check;
      if (!run(crossCheckTypes[t], check)) return kFail;
      if (check.recognizer->GetSurfaceType() != kChamferSurfaceType) {
        refused = true;
      } else if (planeManagement) {
        const Read otherRead = ReadSolution(*check.recognizer, crossCheckTypes[t], lists, other);
        if (otherRead == Read::kUnknownType) return kFail;
        hasOther = otherRead == Read::kRead && valid(other);
      }
    }
    bool makes = !refused;
    if (!(state.bestRatio > ratio)) {
      state.bestRatio = ratio;
    } else if (planeManagement) {
      makes = false;
    }
    if (makes) {
      KyrListPtrKyrFace alone;
      alone.Append(candidate.face);
      auto* piece = new KyrGMLiveChamferRibbonPiece(
          configuration, alone, solution.kind, solution.first, solution.second,
          solution.supports[0], solution.supports[1], false, &width, false, 0);
      if (kyr_chamfer_pieces::IsReversible(solution.kind, solution.first, solution.second,
                                           tolerance.GetAngleTolerance(),
                                           tolerance.GetResolution())) {
        piece->SetReversible();
      }
      if (hasOther) piece->SetOtherSolutionData(other.kind, other.first, other.second);
      piece->SetRepType(solution.flag == 0 ? 9 : 10);
      piece->SetTransversalEdges(solution.ends[0], solution.ends[1]);
      piece->SetDetectionType(KyrGMLiveChamferRibbonPiece::kGeometric);
      AppendPiece(piece, candidate, p, planeManagement, recognisedHere, state, seeds);
    }
    break;
  }
  return kOk;
}
