/*
 * Carries the declarative manifolds of the input bodies over to the output body.
 * CreateImageManifolds drives the run: it groups an input manifold with the others that share its
 * images, lets an implementation from the group create the output manifolds, and finally completes
 * the contexts of the fillets and chamfers in carried_. The journal of cell manifolds links both
 * sides: AddCellManifoldImage writes it, and the image and parent queries read it, so its reports
 * must be there before the run. The list typeChangeAllowed_ must be set before the run too, since
 * its manifolds are left out. Images of hierarchical geometries are recorded by creation order and
 * reused.
 */
#include "KyrDeclarativeManifoldCarrierBase.h"

#include <memory>

#include "HashTableAssocHashTable.h"
#include "KyrAgentsShared.h"
#include "KyrBody.h"
#include "KyrCellFollower.h"
#include "KyrContextualManifoldOrx.h"
#include "KyrDMAgentContext.h"
#include "KyrDatumManifold.h"
#include "KyrDatumManifoldCarrier.h"
#include "KyrDeclarativeManifoldHashTable.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrDeclarativeReference.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMLiveInputDataManager.h"
#include "KyrGMTessformUtilities.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathTransformation.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalCellFollower.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellCellFollower.h"
#include "KyrSurface.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrHGeometry.h"
#include "live/KyrLiveBody.h"

using KyrAgentsShared::DimensionOfCell;

namespace {
// Does not return, so callers can use the pointer they tested right after the call. The line is a
// parameter so that the error names the caller's place, not this one.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

KyrDeclarativeManifoldOrx* ImplOf(KyrDeclarativeManifold* manifold) {
  return manifold != nullptr
             ? dynamic_cast<KyrDeclarativeManifoldOrx*>(manifold->GetImplementation())
             : nullptr;
}

bool IsFillet(KyrDeclarativeManifold* manifold) {
  return manifold->GetAsBoneFillet() != nullptr || manifold->GetAsJointFillet() != nullptr;
}

bool IsChamfer(KyrDeclarativeManifold* manifold) {
  return manifold->GetAsBoneChamfer() != nullptr || manifold->GetAsJointChamfer() != nullptr;
}

// The first cell of the first cell manifold of `manifold`; throws when either is missing.
KyrCell* FirstCellOf(KyrDeclarativeManifold* manifold) {
  KyrListPtrKyrCellManifold cellManifolds;
  manifold->GetCellManifolds(cellManifolds);
  if (cellManifolds.Size() == 0 || cellManifolds[1] == nullptr) Invalid(__LINE__);
  KyrListPtrKyrCell cells;
  cellManifolds[1]->GetCells(cells);
  if (cells.Size() == 0 || cells[1] == nullptr) Invalid(__LINE__);
  return cells[1];
}

// Answers null for a missing manifold or cell, where the overload for declarative manifolds
// throws.
KyrCell* FirstCellOf(KyrCellManifold* manifold) {
  if (manifold == nullptr) return nullptr;
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  return cells.Size() > 0 ? cells[1] : nullptr;
}
}  // namespace

KyrDeclarativeManifoldCarrierBase::KyrDeclarativeManifoldCarrierBase(const char* name)
    : KyrDeclarativeManifoldAgent(name) {}

KyrDeclarativeManifoldCarrierBase::~KyrDeclarativeManifoldCarrierBase() {
  typeChangeAllowed_.RemoveAll();
  carried_.RemoveAll();
  delete imageOrders_;
  delete hGeometryImages_;
}

// A manifold in typeChangeAllowed_ is refused: being listed there means that this carrier leaves
// it alone.
bool KyrDeclarativeManifoldCarrierBase::IsAllowedToCarryDeclarativeManifold(
    KyrDeclarativeManifold* manifold) {
  return typeChangeAllowed_.Locate(manifold) == 0;
}

// Replaces the earlier list. It decides both which manifolds are carried and, through
// FilterForAdmissibleCells, which cells count as admissible, so it has to be set before
// CreateImageManifolds.
void KyrDeclarativeManifoldCarrierBase::SetTypeChangeAllowedDeclarativeManifolds(
    const KyrListPtrKyrDeclarativeManifold& manifolds) {
  typeChangeAllowed_ = manifolds;
}

// Null entries are dropped because UpdateDeclarativeManifolds throws when it meets one.
void KyrDeclarativeManifoldCarrierBase::AppendCarried(
    const KyrListPtrKyrDeclarativeManifold& manifolds) {
  for (int i = 1; i <= manifolds.Size(); ++i)
    if (manifolds[i] != nullptr) carried_.Append(manifolds[i]);
}

