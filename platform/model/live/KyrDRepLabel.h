#pragma once

#include <string>

class KyrDRepLabelOrx;
class KyrMathStream;
class KyrOrxOutput;

/// The label that a client keeps on a declarative manifold: it names the manifold by a
/// persistent name, so that the manifold can be found again in a later live body. The library's
/// implementation answers GetDRepLabelOrx with itself; a label of another implementation answers
/// null.
class KyrDRepLabel {
 public:
  KyrDRepLabel() = default;
  KyrDRepLabel(const KyrDRepLabel&) = delete;
  KyrDRepLabel& operator=(const KyrDRepLabel&) = delete;
  virtual ~KyrDRepLabel() = default;

  /// Whether `other` names the same manifold.
  virtual bool IsEqual(const KyrDRepLabel* other) const = 0;
  /// The text of the label's name.
  virtual std::string GetLabelStr() const = 0;
  /// Debug text of the label.
  virtual void Dump(KyrOrxOutput& out) const = 0;
  /// The label's record.
  virtual void Stream(KyrMathStream& stream) const = 0;
  virtual void UnStream(KyrMathStream& stream) = 0;
  /// The library's implementation of the label, or null.
  virtual KyrDRepLabelOrx* GetDRepLabelOrx() { return nullptr; }
  virtual const KyrDRepLabelOrx* GetDRepLabelOrx() const { return nullptr; }
};
