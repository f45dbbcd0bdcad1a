/*
 * Carries groups of declarative manifolds from the input live bodies to the output one.
 * CreateImageManifolds starts from one input group, collects the images of its members and pulls
 * in groups that hold other parents of those images, until nothing new turns up. The set then goes
 * to CreateImageManifoldGroupsFromDeclarativeManifoldImage, which leaves the building to the first
 * group's implementation. Types travel beside the images for as long as both lists agree.
 */
#include "KyrManifoldGroupCarrier.h"

#include <set>

#include "KyrBody.h"
#include "KyrManifoldGroupOrx.h"
#include "KyrOrxnull.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_POOL(KyrManifoldGroupCarrier, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrManifoldGroupCarrier, KyrDeclarativeManifoldAgent,
                          new KyrManifoldGroupCarrier)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrManifoldGroupCarrier)

namespace {
// Null for a null group and for an implementation of another class alike, so the caller needs one
// test.
KyrManifoldGroupOrx* ImplOf(KyrManifoldGroup* group) {
  return group != nullptr ? dynamic_cast<KyrManifoldGroupOrx*>(group->GetImplementation())
                          : nullptr;
}

// Whether `manifold` belongs to a manifold group of `liveBody`.
bool IsGrouped(KyrLiveBody* liveBody, KyrDeclarativeManifold* manifold) {
  KyrListPtrKyrManifoldGroup groups;
  liveBody->GetManifoldGroups(groups);
  for (int i = 1; i <= groups.Size(); ++i) {
    if (groups[i] == nullptr) continue;
    KyrListPtrKyrDeclarativeManifold members;
    groups[i]->GetMembers(members);
    if (members.Locate(manifold) != 0) return true;
  }
  return false;
}

int CountDistinct(const KyrListValShort& types) {
  std::set<short> distinct;
  for (int i = 1; i <= types.Size(); ++i) distinct.insert(types[i]);
  return static_cast<int>(distinct.size());
}
}  // namespace

KyrManifoldGroupCarrier::KyrManifoldGroupCarrier()
    : KyrDeclarativeManifoldAgent("KyrManifoldGroupCarrier") {}

KyrManifoldGroupCarrier::~KyrManifoldGroupCarrier() = default;

long KyrManifoldGroupCarrier::CreateImageManifolds() {
  if (!HaveCellManifoldManager()) return 0x80004005L;
  KyrLiveBody* output = GetOutputLiveBody();
  if (output == nullptr) return 0x80004005L;
  const int inputs = GetNbOfInputBodies();
  for (int i = 1; i <= inputs; ++i) {
    KyrLiveBody* input = GetInputLiveBody(i);
    if (input == nullptr) continue;
    KyrListPtrKyrManifoldGroup remaining;
    input->GetManifoldGroups(remaining);
    while (remaining.Size() > 0) {
      KyrManifoldGroup* group = remaining[1];
      // Removed before the null test, since the continue below would otherwise meet the same entry
      // forever.
      remaining.RemovePosition(1);
      if (group == nullptr) continue;
      KyrListPtrKyrManifoldGroup carried;
      carried.Append(group);
      KyrListPtrKyrDeclarativeManifold images;
      KyrListValShort imageTypes;
      bool consistent = true;
      KyrListValShort parentTypes;
      // The closure: the walk goes on over the groups appended meanwhile.
      for (int c = 1; c <= carried.Size(); ++c) {
        KyrListPtrKyrDeclarativeManifold members;
        KyrListValShort types;
        carried[c]->GetMembers(members, types);
        // Without one type per member the types cannot be paired; images are still gathered, but
        // imageTypes is neither extended nor read from here on.
        if (members.Size() != types.Size()) consistent = false;
        for (int m = 1; m <= types.Size(); ++m) parentTypes.Append(types[m]);
        for (int m = 1; m <= members.Size(); ++m) {
          KyrDeclarativeManifold* member = members[m];
          if (member == nullptr) continue;
          const bool typed = m <= types.Size();
          const short type = typed ? types[m] : 0;
          KyrListPtrKyrDeclarativeManifold memberImages;
          GetDeclarativeManifoldImage(member, memberImages);
          for (int e = 1; e <= memberImages.Size(); ++e) {
            KyrDeclarativeManifold* image = memberImages[e];
            const int at = images.Locate(image);
            if (at != 0) {
              // An image reached from two members must get the same type from both: 1 and 1 agree,
              // 1 and 2 make the whole set untyped. Testing consistent first keeps imageTypes[at]
              // in range, as that list stops growing once the flag falls.
              if (consistent && (!typed || imageTypes[at] != type)) consistent = false;
              continue;
            }
            images.Append(image);
            if (consistent) imageTypes.Append(type);
            KyrListPtrKyrDeclarativeManifold parents;
            GetDeclarativeManifoldParent(image, parents);
            for (int p = 1; p <= parents.Size(); ++p) {
              KyrManifoldGroup* holder = nullptr;
              // The search starts at the current input, as the groups of earlier ones have had
              // their turn. The Locate test below keeps a group from being appended twice, which
              // is what ends the walk.
              for (int b = i; b <= inputs && holder == nullptr; ++b) {
                KyrLiveBody* other = GetInputLiveBody(b);
                if (other != nullptr)
                  holder = other->GetManifoldGroupFromDeclarativeManifold(parents[p]);
              }
              if (holder != nullptr && carried.Locate(holder) == 0) carried.Append(holder);
            }
          }
        }
      }
      // A group pulled into an earlier set stays in its input's list and comes up again; it is
      // passed over when an output group holds one of its images.
      bool grouped = false;
      for (int e = 1; e <= images.Size() && !grouped; ++e)
        grouped = images[e] != nullptr && IsGrouped(output, images[e]);
      if (grouped) continue;
      // Untyped sets are handed on without a count. Typed ones need at least as many distinct
      // types among the images as among the parents: parents 1, 2, 2 with images of type 1 alone
      // give 1 against 2, and no group is made.
      if (!consistent) {
        CreateImageManifoldGroupsFromDeclarativeManifoldImage(carried, images, nullptr);
      } else if (CountDistinct(imageTypes) >= CountDistinct(parentTypes)) {
        CreateImageManifoldGroupsFromDeclarativeManifoldImage(carried, images, &imageTypes);
      }
    }
  }
  return 0;
}

void KyrManifoldGroupCarrier::CreateImageManifoldGroupsFromDeclarativeManifoldImage(
    KyrListPtrKyrManifoldGroup& parents, KyrListPtrKyrDeclarativeManifold& images,
    KyrListValShort* types) {
  KyrBody* body = GetOutputBody();
  KyrLiveBody* output = body != nullptr ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (output == nullptr || parents.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrManifoldGroupOrx* impl = ImplOf(parents[1]);
  if (impl == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  impl->CreateImageGroup(output, parents, images, types, this);
}
