#pragma once

class KyrVqDomain;

/// The domains whose owner entries may hold one owner twice with the same location code. Adding
/// an owner never makes such twins (KyrVqDomain::AddOwningCellOrBody refuses an entry that is
/// already there); moving a domain to a new location may, when it rewrites an owner's code to one
/// that owner already holds (KyrVqDomain::SetLocation records the domain here then). For every
/// other domain an owner and its code name at most one entry, so the owner search may start from
/// the newest entries and still find the entry a search from the first would find.
///
/// The set only grows between a domain's birth and its end (a domain is forgotten when it is
/// destroyed); a domain wrongly kept would only be searched from its first entry. Process-wide
/// and not guarded, like the rest of the model (one thread at a time).
class KyrVqDomainTwinEntries {
 public:
  /// Records that `domain` may hold twin entries.
  static void Record(const KyrVqDomain* domain);
  /// Whether `domain` may hold twin entries.
  static bool MayHold(const KyrVqDomain* domain);
  /// Forgets `domain` (it is going away).
  static void Forget(const KyrVqDomain* domain);
};
