// New shells after the disconnection of a shell, and the composite shell of a shell.

#include <memory>
#include <vector>

#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdArrayArrayArrayVqEdgePPP.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

// The location code under which new shells are made and added to the working body.
constexpr short kNewShellLocation = 3;

// The working body of the running session, required.
KyrVqBody* WorkingBody() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  if (!body) KyrSubdBlockThrowInternalError();
  return body;
}

// The component at `i` of `composite`, which must be set (0x2000d), and its skin, which must be
// live.
KyrSubdIntersectionSkin* LiveSkinOf(KyrSubdCompositeShell* composite, int i,
                                    KyrSubdComponentShell** component = nullptr) {
  KyrSubdComponentShell* c = composite->GetComponents()[i];
  if (!c) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdIntersectionSkin* skin = c->GetSkin();
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
  if (component) *component = c;
  return skin;
}

// The model edge of the edge curve `curve`, required.
KyrVqEdge* ModelEdgeOf(KyrSubdEdgeCurve* curve) {
  KyrVqCell* cell = curve->GetClass();
  KyrVqEdge* edge = cell ? dynamic_cast<KyrVqEdge*>(cell) : nullptr;
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge;
}

// Whether the twin of the scar curve `curve` lies in `skin` too: the curve is then inside the
// skin and bounds no new shell.
bool TwinInSameSkin(KyrSubdEdgeCurve* curve, KyrSubdIntersectionSkin* skin) {
  KyrSubdEdgeCurve* twin = curve->GetTwin(KyrSubdBooleanTrue);
  return twin && twin->RetrieveShared() == skin;
}

// The indices of the groups of `groups` whose array holds `edge` (only the first with
// `firstOnly`), else those of the non-null groups of `secondGroups`; none is an internal error.
void GroupsOf(KyrVqEdge* edge, KyrSubdArrayArrayVqEdgePP& groups,
              KyrSubdArrayArrayVqEdgePP& secondGroups, bool firstOnly, std::vector<int>& found) {
  found.clear();
  for (KyrSubdArrayArrayVqEdgePP* list : {&groups, &secondGroups}) {
    for (int j = 0; j < list->GetCount(); ++j) {
      KyrSubdArrayVqEdgeP* group = (*list)[j];
      if (!group || group->Find(edge) < 0) continue;
      found.push_back(j);
      if (firstOnly) return;
    }
    if (!found.empty()) return;
  }
  KyrSubdBlockThrowInternalError();
}

// Appends `edge` to slot `j` of `table`, making the slot (room for 4) when it is null.
void FileEdge(KyrSubdArrayArrayVqEdgePP& table, int j, KyrVqEdge* edge) {
  KyrSubdArrayVqEdgeP*& slot = table[j];
  if (!slot) {
    slot = new KyrSubdArrayVqEdgeP(4);
    if (!slot) KyrSubdBlockThrowInternalError();
  }
  slot->Add(edge);
}

}  // namespace

