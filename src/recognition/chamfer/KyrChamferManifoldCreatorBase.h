#pragma once

#include "KyrListTypes.h"
#include "KyrRibbonManifoldCreatorBase.h"

class KyrBody;
class KyrDRepSeedsContainer;

/// One chamfer bone of a ribbon sorter run before its bone chamfer is made: its cell manifolds
/// and the support cell manifolds of its two sides, the links to the bones it leans on, the
/// decision flags and the sorter's chord and user-edition flag.
struct BoneChamferCMData {
  KyrListPtrKyrCellManifold cellManifolds;
  KyrListPtrKyrCellManifold leftSupports;
  KyrListPtrKyrCellManifold rightSupports;
  /// The first and the second linked record of the same array, null when none.
  BoneChamferCMData* dependency1 = nullptr;
  BoneChamferCMData* dependency2 = nullptr;
  /// No further decision is made for the record (created, absorbed or degenerate).
  unsigned char settled = 0;
  /// Mutual linking: the left (right) side already carries a link.
  unsigned char leftLinked = 0;
  unsigned char rightLinked = 0;
  /// The sorter's chord of the bone, -1.0 when it has none.
  double chord = -1.0;
  unsigned char userEdition = 0;

  /// Whether `manifold` is one of the bone's cell manifolds.
  bool Contains(const KyrCellManifold* manifold) const {
    return cellManifolds.Locate(manifold) != 0;
  }
  /// Whether one of the two dependencies is `other`.
  bool LinksBackTo(const BoneChamferCMData* other) const {
    return dependency1 == other || dependency2 == other;
  }
};

/// The common base of the chamfer agents: it turns the chamfer ribbon pieces found on the output
/// body into bone chamfers of the live body. It runs the ribbon sorter on the pieces, reads the
/// chamfer bones the sorter builds, resolves the bones that lean on each other and creates one
/// bone chamfer per retained bone, then replaces approximate two-distance chamfers by exact
/// ones. How the pieces are found (RecognizeChamferPieces) and where the values of a bone come
/// from (GetChamferParams) are each agent's.
class KyrChamferManifoldCreatorBase : public KyrRibbonManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();

  ~KyrChamferManifoldCreatorBase() override;

  /// Empties `cells`, lets the cell follower (when there is one) fill it; true.
  bool GetAdmissibleCells(KyrListPtrKyrCell& cells) override;
  /// The shared declarative manifolds of the run without parent or with only datum parents and
  /// the agent's own ones, without repeats, keeping the bone chamfers only. Throws the
  /// invalid-internal-data error without manager.
  void GetAllSharedDeclarativeManifolds(KyrListPtrKyrDeclarativeManifold& manifolds) override;
  /// Empties `seeds`, recognises the pieces of `faces` on the output body into the agent's seeds
  /// container and copies every held piece into `seeds`. 0, the recognition's failure, or
  /// 0x80004005 without output body.
  long SortFacesImplementation(KyrListPtrKyrFace& faces, KyrListPtrKyrDRepSeed& seeds) override;
  /// Sorts `pieces` into chamfer bones and creates the retained bones' bone chamfers, appended
  /// to `created`. 0x80004005 without manager, output body, live body, configuration or factory.
  long CreateRibbonManifolds(KyrListPtrKyrDeclarativeManifold& created,
                             KyrListPtrKyrDRepSeed& pieces) override;

  /// The logical chamfer recognition of `faces` on `body` within the chamfer bounds of the
  /// agent's contexts; on success the pieces are in `container` and `faces` keeps, in order,
  /// only the faces that no piece holds and that were not rejected.
  virtual long RecognizeChamferPieces(KyrBody& body, KyrListPtrKyrFace& faces,
                                      KyrDRepSeedsContainer& container);
  /// The chamfer kind and values of the bone on `manifolds`; false when it has none.
  virtual bool GetChamferParams(KyrListPtrKyrCellManifold& manifolds, short& type, double& left,
                                double& right) = 0;
  /// Creates the bone chamfer of `data` in the output live body with the values of
  /// GetChamferParams (nothing, and 0, when it answers false), appended to `created`. For the
  /// kind 5 the left supports go to side 1 and the right ones to side 0. 0x80004005 without
  /// live body or when the bone chamfer cannot be made.
  virtual long CreateBoneChamfer(BoneChamferCMData& data,
                                 KyrListPtrKyrDeclarativeManifold& created);

  /// Links the `count` records that lean on each other (directed form below the level
  /// KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer, mutual form from it on).
  static void LinkBoneChamferCMData(BoneChamferCMData* records, int count, int level);
  /// Decides which of the `count` linked records become bone chamfers and creates them; from
  /// the level KyrOrxVersionLevel_ChamferRecognizer_ApproxD1D2 on then replaces the approximate
  /// two-distance chamfers of `created`. 0; 0x80004005 without manager, configuration, factory
  /// or records.
  long CreateBoneChamferBasedOnDependency(BoneChamferCMData* records, int count,
                                          KyrListPtrKyrDeclarativeManifold& created);

 protected:
  /// An agent named `name` with an empty face list.
  explicit KyrChamferManifoldCreatorBase(const char* name);

  /// The faces of the cell manifolds the agent works on (filled by the recognizer's run).
  KyrListPtrKyrFace faces_;

 private:
  /// Replaces each approximate two-distance bone chamfer of `created` by one with the two
  /// distances that were given when the chamfer was made, or removes it when they cannot be
  /// found.
  void ProcessApproxD1D2Chamfer(KyrListPtrKyrDeclarativeManifold& created);
  /// The directed and the mutual decision over the linked records.
  void DecideDirected(BoneChamferCMData* records, int count, int level,
                      KyrListPtrKyrDeclarativeManifold& created);
  void DecideMutual(BoneChamferCMData* records, int count,
                    KyrListPtrKyrDeclarativeManifold& created);
};
