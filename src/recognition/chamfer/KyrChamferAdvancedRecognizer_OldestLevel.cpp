// The chamfer piece recognition of the oldest level: a candidate face qualifies when its border
// splits into four sides, two opposite sides are tried as the supports, and the surface
// recognizer of the older form decides with the tool types 1 to 3 of that level.

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrChamferAdvancedRecognizer.h"
#include "KyrChamferAdvancedRecognizer_SidePair.h"
#include "KyrChamferTool.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTolerance.h"
#include "KyrTopTools.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrLiveBody.h"
#include "live/KyrRecognizerContext.h"

namespace {

constexpr long kOk = 0;
constexpr long kFail = 0x80004005L;
constexpr int kChamferSurfaceType = 9;

// The tool types of this level, each with the type that cross-checks it.
constexpr short kToolTypes[] = {1, 2, 3};
// Both tables are read with the same index, so type 1 is checked by 2, type 2 by 1 and type 3 by
// 1; a change to one table needs the matching entry in the other.
constexpr short kCrossCheckTypes[] = {2, 1, 1};

using kyr_chamfer_pieces::HeldRecognizer;
using kyr_chamfer_pieces::Meets;

// The per-edge lists of a candidate, in the order of its (rotated) border.
struct BorderLists {
  // The six lists run in parallel and count from 1: entry k of each belongs to border edge k. Null
  // entries are kept as placeholders so that the positions stay aligned.
  KyrListPtrKyrEdge edges;
  KyrListPtrKyrPCurve pcurves;
  KyrListPtrKyrCrvLimits limits;
  KyrListPtrKyrPCurve adjacentPCurves;
  KyrListPtrKyrFace adjacentFaces;
  KyrListPtrKyrEdgeCurve edgeCurves;
  // All six lists must turn together, or index k would name different edges in different lists.
  // Only the order changes; the start and end inside each limits object stay as they were.
  void Reverse() {
    edges.Reverse();
    pcurves.Reverse();
    limits.Reverse();
    adjacentPCurves.Reverse();
    adjacentFaces.Reverse();
    edgeCurves.Reverse();
  }
};

}  // namespace