// Answers 0 on success and also when there is nothing to carry, that is when all input domains are
// in the output or no cell manifold is admissible; these early returns skip
// UpdateDeclarativeManifolds. A missing manager or output live body gives 0x80004005L.
long KyrDeclarativeManifoldCarrierBase::CreateImageManifolds() {
  KyrDMAgentContext* context = GetAgentContext();
  if (context != nullptr && context->AllInputDomainsInOutput()) return 0;
  // The declarative manifolds that own a first object of the journal.
  KyrDeclarativeManifoldHashTable journalParents;
  if (KyrOrxJournalList* journal = GetCellManifoldJournal()) {
    std::vector<KyrOrxJournalItem*> items;
    journal->CollectItems(items);
    for (KyrOrxJournalItem* item : items) {
      const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
      for (int i = 1; i <= firsts.Size(); ++i) {
        if (firsts[i] == nullptr) Invalid(__LINE__);
        auto* first = dynamic_cast<KyrCellManifold*>(firsts[i]);
        if (KyrDeclarativeManifold* owner =
                first != nullptr ? first->GetDeclarativeManifold() : nullptr)
          journalParents.Insert(owner);
      }
    }
  }
  if (!HaveCellManifoldManager()) return 0x80004005L;
  KyrLiveBody* output = GetOutputLiveBody();
  if (output == nullptr) return 0x80004005L;
  KyrOrxHashTable admissible(101);
  GetAdmissibleCellManifold(admissible);
  if (admissible.Size() == 0) return 0;
  KyrDeclarativeManifoldAgent* filletRecognizer =
      GetAsDatumManifoldCarrier() == nullptr ? GetFilletRecognizer() : nullptr;
  const int inputs = GetNbOfInputBodies();
  for (int b = 1; b <= inputs; ++b) {
    KyrLiveBody* input = GetInputLiveBody(b);
    if (input == nullptr) continue;
    KyrListPtrKyrDeclarativeManifold manifolds;
    input->GetDeclarativeManifolds(manifolds);
    bool carriedInPass = true;
    // A manifold whose implementation refuses to create an image stays in the list and is asked
    // again after others have been carried. Entries that are settled become null. Each further
    // pass needs one carried group, which clears at least one entry, so the loop ends.
    while (carriedInPass) {
      carriedInPass = false;
      for (int m = 1; m <= manifolds.Size(); ++m) {
        KyrDeclarativeManifold* manifold = manifolds[m];
        if (manifold == nullptr || !IsAllowedToCarryDeclarativeManifold(manifold)) continue;
        KyrListPtrKyrDeclarativeManifold group;
        group.Append(manifold);
        KyrListPtrKyrCellManifold images;
        // A manifold that owns no first object of the journal keeps an empty image list and is
        // dropped below.
        if (journalParents.Locate(manifold) != nullptr) {
          int size = 0;
          // The group grows until a round adds nobody. From A alone, an image whose parents belong
          // to A and B makes the size go from 1 to 2; the next round finds no new owner, the size
          // stays 2 and the loop ends.
          do {
            size = group.Size();
            PropagateDeclarativeManifoldsToCarry(group, images);
          } while (group.Size() != size);
        }
        KyrListPtrKyrCellManifold kept;
        bool owned = false;
        // Only admissible images count. If one of them already has an owner, for example because
        // an earlier group was carried onto it, the manifold is settled and nothing more is
        // created for it.
        for (int i = 1; i <= images.Size(); ++i) {
          if (images[i] == nullptr || admissible.Locate(images[i]) == nullptr) continue;
          kept.Append(images[i]);
          owned = owned || images[i]->GetDeclarativeManifold() != nullptr;
        }
        if (kept.Size() == 0 || owned) {
          manifolds[m] = nullptr;
          continue;
        }
        bool carriable = true;
        for (int g = 1; g <= group.Size() && carriable; ++g) {
          KyrDeclarativeManifold* member = group[g];
          // One member that may not be carried settles the entry for good, while a refusal by
          // CanCreateImage below leaves it for a later pass.
          if (member != nullptr && !IsAllowedToCarryDeclarativeManifold(member)) {
            manifolds[m] = nullptr;
            carriable = false;
            break;
          }
          KyrDeclarativeManifoldOrx* impl = ImplOf(member);
          if (member == nullptr || impl == nullptr || !impl->CanCreateImage(this)) {
            carriable = false;
            break;
          }
          if (filletRecognizer == nullptr || !IsFillet(member)) continue;
          // An implementation that is not contextual leaves sides empty, so 0 sides are handled
          // like 1. A fillet with contexts on sides 0 and 1 gives size 2 and is carried here.
          auto* contextual = dynamic_cast<KyrContextualManifoldOrx*>(impl);
          KyrRawCollint sides;
          if (contextual != nullptr) contextual->GetDistinctContextSides(sides);
          if (sides.Size() < 2) {
            // The recognizer handles the images of a one-sided fillet again.
            manifolds[m] = nullptr;
            carriable = false;
            KyrListPtrKyrCellManifold memberManifolds;
            member->GetCellManifolds(memberManifolds);
            KyrListPtrKyrCellManifold memberImages;
            GetCellManifoldImage(memberManifolds, memberImages, -2, false);
            filletRecognizer->AddCreatedCellManifold(memberImages);
          }
        }
        if (!carriable) continue;
        manifolds[m] = nullptr;
        carriedInPass = true;
        CreateImageDeclarativeManifoldsFromManifoldImage(group, kept);
      }
    }
  }
  // Runs after the loop over the bodies, because it looks at the owners of neighbouring output
  // manifolds, and these can still change while groups are being carried.
  UpdateDeclarativeManifolds();
  return 0;
}

