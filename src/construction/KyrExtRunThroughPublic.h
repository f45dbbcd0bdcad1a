#pragma once

// The run of an extension that its public operator drives, shared by the extensions of the
// shell recomposition and of the domain creation (KyrExtRecomposeShells.cpp,
// KyrExtTopToolsCreateDomains.cpp).

class KyrOrxOperator;

namespace KyrExtRunThroughPublic {

/// Runs the extension of `op`: when the extension is not already being run by it (`forwarding`
/// clear) and `op` is a `Public` operator, `op` runs with `forwarding` set meanwhile (cleared
/// however the run ends), so that its call back into the extension does the extension's own
/// work; otherwise `own` runs. Answers what the run answers.
template <class Public, class Own>
int Run(KyrOrxOperator* op, bool& forwarding, Own&& own) {
  if (!forwarding) {
    if (auto* driver = dynamic_cast<Public*>(op)) {
      struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
      } clear{forwarding};
      forwarding = true;
      return driver->RunOperator();
    }
  }
  return own();
}

}  // namespace KyrExtRunThroughPublic
