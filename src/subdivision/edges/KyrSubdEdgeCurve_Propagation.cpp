// The edge curve's share of the propagation of an intersection skin over the faces of a shell
// against the 3D disconnector: the faces of the other uses of its class join the skin, and the
// classes that limit internal walls give their edge curves twin data, which stops the
// propagation there; and the point of an edge curve away from the scars.

#include <utility>
#include <vector>

#include "KyrLocation.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqShell.h"

namespace {

constexpr unsigned kInvalidValue = 0x20006;

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

const KyrSoftwareConfiguration* SessionConfiguration() {
  const KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_SoftwareConfiguration : nullptr;
}

int SessionLevel(const char* name) {
  const KyrSoftwareConfiguration* configuration = SessionConfiguration();
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

/// Whether the running operation makes a body (the session holds the body of its result).
bool MakesABody() {
  const KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters && parameters->_ContainerBody;
}

/// Entry `i` of the class's occurrences; a null entry raises 0x2000d.
KyrSubdEdge* OccurrenceAt(KyrSubdArrayMemEdgeP& occurrences, int i) {
  KyrSubdEdge* edge = occurrences[i];
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge;
}

/// The occurrence as a live edge curve, null when it is no edge curve; a dead edge curve raises
/// 0x2000d.
KyrSubdEdgeCurve* LiveCurve(KyrSubdEdge* edge) {
  if (edge->IsEC() != KyrSubdBooleanTrue) return nullptr;
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  return edge->CastToEdgeCurve();
}

/// Twin data (side 1) at UNKNOWN for `curve` when it has none.
void TwinAtUnknown(KyrSubdEdgeCurve* curve) {
  if (curve->GetTwinData()) return;
  curve->BecomeTwin(1);
  curve->SetPositionVs3DDisconnector(KyrSubdPositionUnknown);
}

/// The number of shells of `curve`, with the two of them.
int ShellsOf(KyrSubdEdge* curve, KyrVqShell*& first, KyrVqShell*& second) {
  first = second = nullptr;
  curve->RetrieveShells(first, second);
  return (first ? 1 : 0) + (second ? 1 : 0);
}

}  // namespace

KyrSubdBoolean KyrSubdEdgeCurve::AddAdjacentFacesVs3DDisconnector(KyrSubdIntersectionSkin* skin,
                                                                  KyrVqShell* shell,
                                                                  uint8_t flag) {
  if (!IsLive(skin) || !shell) KyrSubdBlockThrowInternalError();
  const KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const bool compatible =
      parameters && static_cast<int>(parameters->_OperationType) == KyrSubdOperationCompatible;
  const int level = SessionLevel("Fix IS Propagation");
  const auto nothing = [compatible] {
    return compatible ? static_cast<KyrSubdBoolean>(0) : KyrSubdBooleanFalse;
  };

  if (twinData_) return nothing();
  KyrVqEdge* cls = GetVqEdge();
  if (!cls) KyrSubdBlockThrowInternalError();
  if (cls->GetIsScar() != -1) return nothing();
  const KyrSubdBoolean stop = GetStopPropagation();
  if (stop != KyrSubdBooleanTrue && stop != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(kInvalidValue);
  // A stopped edge curve lets this propagation pass and is free again for the next one.
  if (stop == KyrSubdBooleanTrue) {
    SetStopPropagation(KyrSubdBooleanFalse);
    return nothing();
  }

  static const int twinningLevel = KyrSubdBooleanThresholdLevel("Fix_EdgeTwinning_In_ISCreation");
  static const int discoLevel = KyrSubdBooleanThresholdLevel("Compatible_VolDisco_via_DiscoEngine");
  static const int fixLevel = KyrSubdBooleanThresholdLevel("Fix_IS_Propagation");
  static const int mixedLevel = KyrSubdBooleanThresholdLevel("WallLimits_On_MixedEdge");
  static const int fullSkinsLevel = KyrSubdBooleanThresholdLevel("PropagateFullSkins");

  KyrSubdUpperDimContainer* federator = shell->GetFederator();
  if (!IsLive(federator) || !federator->CastToVolume()) federator = nullptr;

  KyrSubdArrayMemEdgeP& occurrences = cls->GetSubdEdges();
  bool associated = false;
  if (MakesABody() && occurrences.GetCount() >= 2) {
    for (int i = 0; i < occurrences.GetCount() && !associated; ++i) {
      KyrSubdEdgeCurve* curve = LiveCurve(OccurrenceAt(occurrences, i));
      KyrSubdBoundingFace* face = curve ? curve->RetrieveFace() : nullptr;
      if (!face) continue;
      KyrVqEdgeDomain* domain = curve->RetrieveEdgeDomain();
      const bool oneShell = (face->GetLeftShell() != nullptr) != (face->GetRightShell() != nullptr);
      if (oneShell && domain && domain->GetLocation() == KyrLocationFull) associated = true;
    }
    if (associated) AssociateEdgeCurveToShell(occurrences);
  }

  int count = 0;
  int result = KyrSubdBooleanFalse;
  bool wallAsked = false;
  bool wallFound = false;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdgeCurve* curve = LiveCurve(OccurrenceAt(occurrences, i));
    KyrSubdBoundingFace* face = curve ? curve->RetrieveFace() : nullptr;
    if (!face) continue;
    // Past a wall, the uses of the class that the wall gave twin data limit the wall too: the
    // propagation does not cross them (an edge curve with twin data propagates nothing), so
    // their faces (the wall's own face among them) stay out of this skin.
    if (wallFound && curve->GetTwinData()) continue;
    if (face->GetLeftShell() != shell && face->GetRightShell() != shell) ++count;
    if (face->IsInShell(shell, KyrSubdBooleanFalse) != KyrSubdBooleanTrue) continue;
    if (level >= twinningLevel && level >= discoLevel) ++count;
    if (federator && (level < fixLevel || level < discoLevel)) {
      count += 2;
      result = 2;
    } else {
      result = GetNbIncidentFacesInShell(shell, nullptr, nullptr);
      count += result;
    }
    if (!wallAsked) {
      wallAsked = true;
      if (WallLimits(curve, flag) == KyrSubdBooleanTrue) {
        wallFound = true;
        continue;
      }
    }
    if (associated && (level < mixedLevel || level < fullSkinsLevel)) continue;
    if (result > 2 && level >= fixLevel && level >= discoLevel) continue;
    // A face the propagation has reached already is not added twice: the skin walks its faces
    // while they are added, and would walk them again for ever.
    if (face->GetShared()) continue;
    skin->AddBoundingFace(face, face->GetOriVsShell(shell));
  }
  return static_cast<KyrSubdBoolean>(compatible ? count : result);
}

void KyrSubdEdgeCurve::AssociateEdgeCurveToShell(KyrSubdArrayMemEdgeP& occurrences) {
  const int level = SessionLevel("BOO_Versionning_Subd_ConsiderFullShell");
  static const int realTwinLevel = KyrSubdBooleanThresholdLevel("Compatible_NoRealTwinForWalls");
  // Each shell with the edge curves that bound it, in the order they are met.
  std::vector<std::pair<KyrVqShell*, std::vector<KyrSubdEdgeCurve*>>> associations;
  auto associate = [&](KyrVqShell* shell, KyrSubdEdgeCurve* curve) {
    if (!shell) return;
    for (auto& entry : associations)
      if (entry.first == shell) {
        entry.second.push_back(curve);
        return;
      }
    associations.push_back({shell, {curve}});
  };
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* edge = OccurrenceAt(occurrences, i);
    if (edge->IsEC() != KyrSubdBooleanTrue || !IsLive(edge)) continue;
    KyrVqShell* first = nullptr;
    KyrVqShell* second = nullptr;
    ShellsOf(edge, first, second);
    associate(first, edge->CastToEdgeCurve());
    if (second != first) associate(second, edge->CastToEdgeCurve());
  }
  for (auto& [shell, curves] : associations) {
    const bool full = shell->GetLocation() == KyrLocationFull;
    if (full && !MakesABody()) KyrSubdBlockThrowInternalError();
    if (curves.size() < 2 && !full) continue;
    for (KyrSubdEdgeCurve* curve : curves) {
      if (!curve->GetTwinData()) curve->BecomeTwin(level < realTwinLevel ? 1 : 0);
      curve->SetPositionVs3DDisconnector(KyrSubdPositionUnknown);
    }
  }
}

