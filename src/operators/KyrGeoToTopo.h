#pragma once

#include <utility>
#include <vector>

#include "KyrGeometricalServicesToTopologicalExtensions.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrCloneManager;
class KyrGeometry;
class KyrIOrxObject;
class KyrOrxDuplicationContext;
class KyrOrxJournalList;
class KyrOrxObject;
class KyrechSetOfChar;

/// The topological services that the geometric library reaches: the cloning of the modeler
/// attributes of duplicated objects, the reported test of objects, the journal reports of pairs
/// of imprinted geometries. The library registers its creation function, KyrGeoToTopo_CREATOR,
/// for the platform to find by name.
class KyrGeoToTopo : public KyrGeometricalServicesToTopologicalExtensions {
 public:
  /// A pair of geometries: the first became the second.
  using GeometryPair = std::pair<KyrGeometry*, KyrGeometry*>;

  KyrGeoToTopo() = default;
  ~KyrGeoToTopo() override;

  /// For each clonable-attribute record of the finished duplication `manager`: the attributes of
  /// the record's owner that follow their object are reported from the source to its copy
  /// (ReportClonableAttributes), the images being the duplication's associations.
  void ProcessDuplicateManager(KyrVqduplicateManager* manager) override;
  /// The same for a duplication of the geometric library; nothing when the context has no
  /// duplicator. The images are the duplicator's.
  virtual void ProcessDuplicationContext(KyrOrxDuplicationContext* context);
  /// True when `object` has an implementation in a container and one of its attributes is
  /// marked reported.
  virtual bool IsReported(const KyrIOrxObject* object) const;
  /// For each pair of non-null, different geometries that both carry the imprint cell
  /// attribute: an item of `type` from the first to the second in the internal journal of
  /// `journal`; an item of type 23 carries a new journal information (0) when `withInfo` is set.
  virtual void ReportGeometryPairs(const std::vector<GeometryPair>& pairs,
                                   KyrOrxJournalList* journal, int type, bool withInfo);
  /// When `source` and `copy` are given and different: every clonable attribute of
  /// `attributes` is asked for its clone from `source` to `copy` with `manager`; each clone it
  /// answers is marked reported, followed by the platform's report-done call.
  virtual void ReportClonableAttributes(KyrCloneManager* manager, KyrOrxObject* source,
                                        KyrOrxObject* copy,
                                        const KyrListPtrKyrOrxAttribute& attributes);

  /// Appends to `text` one line for `body` and one per cell of the body (all dimensions,
  /// numbered from 1): the object's class and tag, " ->; " for an input or " <-; " for an
  /// output (`output`), " Reported " when the reported test answers true, then the object's
  /// name. An unnamed body first gets the name "InputBody[index] " or "OutputBody[index] ", an
  /// unnamed cell "InputCell[n] " or "OutputCell[n] ". Nothing without a body or without the
  /// platform's services.
  static void DecorateNames(int index, KyrechSetOfChar& text, bool output, KyrBody* body);
};

/// A new KyrGeoToTopo (null when the allocation fails); found by the platform under this name.
extern "C" KyrGeometricalServicesToTopologicalExtensions* KyrGeoToTopo_CREATOR();
