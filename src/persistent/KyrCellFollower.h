#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"

class KyrBody;
class KyrCell;
class KyrGeoFactory;
class KyrOrxJournalCellFollower;
class KyrPersistentCellCellFollower;
class KyrSoftwareConfiguration;

/// For one operation that turned input bodies into an output body: how the cells of both sides
/// correspond (images, parents, created, modified and shared cells, cutting cells), whatever way
/// the operation recorded its history. The concrete followers answer from a modeler journal
/// (KyrOrxJournalCellFollower) or from persistent cells (KyrPersistentCellCellFollower).
class KyrCellFollower {
 public:
  KyrCellFollower(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                  const KyrListPtrKyrBody& inputBodies, KyrBody* outputBody);
  KyrCellFollower(const KyrCellFollower&) = default;
  KyrCellFollower& operator=(const KyrCellFollower&) = default;
  virtual ~KyrCellFollower();

  virtual KyrOrxJournalCellFollower* GetAsOrxJournalCellFollower() { return nullptr; }
  virtual KyrPersistentCellCellFollower* GetAsPersistentCellCellFollower() { return nullptr; }
  /// The output cells that `cells` became.
  virtual void GetImageCells(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& out) = 0;
  /// Only the output cells created from `cells`.
  virtual void GetImageCellsByCreation(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& out) = 0;
  /// The parents of an output cell in the input bodies, with the body of each (parallel lists),
  /// and the journal information of the cell when one is known.
  virtual void GetParentCells(KyrCell* cell, KyrListPtrKyrCell& parents, KyrListPtrKyrBody& bodies,
                              unsigned char& hasInfo, int& info) = 0;
  /// The input cells that go with `cell` of `body`.
  virtual void GetRelatedInputCells(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& out) = 0;
  /// What `cells` are in the output body.
  virtual void GetCellsRepresentationsInOutputBody(const KyrListPtrKyrCell& cells,
                                                   KyrListPtrKyrCell& out) = 0;
  /// The edges among the output representations of `edges`, appended to `out`; 0.
  virtual int RetrieveEdgeImages(const KyrListPtrKyrEdge& edges, KyrListPtrKyrEdge& out);
  virtual void GetCreatedCells(KyrListPtrKyrCell& out) = 0;
  virtual void GetSharedAndModifiedCells(KyrListPtrKyrCell& out) = 0;
  /// Nothing here.
  virtual void GetModifiedCells(KyrListPtrKyrCell& out);
  /// A new follower of the same kind on the same inputs (owned by the caller).
  virtual KyrCellFollower* Clone() = 0;
  /// The edges and vertices along which subdivided cells were cut; 0.
  virtual int GetCuttingCellsFromSubDivJournalItem(KyrListPtrKyrEdge& edges,
                                                   KyrListPtrKyrVertex& vertices) = 0;

  /// The cell manifolds of the parents of `cell` and of the input cells related to them.
  void GetParentCellManifolds(KyrCell* cell, KyrListPtrKyrCellManifold& out,
                              unsigned char& hasInfo, int& info);

  void AllowSubdivision() { subdivisionAllowed_ = 1; }
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }
  KyrGeoFactory* GetGeoFactory() const { return factory_; }

  KYR_DECLARE_POOL();

 protected:
  void AddInputBody(KyrBody* body) { inputBodies_.Append(body); }
  /// 1-based.
  KyrBody* GetInputBody(int position) const { return inputBodies_[position]; }
  int GetNbOfInputBodies() const { return inputBodies_.Size(); }
  KyrBody* GetOutputBody() const { return outputBody_; }
  bool IsSubdivisionAllowed() const { return subdivisionAllowed_ != 0; }

 private:
  KyrListPtrKyrBody inputBodies_;
  KyrBody* outputBody_;
  KyrSoftwareConfiguration* configuration_;
  KyrGeoFactory* factory_;
  unsigned char subdivisionAllowed_ = 0;
};
