#pragma once

#include <string>

#include "KyrListTypes.h"
#include "KyrTopRibObject.h"

/// A rib object that names its class and writes trace lines about itself.
class KyrTopRibTraceObject : public KyrTopRibObject {
 public:
  KyrTopRibTraceObject() = default;
  KyrTopRibTraceObject(const KyrTopRibTraceObject&) = default;
  ~KyrTopRibTraceObject() override;

  /// "KyrTopRibTraceObject"; each derived class answers its own name.
  virtual const char* GetClassNameW() const;

  /// The name of the object in traces: its class name, "#" and its tag.
  std::string TraceName() const;

  /// Writes `text` and a line end on the trace output (KyrOrxOutput::GetOut), "#t" standing for
  /// this object, each "#o" for the next object of `objects` (in order; "NULL" for a null entry
  /// or past the end) and "#l" for the whole list, its names separated by ", ". `level` is
  /// reserved (0).
  void Trace(const char* text, const KyrListPtrKyrTopRibTraceObject* objects = nullptr,
             int level = 0) const;
};
