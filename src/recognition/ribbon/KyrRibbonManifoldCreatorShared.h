#pragma once

// What the chamfer and fillet manifold creators (their bases, their infrastructure-context
// forms and their recognizers) do alike: the shared declarative manifolds of a kind, the bone
// followers of the ribbons a bone's faces lie on, the faces a recognition left, whether the
// agent context asks for images at all, and the ribbon manifolds of a creator's own cell
// manifolds or of a recognizer's pieces.

#include <vector>

#include "KyrListTypes.h"

class KyrDeclarativeManifold;
class KyrDeclarativeManifoldAgent;
class KyrDRepSeedsContainer;
class KyrDynFilletRibbon;
class KyrLiveBody;
class KyrRawCollPV;
class KyrRibbonManifoldCreatorBase;

namespace KyrRibbonManifoldCreatorShared {

/// Fills `manifolds` with the shared declarative manifolds of the manifolds manager of `creator`
/// that have no parent or datum manifold parents, then with those `creator` shares itself, each
/// once, and keeps only those that `keep` accepts (a null one is dropped). No manager is an
/// invalid internal data error, reported at the caller's source `file` and `line`.
void GetSharedDeclarativeManifoldsOfKind(KyrDeclarativeManifoldAgent& creator,
                                         bool (*keep)(KyrDeclarativeManifold& manifold),
                                         KyrListPtrKyrDeclarativeManifold& manifolds,
                                         const char* file, int line);

/// Appends to `found` the bone view of the follower of each ribbon of `ribbons`: the follower at
/// the position (from 1) of the ribbon's first entry in `followerRibbons`, in `boneFollowers`; a
/// ribbon without entry, a position past the followers and a follower with no bone view add
/// nothing. `found` then holds each view once.
void AppendBoneFollowersOfRibbons(const std::vector<KyrDynFilletRibbon*>& ribbons,
                                  const KyrRawCollPV& followerRibbons,
                                  const KyrListPtrKyrGMLiveContextualFeatureFollower& boneFollowers,
                                  KyrListPtrKyrGMLiveBoneFollower& found);

/// Keeps in `faces`, in order, those that neither lie in the representation of a recognised
/// primitive of `container` nor are among `rejected`.
void KeepUnrecognisedFaces(const KyrDRepSeedsContainer& container,
                           const KyrListPtrKyrFace& rejected, KyrListPtrKyrFace& faces);

/// Whether the agent context of `creator` asks for no image manifolds: it keeps every input
/// domain in the output, or it duplicates them. False without context.
bool ContextMakesNoImages(const KyrDeclarativeManifoldAgent& creator);

/// Sorts the faces of the cell manifolds that `creator` was given into pieces and has `creator`
/// turn them into ribbon manifolds. 0, or the failing sorting's or making's result.
long CreateRibbonManifoldsOfOwnCells(KyrRibbonManifoldCreatorBase& creator);

/// Adds the cell manifolds that the faces of the pieces `seeds` have in `live` (each once, in
/// the order of the faces) to the created cell manifolds of `creator`, then has `creator` turn
/// the pieces into ribbon manifolds; its result.
long CreateRibbonManifoldsOfSeeds(KyrRibbonManifoldCreatorBase& creator, KyrLiveBody& live,
                                  KyrListPtrKyrDRepSeed& seeds);

}  // namespace KyrRibbonManifoldCreatorShared