// The two variants share the filing of the scar edges; `everyGroup` chooses the second one,
// and `boundingEdges` (may be null) receives its lists of the edges inside each skin.
static void FillEdgeTables(KyrSubdCompositeShell* composite, KyrSubdArrayArrayVqEdgePP& groups,
                           KyrSubdArrayArrayVqEdgePP& secondGroups,
                           KyrSubdArrayArrayArrayVqEdgePPP& tables, bool everyGroup,
                           KyrSubdArrayArrayVqEdgePP* boundingEdges) {
  const int groupCount = groups.GetCount();
  std::vector<int> found;
  for (int i = 0; i < composite->GetNbComponentShells(); ++i) {
    KyrSubdIntersectionSkin* skin = LiveSkinOf(composite, i);
    auto* table = new KyrSubdArrayArrayVqEdgePP(groupCount + 1);
    if (!table) KyrSubdBlockThrowInternalError();
    for (int j = 0; j <= groupCount; ++j) (*table)[j] = nullptr;
    tables.Add(table);
    KyrSubdArrayVqEdgeP* inner = nullptr;
    if (everyGroup && boundingEdges) {
      inner = new KyrSubdArrayVqEdgeP(4);
      if (!inner) KyrSubdBlockThrowInternalError();
    }
    KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
    for (int k = 0; k < scar.GetCount(); ++k) {
      KyrSubdEdgeCurve* curve = scar[k];
      if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
      if (TwinInSameSkin(curve, skin)) {
        if (inner) inner->FindOrAdd(ModelEdgeOf(curve));
        continue;
      }
      KyrVqEdge* edge = ModelEdgeOf(curve);
      GroupsOf(edge, groups, secondGroups, !everyGroup, found);
      for (int j : found) FileEdge(*table, j, edge);
    }
    if (skin->GetHasFreeEdges() == KyrSubdBooleanTrue) {
      if ((*table)[groupCount]) KyrSubdBlockThrowInternalError();
      (*table)[groupCount] = new KyrSubdArrayVqEdgeP(4);
      if (!(*table)[groupCount]) KyrSubdBlockThrowInternalError();
      KyrSubdArrayEdgeP boundary(4);
      skin->CollectBoundaryEdgeCurves(boundary);
      for (int k = 0; k < boundary.GetCount(); ++k) {
        KyrSubdEdge* curve = boundary[k];
        if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqCell* cell = curve->GetClass();
        KyrVqEdge* edge = cell ? dynamic_cast<KyrVqEdge*>(cell) : nullptr;
        if (!edge) KyrSubdBlockThrowInternalError();
        (*table)[groupCount]->Add(edge);
      }
    }
    if (inner) boundingEdges->Add(inner);
  }
}

// One new shell of the working body per component; the component's skin moves its faces from
// this shell into it, with the component's orientation.
static void MoveSkinsToNewShells(KyrVqShell* shell, KyrSubdCompositeShell* composite,
                                 KyrSubdArrayVqShellP* shells, bool addToBody) {
  KyrVqBody* body = WorkingBody();
  for (int i = 0; i < composite->GetNbComponentShells(); ++i) {
    KyrSubdComponentShell* component = nullptr;
    KyrSubdIntersectionSkin* skin = LiveSkinOf(composite, i, &component);
    KyrVqShell* created = body->CreateShellInContainer(kNewShellLocation);
    if (!created) KyrSubdBlockThrowInternalError();
    if (addToBody) body->AddDomainImpl(created, kNewShellLocation);
    skin->MoveFacesToShell(created, shell, component->GetOrientation());
    if (shells) shells->Add(created);
  }
}

// The edge tables first (they only read the skins), then the new shells.
static void BuildNewShells(KyrVqShell* shell, KyrSubdArrayArrayVqEdgePP* groups,
                           KyrSubdArrayArrayVqEdgePP* secondGroups, KyrSubdArrayVqShellP* shells,
                           KyrSubdArrayArrayArrayVqEdgePPP* tables, bool everyGroup,
                           KyrSubdArrayArrayVqEdgePP* boundingEdges) {
  if (!groups || !secondGroups || !shells || !tables) KyrSubdBlockThrowInternalError();
  KyrSubdCompositeShell* composite = shell->GetComposite();
  if (!composite) KyrSubdBlockThrowInternalError();
  FillEdgeTables(composite, *groups, *secondGroups, *tables, everyGroup, boundingEdges);
  MoveSkinsToNewShells(shell, composite, shells, false);
}

void KyrVqShell::CreateNewShells(KyrSubdArrayArrayVqEdgePP* groups,
                                 KyrSubdArrayArrayVqEdgePP* secondGroups,
                                 KyrSubdArrayVqShellP* shells,
                                 KyrSubdArrayArrayArrayVqEdgePPP* tables) {
  BuildNewShells(this, groups, secondGroups, shells, tables, false, nullptr);
}

void KyrVqShell::CreateNewShellsAndFillBoundingEdgesTable(
    KyrSubdArrayArrayVqEdgePP* groups, KyrSubdArrayArrayVqEdgePP* secondGroups,
    KyrSubdArrayVqShellP* shells, KyrSubdArrayArrayArrayVqEdgePPP* tables,
    KyrSubdArrayArrayVqEdgePP* boundingEdges) {
  BuildNewShells(this, groups, secondGroups, shells, tables, true, boundingEdges);
}

