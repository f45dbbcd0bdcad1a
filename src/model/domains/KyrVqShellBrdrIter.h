#pragma once

#include "KyrOrxPool.h"
#include "KyrVqDomainBrdrIter.h"

class KyrVqShell;

/// The border iterator of a shell: its faces in order. Each step answers the public interface of
/// the next face and its orientation as the shell reports it (the stored orientation, turned
/// over when the shell is reversed against its federator and again when the face is reversed
/// against its surface). Allocated in the TEMP pool under its class name; made by
/// KyrVqShell::CreateBrdrIter, destroyed by the caller.
class KyrVqShellBrdrIter : public KyrVqDomainBrdrIter {
 public:
  KYR_DECLARE_POOL();

  /// An iterator on `shell` before its first face.
  explicit KyrVqShellBrdrIter(KyrVqShell* shell);
  /// Forgets the shell.
  ~KyrVqShellBrdrIter() override;

  /// A new iterator on the same shell at the same position.
  KyrVqDomainBrdrIter* Clone() const override;
  /// Before the first face again.
  void Reset() override;
  /// The next face; `orientation` receives 1 or -1 (2 past the last face, or for an unknown
  /// stored orientation). Null past the last face; null after a null report without shell or
  /// for a null face.
  KyrCell* Next(short* orientation = nullptr) override;

  /// The position (from 0) of the last face answered, -1 before the first.
  int GetPosition() const { return position_; }

 private:
  KyrVqShellBrdrIter(const KyrVqShellBrdrIter&) = default;

  KyrVqShell* shell_ = nullptr;
  int position_ = -1;
};
