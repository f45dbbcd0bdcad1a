#pragma once

#include <cstddef>

#include "KyrOrxPool.h"
#include "KyrVqDomainBrdrIter.h"

class KyrSubdBoundingEdge;
class KyrVqWire;

/// The border iterator of a wire: its uses in domain order, from the first bounding edge the
/// wire had when the iterator was made to the one before it. Each step answers the public
/// interface of the use's edge and its orientation against the edge's direction. Allocated in the
/// TEMP pool under its class name; made by KyrVqWire::CreateBrdrIter, destroyed by the caller.
///
/// State: -1 not started, 2 running, 3 finished. A dead bounding edge or one without model edge
/// met on the way is a null report and ends the answer with null.
class KyrVqWireBrdrIter : public KyrVqDomainBrdrIter {
 public:
  KYR_DECLARE_POOL();

  /// An iterator on `wire` before its first use: the wire's definition is expanded; an empty
  /// wire gives an iterator that is finished at once. A null wire is a null report.
  explicit KyrVqWireBrdrIter(KyrVqWire* wire);
  /// Clears the fields.
  ~KyrVqWireBrdrIter() override;

  /// A new iterator with the same fields and state, null when none can be allocated.
  KyrVqDomainBrdrIter* Clone() const override;
  /// Before the first use again.
  void Reset() override;
  /// The edge of the next use; `orientation` receives its orientation (2 at the end, or when the
  /// orientations of the use are unknown). Null at the end.
  KyrCell* Next(short* orientation = nullptr) override;

  /// The state: -1 not started, 2 running, 3 finished.
  int GetState() const { return state_; }

 private:
  KyrVqWireBrdrIter(const KyrVqWireBrdrIter&) = default;

  KyrVqWire* wire_ = nullptr;
  KyrSubdBoundingEdge* first_ = nullptr;
  KyrSubdBoundingEdge* current_ = nullptr;
  KyrSubdBoundingEdge* last_ = nullptr;
  int state_ = -1;
};