// Does one round for CreateImageManifolds: collects the images of the group's cell manifolds, then
// adds the declarative manifolds that own other parents of these images.
void KyrDeclarativeManifoldCarrierBase::PropagateDeclarativeManifoldsToCarry(
    KyrListPtrKyrDeclarativeManifold& group, KyrListPtrKyrCellManifold& images) {
  KyrListPtrKyrCellManifold cellManifolds;
  constexpr int kUnset = -1;
  constexpr int kNone = -2;
  int dimension = kUnset;
  for (int g = 1; g <= group.Size(); ++g) {
    KyrDeclarativeManifold* member = group[g];
    if (member == nullptr) continue;
    // Must come before the kNone test, so that members met after a mismatch still contribute their
    // cell manifolds.
    member->GetCellManifolds(cellManifolds);
    const int own = DimensionOfCell(FirstCellOf(member));
    if (dimension == kNone) continue;
    // Two members of dimension 2 give 2, and only images of dimension 2 are kept. Dimensions 2 and
    // 1 give kNone, and the images are not filtered.
    if (dimension == kUnset) {
      if (own != 0) dimension = own;
    } else if (own != dimension) {
      dimension = kNone;
    }
  }
  GetCellManifoldImage(cellManifolds, images, -2, false);
  if (dimension > 0) {
    KyrListPtrKyrCellManifold sameDimension;
    for (int i = 1; i <= images.Size(); ++i)
      if (DimensionOfCell(FirstCellOf(images[i])) == dimension) sameDimension.Append(images[i]);
    images = sameDimension;
  }
  // Without the parent search the group does not grow, so the caller's loop stops after this
  // round.
  if (!forceParentSearch_ && AllDomainsFromOutputBodyAreInInputBodies()) return;
  KyrListPtrKyrCellManifold parents;
  GetCellManifoldParent(images, parents);
  for (int i = 1; i <= parents.Size(); ++i) {
    KyrDeclarativeManifold* owner = parents[i]->GetDeclarativeManifold();
    if (owner != nullptr && group.Locate(owner) == 0) group.Append(owner);
  }
}

