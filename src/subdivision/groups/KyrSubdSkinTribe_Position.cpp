/*
 * Decides which groups of a tribe are outer and which are inner, hangs each inner group under one
 * outer group, and makes the lumps from the outcome. PositionGroups first settles the state of
 * each group, by duels within shared input shells or, for operation 3, by counting containers. It
 * then moves the groups from groups_ to the outer and inner lists and calls BuildNesting.
 * BuildLumps reads those lists, or equivalentVolume_ when it is set, so it comes last.
 */
#include "KyrError.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdGroupRecords.h"
#include "KyrSubdInterSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSkinGroup.h"
#include "KyrSubdSkinTribe.h"
#include "KyrVqBody.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

// Gives each group its first state, then corrects it where several groups come from the same input
// shell. The containment tables of the groups are set up before the first IsInside call.
void KyrSubdSkinTribe::PositionGroups(int operation, KyrGeoFactory* factory, KyrVqBody* body) {
  if (operation == 3) {
    PositionGroupsForDelta(operation, factory, body);
    return;
  }
  // Sets walked in insertion order: the nesting must not depend on object addresses.
  KyrOrxHashTable shells(groups_.Size());
  for (KyrSubdSkinGroup* group : groups_) {
    if (!group) KyrSubdBlockThrowInternalError();
    group->ComputeState(operation);
    group->InitContainmentTables(groups_.Size());
    KyrListPtrOf<KyrVqShell>& inputShells = group->GetInputShells();
    for (KyrVqShell* shell : inputShells) {
      if (!shell) continue;
      const short location = shell->GetLocation(nullptr);
      bool analyse = false;
      // Which shells need the correction depends on the operation: location 1 for operation 1,
      // location -1 for operation 0. For operation 2 the operand counts as well: location 1 on the
      // second operand, or location -1 on the first.
      if (operation == 1)
        analyse = location == 1;
      else if (operation == 0)
        analyse = location == -1;
      else if (operation == 2)
        analyse = location == 1 ? !IsShellOfFirstOperand(shell)
                                : location == -1 && IsShellOfFirstOperand(shell);
      if (analyse) shells.Insert(shell);
    }
  }
  const int32_t active = operation == 1 ? 1 : -1;
  for (int s = 0; s < shells.Size(); ++s) {
    auto* shell = static_cast<KyrVqShell*>(shells.Get(s));
    // The groups that hold at least one piece of this shell, each once, even when several
    // components lead to the same group.
    KyrOrxHashTable groups(4);
    KyrSubdCompositeShell* composite = shell->GetComposite();
    if (composite) {
      KyrSubdArrayComponentShellP& components = composite->GetComponents();
      for (int c = 0; c < components.GetCount(); ++c) {
        if (!components[c]) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdInterSkin* record =
            KyrSubdFindInterSkin(KyrSubdRegistryRoot(this), components[c]->GetSkin());
        if (record && record->GetGroup()) groups.Insert(record->GetGroup());
      }
    }
    // The groups in the active state meet one after another, and at most one keeps that state.
    // With operation 1 and two groups in state 1, if the second lies inside the first, the second
    // becomes -1 and the first stays 1.
    KyrSubdSkinGroup* current = nullptr;
    for (int g = 0; g < groups.Size(); ++g) {
      auto* group = static_cast<KyrSubdSkinGroup*>(groups.Get(g));
      if (group == current || group->GetState() != active) continue;
      if (!current) {
        current = group;
      } else if (group->IsInside(operation, factory, body, current)) {
        group->SetState(FlipState(group->GetState()));
      } else if (current->IsInside(operation, factory, body, group)) {
        current->SetState(FlipState(current->GetState()));
        current = group;
      } else {
        // Neither group contains the other, so neither can stand for the shell: both flip, and the
        // next active group starts again as the current one.
        group->SetState(FlipState(group->GetState()));
        current->SetState(FlipState(current->GetState()));
        current = nullptr;
      }
    }
    // The remaining group must also contain the groups of the opposite state, including those
    // flipped above. If A and B have flipped each other and C is left, C flips too as soon as A or
    // B is not inside it.
    if (current) {
      for (int g = 0; g < groups.Size(); ++g) {
        auto* group = static_cast<KyrSubdSkinGroup*>(groups.Get(g));
        if (group == current || group->GetState() != -active) continue;
        if (!group->IsInside(operation, factory, body, current)) {
          current->SetState(FlipState(current->GetState()));
          break;
        }
      }
    }
  }
  // Groups in a state other than 1 or -1 go to neither list and leave the tribe when groups_ is
  // emptied.
  for (KyrSubdSkinGroup* group : groups_) {
    if (group->GetState() == 1)
      outerGroups_.Append(group);
    else if (group->GetState() == -1)
      innerGroups_.Append(group);
  }
  groups_.RemoveAll();
  BuildNesting(operation, factory, body);
}

void KyrSubdSkinTribe::PositionGroupsForDelta(int operation, KyrGeoFactory* factory,
                                              KyrVqBody* body) {
  for (KyrSubdSkinGroup* group : groups_) {
    if (!group) KyrSubdBlockThrowInternalError();
    group->InitContainmentTables(groups_.Size());
  }
  for (KyrSubdSkinGroup* first : groups_) {
    for (KyrSubdSkinGroup* second : groups_) {
      if (first == second) continue;
      // The answers are dropped here; the calls are made for the known containers that the parity
      // test below reads.
      second->IsInside(operation, factory, body, first);
      first->IsInside(operation, factory, body, second);
    }
  }
  for (KyrSubdSkinGroup* group : groups_) {
    // Parity decides: a group with no container is outer, one inside a single group is inner, and
    // one inside two, such as a solid within a cavity of another, is outer again.
    if (group->GetKnownContainers()->Size() % 2 == 1) {
      group->SetState(-1);
      innerGroups_.Append(group);
    } else {
      group->SetState(1);
      outerGroups_.Append(group);
    }
  }
  groups_.RemoveAll();
  BuildNesting(operation, factory, body);
}

