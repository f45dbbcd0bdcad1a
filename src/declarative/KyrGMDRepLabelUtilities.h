#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrTopData.h"
#include "live/KyrPGMDRepLabelUtilities.h"

class KyrDRepLabel;
class KyrDRepLabelAssoc;
class KyrDRepLabelIndexTable;
class KyrDRepName;
class KyrGMDRepLabelServices;
class KyrGeoFactory;
class KyrLiveBodyOrx;
class KyrManifold;
class KyrManifoldParamId;
class KyrOrxJournalList;
class KyrOrxObjectHashTable;
class KyrPersistentExtTopOperator;
class KyrSoftwareConfiguration;

/// The toolbox of labels: finding the manifold of a label, the images of a manifold after an
/// operation, what became of a label (through label services made for one operation and run
/// once, at the first question), and the label requests of a live body.
///
/// Errors: a null name given to CreateDRepNameImages, a null image in its list, and asking
/// what became of a label without services raise the invalid-internal-data error.
class KyrGMDRepLabelUtilities : public KyrPGMDRepLabelUtilities {
 public:
  /// Without services; topological data of `configuration` when one is given.
  explicit KyrGMDRepLabelUtilities(KyrSoftwareConfiguration* configuration);
  ~KyrGMDRepLabelUtilities() override;

  /// Null for a null label or a label of another implementation; else the label's name.
  static KyrDRepName* GetDRepName(const KyrDRepLabel* label);

  /// The manifold the live body of `body` files for the label's name; null for a null label or
  /// a body without live body.
  KyrManifold* GetManifold(KyrBody* body, const KyrDRepLabel* label) override;
  /// The bodies tried from the last to the first: the first manifold found, its body in `body`.
  KyrManifold* GetManifold(const KyrListPtrKyrBody& bodies, const KyrDRepLabel* label,
                           KyrBody*& body) override;
  /// The parameter of the labelled manifold equivalent to `identifier`, with its current
  /// value: owed to the manifolds' lists of parameter identifiers.
  long CreateParamIDWithValue(KyrBody* body, const KyrDRepLabel* label,
                              const KyrManifoldParamId* identifier,
                              KyrManifoldParamId*& result) override;
  /// The images of `manifold` in the live body of `resultBody` through `journal`: 0 for a
  /// declarative manifold (itself when the live body still holds it, else the held declarative
  /// manifolds of its cell manifolds' last images; with the dated switch
  /// "DRepUtil_GetImageManifold" an image the live body does not hold empties the list and
  /// fails); 0x80004005 for missing inputs or another kind of manifold.
  long GetImageManifolds(KyrManifold* manifold, KyrBody* resultBody, KyrOrxJournalList* journal,
                         KyrListPtrKyrManifold& images) override;
  /// The services' answer for `label`; the services run at the first call (errors of the
  /// platform's error class raised by the run are flushed).
  long GetDRepLabelImages(const KyrDRepLabel* label, KyrDRepLabelAssoc*& association) override;

  /// The label index table of `liveBody` (null without live body).
  static KyrDRepLabelIndexTable* GetDRepLabelIndexTable(KyrLiveBodyOrx* liveBody);
  /// The name of `manifold` when the live body's index table saves it for this manifold (its
  /// published identifiers appended to `identifiers` when given), else null.
  static KyrDRepName* IsPublishedManifold(KyrLiveBodyOrx* liveBody, KyrManifold* manifold,
                                          KyrListPtrKyrManifoldParamId* identifiers);
  /// 0x80004005 without live body; 0 when its table saves names, 1 when not.
  static long HasPersistentName(KyrLiveBodyOrx* liveBody);
  static void GetPublishedManifoldList(KyrLiveBodyOrx* liveBody, KyrOrxObjectHashTable& manifolds,
                                       bool realParametersOnly);

  /// The live body's label requests (0x80004005 without live body or name).
  static long PushLabelRequest(KyrLiveBodyOrx* liveBody, const KyrDRepName* name,
                               const KyrListPtrKyrManifold& manifolds,
                               const KyrListPtrKyrManifoldParamId& identifiers);
  static long PushLabelRequest(KyrLiveBodyOrx* liveBody, const KyrDRepLabel* label,
                               const KyrListPtrKyrManifold& manifolds,
                               KyrManifoldParamId* identifier);
  /// Withdraws the keys of the non-null identifiers.
  static long RemoveLabelRequest(KyrLiveBodyOrx* liveBody, const KyrListPtrKyrManifold& manifolds,
                                 const KyrListPtrKyrManifoldParamId& identifiers);

  /// Gives the images of a named manifold their names: one image without name takes `name`
  /// (an equal copy); several images each receive a name of their own from the live body.
  static void CreateDRepNameImages(const KyrDRepName* name, KyrLiveBodyOrx* liveBody,
                                   const KyrListPtrKyrManifold& images);

  /// Names the declarative manifolds of the live input bodies of a persistent operator: owed
  /// to the persistent operator extension.
  static void CreateDRepLabelsOnPersistentOpeInputBodies(KyrPersistentExtTopOperator* extension);
  /// Runs label services over the journal of a persistent operator: owed to the persistent
  /// operator extension.
  static void RunDRepLabelServicesAfterPersistentOpe(KyrPersistentExtTopOperator* extension);

 protected:
  KyrGMDRepLabelUtilities(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                          const KyrListPtrKyrBody& inputs, const KyrListPtrKyrBody& outputs,
                          KyrOrxJournalList* journal);
  friend KyrGMDRepLabelUtilities* KyrCreateGMDRepLabelUtilities(
      KyrGeoFactory*, KyrSoftwareConfiguration*, const KyrListPtrKyrBody&,
      const KyrListPtrKyrBody&, KyrOrxJournalList*);

 private:
  KyrGMDRepLabelServices* services_ = nullptr;
  bool servicesRun_ = false;
  KyrTopData topData_;
};

KyrGMDRepLabelUtilities* KyrCreateGMDRepLabelUtilities(KyrSoftwareConfiguration* configuration);
/// Utilities with the label services of one operation.
KyrGMDRepLabelUtilities* KyrCreateGMDRepLabelUtilities(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration,
                                                       const KyrListPtrKyrBody& inputs,
                                                       const KyrListPtrKyrBody& outputs,
                                                       KyrOrxJournalList* journal);