KyrSubdBoolean KyrSubdEdgeCurve::WallLimits(KyrSubdEdgeCurve* other, uint8_t flag) {
  const int level = SessionLevel("Orx_Versionning_Compatible_NonManifoldCase");
  if (level < KyrOrxVersionLevel_Compatible_NonManifoldCase) {
    if (!IsLive(other)) KyrSubdBlockThrowInternalError();
    // An edge curve between two shells stands on a wall: it and the edges facing it across
    // both shells become twins.
    auto twinAcross = [](KyrSubdEdgeCurve* curve) {
      KyrVqShell* first = nullptr;
      KyrVqShell* second = nullptr;
      if (ShellsOf(curve, first, second) != 2) return false;
      for (KyrVqShell* shell : {first, second}) {
        KyrSubdEdge* adjacent = curve->GetAdjacentEdge(shell, KyrSubdBooleanTrue);
        if (!IsLive(adjacent)) KyrSubdBlockThrowInternalError();
        if (KyrSubdEdgeCurve* adjacentCurve = adjacent->CastToEdgeCurve())
          TwinAtUnknown(adjacentCurve);
      }
      TwinAtUnknown(curve);
      return true;
    };
    const bool own = twinAcross(this);
    const bool others = twinAcross(other);
    return own || others ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  }

  KyrVqEdge* cls = GetVqEdge();
  if (!cls) KyrSubdBlockThrowInternalError();
  KyrSubdArrayMemEdgeP& occurrences = cls->GetSubdEdges();
  static const int wallLevel = KyrSubdBooleanThresholdLevel("Boolean_SimplifShellWithInternalWall");
  static const int fullSkinsLevel = KyrSubdBooleanThresholdLevel("PropagateFullSkins");
  if (occurrences.GetCount() == 0) return KyrSubdBooleanFalse;

  std::vector<KyrVqShell*> table;  // the two shells of the first wall met
  bool locationRecorded = false;
  short location = 0;
  KyrVqShell* fullShell = nullptr;
  bool wall = false;
  bool stopped = false;
  // A use of the class on one shell only met before the first wall: the class then bounds the
  // wall and a face of one shell whatever the order of its uses, as when the wall comes first.
  bool oneShellUse = false;
  for (int i = 0; i < occurrences.GetCount() && !stopped; ++i) {
    KyrSubdEdgeCurve* curve = LiveCurve(OccurrenceAt(occurrences, i));
    if (!curve) continue;
    KyrVqShell* first = nullptr;
    KyrVqShell* second = nullptr;
    if (ShellsOf(curve, first, second) == 2) {
      wall = true;
      if (level < wallLevel) {
        stopped = true;
      } else if (table.empty()) {
        table = {first, second};
        if (oneShellUse) stopped = true;
      } else {
        const bool holdsBoth = (table[0] == first && table[1] == second) ||
                               (table[0] == second && table[1] == first);
        if (!holdsBoth) stopped = true;
      }
      continue;
    }
    if (!table.empty()) {
      stopped = true;
      continue;
    }
    oneShellUse = true;
    KyrVqShell* shell = first ? first : second;
    if (!flag || !shell) continue;
    const short here = shell->GetLocation();
    if (here == 10) KyrSubdBlockThrowInternalError();
    if (!locationRecorded) {
      locationRecorded = true;
      location = here;
      if (here == KyrLocationFull) fullShell = shell;
    } else if (here != location) {
      stopped = true;
    } else if (level >= fullSkinsLevel && location == KyrLocationFull && shell != fullShell) {
      stopped = true;
    }
  }
  const bool answer = stopped || (wall && locationRecorded);
  if (!answer) return KyrSubdBooleanFalse;
  static const int twinsLevel = KyrSubdBooleanThresholdLevel("Boolean_FixWallLimitTwins");
  if (level < twinsLevel) {
    for (int i = 0; i < occurrences.GetCount(); ++i)
      if (KyrSubdEdgeCurve* curve = LiveCurve(OccurrenceAt(occurrences, i))) TwinAtUnknown(curve);
  } else {
    AssociateEdgeCurveToShell(occurrences);
  }
  return KyrSubdBooleanTrue;
}