// Creates the output manifolds of one group. A single image is used as it is; several are first
// split by domain and connexity, and each part gets its own creation call.
void KyrDeclarativeManifoldCarrierBase::CreateImageDeclarativeManifoldsFromManifoldImage(
    KyrListPtrKyrDeclarativeManifold& parents, KyrListPtrKyrCellManifold& images) {
  KyrBody* outputBody = GetOutputBody();
  KyrLiveBody* liveBody = outputBody != nullptr ? KyrLiveBody::GetLiveBody(outputBody) : nullptr;
  if (liveBody == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrDeclarativeManifoldOrx* impl = parents.Size() > 0 ? ImplOf(parents[1]) : nullptr;
  // The first parent's implementation does the creation, but a datum manifold gives way to the
  // first later parent that is not one and has a usable implementation. A datum manifold followed
  // by a fillet thus uses the fillet's implementation; two datum manifolds keep the first.
  for (int i = 2; i <= parents.Size(); ++i) {
    KyrDeclarativeManifold* first = impl != nullptr ? impl->GetAsDeclarativeManifold() : nullptr;
    KyrDatumManifold* datum = first != nullptr ? first->GetAsDatumManifold() : nullptr;
    if (datum != nullptr && parents[i] != nullptr && parents[i]->GetAsDatumManifold() == nullptr) {
      if (KyrDeclarativeManifoldOrx* later = ImplOf(parents[i])) impl = later;
    }
  }
  if (impl == nullptr) Invalid(__LINE__);
  if (images.Size() == 1) {
    KyrListPtrKyrDeclarativeManifold made;
    impl->CreateImageManifoldsWithDefault(liveBody, parents, images, this, made, false);
    TransferDeclarativeReference(parents, images);
    AppendCarried(made);
    return;
  }
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetAllReps(images, cells, -1);
  KyrListPtrKyrCell grouped;
  KyrRawCollint sizes;
  GroupCellsByDomainAndConnexity(outputBody, cells, grouped, sizes);
  int at = 1;
  for (int g = 1; g <= sizes.Size(); ++g) {
    KyrListPtrKyrCellManifold groupImages;
    for (int k = 0; k < sizes[g] && at <= grouped.Size(); ++k, ++at) {
      KyrCellManifold* holder = liveBody->GetCellManifoldFromCell(grouped[at]);
      // A holder owned by now, perhaps through an earlier group, is left out so that it does not
      // get a second owner. Several cells can share one holder, hence the test against duplicates.
      if (holder != nullptr && holder->GetDeclarativeManifold() == nullptr &&
          groupImages.Locate(holder) == 0)
        groupImages.Append(holder);
    }
    if (groupImages.Size() == 0) continue;
    KyrListPtrKyrDeclarativeManifold made;
    impl->CreateImageManifoldsWithDefault(liveBody, parents, groupImages, this, made, false);
  }
}

// Works only from one parent to one image of dimension 2, where it is plain which surface
// continues which. Other cases return without a change.
void KyrDeclarativeManifoldCarrierBase::TransferDeclarativeReference(
    KyrListPtrKyrDeclarativeManifold& parents, KyrListPtrKyrCellManifold& images) {
  if (parents.Size() != 1 || images.Size() != 1 || parents[1] == nullptr || images[1] == nullptr)
    return;
  if (DimensionOfCell(FirstCellOf(images[1])) != 2) return;
  auto* parentFace = dynamic_cast<KyrFace*>(FirstCellOf(parents[1]));
  KyrSurface* parentSurface = parentFace != nullptr ? parentFace->GetSurface() : nullptr;
  KyrOrxObject* parentGeometry = parentSurface;
  // Without a reference on the parent's surface there is nothing to move.
  KyrOrxObject* parentReference =
      parentGeometry != nullptr ? KyrPGMGetDeclarativeReference(parentGeometry) : nullptr;
  if (parentReference == nullptr) return;
  // The transformation that the live operation's input data give from the parent to its image.
  KyrGMLiveInputDataManager inputData(GetCellManifoldsManager(), parents[1], images);
  // The pointer owns the transformation and frees it on each way out; the creation call below only
  // borrows it.
  std::unique_ptr<KyrMathTransformation> transformation(inputData.GetTransfo(true));
  if (!transformation) return;
  auto* imageFace = dynamic_cast<KyrFace*>(FirstCellOf(images[1]));
  KyrOrxObject* imageGeometry = imageFace != nullptr ? imageFace->GetSurface() : nullptr;
  // A reference that the image surface already has is kept, not replaced.
  if (imageGeometry == nullptr || KyrPGMGetDeclarativeReference(imageGeometry) != nullptr) return;
  KyrDeclarativeReference::CreateDeclarativeReferenceWithTransfo(
      imageGeometry, GetFactory(), GetConfig(), transformation.get(), parentReference);
}

// Adds the output neighbours of carried fillets and chamfers as new contexts. It is all or nothing
// for each manifold: when one face fails the analyzer or the continuity test, possible turns false
// and neither side is changed.
void KyrDeclarativeManifoldCarrierBase::UpdateDeclarativeManifolds() {
  KyrListPtrKyrCellManifold created;
  KyrGMTessformUtilities::GetCreatedCellManifolds(GetCellManifoldJournal(), created);
  for (int i = 1; i <= carried_.Size(); ++i) {
    KyrDeclarativeManifold* manifold = carried_[i];
    if (manifold == nullptr) Invalid(__LINE__);
    const bool fillet = IsFillet(manifold);
    const bool chamfer = IsChamfer(manifold);
    if (!fillet && !chamfer) continue;
    auto* impl = dynamic_cast<KyrContextualManifoldOrx*>(manifold->GetImplementation());
    if (impl == nullptr) Invalid(__LINE__);
    KyrListPtrKyrCellManifold own;
    manifold->GetCellManifolds(own);
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(own, faces);
    KyrListPtrKyrCellManifold contexts;
    KyrRawCollint contextSides;
    impl->GetContextManifolds(contexts, &contextSides);
    KyrRawCollint sides;
    impl->GetDistinctContextSides(sides);
    KyrListPtrKyrCellManifold fresh[2];
    bool possible = true;
    for (int f = 1; f <= faces.Size() && possible; ++f) {
      KyrListPtrKyrCellManifold supports[2];
      if (!DoesFaceAnalyzerAgreeWithType(faces[f], supports[0], supports[1])) {
        possible = false;
        break;
      }
      for (int s = 0; s < 2 && possible; ++s) {
        // Supports that are contexts already are taken out first. If none remain on this side, the
        // continuity test is skipped and cannot reject the manifold.
        KyrListPtrKyrCellManifold outside;
        for (int k = 1; k <= supports[s].Size(); ++k)
          if (contexts.Locate(supports[s][k]) == 0) outside.Append(supports[s][k]);
        supports[s] = outside;
        if (supports[s].Size() == 0) continue;
        const short continuity =
            KyrGMTessformUtilities::GetFrontierContinuity(supports[s], own, GetConfig());
        // The frontier with the new supports must answer 2 for a fillet and 1 for a chamfer.
        if (continuity != (fillet ? 2 : 1)) {
          possible = false;
          break;
        }
        // Locate answers a position counted from 1, so side 0 is found with a non-zero answer as
        // well.
        const bool knownSide = sides.Locate(s) != 0;
        for (int k = 1; k <= supports[s].Size(); ++k) {
          KyrCellManifold* support = supports[s][k];
          if (support == nullptr) Invalid(__LINE__);
          bool keep = false;
          if (KyrDeclarativeManifold* owner = support->GetDeclarativeManifold()) {
            auto* ownerImpl = dynamic_cast<KyrContextualManifoldOrx*>(owner->GetImplementation());
            // For a fillet, a support owned by a joint fillet is refused. Other owned supports are
            // taken when their owner has no implementation or this side has no context yet;
            // otherwise only if the owner does not already use this manifold as a context.
            if (fillet && owner->GetAsJointFillet() != nullptr) {
              keep = false;
            } else if (owner->GetImplementation() == nullptr || !knownSide) {
              keep = true;
            } else {
              KyrListPtrKyrCellManifold ownerContexts;
              if (ownerImpl != nullptr) ownerImpl->GetContextManifolds(ownerContexts, nullptr);
              keep = !KyrGMTessformUtilities::HaveCommonElements(ownerContexts, own);
            }
          } else {
            // On a side that already has a context, an unowned support is added only if the
            // journal lists it as created.
            keep = !knownSide || created.Locate(support) != 0;
          }
          if (keep) fresh[s].Append(support);
        }
      }
    }
    if (!possible) continue;
    // Several faces can meet the same support, so it may have been collected more than once.
    KyrGMTessformUtilities::RemoveCMDuplicates(fresh[0]);
    KyrGMTessformUtilities::RemoveCMDuplicates(fresh[1]);
    impl->AppendContextManifolds(0, fresh[0]);
    impl->AppendContextManifolds(1, fresh[1]);
    impl->SetDebugColorOnCells();
  }
}

// Tells whether the geometry of an output face still fits its fillet or chamfer, and gives the
// supports on both sides in the order of the manifold's own sides. It throws when no declarative
// manifold owns the face.
bool KyrDeclarativeManifoldCarrierBase::DoesFaceAnalyzerAgreeWithType(
    KyrFace* face, KyrListPtrKyrCellManifold& side0, KyrListPtrKyrCellManifold& side1) {
  KyrLiveBody* liveBody = face != nullptr ? GetOutputLiveBody() : nullptr;
  KyrDeclarativeManifold* manifold =
      liveBody != nullptr ? liveBody->GetDeclarativeManifoldFromCell(face) : nullptr;
  if (manifold == nullptr) Invalid(__LINE__);
  const bool fillet = IsFillet(manifold);
  const bool chamfer = IsChamfer(manifold);
  if (!fillet && !chamfer) return false;
  KyrFaceAnalyzerImpl analyzer(GetConfig(), face, InAssembleContext() ? 1 : 0, liveBody->GetBody());
  KyrListPtrKyrFace supports[2];
  bool confirmed = false;
  if (fillet) {
    double radius = 0.0;
    confirmed = analyzer.IsAFillet(radius, supports) == 0;
  }
  // A fillet that fails the first test gets the chamfer test too. The lists are emptied so that
  // nothing left by the first test mixes with the second.
  if (!confirmed) {
    supports[0].RemoveAll();
    supports[1].RemoveAll();
    int kind = 0;
    double first = 0.0;
    double second = 0.0;
    confirmed = analyzer.IsAChamfer(kind, first, second, supports) == 0;
  }
  if (!confirmed) return false;
  KyrListPtrKyrCellManifold lists[2];
  for (int s = 0; s < 2; ++s)
    KyrGMTessformUtilities::GetCellManifolds(supports[s], liveBody, lists[s]);
  auto* impl = dynamic_cast<KyrContextualManifoldOrx*>(manifold->GetImplementation());
  KyrListPtrKyrCellManifold contexts;
  KyrRawCollint contextSides;
  if (impl != nullptr) impl->GetContextManifolds(contexts, &contextSides);
  // The analyzer's two lists need not follow the manifold's sides, so the first support that is a
  // known context settles the order. If list 0 holds a context of side 1, the lists are swapped;
  // if list 1 holds it, they stay.
  for (int s = 0; s < 2; ++s) {
    for (int k = 1; k <= lists[s].Size(); ++k) {
      const int at = contexts.Locate(lists[s][k]);
      if (at == 0) continue;
      if (at > contextSides.Size()) Invalid(__LINE__);
      // The list that meets a context of side 0 goes first.
      const bool sameOrder = (contextSides[at] == 0) == (s == 0);
      side0.Append(sameOrder ? lists[0] : lists[1]);
      side1.Append(sameOrder ? lists[1] : lists[0]);
      return true;
    }
  }
  // The type is confirmed but no known context tells the sides apart, so both lists stay as passed
  // in. UpdateDeclarativeManifolds passes empty ones and then has nothing to add for this face.
  return true;
}

// Reports one image and its parents to the journal. Nothing is written unless there is exactly one
// image.
void KyrDeclarativeManifoldCarrierBase::AddCellManifoldImage(KyrListPtrKyrCellManifold& parents,
                                                             KyrListPtrKyrCellManifold& images,
                                                             int orderType, bool) {
  KyrOrxJournalList* journal = GetCellManifoldJournal();
  if (journal == nullptr || images.Size() != 1) return;
  KyrListPtrKyrIOrxObject kept;
  for (int i = 1; i <= parents.Size(); ++i) {
    KyrCellManifold* parent = parents[i];
    if (parent == nullptr) continue;
    // A parent made only of cutting edges is not reported, except for orderType 0. A parent
    // without cells is kept.
    if (orderType != 0) {
      KyrListPtrKyrCell cells;
      parent->GetCells(cells);
      bool allCutting = cells.Size() > 0;
      for (int c = 1; c <= cells.Size() && allCutting; ++c)
        allCutting = IsACuttingEdge(dynamic_cast<KyrEdge*>(cells[c]));
      if (allCutting) continue;
    }
    kept.Append(parent);
  }
  KyrCellManifold* image = images[1];
  int type = KyrOrxJournal::Modification;
  int number = orderType;
  KyrCellFollower* follower = GetCellFollower();
  if (follower != nullptr && image != nullptr) {
    KyrListPtrKyrCell cells;
    image->GetCells(cells);
    if (KyrPersistentCellCellFollower* persistent = follower->GetAsPersistentCellCellFollower()) {
      int reportType = 30;
      int reportNumber = orderType;
      persistent->GetReportType(cells, reportType, reportNumber);
      // The follower's number replaces orderType, except that a 0 does not overwrite -7. While the
      // type is still 30, the number decides: 3 gives Creation, -7 gives Modification.
      if (!(reportNumber == 0 && orderType == -7)) number = reportNumber;
      if (reportType == 30)
        type = number >= 1 ? KyrOrxJournal::Creation : KyrOrxJournal::Modification;
      else
        type = reportType;
    } else if (follower->GetAsOrxJournalCellFollower() != nullptr) {
      KyrListPtrKyrCell created;
      follower->GetCreatedCells(created);
      bool meets = false;
      for (int c = 1; c <= cells.Size() && !meets; ++c) meets = created.Locate(cells[c]) != 0;
      type = meets ? KyrOrxJournal::Creation : KyrOrxJournal::Modification;
    }
  }
  // Number 0 is reported without info, which GetOrder later reads as -2.
  KyrOrxJournalInfo* info = number != 0 ? new KyrOrxJournalInfo(number) : nullptr;
  KyrListPtrKyrIOrxObject lasts;
  lasts.Append(image);
  journal->Report(type, kept, lasts, info);
  // Gives up this method's hold on the info, so it must come after Report, which still uses it.
  if (info != nullptr) info->Release();
}

// Replaces the list with the follower's shared and modified cells, less those of manifolds whose
// type may change. Without a follower it is empty, and the answer is still true.
bool KyrDeclarativeManifoldCarrierBase::GetAdmissibleCells(KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  if (KyrCellFollower* follower = GetCellFollower()) follower->GetSharedAndModifiedCells(cells);
  FilterForAdmissibleCells(cells);
  return true;
}

// Removes the output images of the faces of the manifolds in typeChangeAllowed_, so that these
// cells do not make a cell manifold admissible for carrying. Datum manifold carriers skip this
// filter.
void KyrDeclarativeManifoldCarrierBase::FilterForAdmissibleCells(KyrListPtrKyrCell& cells) {
  KyrCellFollower* follower = GetCellFollower();
  if (typeChangeAllowed_.Size() == 0 || follower == nullptr ||
      GetAsDatumManifoldCarrier() != nullptr)
    return;
  KyrListPtrKyrCellManifold cellManifolds;
  for (int i = 1; i <= typeChangeAllowed_.Size(); ++i)
    if (typeChangeAllowed_[i] != nullptr) typeChangeAllowed_[i]->GetCellManifolds(cellManifolds);
  KyrListPtrKyrCell faces;
  KyrGMTessformUtilities::GetAllReps(cellManifolds, faces, 2);
  KyrListPtrKyrCell images;
  follower->GetImageCells(faces, images);
  // The inner loop repeats because a cell can be listed more than once.
  for (int i = 1; i <= images.Size(); ++i)
    while (cells.RemoveValue(images[i]) != 0) {
    }
}

// Carriers that are not duplication carriers use the common image search. A duplication carrier
// accepts the journal's last objects whatever their order or dimension, as long as the output
// holds them.
void KyrDeclarativeManifoldCarrierBase::GetCellManifoldImageThroughOrderType(
    KyrCellManifold* manifold, KyrListPtrKyrCellManifold& images) {
  if (GetAsDuplicationManifoldCarrier() == nullptr) {
    GetCellManifoldImage(manifold, images, -2, false);
    return;
  }
  images.RemoveAll();
  KyrDMAgentContext* context = GetAgentContext();
  if (manifold != nullptr && context != nullptr && context->GetKeptCellManifolds() != nullptr &&
      context->GetKeptCellManifolds()->Locate(manifold) != nullptr) {
    images.Append(manifold);
    return;
  }
  KyrOrxJournalList* journal = GetCellManifoldJournal();
  KyrLiveBody* liveBody = GetOutputLiveBody();
  if (journal == nullptr || manifold == nullptr || liveBody == nullptr) return;
  KyrListPtrKyrIOrxObject lasts;
  journal->FindLasts(manifold, lasts, 4);
  // A manifold that is its own last object was not replaced; it counts as its image unless it was
  // deleted or has left the output.
  if (lasts.Size() == 1 && lasts[1] == manifold) {
    if (!journal->IsDeleted(manifold) && liveBody->Contains(manifold) == 0) images.Append(manifold);
    return;
  }
  for (int i = 1; i <= lasts.Size(); ++i) {
    auto* image = dynamic_cast<KyrCellManifold*>(lasts[i]);
    if (image != nullptr && liveBody->Contains(image) == 0 && images.Locate(image) == 0)
      images.Append(image);
  }
}

void KyrDeclarativeManifoldCarrierBase::GetCellManifoldImageThroughOrderType(
    const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrCellManifold& images) {
  images.RemoveAll();
  if (GetCellManifoldJournal() == nullptr) return;
  for (int i = 1; i <= manifolds.Size(); ++i) {
    KyrListPtrKyrCellManifold some;
    GetCellManifoldImageThroughOrderType(manifolds[i], some);
    images.Append(some);
  }
  // Manifolds merged into one share an image, which would otherwise be listed once for each of
  // them.
  KyrGMTessformUtilities::RemoveCMDuplicates(images);
}

// Appends what replaced the manifold according to the journal. One that is still in the output
// body adds nothing, and the list is not emptied first.
void KyrDeclarativeManifoldCarrierBase::GetCreatedCellManifoldList(
    KyrCellManifold* manifold, KyrListPtrKyrCellManifold& manifolds) {
  KyrOrxJournalList* journal = GetCellManifoldJournal();
  if (journal == nullptr || manifold == nullptr) return;
  KyrLiveBody* liveBody = GetOutputLiveBody();
  if (liveBody != nullptr && liveBody->Contains(manifold) == 0) return;
  KyrListPtrKyrIOrxObject lasts;
  journal->FindLasts(manifold, lasts, 4);
  for (int i = 1; i <= lasts.Size(); ++i) {
    auto* image = dynamic_cast<KyrCellManifold*>(lasts[i]);
    if (image != nullptr && image != manifold) manifolds.Append(image);
  }
}

// Answers the image recorded for this geometry and order, or creates and records it. One geometry
// can have several images, one per order: after requests with -1 and 3 its drawer holds two, and a
// new request with 3 returns the second without creating anything.
KyrHGeometry* KyrDeclarativeManifoldCarrierBase::GetHGeometryImage(KyrHGeometry* geometry,
                                                                   KyrLiveBody* liveBody,
                                                                   int order) {
  if (geometry == nullptr) return nullptr;
  if (hGeometryImages_ == nullptr) hGeometryImages_ = new HashTableAssocHashTable;
  if (imageOrders_ == nullptr) imageOrders_ = new KyrHashTableWithIntAssoc;
  if (KyrOrxHashTable* drawer =
          hGeometryImages_->Locate(geometry) ? hGeometryImages_->GetDrawer(geometry) : nullptr) {
    for (int i = 0; i < drawer->Size(); ++i) {
      void* image = drawer->Get(i);
      int32_t recorded = 0;
      if (imageOrders_->LocateItem(image, &recorded) != 0 && recorded == order)
        return static_cast<KyrHGeometry*>(image);
    }
  }
  KyrHGeometry* image = geometry->CreateImage(liveBody, this, order);
  if (image != nullptr) {
    // Both tables must be filled together: the first finds the images of a geometry, the second
    // tells their orders. A null image is not recorded, so the next request tries again.
    hGeometryImages_->AddLink(geometry, image, 1);
    imageOrders_->Insert(image, order);
  }
  return image;
}

// The first manifold alone sets the order. An empty list or an unknown order (-2) becomes -1,
// which is looked up separately from images recorded under -2.
KyrHGeometry* KyrDeclarativeManifoldCarrierBase::GetHGeometryImage(
    KyrHGeometry* geometry, KyrLiveBody* liveBody, const KyrListPtrKyrCellManifold& manifolds) {
  int order = -1;
  if (manifolds.Size() > 0) {
    order = GetCreationOrder(manifolds[1]);
    if (order == -2) order = -1;
  }
  return GetHGeometryImage(geometry, liveBody, order);
}

// Appends each recorded image with its order at the same position in both lists. When none is
// recorded, it creates one with order -2, so this query can change the tables.
void KyrDeclarativeManifoldCarrierBase::GetHGeometryImageListWithOrders(
    KyrHGeometry* geometry, KyrLiveBody* liveBody, KyrListPtrOf<KyrHGeometry>& images,
    KyrRawCollint& orders) {
  if (geometry == nullptr) return;
  KyrOrxHashTable* drawer = hGeometryImages_ != nullptr && hGeometryImages_->Locate(geometry)
                                ? hGeometryImages_->GetDrawer(geometry)
                                : nullptr;
  if (drawer == nullptr || drawer->Size() == 0) {
    if (KyrHGeometry* made = GetHGeometryImage(geometry, liveBody, -2)) {
      images.Append(made);
      orders.Append(-2);
    }
    return;
  }
  for (int i = 0; i < drawer->Size(); ++i) {
    void* image = drawer->Get(i);
    int32_t recorded = 0;
    imageOrders_->LocateItem(image, &recorded);
    images.Append(static_cast<KyrHGeometry*>(image));
    orders.Append(recorded);
  }
}

void KyrDeclarativeManifoldCarrierBase::CreateHGeometryImages(KyrLiveBody* input,
                                                              KyrLiveBody* output,
                                                              KyrOrxJournalList*) {
  if (input == nullptr || output == nullptr) return;
  // Every hierarchical geometry of the input gets at least one image (order -2 when none is
  // recorded yet).
  KyrListPtrOf<KyrHGeometry> geometries;
  input->GetHGeometries(geometries);
  for (KyrHGeometry* geometry : geometries) {
    KyrListPtrOf<KyrHGeometry> images;
    KyrRawCollint orders;
    // The two lists are thrown away; the call is made for the images it creates and records.
    GetHGeometryImageListWithOrders(geometry, output, images, orders);
  }
}

KyrLiveBody* KyrDeclarativeManifoldCarrierBase::GetInputBodyFromDM(
    KyrDeclarativeManifold* manifold) {
  if (manifold == nullptr) return nullptr;
  const int inputs = GetNbOfInputBodies();
  // The first input body that holds the manifold wins; Contains answers 0 when it does.
  for (int i = 1; i <= inputs; ++i) {
    KyrLiveBody* input = GetInputLiveBody(i);
    if (input != nullptr && input->Contains(manifold) == 0) return input;
  }
  return nullptr;
}