// Finds the direct container of each inner group, working from the fewest containers to the most.
// Container lists that are already filled are used as they are.
void KyrSubdSkinTribe::BuildNesting(int operation, KyrGeoFactory* factory, KyrVqBody* body) {
  int depth = 0;
  for (KyrSubdSkinGroup* inner : innerGroups_) {
    if (!inner) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrSubdSkinGroup& containers = inner->GetContainers();
    if (containers.Size() == 0) {
      // With a single outer group there is no choice, so the containment test is spared.
      if (outerGroups_.Size() == 1) {
        containers.Append(outerGroups_[1]);
      } else {
        for (KyrSubdSkinGroup* outer : outerGroups_)
          if (inner->IsInside(operation, factory, body, outer)) containers.Append(outer);
      }
    }
    if (containers.Size() == 0) KyrSubdBlockThrowInternalError();
    if (containers.Size() > depth) depth = containers.Size();
  }
  KyrListPtrKyrSubdSkinGroup placed;
  for (int d = 1; d <= depth; ++d) {
    placed.RemoveAll();
    for (KyrSubdSkinGroup* inner : innerGroups_) {
      KyrListPtrKyrSubdSkinGroup& containers = inner->GetContainers();
      if (containers.Size() != d) continue;
      KyrSubdSkinGroup* direct = nullptr;
      for (KyrSubdSkinGroup* container : containers) {
        // A container that already has inner groups was used at a smaller depth. With O1 around I1
        // around O2 around I2, I1 takes O1 at depth 1; at depth 2, I2 has O1 and O2, finds O1
        // occupied and takes O2.
        if (container && container->GetInnerGroups().Size() == 0) {
          direct = container;
          break;
        }
      }
      if (!direct) KyrSubdBlockThrowInternalError();
      inner->SetDirectContainer(direct);
      // Attaching waits until the whole depth is done. Two cavities of the same outer group both
      // need to find it empty; attached at once, the first would hide it from the second.
      placed.Append(inner);
    }
    for (KyrSubdSkinGroup* inner : placed)
      inner->GetDirectContainer()->GetInnerGroups().Append(inner);
  }
  placed.RemoveAll();
}

// The first component whose record has side 1 or -1 decides for the whole shell; later ones are
// not compared. A shell where no component tells the side raises the internal error.
bool KyrSubdSkinTribe::IsShellOfFirstOperand(KyrVqShell* shell) {
  KyrSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr;
  if (!composite || composite->GetComponents().GetCount() < 1) KyrSubdBlockThrowInternalError();
  KyrSubdArrayComponentShellP& components = composite->GetComponents();
  for (int c = 0; c < components.GetCount(); ++c) {
    if (!components[c]) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionSkin* skin = components[c]->GetSkin();
    if (!skin) KyrSubdBlockThrowInternalError();
    KyrSubdInterSkin* record = KyrSubdFindInterSkin(KyrSubdRegistryRoot(this), skin);
    if (record && record->GetSide() == 1) return true;
    if (record && record->GetSide() == -1) return false;
  }
  KyrSubdBlockThrowInternalError();
}

void KyrSubdSkinTribe::BuildLumps(int operation, KyrGeoFactory* factory, KyrVqBody* body) {
  if (!factory || !body) KyrSubdBlockThrowInternalError();
  // The input volume itself goes into the one lump, and the outer groups are not looked at.
  if (equivalentVolume_) {
    KyrVqLump* lump = body->CreateLumpInContainer();
    if (!lump) KyrSubdBlockThrowInternalError();
    body->AddDomainImpl(lump, 3);
    lump->AddCellImpl(equivalentVolume_, 1);
    return;
  }
  for (KyrSubdSkinGroup* outer : outerGroups_) {
    KyrVqVolume* volume = outer->BuildVolumeWithInnerShells(operation, factory, body);
    KyrVqLump* lump = body->CreateLumpInContainer();
    if (!volume || !lump) KyrSubdBlockThrowInternalError();
    body->AddDomainImpl(lump, 3);
    lump->AddCellImpl(volume, 1);
  }
}

// The lists show how far the tribe has come: groups_ is printed before the positioning, the outer
// groups with their inner ones after it, since the positioning empties groups_.
void KyrSubdSkinTribe::Dump(KyrOrxOutput& output) {
  output << "\n"
         << "   "
         << "SkinTribe ID: " << GetSerialNumber() << "\n";
  if (groups_.Size() > 0) {
    output << "   "
           << "  SkinGroups : ";
    for (KyrSubdSkinGroup* group : groups_) output << group->GetSerialNumber();
    output << "\n";
  }
  if (equivalentVolume_)
    output << "   "
           << "  After analysis of SkinGroups, we discovered that volume (OrxTag "
           << static_cast<unsigned>(equivalentVolume_->GetTag())
           << ") of input bodies is equivalent to the SkinTribe"
           << "\n";
  if (outerGroups_.Size() > 0) {
    output << "   "
           << "  Since there is no input volume equivalent to this, we positionned contained "
              "groups, and result is:"
           << "\n";
    for (KyrSubdSkinGroup* outer : outerGroups_) {
      output << "   "
             << "    OUTER SKINGROUP " << outer->GetSerialNumber() << " CONTAINS INNER GROUPS : ";
      for (KyrSubdSkinGroup* inner : outer->GetInnerGroups())
        output << inner->GetSerialNumber() << " ";
      output << "\n";
    }
  }
}
