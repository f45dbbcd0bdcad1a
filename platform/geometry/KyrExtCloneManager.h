#pragma once

#include <vector>

#include "KyrListTypes.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrOrxAttribute;

/// The extension of a clone manager that collects the clonable attributes of the objects the
/// manager copies or moves, for the caller to carry them over once the copy is complete. It
/// records the reports in the order they are made and holds a reference on each reported
/// attribute until it is destroyed.
class KyrExtCloneManager {
 public:
  /// One report: the attributes of `object` that follow it to `copy` (null for a move in place).
  struct Report {
    KyrIOrxObject* object;
    KyrIOrxObject* copy;
    std::vector<KyrOrxAttribute*> attributes;
  };

  KyrExtCloneManager() = default;
  ~KyrExtCloneManager();
  KyrExtCloneManager(const KyrExtCloneManager&) = delete;
  KyrExtCloneManager& operator=(const KyrExtCloneManager&) = delete;

  /// Records that the clonable `attributes` of `object` follow it to `copy` (null for a move in
  /// place). A null `object` is refused with a null report; an empty list records nothing.
  void TodoReportClonableAttribute(KyrIOrxObject* object, KyrIOrxObject* copy,
                                   const KyrListPtrKyrOrxAttribute& attributes);
  /// Number of reports.
  int GetNbReports() const { return static_cast<int>(reports_.size()); }
  /// The report at `position` (1..GetNbReports()); outside it, a null report and an empty report.
  const Report& GetReport(int position) const;

  /// Gives `clone` the reverse associations of the copies reported here: each report's copy
  /// is added to `clone` with the reported object as its known image, so that `clone` brings a
  /// copy back as its source. Reports of moves in place (no copy) give nothing.
  void FillCloneWithReverseAssoc(KyrCloneManager& clone) const;

  /// Tells the extension that the copies keep the geometry of their sources unchanged.
  void SetGeometriesAreIdentical(bool identical) { geometriesAreIdentical_ = identical; }
  /// Whether the copies keep the geometry unchanged (false until set).
  bool GetGeometriesAreIdentical() const { return geometriesAreIdentical_; }

 private:
  std::vector<Report> reports_;
  bool geometriesAreIdentical_ = false;
};
