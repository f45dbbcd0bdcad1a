// The preliminary integration of the volumes: before the disconnection integrates the remaining
// skin cells one connected set at a time, the skin cells bounding each 3D volume are handed to
// the engine volume by volume and shell by shell, so that every disconnect cell made meanwhile
// can be tied to the volume it lies in (the engine's creation callbacks read `_CurrentVol`).

#include <memory>
#include <new>

#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DConnector.h"
#include "KyrDisco3DEngine.h"
#include "KyrDisco3DEngineCaller.h"
#include "KyrDisco3DLinkVolSkin.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DVol.h"
#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayDisco3DConnectorP.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdInternalError.h"

namespace {

// Releases the skin arrays of the component table and empties it.
void ReleaseComponents(KyrSubdArrayDisco3DComponentP& components) {
  for (int i = 0; i < components.GetCount(); ++i) {
    delete components[i];
    components[i] = nullptr;
  }
  components.RemoveAllFrom(0);
}

}  // namespace

void KyrDisco3DEngineCaller::IntegrateVolumes(KyrDisco3DEngine* engine) {
  // The set of skins that bound some volume and are not integrated yet. FindOrAdd enters a skin
  // that bounds two volumes once, and IntegrateVolume takes it out at the first volume that
  // reaches it, so its cell is not handed over again for the second.
  std::unique_ptr<KyrSubdArrayDisco3DSkinP> pending(
      new KyrSubdArrayDisco3DSkinP(4 * _Vols.GetCount()));
  if (!pending) KyrOrxnull(__FILE__, __LINE__);
  for (int v = 0; v < _Vols.GetCount(); ++v) {
    KyrDisco3DVol* volume = _Vols[v];
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    for (int k = 1; volume->_Links && k <= volume->_Links->Size(); ++k) {
      KyrDisco3DLinkVolSkin* link = (*volume->_Links)[k];
      if (!link) continue;
      if (!link->_Skin) KyrSubdBlockThrowInternalError();
      pending->FindOrAdd(link->_Skin);
    }
  }
  // The buffer is shared by the volumes: IntegrateVolume reallocates it through the reference, and
  // this method frees it, on the error path as well.
  KyrSkinCell** buffer = nullptr;
  int capacity = 0;
  KyrSubdArrayDisco3DSkinP queue(4);
  KyrSubdArrayDisco3DComponentP components(4);
  try {
    for (int v = 0; v < _Vols.GetCount(); ++v) {
      if (!_Vols[v]) KyrSubdBlockThrowInternalError(0x2000d);
      IntegrateVolume(engine, _Vols[v], buffer, capacity, *pending, queue, components);
    }
  } catch (KyrError&) {
    delete[] buffer;
    throw;
  }
  // Left-over skins are only reported. IntegrateVolume passes over a link whose skin has a flat
  // partner, so such a skin leaves the set only when it is reached through a boundary twin.
  if (pending->GetCount() > 0) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "** Warning : Some volumic skins haven't been preliminarily integrated with their "
           "DiscoVol\n";
    out << "             For more details, activate the #define KyrDisco3DDebug_ON in "
           "NewTopologicalObjects\\PrivateInterfaces\\KyrDisco3DDebug\n";
  }
  delete[] buffer;
}