void KyrVqShell::KeepUsefullExtrapolation(KyrSubdArrayArrayVqEdgePP* groups,
                                          KyrSubdArrayArrayVqEdgePP* secondGroups) {
  if (!groups || !secondGroups) KyrSubdBlockThrowInternalError();
  KyrSubdArrayIntersectionSkinP removed(4);
  KyrSubdArrayIntersectionSkinP kept(4);
  KyrSubdArrayEdgeCurveP released(4);
  KyrSubdArrayEdgeCurveP releasedNoSimplify(4);
  RetrieveSkinsToRemoveForUsefulExtrapolation(groups, secondGroups, &removed, &kept, &released,
                                              &releasedNoSimplify);
  RemoveIntersectionSkinsAndUpdateMe(&removed, &kept, &released, &releasedNoSimplify);
}

// A single component is this shell itself: it keeps its faces and joins the body.
void KyrVqShell::CreateOneShellPerIS() {
  KyrSubdCompositeShell* composite = GetComposite();
  if (!composite) KyrSubdBlockThrowInternalError();
  KyrVqBody* body = WorkingBody();
  const int count = composite->GetNbComponentShells();
  if (count == 0) return;
  if (count == 1) {
    body->AddDomainImpl(this, kNewShellLocation);
    return;
  }
  MoveSkinsToNewShells(this, composite, nullptr, true);
}

// The session is a boolean-like one so that the skins made by the propagation may be journalled
// and collected; it starts from the enclosing session's parameters, with this shell current.
KyrSubdCompositeShell* KyrVqShell::CreateComposite() {
  KyrSubdCompositeShell* result = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    if (!parameters) KyrSubdBlockThrowInternalError();
    KyrVqShell* previous = parameters->_CurrentShell;
    parameters->_CurrentShell = this;
    try {
      if (KyrSubdCompositeShell* existing = GetComposite()) {
        if (existing->GetEmptyMark() != 1) KyrSubdBlockThrowInternalError();
      } else {
        std::unique_ptr<KyrSubdCompositeShell> made(new KyrSubdCompositeShell());
        if (!made) KyrSubdBlockThrowInternalError();
        made->SetImportedSkins(KyrSubdBooleanFalse);
        made->SetShell(this);
        made->SetDisconnectionState(-1);
        result = made.release();
      }
      PropagatePositionVs3DDisconnector(KyrSubdBooleanTrue, KyrSubdBooleanFalse);
      // The components are built: the composite no longer stands empty for its shell, so the
      // disconnection does not build it again.
      if (KyrSubdCompositeShell* built = GetComposite()) built->SetEmptyMark(-1);
    } catch (...) {
      parameters->_CurrentShell = previous;
      throw;
    }
    parameters->_CurrentShell = previous;
  });
  return result;
}

KyrSubdCompositeShell* KyrVqShell::CreateEmptyComposite() {
  if (KyrSubdCompositeShell* existing = GetComposite()) return existing;
  auto* composite = new KyrSubdCompositeShell();
  if (!composite) KyrSubdBlockThrowInternalError();
  composite->SetImportedSkins(KyrSubdBooleanFalse);
  composite->SetShell(this);
  composite->SetDisconnectionState(-1);
  composite->SetEmptyMark(1);
  return composite;
}

void KyrVqShell::Create3DGraphObjects(KyrSubdArray3DConnectorP* connectors, KyrSubd3DPath* path) {
  KyrSubdCompositeShell* composite = GetComposite();
  if (!composite) KyrSubdBlockThrowInternalError(0x2000c);
  composite->Fill3DGraph(connectors, path, 1);
}

// The dissolution unbinds the composite shell from this shell.
void KyrVqShell::Destroy(KyrSubdArrayOccurenceP&) {
  KyrSubdCompositeShell* composite = GetComposite();
  if (!composite) return;
  composite->DissolveOnSide(KyrSubdBooleanFalse, nullptr, nullptr, nullptr, 0);
  if (GetComposite() == composite) composite->ClearShellBinding();
  delete composite;
}