KyrSubdBoolean KyrSubdEdgeCurve::EvaluateXYZPointOutOfScar(KyrMathPoint& point,
                                                           KyrSubdBoolean& found) {
  found = KyrSubdBooleanFalse;
  static const int realTwinLevel = KyrSubdBooleanThresholdLevel("Compatible_NoRealTwinForWalls");
  // An edge curve with twin data lies on a scar, unless its twin data only mark a wall.
  if (twinData_ && (HasARealTwinEdge() ||
                    SessionLevel("BOO_Versionning_Compatible_NoRealTwinForWalls") < realTwinLevel))
    return found;
  KyrVqEdge* cls = GetVqEdge();
  if (!cls) KyrSubdBlockThrowInternalError(0x2000c);
  KyrSubdArrayMemEdgeP& occurrences = cls->GetSubdEdges();
  int inLoops = 0;
  for (int i = 0; i < occurrences.GetCount(); ++i)
    if (OccurrenceAt(occurrences, i)->RetrieveLoop()) ++inLoops;
  if (inLoops != 1 && inLoops != 2) return found;
  EvaluateGeometricalMiddle(0.5, point);
  found = KyrSubdBooleanTrue;
  return found;
}

void KyrSubdEdgeCurve::BuildScar() {
  if (twinData_) {
    twinData_->BuildScar();
    return;
  }
  const KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  if (static_cast<int>(parameters->_OperationType) != KyrSubdOperationCompatible) return;
  KyrVqEdge* cls = GetVqEdge();
  if (!cls || cls->GetIsScar() != 1) return;
  KyrVqEdgeDomain* domain = RetrieveEdgeDomain();
  if (!domain) KyrSubdBlockThrowInternalError(0x2000c);
  KyrSubdBoundingFace* face = domain->RetrieveFace();
  KyrSubdIntersectionSkin* skin = face ? face->GetShared() : nullptr;
  if (!IsLive(skin)) KyrSubdBlockThrowInternalError();
  if (skin->GetScar().Find(this) >= 0) return;
  skin->GetScar().Add(this);
  PutInScarIS(skin);
}