// Sorts the pending skins of the volume by shell, splits each shell into sets connected through
// connectors, and hands each set to the engine as an array of skin cells. The component table must
// be empty on entry and is emptied again on return.
void KyrDisco3DEngineCaller::IntegrateVolume(KyrDisco3DEngine* engine, KyrDisco3DVol* volume,
                                             KyrSkinCell**& buffer, int& capacity,
                                             KyrSubdArrayDisco3DSkinP& pending,
                                             KyrSubdArrayDisco3DSkinP& queue,
                                             KyrSubdArrayDisco3DComponentP& components) {
  if (!volume || !engine) KyrSubdBlockThrowInternalError();
  // Connectors that reference a skin twice close a shell on itself: following them would join
  // sets that the engine must see apart.
  bool repeatedFilter = !IsSwitchActive("CancelFilter_VolPropag_ClosedConn");
  // The two filters exclude each other: the per-skin one turns the whole-connector one off, so a
  // connector with a repeated skin can still link its other skins.
  const bool perSkinFilter = IsSwitchActive("Filter_VolPropag_Conn_ForSpecificSkin");
  if (perSkinFilter) repeatedFilter = false;
  const bool newFlatten =
      IsSwitchActive("Disco3D_NewTreatment_Flatten", KyrOrxVersionLevel_Disco3D_NewTreatment_Flatten);

  KyrSubdArrayDisco3DSkinP group(2);
  try {
    const int maxShell = volume->_MaxShellIndex;
    if (maxShell < 0) KyrSubdBlockThrowInternalError();
    // One slot per shell index, 0 to maxShell: a volume whose highest index is 2 gets three slots.
    // A slot stays null when no link uses that index, which the group loop accepts.
    for (int i = components.GetCount(); i <= maxShell; ++i) components[i] = nullptr;
    volume->_BeingIntegrated = 1;
    // The creation callbacks tie new disconnect cells to this volume, so it has to be set before
    // the first ManualPreliminaryIntegration call and cleared after the last.
    engine->_CurrentVol = volume;

    // Components: the skins of each shell that carry the skin cell of their boundary group.
    for (int k = 1; volume->_Links && k <= volume->_Links->Size(); ++k) {
      KyrDisco3DLinkVolSkin* link = (*volume->_Links)[k];
      if (!link) continue;
      const int shell = link->_ShellIndex;
      if (shell < 0 || shell > maxShell || !link->_Skin) KyrSubdBlockThrowInternalError();
      if (!components[shell]) components[shell] = new KyrSubdArrayDisco3DSkinP(6);
      KyrSubdArrayDisco3DSkinP& component = *components[shell];
      KyrDisco3DSkin* skin = link->_Skin;
      // Skins already taken out by an earlier link or volume are passed over here, which keeps a
      // cell from being integrated twice.
      if (skin->_FlatSkinSameOp || pending.Find(skin) < 0) continue;
      pending.Remove(skin);
      // A boundary group is the skin, its twin and the twin's flat partner, and exactly one of
      // them must carry the skin cell. If only the twin has it, the twin enters the component in
      // place of the linked skin; none or two is an internal error.
      int withCell = 0;
      if (skin->_SkinCell) {
        component.FindOrAdd(skin);
        ++withCell;
      }
      if (KyrDisco3DSkin* twin = skin->_BdrySkin) {
        for (KyrDisco3DSkin* other : {twin, twin->_FlatSkinSameOp}) {
          if (!other) continue;
          // Taken out even without a cell, since the whole group is served by one cell and a later
          // volume linked to this skin must not ask for it again.
          pending.Remove(other);
          if (!other->_SkinCell) continue;
          if (withCell > 0) KyrSubdBlockThrowInternalError();
          component.FindOrAdd(other);
          ++withCell;
        }
      }
      if (withCell == 0) KyrSubdBlockThrowInternalError();
    }

    // Groups: the connected sets of each component, through the connectors not yet walked.
    for (int i = 0; i < components.GetCount(); ++i) {
      KyrSubdArrayDisco3DSkinP* component = components[i];
      while (component && component->GetCount() > 0) {
        // A breadth-first walk: the first remaining skin starts a group, and the walk ends when no
        // connector reaches another skin of the same shell.
        queue.Add((*component)[0]);
        component->RemoveByIndex(0);
        while (queue.GetCount() > 0) {
          KyrDisco3DSkin* x = queue[0];
          queue.RemoveByIndex(0);
          if (!x) {
            KyrOrxnull(__FILE__, __LINE__);
            continue;
          }
          group.Add(x);
          for (int c = 0; x->_Connectors && c < x->_Connectors->GetCount(); ++c) {
            KyrDisco3DConnector* connector = (*x->_Connectors)[c];
            if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
            // The mark is set below even when a filter refuses the connector, and it is not reset
            // here, so a connector is examined once across the volumes too.
            if (connector->_Visited) continue;
            const bool follow = !(repeatedFilter && connector->HasRepeatedSkin()) &&
                                !(perSkinFilter && connector->IsSkinRepeated(x));
            for (int r = 1; follow && connector->_Skins && r <= connector->_Skins->Size(); ++r) {
              KyrDisco3DAssocSkinBoolori* ref = (*connector->_Skins)[r];
              if (!ref || !ref->_Skin) continue;
              KyrDisco3DSkin* y = ref->_Skin;
              if (perSkinFilter && connector->IsSkinRepeated(y)) continue;
              // Only skins still waiting in this shell's component may join. Removing the skin
              // before queueing it keeps it from entering the group twice through another
              // connector.
              const int at = component->Find(y);
              if (at < 0) continue;
              component->RemoveByIndex(at);
              queue.Add(y);
              // Under the new treatment a connector brings in one skin at most; its other skins
              // join through other connectors or start groups of their own.
              if (newFlatten) break;
            }
            connector->_Visited = true;
          }
        }
        const int n = group.GetCount();
        // The buffer only grows: groups of 3, 5 and 4 skins allocate at 3 and at 5, and the last
        // reuses the five places. After a failed allocation the pointer is null and the capacity
        // 0, so the caller's delete stays valid.
        if (n > capacity) {
          delete[] buffer;
          capacity = 0;
          buffer = new (std::nothrow) KyrSkinCell*[n];
          if (!buffer) KyrSubdBlockThrowInternalError();
          capacity = n;
        }
        for (int j = 0; j < n; ++j) {
          KyrDisco3DSkin* skin = group[j];
          KyrSkinCell* cell = skin->_SkinCell;
          if (!cell && skin->_BdrySkin) cell = skin->_BdrySkin->_SkinCell;
          if (!cell && _FixMissingFlattenSkins && skin->_FlatSkinSameOp)
            cell = skin->_FlatSkinSameOp->_SkinCell;
          if (!cell) KyrSubdBlockThrowInternalError();
          buffer[j] = cell;
        }
        engine->ManualPreliminaryIntegration(n, buffer, nullptr);
        group.RemoveAllFrom(0);
      }
    }

    // The engine callbacks run in between, so the state is checked before the volume is marked as
    // done.
    if (volume->_BeingIntegrated != 1) KyrSubdBlockThrowInternalError();
    volume->_Integrated = 1;
    volume->_BeingIntegrated = 0;
    engine->_CurrentVol = nullptr;
  } catch (KyrError&) {
    ReleaseComponents(components);
    throw;
  }
  ReleaseComponents(components);
}