// A face that does not qualify is skipped and the search goes on, while kFail ends the whole call
// and leaves the seeds appended so far in the list. kOk therefore says nothing about whether a
// piece was found.
long KyrChamferAdvancedRecognizer::AdvancedRecognizeChamferPieces_Deprected1(
    KyrBody& body, KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& recognised,
    KyrListPtrKyrDRepSeed& seeds) {
  if (faces.Size() == 0) return kOk;
  KyrCellManifoldsManager* manager =
      HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
  if (manager == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  KyrGeoFactory* factory = manager->GetFactory();
  if (factory == nullptr) return kFail;
  const KyrTolerance& tolerance = factory->GetTolerance();
  if (KyrLiveBody::GetLiveBody(&body) == nullptr) return kFail;
  const double lengthTolerance = manager->GetLengthTolerance();
  KyrSoftwareConfiguration* configuration = manager->GetConfig();
  const double angleTolerance = manager->GetAngleTolerance();
  KyrRecognizerContext* context = GetRecognizerContext();

  for (int i = 1; i <= faces.Size(); ++i) {
    KyrFace* face = faces[i];
    if (face == nullptr) continue;
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    // The side split below works on a single closed border, so a face with internal domains is
    // left out.
    if (vqFace == nullptr || vqFace->GetNbInternalDomains() > 0) continue;
    KyrSurface* surface = face->GetSurface();
    const KyrSurLimits* surfaceLimits = face->Get2DBoundingBox();
    // The orientation selects the pcurves of the face further down, and the shell is compared with
    // that of each neighbour.
    short shellOrientation = 2;
    KyrShell* shell = KyrTopTools::GetShell(&body, face, &shellOrientation);
    if (surface == nullptr || surfaceLimits == nullptr || shell == nullptr) continue;
    KyrListPtrKyrEdge border;
    KyrGMTessformUtilities::GetBorders(face, border);
    const int nb = border.Size();
    if (nb == 0) continue;

    // Sides: maximal runs of consecutive border edges that share their adjacent face.
    std::vector<KyrFace*> adjacent(nb + 1, nullptr);
    // The array counts from 1 like the border, leaving slot 0 unused. Consecutive edges without a
    // neighbour all hold null and so form one free side.
    for (int j = 1; j <= nb; ++j) {
      if (border[j] == nullptr) return kFail;
      KyrGMTessformUtilities::GetAdjacentFace(*face, *border[j], body, adjacent[j]);
    }
    // Holds the border position at which each side begins. Neighbours A A B C C D give 1, 3, 4, 6,
    // hence side lengths 2, 1, 2, 1.
    std::vector<int> starts;
    for (int j = 1; j <= nb; ++j)
      if (j == 1 || adjacent[j] != adjacent[j - 1]) starts.push_back(j);
    auto sideLength = [&](size_t k) {
      const int end = k + 1 < starts.size() ? starts[k + 1] : nb + 1;
      return end - starts[k];
    };
    int freeSides = 0, shortestFree = nb;
    for (size_t k = 0; k < starts.size(); ++k) {
      if (adjacent[starts[k]] != nullptr) continue;
      ++freeSides;
      shortestFree = std::min(shortestFree, sideLength(k));
    }
    if (adjacent[nb] == adjacent[1]) {
      // The last side goes on into the first one.
      if (adjacent[1] == nullptr && freeSides >= 2 && starts.size() > 2) {
        // The free run at the end and the one at the start are the same side, which the loop above
        // counted twice.
        --freeSides;
        shortestFree = std::min(shortestFree, sideLength(starts.size() - 1) + sideLength(0));
      }
      // Dropping the first start and rotating the border to the second one puts the wrapped side
      // whole at the end. Neighbours A B B C D A give starts 1, 2, 4, 5, 6; the shift is 1, the
      // border becomes B B C D A A, and four sides remain.
      if (starts.size() > 1) {
        starts.erase(starts.begin());
        const int shift = starts.front() - 1;
        KyrListPtrKyrEdge rotated;
        for (int k = 0; k < nb; ++k) rotated.Append(border[(k + shift) % nb + 1]);
        border = rotated;
      }
    }
    if (starts.size() != 4) continue;
    // With three free sides no two opposite sides both have a neighbour, so neither pairing below
    // could be complete. Two free sides may still pass, as they can be the ends of one pairing.
    if (freeSides >= 3 || (freeSides == 1 && shortestFree != 1)) continue;

    // The per-edge lists in the rotated order; the curve limits live while the face is worked.
    std::vector<std::unique_ptr<KyrCrvLimits>> ownedLimits;
    BorderLists lists;
    // Counted afresh because the starts found above refer to positions before the rotation.
    std::vector<int> sideStarts;
    KyrFace* previous = nullptr;
    for (int k = 1; k <= nb; ++k) {
      KyrEdge* edge = border[k];
      if (edge == nullptr) return kFail;
      KyrFace* neighbour = nullptr;
      KyrGMTessformUtilities::GetAdjacentFace(*face, *edge, body, neighbour);
      if (k == 1 || neighbour != previous) sideStarts.push_back(k);
      previous = neighbour;
      KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
      KyrCrvParam start, end;
      KyrPCurve* pcurve =
          vqEdge ? vqEdge->GetGeometryOnFace(face, shellOrientation, nullptr, &start, &end)
                 : nullptr;
      // Unlike the tests above, which skip the face, an edge without a pcurve on the face fails
      // the whole call.
      if (pcurve == nullptr) return kFail;
      // Each limits object has its own allocation, so the raw pointers in the list stay valid when
      // the vector grows.
      ownedLimits.push_back(std::make_unique<KyrCrvLimits>(start, end));
      lists.edges.Append(edge);
      lists.pcurves.Append(pcurve);
      lists.limits.Append(ownedLimits.back().get());
      short neighbourOrientation = 2;
      // A neighbour in another shell still separates sides, but it enters the lists as null and so
      // cannot serve as a support. The edge implementation is non-null here, since a pcurve was
      // obtained from it.
      const bool inShell = neighbour != nullptr &&
                           KyrTopTools::GetShell(&body, neighbour, &neighbourOrientation) == shell;
      lists.adjacentPCurves.Append(
          inShell ? vqEdge->GetGeometryOnFace(neighbour, neighbourOrientation) : nullptr);
      lists.adjacentFaces.Append(inShell ? neighbour : nullptr);
      lists.edgeCurves.Append(inShell ? edge->GetCurve() : nullptr);
    }
    // The rotated border has to split into the same four sides as before; the index arithmetic
    // below relies on exactly four starts.
    if (sideStarts.size() != 4) return kFail;

    // The recognizer gets the border once in its own order and once reversed, and both pairings
    // are tried each time.
    for (int pass = 1; pass <= 2; ++pass) {
      if (pass == 2) {
        lists.Reverse();
        const std::vector<int> s = sideStarts;
        // Reversal moves edge e to nb + 1 - e, so the old last side comes first and each other
        // side starts where its last edge lands. With nb = 6 and starts 1, 3, 4, 6 the new starts
        // are 1, 2, 4, 5.
        sideStarts = {1, nb - s[3] + 2, nb - s[2] + 2, nb - s[1] + 2};
      }
      // The edges of side `k` (0 to 3) of the border.
      auto sideEdges = [&](int k) {
        std::vector<int> positions;
        const int end = k < 3 ? sideStarts[k + 1] : nb + 1;
        for (int e = sideStarts[k]; e < end; ++e) positions.push_back(e);
        return positions;
      };
      auto sideWidth = [&](int k) {
        double sum = 0.0;
        for (int e : sideEdges(k)) {
          double length = 0.0;
          KyrTopTools::CalcLength(configuration, lists.edges[e], 0, length);
          sum += length;
        }
        return sum;
      };
      for (int pairing = 0; pairing < 2; ++pairing) {
        // Pairing 1: the track is sides 1 and 3, the ends sides 2 and 4; pairing 2 the reverse.
        const int trackSides[2] = {pairing, pairing + 2};
        const int endSides[2] = {1 - pairing, 3 - pairing};
        KyrListPtrKyrPCurve trackPCurves;
        KyrListPtrKyrEdgeCurve trackCurves;
        KyrListPtrKyrFace trackFaces;
        bool complete = true;
        for (int side : trackSides) {
          for (int e : sideEdges(side)) {
            if (lists.adjacentFaces[e] == nullptr) complete = false;
            trackPCurves.Append(lists.adjacentPCurves[e]);
            trackCurves.Append(lists.edgeCurves[e]);
            trackFaces.Append(lists.adjacentFaces[e]);
          }
        }
        trackFaces.RemoveDuplicates();
        // Each side has a single neighbour, so two distinct faces remain unless both tracks border
        // the same face, which is rejected along with tracks lacking a neighbour in the shell.
        if (!complete || trackFaces.Size() != 2) continue;
        // The longer of the two end sides counts as the width against which the chamfer values are
        // checked.
        const double width = std::max(sideWidth(endSides[0]), sideWidth(endSides[1]));

        for (int t = 0; t < 3; ++t) {
          // The table entries are translated first; the recognizers and the adaptation of the
          // values both work with the translated types.
          short toolType = 0, crossType = 0;
          GetDynChamferType(kToolTypes[t], toolType);
          GetDynChamferType(kCrossCheckTypes[t], crossType);
          // Each type gets a new recognizer, and the context, detection mode and tool type must be
          // set before Run. False means that none could be created, which fails the whole call.
          auto makeRecognizer = [&](short type, HeldRecognizer& held) {
            held.recognizer = CreateSurfaceRecognizer(
                factory, configuration, surface, lists.pcurves, trackPCurves, trackCurves,
                lists.limits, *surfaceLimits, lengthTolerance, angleTolerance);
            if (held.recognizer == nullptr) return false;
            if (context != nullptr) held.recognizer->SetRecognizerContext(context);
            held.recognizer->SetChamferDetection();
            held.recognizer->SetChamferToolType(type);
            held.recognizer->Run();
            return true;
          };
          HeldRecognizer first;
          if (!makeRecognizer(toolType, first)) return kFail;
          if (first.recognizer->GetSurfaceType() != kChamferSurfaceType) continue;
          int flag = 0;
          KyrChamferTool tool(configuration, 0.0, 0.0, 3);
          std::vector<int> codes;
          first.recognizer->GetChamferData(first.recognizer->GetChamferIsoparDir(), flag, tool,
                                           codes);
          // The codes are matched to the border edges by position, so any other count cannot be
          // used and the next type is tried.
          if (static_cast<int>(codes.size()) != nb) continue;
          KyrListPtrKyrFace supports[2];
          KyrListPtrKyrEdge ends[2];
          // Codes 3 and 4 put the neighbour into support 0 or 1, once per face; codes 1 and 2 put
          // the edge itself into end 0 or 1. Codes 3, 1, 4, 2 on a four-edge border give one face
          // per support and one edge per end.
          for (int e = 1; e <= nb; ++e) {
            const int code = codes[e - 1];
            KyrFace* neighbour = lists.adjacentFaces[e];
            if ((code == 3 || code == 4) && neighbour != nullptr &&
                supports[code - 3].Locate(neighbour) == 0)
              supports[code - 3].Append(neighbour);
            if (code == 1 || code == 2) ends[code - 1].Append(lists.edges[e]);
          }
          short kind = 0;
          double firstValue = 0.0, secondValue = 0.0;
          if (GetAdaptedChamferValues(toolType, tool.GetFirstValue(), tool.GetSecondValue(), kind,
                                      firstValue, secondValue) != kOk)
            continue;
          // The recognizer sees the whole border, so this ties its supports to the pairing being
          // tried. An empty support list meets nothing and is rejected too.
          if (!Meets(supports[0], trackFaces) || !Meets(supports[1], trackFaces)) continue;
          if (ValidChamferValues(kind, firstValue, secondValue, width, 0.0, 0.0, 0.0, tolerance) !=
              kOk)
            continue;
          // A support that is itself an already recognised face rules out this solution, but not
          // the remaining types.
          if (recognised.Size() > 0 &&
              (Meets(supports[0], recognised) || Meets(supports[1], recognised)))
            continue;
          // Without a context there is no cross-check, and the first type that passed the tests
          // above makes the piece.
          if (context != nullptr) {
            HeldRecognizer check;
            if (!makeRecognizer(crossType, check)) return kFail;
            // A cross-check that finds no chamfer ends the pairing without a piece.
            if (check.recognizer->GetSurfaceType() != kChamferSurfaceType) break;
          }
          KyrListPtrKyrFace alone;
          alone.Append(face);
          // The piece goes to the caller through the seed list and is not deleted here.
          auto* piece =
              new KyrGMLiveChamferRibbonPiece(configuration, alone, kind, firstValue, secondValue,
                                              supports[0], supports[1], false, nullptr, false, 0);
          piece->SetRepType(flag == 0 ? 9 : 10);
          piece->SetTransversalEdges(ends[0], ends[1]);
          piece->SetDetectionType(KyrGMLiveChamferRibbonPiece::kGeometric);
          seeds.Append(piece);
          // The first accepted type wins. This leaves only the loop over the types, so the other
          // pairing and the reversed pass can still add seeds for the same face.
          break;
        }
      }
    }
  }
  return kOk;
}
