#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The tool that prolongs the laid-down wires of the split of a shell by wires before the cut.
/// Its implementations come from the callers' libraries; this library only calls it. It is not
/// run as an operator: Run reports to the null report and answers 1.
class KyrExtrapolTool : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The class's meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Not a run: a null report, then 1.
  int Run();

  /// The body of the extrapolated wires made from `laidDown`, reported into `journal` (may be
  /// null) at the forced level `level`.
  virtual KyrBody* Extrapolate(KyrBody* laidDown, KyrOrxJournalList* journal, int level) = 0;
  /// Gives in `body` the surfacic body the tool works on.
  virtual void GetSurfacicBody(KyrBody*& body) = 0;
  /// A copy of the tool, owned by the caller.
  virtual KyrExtrapolTool* Clone() = 0;
  /// An operation of the implementations that this library never calls.
  virtual void ReservedOperation() = 0;
  /// The vertices to extrapolate from.
  virtual void SetVertices(const KyrListPtrKyrVertex& vertices) = 0;
  /// The re-merge mode of the extrapolated shells.
  virtual void SetRemergeMode(int mode) = 0;

 protected:
  /// The tool on `factory` with `data`: the operator base with freeze mode On and no extension.
  KyrExtrapolTool(KyrGeoFactory* factory, const KyrTopData* data);
};
