#pragma once

#include <string>

#include "KyrListTypes.h"
#include "live/KyrManifoldAttribute.h"

class KyrCellManifoldGroupCarrier;
class KyrCellManifoldGroupLayer;
class KyrLiveBody;
class KyrOrxJournalList;

/// The platform base of the feature attributes that take part in carrying their group through a
/// live operation (pattern, offset, pairing, advanced stamp...). The group carrier asks the
/// attribute of the carried groups first and falls back on its own treatment where the
/// attribute answers that it has none. The answers here are those of a feature without a
/// treatment of its own.
class KyrManifoldGroupAttribute : public KyrManifoldAttribute {
 public:
  /// An attribute named `name` (its class name).
  explicit KyrManifoldGroupAttribute(std::string name);
  ~KyrManifoldGroupAttribute() override;

  /// The attribute itself.
  KyrManifoldGroupAttribute* GetAsManifoldGroupAttribute() override { return this; }

  /// The feature's choice of the context images of the carried `groups`: 0 when it chose (the
  /// outputs filled), 0x80004005 when the carrier's common treatment must run (here).
  virtual long ManageContextImages(const KyrListPtrKyrCellManifoldGroup& groups,
                                   KyrCellManifoldGroupCarrier* carrier,
                                   KyrListPtrKyrCellManifold& images, KyrListValShort& types,
                                   bool& typesUsable, bool& contextsUnchanged);
  /// Places images of the carried `groups` into output groups before the carrier places the
  /// rest: appends one new list of images (and of types) per output group; none here.
  virtual long OrganizeImageByGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                                    const KyrListPtrKyrCellManifold& images,
                                    const KyrListValShort* types,
                                    KyrCellManifoldGroupCarrier* carrier,
                                    KyrCellManifoldGroupLayer* layer,
                                    KyrListPtrListPOfKyrCellManifold& organisedImages,
                                    KyrListPtrOf<KyrListValShort>& organisedTypes);
  /// Splits the son images of the carried `groups` into output groups: appends one new list per
  /// output group; none here.
  virtual void OrganizeSonImageByGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                                       const KyrListPtrKyrCellManifoldGroup& sons,
                                       KyrCellManifoldGroupCarrier* carrier,
                                       KyrListPtrListPOfKyrCellManifoldGroup& organisedSons);
  /// Records in the carrier's up-to-date pannier the cell manifolds of `group` and of its
  /// `image` that are no longer up to date: 0, or 0x80004005 when the analysis failed. Nothing
  /// and 0 here.
  virtual long ComputeNotUpToDateCMs(KyrCellManifoldGroup* group, KyrCellManifoldGroup* image,
                                     KyrCellManifoldGroupCarrier* carrier);
  /// Appends to `sonImages` the image groups the feature adds for its carried `group` beside the
  /// images of its sons; none here.
  virtual void ComputeSpecificTreatment(KyrCellManifoldGroup* group,
                                        KyrCellManifoldGroupCarrier* carrier,
                                        KyrListPtrKyrCellManifoldGroup& sonImages);
  /// The feature's actions once the image groups of the carriage are made and reported in
  /// `journal`; nothing here.
  virtual void AfterGroupCreationActions(KyrOrxJournalList* journal,
                                         KyrCellManifoldGroupCarrier* carrier);
  /// Appends to `navigators` (owned by the caller) the feature's navigators of its groups in
  /// `liveBody` for the carriage of `carrier`; none here.
  virtual void GetSpecificNavigators(KyrLiveBody* liveBody, KyrCellManifoldGroupCarrier* carrier,
                                     KyrListPtrKyrCellManifoldGroupNavigator& navigators);
};
