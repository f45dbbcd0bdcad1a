#pragma once

#include <string>

#include "live/KyrDRepLabel.h"

class KyrDRepName;
class KyrMathStream;
class KyrOrxObject;
class KyrOrxOutput;

/// The library's label: it holds one reference on the persistent name of the manifold it was
/// made on, and a label version (1 in every label made here).
///
/// Record: Short "Version" 1, the name's record (KyrDRepName::StreamForAll), Long "Version" the
/// label version. A version-0 record ends after its short and leaves the label without name.
///
/// Errors: a null geometry at construction, a label without name written, dumped or asked for
/// its text, and a record of a version outside 0 and 1 raise the invalid-internal-data error.
class KyrDRepLabelOrx : public KyrDRepLabel {
 public:
  /// A label on `geometry`: the name the geometry carries, or a new name put on it when it has
  /// none (which gives the geometry its permanent name).
  explicit KyrDRepLabelOrx(KyrOrxObject* geometry);
  /// An empty label (no name, label version 1), to be read.
  KyrDRepLabelOrx();
  /// A label holding `name` (one more reference on it); a null name gives an empty label.
  explicit KyrDRepLabelOrx(KyrDRepName* name);
  ~KyrDRepLabelOrx() override;

  /// False for a null label or one of another implementation; else whether the two names hold
  /// equal identifiers.
  bool IsEqual(const KyrDRepLabel* other) const override;
  /// False for a null name or a label without name; else whether the names are equal.
  bool HasSameName(const KyrDRepName* name) const;
  std::string GetLabelStr() const override;
  /// The name's dump.
  void Dump(KyrOrxOutput& out) const override;
  void Stream(KyrMathStream& stream) const override;
  void UnStream(KyrMathStream& stream) override;
  KyrDRepLabelOrx* GetDRepLabelOrx() override { return this; }
  const KyrDRepLabelOrx* GetDRepLabelOrx() const override { return this; }

  /// The name, null in a label built empty.
  KyrDRepName* GetName() const { return name_; }
  int GetLabelVersion() const { return version_; }

 private:
  KyrDRepName* name_ = nullptr;
  int version_ = 1;
};

/// Builds an empty label, reads its record into it, stores it in `label` and answers 0.
long KyrLoadDRepLabelOrx(KyrMathStream& stream, KyrDRepLabel*& label);
/// The loader of labels embedded in other records: a new label read from `stream`.
KyrDRepLabel* KyrLoadDRepLabel(KyrMathStream& stream);
